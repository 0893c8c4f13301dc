/*
 * Finds the orders that wait for rod from outside blasting and books what comes back. Listing,
 * limit and receipt all rest on headItem(), which picks the item that counts, and the first two on
 * waiting(), which computes its open weight. receiveBack() changes that item under an edit lock,
 * checks the order, runs the caller's callback and only then writes.
 */
#include "wire/statements/outside_receipt.h"

#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "stock/production/production_order.h"

namespace tavelorn {
namespace {

std::optional<Unit> unitOf(const Plant& plant) {
    return Unit::find(session().firm(), plant.module(), plant.unitNumber());
}

/// The order's product: its head item on the receipt side.
std::optional<Record> headItem(const Unit& unit, const DocumentNumber& order) {
    Cursor items = unit.open(skpzhb::table, "cislopz");
    // The first item that is a head, on the receipt side and not cancelled wins; an order without
    // one counts as waiting for nothing.
    for (const Record& item : items.startingWith(order)) {
        if (item[skpzhb::hlav] && item[skpzhb::skstr] && !item[skpzhb::zruseno])
            return item;
    }
    return std::nullopt;
}

/// What is still ordered of the product and neither received nor permitted: a cancelled dispatch orders
/// nothing any more.
Decimal waiting(const Record& head) {
    // With 1000 sent, 200 received, 300 permitted and 600 still ordered, the result is min(600,
    // 500) = 500. With the ordered weight at 0 it is 0, whatever was sent.
    return std::min(head[skpzhb::mnobje], head[skpzhb::mnoz] - head[skpzhb::dodano] - head[skpzhb::mnpovo]);
}

} // namespace

Items openShipments(const Plant& plant) {
    Items items;
    const std::optional<Unit> unit = unitOf(plant);
    if (!unit)
        return items;
    Cursor headers = unit->open(sypohb::table, "doklad");
    for (const Record& header : headers.startingWith(Prefix{plant.vyjednno})) {
        // Several plants can share a unit and so the prefix; the header's own plant code separates
        // them.
        if (header[sypohb::fdoklad].trimmed() != plant.provoz)
            continue;
        const DocumentNumber order = header[sypohb::doklad];
        const std::optional<Record> head = headItem(*unit, order);
        if (!head || waiting(*head) <= 0)
            continue;
        // The values must keep the order of the six column widths given to the combo box on the
        // page.
        items.add(Item{Value(order.text()), Value(QString(header[sypohb::ksymbol])),
                       Value(QString(header[sypohb::kodsest])), Value(QString(header[sypohb::vcislo])),
                       Value(header[sypohb::kssest]), Value(waiting(*head))});
    }
    return items;
}

Decimal stillToReceive(const Plant& plant, const DocumentNumber& order) {
    const std::optional<Unit> unit = unitOf(plant);
    const std::optional<Record> head = unit && !order.isEmpty() ? headItem(*unit, order) : std::nullopt;
    // Cut off at zero, so an order received beyond its weight gives no negative limit.
    return head ? std::max(waiting(*head), Decimal()) : Decimal();
}

OrderSave receiveBack(const Plant& plant, const OutsideReceipt& receipt,
                      const std::function<void()>& onceChecked) {
    // Throws when the plant has no unit. The page gets here only with a positive weight within
    // stillToReceive(), which already needed the unit.
    const Unit unit = unitOf(plant).value();
    const UnitScope current(unit);
    // An order removed meanwhile has nothing left to receive into: what the user entered is kept as the
    // receipt's statement row alone.
    if (!openHeaders(unit).seek(receipt.order)) {
        if (onceChecked)
            onceChecked();
        return {.checked = true, .number = receipt.order};
    }
    // Held to the end of the function, so the item is read, changed and written under one lock.
    const EditHold lock(openHeaders(unit), KeyPieces{receipt.order});
    if (!lock.held())
        return {};
    EditedDocument order(unit);
    if (!nactidata(order, receipt.order))
        return {};
    order.loadCopies();
    order.editace = true;
    order.povprkod = false;
    // The item is looked up again under the lock, then found by its number in the loaded order,
    // whose copy is the one to change.
    const std::optional<Record> stored = headItem(unit, receipt.order);
    if (!stored || !order.seekItem(stored->value("CISLOPZ").text()))
        return {};
    Record head = order.items().record();
    // Moves weight from ordered to permitted. Of 1000 sent and ordered, a receipt of 400 leaves
    // 600 ordered and 400 permitted, so waiting() gives 600. The bounds keep the ordered weight
    // from going below zero and the permitted one from exceeding what is not yet received.
    head.set({{skpzhb::mnobje, std::max(Decimal(), head[skpzhb::mnobje] - receipt.kilograms)},
              {skpzhb::mnpovo,
               std::min(head[skpzhb::mnoz] - head[skpzhb::dodano], head[skpzhb::mnpovo] + receipt.kilograms)},
              {skpzhb::zeme, receipt.deliveryNote},
              {skpzhb::zmena, true}});
    order.replaceItem(head);
    const DocumentSaving saving = vydoklad01::productionSaving();
    if (saving.check(order) != 0)
        return {};
    if (onceChecked)
        onceChecked();
    // An empty number with checked set tells the caller that the callback has run but the order
    // was not written.
    return {.checked = true, .number = saving.write(order).saved() ? receipt.order : DocumentNumber()};
}

} // namespace tavelorn
