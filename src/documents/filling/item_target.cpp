/*
 * Holds what the fillers share: the append that hides whether rows go to the document or to a
 * caller's copy, and small lookups and formats that depend only on their arguments and the user's
 * rights.
 */
#include "documents/filling/item_target.h"

#include "core/access/rights.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/symods.h"

#include <QRegularExpression>

namespace tavelorn {

void ItemTarget::append(const Record& row) {
    if (!rows_) {
        document.addItem(row);
        return;
    }
    // The caller's row is const, so the mark is set on a copy.
    Record marked = row;
    rows_->insert(marked.set(skpzhb::zmena, true));
}

Record moduleRowOf(const Unit& unit, const QString& module) {
    Cursor modules = unit.open(symods::table, "kod");
    return modules.seek(module) ? modules.record() : modules.newRecord();
}

QStringList documentListColumns(const Record& module) {
    static const QRegularExpression alias("\\s+AS\\s+", QRegularExpression::CaseInsensitiveOption);
    QStringList columns;
    // "CISLODOKL AS CISLO, DOKLAD" gives CISLODOKL and DOKLAD; the alias is cut before trimming.
    for (const QString& column : module[symods::sqlpole].split(u',', Qt::SkipEmptyParts))
        columns << column.section(alias, 0, 0).trimmed();
    if (columns.isEmpty())
        columns = {"CISLODOKL", "DOKLAD", "VYSTDAT", "PRKOD", "DEVCASTKA", "DEVUHRAZ"};
    return columns;
}

bool isLocationOpen(const Unit& unit, const QString& location) {
    if (Ispris("ZAMEK", {.module = "SK",
                         .list = "    ",
                         .unit = unit.sets().stock,
                         .location = location,
                         .firm = &unit.firm()}))
        return false;
    Cursor locations = unit.open(skjelo::table, "lokace");
    return locations.seek(location) && locations[skjelo::uzzamek].isEmpty();
}

QString quantityText(Decimal quantity) {
    // 4 becomes "4.000", padded with seven spaces to twelve characters; longer text is not cut.
    return quantity.toString(3).rightJustified(12);
}

} // namespace tavelorn
