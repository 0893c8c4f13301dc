/*
 * Works out, for each machine of the SZ units, which ingredients its statements brought in since
 * the last carried one, and enters them in the next year. PRENESDOLVINA walks the units, carryUnit
 * the machines of a unit, and carryMachine scans the closed year's documents and writes the
 * result. An ingredient becomes two lines of equal quantity and value: a receipt under the closing
 * internal document and an issue under the statement where the scan ended. The serial text made of
 * machine and ingredient links repeated runs, since Machine::put finds its earlier lines by it and
 * replaces their totals.
 */
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "maintenance/closing/closing_document.h"
#include "maintenance/closing/open_work.h"
#include "platform/storage/key.h"

namespace tavelorn {
namespace {

// The location given to both the receipt and the issue lines. It is also the first part of the key
// by which put finds the lines of an earlier run, so a changed value would make a repeated run add
// new lines.
const QString closingStore = "UZ";
/// The unit whose internal documents are the route statements of the machines.
const QString statements = "ID02";

/// What the statements since the last carried one brought into a machine of one ingredient.
struct Ingredient {
    QString kod;
    Decimal quantity;
    Decimal value;
};

/// The ingredients in the order first met.
class Totals {
public:
    void add(const QString& kod, Decimal quantity, Decimal value) {
        auto found = std::ranges::find(ingredients_, kod, &Ingredient::kod);
        // A linear search keeps the order of first meeting, on which carryMachine relies when it
        // pairs ingredients with serial texts by index. Adding A with 2 and 10, B with 1 and 5,
        // then A with 3 and 12 leaves A with 5 and 22, followed by B with 1 and 5.
        if (found == ingredients_.end())
            ingredients_.push_back({kod, quantity, value});
        else {
            found->quantity += quantity;
            found->value += value;
        }
    }
    const std::vector<Ingredient>& ingredients() const { return ingredients_; }

private:
    std::vector<Ingredient> ingredients_;
};

/// The goods that a statement has really moved, by its delivered FIFO rows.
void addStockRows(const Unit& old, const DocumentNumber& statement, Totals& totals) {
    for (const Record& row : old.open(skrohb::table, "cislouc").startingWith(statement)) {
        if (!row[skrohb::cislozb].isEmpty())
            totals.add(row[skrohb::kod], row[skrohb::mnoz], row[skrohb::skcena]);
    }
}

// Distributed goods raise the quantity only. The value added is zero, so an ingredient met nowhere
// else is carried with a quantity and no value.
void addDistribution(const Unit& old, const DocumentNumber& statement, Totals& totals) {
    for (const Record& line : old.open(skuchb::table, "cislouc").startingWith(statement)) {
        if (!line[skuchb::distmnoz].isZero())
            totals.add(line[skuchb::kod], line[skuchb::distmnoz], Decimal());
    }
}

/// The machine's statements, newest first: what was written since the last closing, up to the statement that
/// closing carried, which stops the scan.
struct Scan {
    Totals totals;
    std::optional<Record> carried;
};

// A zero fdevcastka means the statement has not been carried, so its stock rows count and the scan
// goes on to older ones. For S3 and S2 unmarked, S1 marked and S0 unmarked, S3 and S2 are summed,
// S1 becomes the carried one and S0 is not read. With no marked statement all are summed and the
// oldest becomes the carried one.
Scan scan(const Unit& old, const Record& machine, const std::vector<Record>& documents) {
    Scan result;
    const bool isVendo = machine[szcisl::popis].contains("VENDO", Qt::CaseInsensitive);
    for (const Record& header : documents) {
        const DocumentNumber number = header[sypohb::doklad];
        if (!number.text().startsWith(statements))
            continue;
        if (header[sypohb::fdevcastka].isZero()) {
            addStockRows(old, number, result.totals);
            result.carried = header;
            continue;
        }
        // The marked statement adds to the totals only for a machine whose popis contains VENDO,
        // in any letter case; for other machines it just ends the scan.
        if (isVendo) {
            addStockRows(old, number, result.totals);
            addDistribution(old, number, result.totals);
        }
        result.carried = header;
        break;
    }
    return result;
}

/// The serial text of an ingredient as the serial rows keep it: fitted to their field once, so that a second
/// run seeks what the first one wrote.
QString serialText(const Unit& next, const Record& machine, const QString& kod) {
    // The new record is never inserted; it only gives access to the definition of the scislo
    // field. A vcislo of "A12  " and a kod of "0045 " make "A12-0045" before the fitting.
    const Record serial = next.open(skschb::table).newRecord();
    const QString whole = machine[szcisl::vcislo].trimmed() + "-" + kod.trimmed();
    return serial.definition(skschb::scislo).fitted(Value(whole)).text().trimmed();
}

/// The serial texts of the machine's ingredients; nothing when two of them would share one, which would carry
/// one ingredient's contents under the other's.
std::optional<QStringList> serialTexts(const Unit& next, const Record& machine, const Totals& totals) {
    QStringList texts;
    for (const Ingredient& ingredient : totals.ingredients()) {
        const QString text = serialText(next, machine, ingredient.kod);
        // The comparison is made on the fitted texts, because two ingredients with different codes
        // can still end up equal once they are fitted to the field.
        if (texts.contains(text))
            return std::nullopt;
        texts << text;
    }
    return texts;
}

// The working state for one machine: a set of line and serial copies for the receipts and another
// for the issues, filled by put and written later by saveUnder. The unit is held by reference and
// must outlive this object.
struct Machine {
    const CarriedUnit& unit;
    DocumentNumber closingDocument;
    Cursor receipts = MkDoc(unit.next.open(skuchb::table), Order{"cislouc"});
    Cursor issues = MkDoc(unit.next.open(skuchb::table), Order{"cislouc"});
    Cursor receiptSerials = MkDoc(unit.next.open(skschb::table), Order{"cislouc"});
    Cursor issueSerials = MkDoc(unit.next.open(skschb::table), Order{"cislouc"});
    // One counter numbers the new lines of both sides. With two new ingredients the receipts take
    // 1 and 3 and the issues 2 and 4; a line found from an earlier run takes no number.
    int counter = 1;

    void put(const Ingredient& ingredient, const QString& serial, bool receipt,
             const DocumentNumber& document);
};

/// A line of an earlier run, found by its serial number, takes the new total; a new one is made otherwise.
void Machine::put(const Ingredient& ingredient, const QString& serial, bool receipt,
                  const DocumentNumber& document) {
    Cursor& lines = receipt ? receipts : issues;
    Cursor& serials = receipt ? receiptSerials : issueSerials;
    Cursor known = unit.next.open(skschb::table, "scislo");
    Cursor stored = unit.next.open(skuchb::table, "cislouc");
    // The last key part is the direction, "T" for a receipt and "F" for an issue, because both
    // lines of an ingredient share location, code and serial text. A serial row whose line is gone
    // does not count as found, and a new line is made.
    if (known.seek(closingStore, ingredient.kod, serial, QString(receipt ? "T" : "F")) &&
        stored.seek(known[skschb::cislouc])) {
        // The stored line is copied whole, so it keeps its key and its other fields; the quantity
        // and value are replaced, not added to, which keeps a repeated run from doubling them.
        lines.insert(lines.newRecord()
                         .copyFrom(stored.record())
                         .set({{skuchb::mnoz, ingredient.quantity},
                               {skuchb::dcena, ingredient.value},
                               {skuchb::cena, ingredient.value},
                               {skuchb::zmena, true}}));
        Cursor first = unit.next.open(skschb::table, "cislouc");
        if (first.seek(stored[skuchb::cislouc]))
            serials.insert(
                serials.newRecord().copyFrom(first.record()).set(skschb::mnoz, ingredient.quantity));
        return;
    }
    const QString key = closingLineKey(document, counter++);
    // The new line is dated by the uzdat of the next year's unit row, not by the day of the run.
    const Date closed = unit.next.row()[syjedn::uzdat];
    const Record& line = lines.insert({{skuchb::cislouc, key},
                                       {skuchb::cislopz, key},
                                       {skuchb::typ, "SK"},
                                       {skuchb::lokace, closingStore},
                                       {skuchb::kod, ingredient.kod},
                                       {skuchb::skstr, receipt},
                                       {skuchb::ucstr, receipt},
                                       {skuchb::mnoz, ingredient.quantity},
                                       {skuchb::dcena, ingredient.value},
                                       {skuchb::cena, ingredient.value},
                                       {skuchb::datum, closed},
                                       {skuchb::datusk, closed},
                                       {skuchb::zeme, serial},
                                       {skuchb::zmena, true}});
    // The serial row takes its keys from the inserted line, so the two stay joined by cislouc, the
    // field through which a later run gets from the serial row to its line.
    serials.insert({{skschb::cislouc, line[skuchb::cislouc]},
                    {skschb::cislopz, line[skuchb::cislopz]},
                    {skschb::lokace, closingStore},
                    {skschb::kod, ingredient.kod},
                    {skschb::skstr, receipt},
                    {skschb::mnoz, ingredient.quantity},
                    {skschb::urrez, "P"},
                    {skschb::scislo, serial}});
}

/// The statement that the next closing stops at: a copy in the next year marked as carried.
void copyStatement(const CarryOver& frame, const DocumentNumber& statement) {
    const std::optional<Unit> next = Unit::of(frame.next(), statement);
    // A statement that the next year already has is left as it is, so a repeated run does not
    // reset its fields.
    if (!next || next->open(sypohb::table, "doklad").seek(statement))
        return;
    copyHeader(frame, statement);
    Cursor headers = next->open(sypohb::table, "doklad");
    frame.write([&] {
        if (!headers.seek(statement))
            return;
        WriteContext context = asCarriedOver();
        context.unit = *next;
        // The non-zero fdevcastka is the mark that scan looks for, so the next closing ends at
        // this copy.
        MainEdit(headers,
                 Record(headers.record())
                     .set(sypohb::lident, 0)
                     .set(sypohb::porident, Decimal())
                     .set(sypohb::exdoklad, {})
                     .set(sypohb::fdevcastka, Decimal(1)),
                 context);
    });
}

void carryMachine(const CarryOver& frame, const CarriedUnit& unit, const DocumentNumber& closingDocument,
                  const Record& machine, const std::vector<Record>& documents) {
    Cursor register_ = unit.next.open(szcisl::table, "vcislo");
    // The machine itself is registered even when it has no documents; a row that the next year
    // already has is not overwritten.
    if (!register_.seek(machine[szcisl::vcislo]))
        frame.write([&] { register_.insert(machine, asCarriedOver()); });
    if (documents.empty())
        return;
    const Scan found = scan(unit.open, machine, documents);
    Machine carried{.unit = unit, .closingDocument = closingDocument};
    // The number is empty only when no statement was found. The totals are then empty too, since
    // scan sets carried for each statement it reads, so no line is ever put under an empty number.
    const DocumentNumber statement =
        found.carried ? DocumentNumber((*found.carried)[sypohb::doklad]) : DocumentNumber();
    const std::optional<QStringList> serials = serialTexts(unit.next, machine, found.totals);
    // The texts are checked before any line is put or the statement copied. On a clash the user is
    // told which machine it is, its contents are not carried, and the caller goes on to the next
    // machine.
    if (!serials) {
        const Scope lent{{"automat", machine[szcisl::vcislo].trimmed()}};
        Chyba("UZAV", 39);
        return;
    }
    for (std::size_t at = 0; at < found.totals.ingredients().size(); ++at) {
        const Ingredient& ingredient = found.totals.ingredients()[at];
        carried.put(ingredient, serials->at(qsizetype(at)), true, closingDocument);
        carried.put(ingredient, serials->at(qsizetype(at)), false, statement);
    }
    // The statement's header is copied before the issues are saved under its number, and also when
    // there are no ingredients, so that the next closing still finds its mark.
    if (found.carried)
        copyStatement(frame, statement);
    if (found.totals.ingredients().empty())
        return;
    SaveOptions store;
    store.neptej_se_a_dodej = true;
    saveUnder(frame, closingDocument, {carried.receipts, &carried.receiptSerials}, store);
    saveUnder(frame, statement, {carried.issues, &carried.issueSerials}, store);
}

/// The closed year's documents of each machine, newest first.
std::map<QString, std::vector<Record>> documentsByMachine(const Unit& old) {
    std::map<QString, std::vector<Record>> byMachine;
    for (const Record& header : old.open(sypohb::table, "doklad").all()) {
        if (!header[sypohb::vcislo].trimmed().isEmpty())
            byMachine[header[sypohb::vcislo]].push_back(header);
    }
    // The sort is stable, so documents of the same phdat keep the order in which the doklad index
    // gave them.
    for (auto& [machine, documents] : byMachine)
        std::ranges::stable_sort(documents, std::greater{},
                                 [](const Record& header) { return Date(header[sypohb::phdat]); });
    return byMachine;
}

void carryUnit(const CarryOver& frame, const CarriedUnit& unit, const OpenWork& work,
               StepProgress& progress) {
    const std::optional<DocumentNumber> closingDocument = closingInternalDocument(frame, unit, work);
    if (!closingDocument || !unit.open.has(szcisl::table))
        return;
    const std::map<QString, std::vector<Record>> documents = documentsByMachine(unit.open);
    for (const Record& machine : unit.open.open(szcisl::table, "vcislo").all()) {
        progress.show(machine[szcisl::vcislo].trimmed());
        // The map is keyed by vcislo untrimmed, as the header holds it, and is searched the same
        // way. A machine without an entry gets an empty list and is only registered.
        const auto found = documents.find(machine[szcisl::vcislo]);
        carryMachine(frame, unit, *closingDocument, machine,
                     found == documents.end() ? std::vector<Record>() : found->second);
    }
}

} // namespace

void PRENESDOLVINA(const CarryOver& frame, const OpenWork& work) {
    const OnClosingDay closingDay(frame);
    std::vector<Record> units = frame.next().open(syjedn::table.inSet("00"), "jednno").all().records();
    StepProgress progress(frame, int(units.size()));
    for (const Record& row : units) {
        if (row[syjedn::modul] != "SZ")
            continue;
        // The units are listed from the next firm; one that the open firm does not have is passed
        // over, as there is nothing to carry from.
        const std::optional<Unit> open = frame.openUnit("SZ", row[syjedn::jednno]);
        if (open) {
            const Unit next(frame.next(), "SZ", row[syjedn::jednno]);
            carryUnit(frame, {*open, next, open->row()}, work, progress);
        }
        progress.advance();
    }
}

} // namespace tavelorn
