#include "maintenance/firms/opening_stock.h"

#include "core/context/unit.h"
#include "core/writes/working_copy.h"
#include "documents/saving/save_document.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

namespace tavelorn {

void receiveOpeningStock(Database& firm, const FirmPeriod& period) {
    const Unit unit(firm, "ID", "01");
    const DocumentNumber document("ID0100000000");
    if (!unit.has(sypohb::table) || !unit.has(skuchb::table))
        return;
    Cursor headers = unit.open(sypohb::table, "doklad");
    if (!headers.seek(document))
        return;
    const Date day = period.first;
    headers.update({{sypohb::vystdat, day}, {sypohb::phdat, day}, {sypohb::spldat, day}}, asSupplied());

    // The rows came as they stand in the sample, with nothing that follows from them: they leave the table
    // and come back through the save, as the lines of a new document do.
    Cursor stored = unit.open(skuchb::table, "cislouc");
    std::vector<Record> given;
    for (const Record& line : stored.startingWith(document))
        given.push_back(line);
    while (stored.seek(document))
        stored.remove(asSupplied());

    Cursor lines = MkDoc(stored, "cislouc", {document});
    for (Record line : given) {
        const QString key = document.module() + unit.number() + "ZZZZZZZZ" + zeroPadded(lines.rowCount() + 1, 8);
        lines.insert(line.set({{skuchb::cislouc, key},
                               {skuchb::cislopz, key},
                               {skuchb::datum, day},
                               {skuchb::datusk, day},
                               {skuchb::zmena, true}}));
    }

    SaveOptions options;
    options.neptej_se_a_dodej = true;
    options.rowsPerTransaction = 200;
    // Nobody is logged in to a firm being made, and its opening stock must be in its books all the same.
    options.flags.g_uconline = true;
    if (!SaveDoc(unit, document, {lines}, options).ok())
        throw Error("Počáteční stav zásob vzorové firmy se nepodařilo naskladnit.");
}

} // namespace tavelorn
