#include "codelists/lists/code_table.h"

#include <QScopeGuard>

namespace tavelorn {

CodeTable::CodeTable(const QString& tableName)
    : modul(upper(tableName.left(2))), soubor(upper(tableName.mid(2, 4))), aktjedn(tableName.mid(6, 2)),
      jednno(session().currentUnit(modul)) {
    // Several partner units keep their rows in one set, and several stock units may share one item list.
    const bool isShared = modul == "OB" || (modul == "SK" && aktjedn == session().gskciakt);
    if (aktjedn != "00" && !modul.startsWith(u'_'))
        unit_ = isShared ? jednno : aktjedn;
}

void CodeTable::makeCurrent() const {
    if (!unit_.isEmpty())
        session().setCurrentUnit(modul, unit_);
}

Unit CodeTable::unit() const {
    const auto back = qScopeGuard([before = CurrentUnits(session())] { session().setCurrentUnits(before); });
    makeCurrent();
    return Unit::current();
}

} // namespace tavelorn
