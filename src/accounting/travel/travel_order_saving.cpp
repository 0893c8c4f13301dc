/*
 * Adapts the standard saving of documents to travel orders: four checks are dropped, the header
 * check is replaced, and one-day foreign meals are re-rated right after it.
 */
#include "accounting/travel/travel_order_saving.h"

#include "accounting/travel/allowances.h"
#include "handles/syjedn.h"
#include "handles/uccpri.h"

namespace tavelorn {

CheckResult travelOrderHeaderCheck(EditedDocument& document) {
    const Record unitRow = currentUnitRow(document.unit());
    const Record& header = document.header();
    if (unitRow[syjedn::autocislod] && header[uccpri::cislodokl].isZero())
        return 6;
    // Runs before the field checks, but its result is returned last: with a counter error and an
    // empty `prkod`, the answer is 12.
    const CheckResult numbers = checkCounters(document, unitRow);
    if (unitRow[syjedn::povstre] && header[uccpri::stredisko].isEmpty())
        return 10;
    if (unitRow[syjedn::povproj] && header[uccpri::projekt].isEmpty())
        return 11;
    if (header[uccpri::prkod].isEmpty())
        return 12;
    return numbers;
}

DocumentSaving travelOrderSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    for (const char* other : {"KONTRDPH", "KontrPres", "KontrMont", "KONTRSC"})
        saving.removeCheck(other);
    // Swaps the function only, so the check keeps its name and place in the order.
    for (DocumentCheck& check : saving.checks) {
        if (check.name == "kontrdoklad")
            check.run = &travelOrderHeaderCheck;
    }
    // Uses the settlement date, as the item window does; it returns 0 and so never stops a save.
    saving.addCheckAfter("kontrdoklad", {"prepocet", [](EditedDocument& document) {
                                             rerateOneDayAllowances(document.unit(), document.items(),
                                                                    document.header()[uccpri::phdat]);
                                             return 0;
                                         }});
    return saving;
}

} // namespace tavelorn
