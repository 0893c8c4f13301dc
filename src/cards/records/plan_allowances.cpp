/*
 * Sums the colour components of one side of an order, reduces the sum to a one-character class,
 * and finds an allowance in VYPRID by such a class and a run. sheetAllowance takes the class as an
 * argument, so the two lookups stay independent of each other.
 */
#include "cards/records/plan_allowances.h"

#include "handles/skkomp.h"
#include "handles/vyprid.h"

namespace tavelorn {

QChar colourClassOf(const Decimal& colours) {
    if (colours.isZero())
        return u'0';
    if (colours >= Decimal(1) && colours <= Decimal(2))
        return u'1';
    if (colours >= Decimal(3) && colours <= Decimal(4))
        return u'3';
    if (colours == Decimal(5))
        return u'5';
    if (colours == Decimal(6))
        return u'6';
    return u'9';
}

QChar colourClassOf(const Unit& unit, const DocumentNumber& order, SheetSide side) {
    const QStringList prefixes =
        side == SheetSide::Front ? QStringList{"#BOP", "#BM", "#BUV"} : QStringList{"#BOZ"};
    Decimal colours;
    // The components of every item of the order; a cancelled one counts as well.
    unit.open(skkomp::table, "cislopz")
        .startingWith(order)
        .forEach({skkomp::kod.id(), skkomp::mnoz.id()}, [&](const Record& component) {
            const QString code = component[skkomp::kod];
            if (std::ranges::any_of(prefixes, [&](const QString& prefix) { return code.startsWith(prefix); }))
                colours += component[skkomp::mnoz];
        });
    return colourClassOf(colours);
}

bool keepsSheetAllowances(const Unit& unit) {
    return unit.has(vyprid::table);
}

Decimal sheetAllowance(const Unit& unit, QChar colourClass, const Decimal& run) {
    if (!keepsSheetAllowances(unit))
        return {};
    // Both sides of the comparison are rounded, so a run of 999.6 already reaches a row kept for
    // 1000.
    const Decimal wholeRun = run.rounded();
    std::optional<Record> below;
    std::optional<Record> largest;
    for (const Record& row :
         unit.open(vyprid::table, "naklad").startingWith(QString(colourClass)).records()) {
        // Relies on the index giving the class's rows by rising run, so that the last row seen is
        // the largest. With rows for 1000 and 5000, a run of 3000 takes the 1000 row; a run of 500
        // leaves `below` empty and takes the 5000 row.
        largest = row;
        if (row[vyprid::naklad].rounded() <= wholeRun)
            below = row;
    }
    const std::optional<Record>& chosen = below ? below : largest;
    return chosen ? (*chosen)[vyprid::pridavek] : Decimal();
}

} // namespace tavelorn
