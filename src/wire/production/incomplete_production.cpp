#include "wire/production/incomplete_production.h"

#include "core/access/edit_lock.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "platform/tables/database.h"
#include "stock/production/production_order.h"
#include "wire/codes/specification_text.h"
#include "wire/codes/wire_code.h"
#include "wire/statements/operation_order.h"
#include "wire/statements/statement_rows.h"

namespace tavelorn {
namespace {

const QString noDocument = "NENIDOKL";
const QString noIssue = "NENIVYD";
const QString issueShort = "DODEJVYD";
const QString noReceipt = "NENIPRIJ";
const QString receiptShort = "DODEJPRIJ";

QString text(const Record& row, const QString& field) {
    return row.has(field) ? row.value(field).text() : QString();
}

Decimal number(const Record& row, const QString& field) {
    return row.has(field) ? row.value(field).as<Decimal>() : Decimal();
}

/// What the receipt layers and issue draws of an item say was delivered: its rows of delivery notes.
Decimal delivered(Cursor& layers, const QString& itemKey) {
    Decimal sum;
    for (const Record& layer : layers.startingWith(itemKey, Prefix{"DL"}))
        sum += layer[skrohb::mnoz];
    return sum;
}

/// The word of one side of the order: missing, short or nothing.
QString sideWord(Cursor& items, Cursor& layers, const DocumentNumber& order, const QString& location,
                 const QString& code, bool receipt) {
    const std::optional<Record> item = stockItemOf(items, order, location, code, receipt);
    if (!item)
        return receipt ? noReceipt : noIssue;
    return delivered(layers, (*item)[skpzhb::cislopz]) != (*item)[skpzhb::mnoz] ? (receipt ? receiptShort : issueShort)
                                                                                 : QString();
}

void addRow(Cursor& list, const Record& statement, const QString& words) {
    list.insert({Change::named("PROVOZ", text(statement, "PROVOZ")),
                 Change::named("DOKLAD", text(statement, "DOKLAD")),
                 Change::named("DATUM", statement.value("DATUM")),
                 Change::named("TAZEC", text(statement, "TAZEC")),
                 Change::named("STAV", words),
                 Change::named("IKOD", text(statement, "IKOD")),
                 Change::named("ISCISLO", text(statement, "ISCISLO")),
                 Change::named("OKOD", text(statement, "OKOD")),
                 Change::named("OSCISLO", text(statement, "OSCISLO")),
                 Change::named("OMNOZ", number(statement, "OMNOZ")),
                 Change::named("ODIST", number(statement, "ODIST")),
                 Change::named("ID", number(statement, "ID"))});
}

/// What the statement of the list's row is repaired as.
struct Repair {
    const Plant& plant;
    int page;
    QString input, batch, output, outputBatch;
    Decimal quantity, pieces;
    Date date;
    int id;
};

Repair repairOf(const Plant& plant, const Record& row) {
    const int page = checkedPage(plant);
    const QString input = text(row, "IKOD");
    // A code typed into "Výstup" is the product, even of a blasting; otherwise the operation's own.
    const QString typed = text(row, "OKOD").trimmed();
    return {.plant = plant,
            .page = page,
            .input = input,
            .batch = text(row, "ISCISLO"),
            .output = typed.isEmpty() ? receivedCode(page, input, input) : typed,
            .outputBatch = text(row, "OSCISLO"),
            .quantity = number(row, "OMNOZ"),
            .pieces = number(row, "ODIST"),
            .date = row.value("DATUM").as<Date>(),
            .id = number(row, "ID").toInt()};
}

/// A new order for a statement that has none; its number goes into the statement only once it is saved.
bool vytvor_doklad(const Repair& repair) {
    const OperationOrder order{.plant = repair.plant,
                               .location = repair.plant.lokace,
                               .date = repair.date,
                               .product = repair.output,
                               .productSerial = repair.outputBatch,
                               .quantity = repair.quantity,
                               .pieces = repair.pieces,
                               .input = repair.input,
                               .batch = repair.batch,
                               .withoutDirectIssue = !wirecode::followsLayout(repair.batch)};
    // The statement takes the order's number in the order's own transaction: it never names an order that
    // was not stored, nor is an order stored that no statement names.
    const OrderSave saved = saveOperationOrder(order, [&](const DocumentNumber& number) {
        writeStatement(repair.page, repair.id, {Change::named("DOKLAD", number)});
    });
    if (!saved.checked)
        return false;
    if (saved.number.isEmpty())
        return Chyba("QVT", 15), false;
    return true;
}

/// The card's name and unit of a code; the code and kilograms without a card.
std::pair<QString, QString> cardOfCode(const Unit& unit, const QString& code) {
    Cursor cards = unit.open(skcisl::table, "kod");
    if (!cards.seek(code))
        return {code, "kg"};
    return {cards[skcisl::popis], cards[skcisl::mjedn]};
}

/// A stock item of the order for the whole statement's weight, permitted whole, with its batch.
void addItem(EditedDocument& order, const Repair& repair, bool receipt) {
    const Unit& unit = order.unit();
    const Record& header = order.header();
    const QString code = receipt ? repair.output : repair.input;
    const QString key = order.nextItemKey();
    const auto [name, measure] = cardOfCode(unit, code);
    Record item = order.items().newRecord();
    item.set({{skpzhb::cislopz, key},
              {skpzhb::typ, "SK"},
              {skpzhb::kod, code},
              {skpzhb::popis, name},
              {skpzhb::mjedn, measure},
              {skpzhb::lokace, repair.plant.lokace},
              {skpzhb::cillok, repair.plant.lokace},
              {skpzhb::datum, header[sypohb::vystdat]},
              {skpzhb::datusk, header[sypohb::phdat]},
              {skpzhb::ucstr, receipt},
              {skpzhb::skstr, receipt},
              {skpzhb::mnoz, repair.quantity},
              {skpzhb::mnpovo, repair.quantity},
              {skpzhb::prkod, header[sypohb::prkod]},
              {skpzhb::prno, header[sypohb::prno]},
              {skpzhb::stredisko, header[sypohb::stredisko]},
              {skpzhb::projekt, header[sypohb::projekt]},
              {skpzhb::hlav, receipt}});
    if (receipt)
        item.set({{skpzhb::distmnoz, repair.pieces}, {skpzhb::distjedn, "ks"}});
    order.addItem(item);
    if (Cursor* serials = order.serialNumbers())
        serials->insert({{skschb::cislopz, key},
                         {skschb::lokace, repair.plant.lokace},
                         {skschb::kod, code},
                         {skschb::skstr, receipt},
                         {skschb::scislo, receipt ? repair.outputBatch : repair.batch},
                         {skschb::urrez, "P"},
                         {skschb::mnoz, repair.quantity},
                         {skschb::zmena, true}});
}

/// Permits what is left of the receipt for delivery under the statement's output batch.
void dodej_prij(EditedDocument& order, const Repair& repair) {
    // The receipt that the list found short, under the code that the list looked for.
    const QString code = receivedCode(repair.page, repair.input, repair.output);
    Cursor& items = order.items();
    for (bool more = items.top(); more; more = items.next()) {
        const Record& item = items.record();
        if (item[skpzhb::typ] != u"SK" || !item[skpzhb::skstr] || item[skpzhb::lokace] != repair.plant.lokace ||
            item[skpzhb::kod] != code)
            continue;
        const Decimal rest = item[skpzhb::mnoz] - item[skpzhb::dodano];
        const QString key = item[skpzhb::cislopz];
        // A receipt permitted whole before may wait only for its note: it is delivered again.
        order.itemOptions.deliverWaiting << key;
        order.replaceItem(Record(item).set({{skpzhb::mnpovo, rest},
                                            {skpzhb::mnobje, Decimal(0)},
                                            {skpzhb::mnreze, Decimal(0)},
                                            {skpzhb::mnblok, Decimal(0)}}));
        Cursor* serials = order.serialNumbers();
        if (!serials)
            return;
        // Batches already named for what is still to come are used as they are.
        Decimal named;
        for (const Record& serial : serials->clone().all()) {
            if (serial[skschb::cislopz] == key && !serial[skschb::zruseno] && serial[skschb::cislozb].isEmpty())
                named += serial[skschb::mnoz];
        }
        if (rest > named)
            serials->insert({{skschb::cislopz, key},
                             {skschb::lokace, repair.plant.lokace},
                             {skschb::kod, code},
                             {skschb::skstr, true},
                             {skschb::scislo, repair.outputBatch},
                             {skschb::urrez, "P"},
                             {skschb::mnoz, rest - named},
                             {skschb::zmena, true}});
        return;
    }
}

void vytvor_prij(EditedDocument& order, const Repair& repair) {
    addItem(order, repair, true);
}

void vytvor_vyd(EditedDocument& order, const Repair& repair) {
    addItem(order, repair, false);
}

/// The stored order held under its edit lock, as in its own window, while the missing items are saved.
bool completeOrder(const Repair& repair, const DocumentNumber& number, const QString& words) {
    const std::optional<Unit> unit = productionUnit(repair.plant);
    if (!unit)
        return false;
    const UnitScope current(*unit);
    Cursor headers = openHeaders(*unit);
    if (!headers.seek(number) || !ZamkniD(headers))
        return false;
    EditedDocument order(*unit);
    bool saved = false;
    if (nactidata(order, number)) {
        order.loadCopies();
        order.editace = true;
        order.povprkod = false;
        if (words.contains(noReceipt))
            vytvor_prij(order, repair);
        else if (words.contains(receiptShort))
            dodej_prij(order, repair);
        if (words.contains(noIssue))
            vytvor_vyd(order, repair);
        saved = vydoklad01::productionSaving().save(order).saved();
    }
    OdemkniD(headers);
    return saved;
}

} // namespace

std::optional<Record> stockItemOf(Cursor& items, const DocumentNumber& order, const QString& location,
                                  const QString& code, bool receipt) {
    for (const Record& item : items.startingWith(order)) {
        if (!item[skpzhb::zruseno] && item[skpzhb::typ] == u"SK" && bool(item[skpzhb::skstr]) == receipt &&
            item[skpzhb::lokace] == location && item[skpzhb::kod] == code.trimmed())
            return item;
    }
    return std::nullopt;
}

bool repairsMoreThanIssue(const QString& words) {
    return words.contains(noDocument) || words.contains(noReceipt) || words.contains(receiptShort) ||
           words.contains(noIssue);
}

bool issueIsShort(const QString& words) {
    return words.contains(issueShort);
}

Cursor makeIncompleteList() {
    const auto field = &FieldDefinition::parse;
    return makeScratchTable({field("PROVOZ", "C 10"), field("DOKLAD", "C 12"), field("DATUM", "D"),
                             field("TAZEC", "C 20"), field("STAV", "C 20"), field("IKOD", "C 20"),
                             field("ISCISLO", "C 32"), field("OKOD", "C 20"), field("OSCISLO", "C 32"),
                             field("OMNOZ", "N 12,3"), field("ODIST", "N 12,3"), field("ID", "N 10")});
}

int checkedPage(const Plant& plant) {
    return plant.page >= 1 && plant.page <= 6 ? plant.page : 1;
}

QString receivedCode(int page, const QString& input, const QString& output) {
    if (page == 2)
        return wirecode::annealedCode(input);
    return page == 4 || page == 5 ? input.trimmed() : output.trimmed();
}

namespace {

/// What a plant's statements are checked against: the orders of its production unit.
struct Orders {
    explicit Orders(const Unit& unit)
        : headers(openHeaders(unit)), items(openItems(unit, ItemKind::Request)),
          layers(unit.open(skrohb::table, "pzzb")) {}

    /// The words of one statement; empty when its order issues and receives it whole.
    QString problemsOf(const Plant& plant, int page, const Record& statement) {
        const DocumentNumber order(text(statement, "DOKLAD"));
        if (order.isEmpty() || !headers.seek(order))
            return noDocument;
        const QString input = text(statement, "IKOD");
        return sideWord(items, layers, order, plant.lokace, input, false) +
               sideWord(items, layers, order, plant.lokace, receivedCode(page, input, text(statement, "OKOD")),
                        true);
    }

    Cursor headers, items, layers;
};

} // namespace

void listIncomplete(const Plant& plant, Cursor& list) {
    const std::optional<Unit> unit = plant.found ? productionUnit(plant) : std::nullopt;
    if (!unit)
        return;
    for (bool more = list.top(); more; more = list.top())
        list.remove();
    const int page = checkedPage(plant);
    std::optional<Cursor> statements = openStatements(page);
    if (!statements)
        return;
    Orders orders(*unit);
    for (const Record& statement : statements->startingWith(plant.provoz)) {
        // Receipts of outside blasting are no operation of their own.
        if (number(statement, "ID").isZero())
            continue;
        const QString words = orders.problemsOf(plant, page, statement);
        if (!words.isEmpty())
            addRow(list, statement, words);
    }
    list.top();
}

std::optional<Incomplete> stillIncomplete(const Plant& plant, int id) {
    const std::optional<Unit> unit = plant.found ? productionUnit(plant) : std::nullopt;
    const int page = checkedPage(plant);
    const std::optional<Record> statement = statementById(page, id);
    if (!unit || !statement)
        return std::nullopt;
    const QString words = Orders(*unit).problemsOf(plant, page, *statement);
    if (words.isEmpty())
        return std::nullopt;
    return Incomplete{DocumentNumber(text(*statement, "DOKLAD")), words};
}

bool repairStatement(const Plant& plant, const Record& row) {
    const QString words = text(row, "STAV");
    const Repair repair = repairOf(plant, row);
    // An order for a statement that another user removed since it was listed would book stock for nothing.
    if (!statementById(repair.page, repair.id))
        return Chyba("XXCISL", 101), false;
    if (words.contains(noDocument))
        return vytvor_doklad(repair);
    return completeOrder(repair, DocumentNumber(text(row, "DOKLAD")), words);
}

} // namespace tavelorn
