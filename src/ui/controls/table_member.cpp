#include "ui/controls/table_member.h"

#include "core/context/session.h"
#include "platform/files/paths.h"
#include "platform/tables/database.h"

namespace tavelorn {

soubor::soubor(Cursor cursor) : cursor_(std::move(cursor)) {
    property({"soubali", [this] { return soubali_; }, nullptr});
}

soubor::soubor(const QString& soubjmeno, const QString& soubindex, bool soubtridit, const QString& soubcesta)
    : soubor(openTable(asFolder(soubcesta.isEmpty() ? session().gpathf : soubcesta) + soubjmeno, soubindex,
                       soubtridit ? Direction::Descending : Direction::Ascending)) {}

} // namespace tavelorn
