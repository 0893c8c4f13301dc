#include "wire/statements/operation_order.h"

#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/checks/serial_numbers.h"
#include "documents/details/serial_window.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "handles/vystav.h"
#include "platform/tables/work_areas.h"
#include "stock/production/production_order.h"
#include "wire/statements/input_material.h"

namespace tavelorn {
namespace {

/// The working date is the statement's for the document's save, and the user's again afterwards. Making the
/// document then dates it as the making of any document does: a user who keeps to today works on today
/// meanwhile, and the order and its items are dated by the working date.
class WorkingDate {
public:
    explicit WorkingDate(const Date& date) : kept_(session().gdatum) {
        session().gdatum = date;
        keepWorkingDateToday();
    }
    ~WorkingDate() { session().gdatum = kept_; }
    WorkingDate(const WorkingDate&) = delete;
    WorkingDate& operator=(const WorkingDate&) = delete;

private:
    Date kept_;
};

void fillHeader(EditedDocument& order, const OperationOrder& operation) {
    Cursor cards = order.unit().open(skcisl::table, "kod");
    const QString description =
        cards.seek(operation.product) ? QString(cards[skcisl::popis]) : operation.product;
    order.header().set({{sypohb::fdoklad, operation.plant.provoz},
                        {sypohb::kodsest, operation.product},
                        {sypohb::popsest, description},
                        {sypohb::kssest, operation.quantity},
                        {sypohb::vcislo, operation.productSerial},
                        // The product goes where the input came from, whoever rewrites its row.
                        {sypohb::zlokace, operation.location},
                        {sypohb::dolokace, operation.location},
                        {sypohb::phdat, session().gdatum},
                        {sypohb::vystdat, session().gdatum}});
    order.header().set(operation.header);
}

/// The one input of an operation, from its batch or from the layers that it takes. A batch that holds less
/// than the issue gives what it holds; one that holds nothing, or none chosen, gives no row.
LayerIssue singleIssue(const OperationOrder& operation) {
    const Decimal issued = operation.issuedWeight();
    if (operation.inputOrdered)
        return {.code = operation.input, .quantity = issued, .ordered = true};
    if (!operation.takes.empty())
        return {.code = operation.input, .quantity = issued, .batches = operation.takes};
    const Decimal given = std::min(operation.batchHeld.value_or(issued), issued);
    if (operation.batch.trimmed().isEmpty() || given <= 0)
        return {.code = operation.input, .quantity = issued};
    return {.code = operation.input, .quantity = issued, .batches = {{operation.batch, given}}};
}

Decimal covered(const LayerIssue& issue) {
    Decimal sum;
    for (const BatchTake& take : issue.batches)
        sum += take.quantity;
    return sum;
}

/// The serial window over the order's working copies lets the user pick the batches that the issue still
/// lacks; the batches picked are permitted and the rest ordered.
void pickRest(EditedDocument& order, const QString& key, Decimal quantity) {
    Cursor& items = order.items();
    Cursor* serials = order.serialNumbers();
    const auto isIssue = [&key](const Record& item) { return item[skpzhb::cislopz] == key; };
    if (!serials || !items.locate(isIssue))
        return;
    {
        const Alias itemsCopy("QVTXALI", items);
        const Alias serialsCopy("QVTXSC", *serials);
        Window::create<polsc1>("_scobj", key, "PZHB", "QVTXALI", "QVTXSC")->showModal();
    }
    serials->setTest({});
    Decimal picked;
    for (const Record& row : serials->clone().all()) {
        if (row[skschb::cislopz] == key && !row[skschb::zruseno])
            picked += row[skschb::mnoz];
    }
    picked = std::min(picked, quantity);
    if (!items.locate(isIssue))
        return;
    order.replaceItem(
        Record(items.record()).set({{skpzhb::mnpovo, picked}, {skpzhb::mnobje, quantity - picked}}));
}

/// An issue item of the input and a serial row for each batch it is taken from; its key.
QString addIssue(EditedDocument& order, const OperationOrder& operation, const LayerIssue& issue,
                 Decimal pieces) {
    Cursor cards = order.unit().open(skcisl::table, "kod");
    const bool hasCard = cards.seek(issue.code);
    const Record& header = order.header();
    Record item = order.items().newRecord();
    const QString key = order.nextItemKey();
    const QString location = issue.location.isEmpty() ? operation.location : issue.location;
    item.set({{skpzhb::cislopz, key},
              {skpzhb::typ, "SK"},
              {skpzhb::kod, issue.code},
              {skpzhb::popis, hasCard ? QString(cards[skcisl::popis]) : issue.code},
              {skpzhb::mjedn, hasCard ? QString(cards[skcisl::mjedn]) : QString("kg")},
              {skpzhb::lokace, location},
              {skpzhb::cillok, location},
              {skpzhb::datum, session().gdatum},
              {skpzhb::datusk, session().gdatum},
              {skpzhb::skstr, false},
              {skpzhb::mnoz, issue.quantity},
              {skpzhb::distmnoz, pieces},
              {skpzhb::mnpovo, issue.ordered ? Decimal(0) : issue.quantity},
              {skpzhb::mnobje, issue.ordered ? issue.quantity : Decimal(0)},
              {skpzhb::prno, header[sypohb::prno]},
              {skpzhb::prkod, header[sypohb::prkod]},
              {skpzhb::stredisko, header[sypohb::stredisko]},
              {skpzhb::projekt, header[sypohb::projekt]}});
    order.addItem(item);
    if (Cursor* serials = order.serialNumbers()) {
        for (const auto& [batch, quantity] : issue.batches)
            serials->insert({{skschb::cislopz, key},
                             {skschb::lokace, location},
                             {skschb::kod, issue.code},
                             {skschb::skstr, false},
                             {skschb::scislo, batch},
                             {skschb::urrez, "P"},
                             {skschb::mnoz, quantity},
                             {skschb::zmena, true}});
    }
    return key;
}

/// The head row of the product, with its pieces, as the order's set check would make it without them.
void addProduct(EditedDocument& order, const OperationOrder& operation) {
    Cursor cards = order.unit().open(skcisl::table, "kod");
    const bool hasCard = cards.seek(operation.product);
    const Record& header = order.header();
    const bool receipt = !header[sypohb::skstr];
    Record head = order.items().newRecord();
    head.set({{skpzhb::cislopz, order.nextItemKey()},
              {skpzhb::typ, "SK"},
              {skpzhb::kod, operation.product},
              {skpzhb::popis, hasCard ? QString(cards[skcisl::popis]) : operation.product},
              {skpzhb::mjedn, hasCard ? QString(cards[skcisl::mjedn]) : QString("kg")},
              {skpzhb::lokace, operation.location},
              {skpzhb::cillok, operation.location},
              {skpzhb::datum, header[sypohb::vystdat]},
              {skpzhb::datusk, header[sypohb::phdat]},
              {skpzhb::ucstr, receipt},
              {skpzhb::skstr, receipt},
              {skpzhb::mnoz, operation.quantity},
              {skpzhb::mnpovo, operation.receivedLater ? Decimal(0) : operation.quantity},
              {skpzhb::mnobje, operation.receivedLater ? operation.quantity : Decimal(0)},
              {skpzhb::distmnoz, operation.pieces},
              {skpzhb::distjedn, "ks"},
              {skpzhb::prkod, header[sypohb::prkod]},
              {skpzhb::prno, header[sypohb::prno]},
              {skpzhb::stredisko, header[sypohb::stredisko]},
              {skpzhb::projekt, header[sypohb::projekt]},
              {skpzhb::hlav, true}});
    order.addItem(head);
}

} // namespace

std::optional<Unit> productionUnit(const Plant& plant) {
    return Unit::find(session().firm(), plant.module(), plant.unitNumber());
}

bool orderStands(const Plant& plant, const DocumentNumber& number) {
    const std::optional<Unit> unit = productionUnit(plant);
    return unit && !number.isEmpty() && openHeaders(*unit).seek(number);
}

int unitRefusal(const Plant& plant) {
    const std::optional<Unit> unit = productionUnit(plant);
    if (!unit)
        return 10;
    // A statement's order moves its goods at once, which the states of a route would expect later.
    if (unit->open(vystav::table).top())
        return 13;
    return 0;
}

namespace {

/// The order's save, with what goes with it written in its header's transaction.
DocumentSaving savingWith(const WithOrder& withOrder) {
    DocumentSaving saving = vydoklad01::productionSaving();
    if (withOrder)
        saving.inTransaction.push_back(
            {"vykaz", [withOrder](EditedDocument& order, SaveOutcome&) { withOrder(order.number()); }});
    return saving;
}

} // namespace

OrderSave saveOperationOrder(const OperationOrder& operation, const WithOrder& withOrder) {
    const Unit unit = productionUnit(operation.plant).value();
    const UnitScope current(unit);
    const WorkingDate date(operation.date);
    EditedDocument order(unit);
    nactinova(order);
    order.newCopies();
    // The works makes it for itself: a plant's order has no customer.
    order.povprkod = false;
    fillHeader(order, operation);
    if (operation.issues.empty()) {
        const LayerIssue issue = singleIssue(operation);
        const QString key = addIssue(order, operation, issue, operation.pieces);
        if (operation.batchHeld && covered(issue) < issue.quantity)
            pickRest(order, key, issue.quantity);
    }
    for (const LayerIssue& issue : operation.issues)
        addIssue(order, operation, issue, Decimal());
    addProduct(order, operation);
    order.itemOptions.bezdlvyd = operation.withoutDirectIssue;
    DocumentSaving saving = savingWith(withOrder);
    // No window keeps an item that failed for the user to mend: the order is stored whole or not at all.
    saving.itemsWhole = true;
    if (saving.check(order) != 0)
        return {};
    const SaveOutcome outcome = saving.write(order);
    return {.checked = true, .number = outcome.saved() ? order.number() : DocumentNumber()};
}

namespace {

bool isIssueOf(const Record& item, const OperationOrder& operation) {
    return item[skpzhb::typ] == u"SK" && !item[skpzhb::hlav] && !item[skpzhb::skstr] &&
           item[skpzhb::lokace] == operation.location && item[skpzhb::kod] == operation.input;
}

/// What a corrected issue issues more is drawn from the layers that the operation takes; its batches so far
/// stay with what was delivered of them.
void rebatch(EditedDocument& order, const Record& item, const OperationOrder& operation) {
    Cursor* serials = order.serialNumbers();
    if (!serials || operation.issuedWeight() <= item[skpzhb::mnoz])
        return;
    for (const BatchTake& take : operation.takes) {
        serials->insert({{skschb::cislopz, QString(item[skpzhb::cislopz])},
                         {skschb::lokace, operation.location},
                         {skschb::kod, operation.input},
                         {skschb::skstr, false},
                         {skschb::scislo, take.batch},
                         {skschb::mnoz, take.quantity},
                         {skschb::zmena, true}});
    }
}

/// An issue of several inputs takes its new need, its batches staying as they were drawn: what is still to
/// be delivered of it is permitted when the stock can give it, else ordered. An input that the order does not
/// issue yet is added with its batches.
void correctLayerIssue(EditedDocument& order, const OperationOrder& operation, const LayerIssue& issue) {
    const QString location = issue.location.isEmpty() ? operation.location : issue.location;
    Cursor& items = order.items();
    const auto isIssue = [&](const Record& item) {
        return item[skpzhb::typ] == u"SK" && !item[skpzhb::hlav] && !item[skpzhb::skstr] &&
               item[skpzhb::lokace] == location && item[skpzhb::kod] == issue.code;
    };
    if (!items.locate(isIssue)) {
        addIssue(order, operation, issue, Decimal());
        return;
    }
    Record item = items.record();
    const Decimal rest = std::max(Decimal(), issue.quantity - item[skpzhb::dodano]);
    // What the issue holds permitted is its own part of what the stock has promised.
    const bool given = availableAt(location, issue.code) + item[skpzhb::mnpovo] >= rest;
    // Only what its batches still cover can be permitted; the rest waits ordered.
    const Decimal batched =
        order.serialNumbers() ? SUMSC(*order.serialNumbers(), "PZHB", item[skpzhb::cislopz]) : Decimal();
    const Decimal permitted = given ? std::clamp(batched - item[skpzhb::dodano], Decimal(), rest) : Decimal();
    item.set({{skpzhb::datum, session().gdatum},
              {skpzhb::datusk, session().gdatum},
              {skpzhb::mnoz, issue.quantity},
              {skpzhb::djcena, Decimal()},
              {skpzhb::dcena, Decimal()},
              {skpzhb::cena, Decimal()},
              {skpzhb::mnpovo, permitted},
              {skpzhb::mnobje, rest - permitted}});
    order.replaceItem(item);
}

/// The issue of the input takes the new weight; an input that the order does not issue yet is added with
/// its batches.
void correctIssue(EditedDocument& order, const OperationOrder& operation) {
    if (!operation.issues.empty()) {
        for (const LayerIssue& issue : operation.issues)
            correctLayerIssue(order, operation, issue);
        return;
    }
    Cursor& items = order.items();
    for (bool more = items.top(); more; more = items.next()) {
        if (!isIssueOf(items.record(), operation))
            continue;
        Record item = items.record();
        rebatch(order, item, operation);
        item.set({{skpzhb::datum, session().gdatum},
                  {skpzhb::datusk, session().gdatum},
                  {skpzhb::mnoz, operation.issuedWeight()},
                  {skpzhb::distmnoz, operation.pieces},
                  // Permitted is what is still to be delivered of it.
                  {skpzhb::mnpovo, std::max(Decimal(), operation.issuedWeight() - item[skpzhb::dodano])},
                  {skpzhb::mnobje, Decimal(0)}});
        order.replaceItem(item);
        return;
    }
    addIssue(order, operation, singleIssue(operation), operation.pieces);
}

void correctProduct(EditedDocument& order, const OperationOrder& operation) {
    Cursor& items = order.items();
    for (bool more = items.top(); more; more = items.next()) {
        if (items.record()[skpzhb::hlav] && items.record()[skpzhb::skstr]) {
            Record head = items.record();
            head.set({{skpzhb::distmnoz, operation.pieces}, {skpzhb::distjedn, "ks"}});
            order.replaceItem(head);
            return;
        }
    }
    addProduct(order, operation);
}

} // namespace

OrderSave correctOperationOrder(const DocumentNumber& number, const OperationOrder& operation,
                                const WithOrder& withOrder) {
    const Unit unit = productionUnit(operation.plant).value();
    const UnitScope current(unit);
    const WorkingDate date(operation.date);
    if (!orderStands(operation.plant, number))
        return Chyba("SYMODS", 1), OrderSave{};
    const EditHold lock(openHeaders(unit), KeyPieces{number});
    EditedDocument order(unit);
    if (!lock.held() || !nactidata(order, number))
        return {};
    order.loadCopies();
    order.editace = true;
    order.povprkod = false;
    Cursor cards = unit.open(skcisl::table, "kod");
    order.header().set(
        {{sypohb::kodsest, operation.product},
         {sypohb::popsest, cards.seek(operation.product) ? QString(cards[skcisl::popis]) : operation.product},
         {sypohb::kssest, operation.quantity},
         {sypohb::vcislo, operation.productSerial}});
    correctIssue(order, operation);
    correctProduct(order, operation);
    DocumentSaving saving = savingWith(withOrder);
    // As a new one, the corrected order is stored whole or not at all, and its row with it.
    saving.itemsWhole = true;
    if (saving.check(order) != 0)
        return {};
    return {.checked = true, .number = saving.write(order).saved() ? number : DocumentNumber()};
}

} // namespace tavelorn
