/*
 * Picks the units whose unfinished documents move into the next firm and supplies the parts for
 * carrying them: their headers, the closing internal document, copied rows and the save. A
 * CarriedUnit pairs the closed year's unit with the next firm's, so reading goes through one half
 * and writing through the other. The working date is shared session state, which OnClosingDay
 * replaces and puts back.
 */
#include "maintenance/closing/carried_documents.h"

#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "maintenance/closing/checklist.h"
#include "maintenance/closing/closing_document.h"
#include "platform/formula/variables.h"
#include "platform/storage/key.h"

namespace tavelorn {

std::vector<CarriedUnit> unitsToCarry(const CarryOver& frame, const OpenWork& work, const QString& kind,
                                      const std::function<bool(const Record& module)>& picks) {
    std::vector<CarriedUnit> units;
    // One cursor serves every module: each prefix walk below positions it anew on the units of
    // that module.
    Cursor unitRows = frame.open().open(syjedn::table.inSet("00"), "jednno");
    for (const Record& module : frame.open().open(symods::table.inSet("00"), "kod").all()) {
        if (!picks(module))
            continue;
        for (const Record& row : unitRows.startingWith(module[symods::kod])) {
            // The checklist key is plain concatenation: kind "K", accounting unit "01", module
            // "AB" and unit "02" ask for "K01AB02".
            if (row[syjedn::ucno] != work.accountingUnit ||
                !work.carries(kind + work.accountingUnit + row[syjedn::modul] + row[syjedn::jednno]))
                continue;
            // A ticked unit that the next firm lacks is passed over without a message.
            const std::optional<Unit> next = frame.nextUnit(row[syjedn::modul], row[syjedn::jednno]);
            if (next)
                units.push_back({Unit(frame.open(), row[syjedn::modul], row[syjedn::jednno]), *next, row});
        }
    }
    return units;
}

// Counts ticks alone, without looking for the unit in the next firm, so it can exceed what
// unitsToCarry returns.
int tickedRows(const CarryOver& frame, const OpenWork& work, const QStringList& kinds) {
    const ClosingChecklist checklist(frame.open());
    int ticked = 0;
    for (const QString& kind : kinds) {
        for (const ClosingChecklist::Row& row : checklist.rows(kind + work.accountingUnit))
            ticked += row.state == "ANO" ? 1 : 0;
    }
    return ticked;
}

std::vector<Record> headersOf(const Unit& unit) {
    std::vector<Record> found;
    for (const Record& header :
         unit.open(sypohb::table, "doklad").startingWith(Prefix{unit.module() + unit.number()})) {
        // The prefix compares only text, so the parsed number must confirm both module and unit
        // before a header is taken.
        const DocumentNumber number = header[sypohb::doklad];
        if (number.module() == unit.module() && number.unit() == unit.number())
            found.push_back(header);
    }
    return found;
}

// The old date is saved in the initialiser, before the body overwrites it.
OnClosingDay::OnClosingDay(const CarryOver& frame) : previous_(session().gdatum) {
    session().gdatum = frame.closingDate();
}

// Runs on an exception too; nested objects restore in reverse order, so the outermost date comes
// back last.
OnClosingDay::~OnClosingDay() {
    session().gdatum = previous_;
}

std::optional<DocumentNumber> closingInternalDocument(const CarryOver& frame, const CarriedUnit& unit,
                                                      const OpenWork& work) {
    const std::optional<DocumentNumber> document =
        makeClosingInternalDocument(frame, unit.next.sets().accounting, work.kodp, work.closingAccount);
    if (!document) {
        const Scope lent{{"jednotka", unit.open.module() + unit.open.number()},
                         {"ucjedn", unit.next.sets().accounting}};
        Chyba("UZAVNEDOK", 1);
        return std::nullopt;
    }
    // Reached only once the document exists, so the failure above returns before any store is
    // made.
    makeClosingStore(frame, unit.next.sets().stock);
    return document;
}

Record carriedCopy(const Cursor& copy, const Record& old, const Unit& next) {
    Record row = copy.newRecord().copyFrom(old);
    // Set after copyFrom, which would otherwise overwrite it with the old row's value.
    row.setValue("DATUSK", Value(Date(next.row()[syjedn::uzdat])));
    row.setValue("ZMENA", Value(true));
    return row;
}

SaveResult saveUnder(const CarryOver& frame, const DocumentNumber& document, const WorkingCopies& copies,
                     const SaveOptions& options) {
    const std::optional<Unit> unit = Unit::of(frame.next(), document);
    if (!unit)
        return {};
    return SaveDoc(*unit, document, copies, options);
}

SaveOptions keepingKeys(const QString& closingAccount) {
    SaveOptions options;
    options.flags.Nemenit_cislopz = true;
    options.Uz_Vyr_Ucet = closingAccount.left(10);
    return options;
}

} // namespace tavelorn
