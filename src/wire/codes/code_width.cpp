/*
 * Supplies the width of the field a wire code is bound for and tells the user when the code is too
 * long for it.
 */
#include "wire/codes/code_width.h"

#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "platform/formula/variables.h"
#include "platform/storage/table_shape.h"

namespace tavelorn::wirecode {

CodeTarget stockCode(const Unit& unit) {
    // Takes the width from the open table itself, so the limit follows the unit's own structure.
    const SharedStructure& fields = unit.open(skcisl::table).shape()->structure();
    return {"KOD", (*fields)[fields->indexOf(u"KOD")].width};
}

CodeTarget statementCode() {
    return {"IKOD/OKOD", 20};
}

bool fitsOrTell(const QString& code, const CodeTarget& target) {
    if (code.trimmed().size() <= target.width)
        return true;
    const Scope lent{
        {"kod", code.trimmed()}, {"pole", target.field}, {"sirka", QString::number(target.width)}};
    Chyba("QVT", 200);
    return false;
}

} // namespace tavelorn::wirecode
