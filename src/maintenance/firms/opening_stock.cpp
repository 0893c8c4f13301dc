#include "maintenance/firms/opening_stock.h"

#include "core/context/unit.h"
#include "core/context/working_date_scope.h"
#include "core/writes/working_copy.h"
#include "documents/saving/item_kind.h"
#include "documents/saving/save_document.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "platform/values/error.h"
#include "platform/values/text.h"
#include "rules/module_kinds.h"

#include <QHash>

namespace tavelorn {
namespace {

/// The rows of `document` in the order of `stored`, taken out of the table. The rows came as they stand in
/// the sample, with nothing that follows from them: they come back through the save, as a new document's do.
std::vector<Record> takeOut(Cursor& stored, const DocumentNumber& document) {
    std::vector<Record> given;
    for (const Record& row : stored.startingWith(document))
        given.push_back(row);
    while (stored.seek(document))
        stored.remove(asSupplied());
    return given;
}

SaveOptions optionsOfSample() {
    SaveOptions options;
    options.rowsPerTransaction = 200;
    // Nobody is logged in to a firm being made, and its documents must be in its books all the same.
    options.flags.g_uconline = true;
    return options;
}

/// Dates the header on the period's first day, but for a due date in the period that the sample gives, as a
/// plant's orders fall due over its month.
void dateHeader(Cursor& headers, const FirmPeriod& period) {
    const Date day = period.first, due = headers[sypohb::spldat];
    const bool fallsDue = !due.isEmpty() && due >= period.first && due <= period.last;
    headers.update({{sypohb::vystdat, day}, {sypohb::phdat, day}, {sypohb::spldat, fallsDue ? due : day}},
                   asSupplied());
}

/// Gives the header what the register of its unit shows, as a hand-made order has it: the visible number, the
/// serial of its number (whose year the sample's numbers leave zero), and the name of its product.
void nameHeader(const Unit& unit, Cursor& headers) {
    Changes names;
    if (headers[sypohb::cislodokl].isZero())
        names.push_back({sypohb::cislodokl, DocumentNumber(headers[sypohb::doklad]).serial()});
    Cursor cards = unit.open(skcisl::table, "kod");
    const QString product = QString(headers[sypohb::kodsest]).trimmed();
    if (QString(headers[sypohb::popsest]).trimmed().isEmpty() && !product.isEmpty() && cards.seek(product))
        names.push_back({sypohb::popsest, cards[skcisl::popis]});
    if (!names.empty())
        headers.update(names, asSupplied());
}

/// Dates the header and puts its lines, taken out of `stored` (ordered by their key `keyField`), into a
/// working copy under provisional keys, which the save turns into the document's own. Answers the new key of
/// each line by its old one.
QHash<QString, QString> newLines(Cursor& headers, Cursor& stored, const Field<QString>& keyField,
                                 Cursor& lines, const FirmPeriod& period) {
    const DocumentNumber document(headers[sypohb::doklad]);
    const Date day = period.first;
    dateHeader(headers, period);
    QHash<QString, QString> keys;
    for (Record line : takeOut(stored, document)) {
        const QString key =
            document.module() + document.unit() + "ZZZZZZZZ" + zeroPadded(lines.rowCount() + 1, 8);
        keys.insert(line[keyField], key);
        lines.insert(line.set({{keyField, key},
                               {skuchb::cislopz, key},
                               {skuchb::datum, day},
                               {skuchb::datusk, day},
                               {skuchb::zmena, true}}));
    }
    return keys;
}

/// The serial numbers that the sample gives the lines of `document`, under the lines' new keys: those of a
/// delivery, and those of an order's lines.
void carrySerialNumbers(const Unit& unit, const DocumentNumber& document, const QHash<QString, QString>& keys,
                        Cursor& numbers) {
    Cursor stored = unit.open(skschb::table, "cislopz");
    for (Record number : takeOut(stored, document)) {
        const QString key = keys.value(number[skschb::cislopz]);
        if (key.isEmpty())
            throw Error("Sériové číslo " + number[skschb::scislo] + " vzorové firmy nemá svou položku.");
        // A row of a delivery names its line twice; one of an order's line is not delivered yet.
        const bool delivered = !number[skschb::cislouc].trimmed().isEmpty();
        numbers.insert(number.set({{skschb::cislopz, key}, {skschb::cislouc, delivered ? key : QString()}}));
    }
}

} // namespace

void receiveOpeningStock(Database& firm, const FirmPeriod& period) {
    const Unit unit(firm, "ID", "01");
    const DocumentNumber document("ID0100000000");
    if (!unit.has(sypohb::table) || !unit.has(skuchb::table))
        return;
    Cursor headers = unit.open(sypohb::table, "doklad");
    if (!headers.seek(document))
        return;

    Cursor stored = unit.open(skuchb::table, "cislouc");
    Cursor lines = MkDoc(stored, "cislouc", {document});
    const QHash<QString, QString> keys = newLines(headers, stored, skuchb::cislouc, lines, period);
    Cursor numbers = MkDoc(unit.open(skschb::table));
    carrySerialNumbers(unit, document, keys, numbers);

    SaveOptions options = optionsOfSample();
    options.neptej_se_a_dodej = true;
    // The delivery note that the save makes, its FIFO rows and its postings take the working date: the stock
    // is there from the period's first day, whatever day the firm is made on.
    const WorkingDateScope openingDay(period.first);
    if (!SaveDoc(unit, document, {lines, &numbers}, options).ok())
        throw Error("Počáteční stav zásob vzorové firmy se nepodařilo naskladnit.");
}

void saveSampleOrders(Database& firm, const FirmPeriod& period) {
    // A sample brings the rows of its first sets only.
    const QString headerTable = sypohb::table.inSet("01"), itemTable = skpzhb::table.inSet("01");
    if (!firm.has(headerTable) || !firm.has(itemTable))
        return;
    Cursor headers = firm.open(headerTable, "doklad");
    Cursor stored = firm.open(itemTable, "cislopz");
    for (const Record& header : headers.all()) {
        const DocumentNumber document(header[sypohb::doklad]);
        const Unit unit(firm, document.module(), document.unit());
        // An accounting document of a sample comes with its ledger lines and has no items.
        if (!hasItems(unit.moduleRow()) || itemKindOf(unit) != ItemKind::Request)
            continue;
        nameHeader(unit, headers);
        if (!stored.seek(document)) {
            dateHeader(headers, period); // an order whose lines its workshop records later
            continue;
        }
        Cursor lines = MkDoc(stored, "cislopz", {document});
        const QHash<QString, QString> keys = newLines(headers, stored, skpzhb::cislopz, lines, period);
        Cursor numbers = MkDoc(unit.open(skschb::table));
        carrySerialNumbers(unit, document, keys, numbers);
        const WorkingDateScope openingDay(period.first);
        if (!SaveDoc(unit, document, {lines, &numbers}, optionsOfSample()).ok())
            throw Error("Položky dokladu " + document.text() + " vzorové firmy se nepodařilo uložit.");
    }
}

} // namespace tavelorn
