/*
 * Brings the "EV" documents of the ticked units of one accounting set into the next firm.
 * PRENESEVID walks the open firm's units and pairs each with the next firm's; carryUnit inserts
 * the headers that are not there yet, and copyTexts then writes the texts of each document chosen,
 * whether its header is new or not. Headers and texts are separate writes through the frame, so
 * repeating a run that broke off between them completes it.
 */
#include "maintenance/closing/records.h"

#include "core/writes/row_writes.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/checklist.h"

namespace tavelorn {
namespace {

const QString records = "EV";

int unitsToCarry(const ClosingChecklist& checklist) {
    int count = 0;
    for (const QString prefix : {"OBJ", "KOM"}) {
        for (const ClosingChecklist::Row& row : checklist.rows(prefix))
            count += row.state == "ANO";
    }
    return count;
}

void copyTexts(const CarryOver& frame, const Unit& open, const Unit& next, const DocumentNumber& document) {
    Cursor into = next.open(sydesc::table, "doklad");
    for (const Record& text : open.open(sydesc::table, "doklad").startingWith(document)) {
        frame.write([&] {
            Record copy = into.newRecord();
            copy.set({{sydesc::doklad, text[sydesc::doklad]},
                      {sydesc::typ, text[sydesc::typ]},
                      {sydesc::popis, text[sydesc::popis]}});
            // Document and type together identify a text, so a repeated run overwrites it and adds
            // no second one.
            if (into.seek(text[sydesc::doklad], text[sydesc::typ]))
                MainEdit(into, copy);
            else
                MainIns(into, copy);
        });
    }
}

void carryUnit(const CarryOver& frame, const Unit& open, const Unit& next) {
    Cursor into = next.open(sypohb::table, "doklad");
    WriteContext context = asCarriedOver();
    context.unit = next;
    for (const Record& header :
         open.open(sypohb::table, "doklad").startingWith(Prefix{records + open.number()})) {
        // With a closing date of 31 December 2025, an end on that day passes and one on 1 January
        // 2026 is skipped.
        const Date ends = header[sypohb::spldat];
        if (!ends.isEmpty() && ends > frame.closingDate())
            continue;
        const DocumentNumber document = header[sypohb::doklad];
        if (!into.seek(document))
            frame.write([&] { MainIns(into, header, context); });
        copyTexts(frame, open, next, document);
    }
}

} // namespace

void PRENESEVID(const CarryOver& frame, const ClosingChecklist& uzali, const QString& inucjedn) {
    StepProgress progress(frame, unitsToCarry(uzali));
    for (const Record& row : frame.open().open(syjedn::table.inSet("00"), "jednno").startingWith(records)) {
        const QString number = row[syjedn::jednno];
        // For the set "01" and the unit "02" the checklist is asked for "OBJ01EV02".
        if (row[syjedn::ucno] != inucjedn || !uzali.carries("OBJ" + inucjedn + records + number))
            continue;
        progress.show(records + " " + number + " " + row[syjedn::nazev].trimmed());
        const std::optional<Unit> next = frame.nextUnit(records, number);
        if (next)
            carryUnit(frame, Unit(frame.open(), records, number), *next);
        // A ticked unit that the next firm lacks carries nothing, yet counts as done.
        progress.advance();
    }
}

} // namespace tavelorn
