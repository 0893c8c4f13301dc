/*
 * Passes one order's number through entry, reservation and its two follow-up documents. Each step
 * works under the UnitScope of its own unit and starts from the stored order, so the steps must
 * run in the sequence of travel(), and each lets go of what it saved before the next one takes it.
 * They share the session, which holds the current firm's folder and the location for the delivery
 * note. A step that falls short throws, so travel() returns only a trip with all three numbers.
 */
#include "support/order_road.h"

#include "core/access/edit_lock.h"
#include "core/writes/guarded_transaction.h"
#include "documents/checks/reservation_levels.h"
#include "documents/fields/header/partner_fill.h"
#include "documents/fields/items/item_identity.h"
#include "documents/fields/items/item_quantity.h"
#include "documents/filling/follow_up.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/framework/item_save.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "trade/deliveries/delivery_note.h"
#include "trade/invoices/issued_invoice.h"

namespace tavelorn {
namespace {

// Ordered on every line: the 1,000,000 pieces that the constructor stocks of each goods cover
// 333,333 trips.
constexpr int quantity = 3;

/// A window lets go of the document it saved when it closes.
void release(const Unit& unit, const DocumentNumber& document) {
    Cursor headers = openHeaders(unit);
    OdemkniD(headers, {KeyPiece(document)});
}

/// Saves the document as its window would, and lets go of it; throws unless all of it was written.
DocumentNumber saveWhole(EditedDocument& document, const DocumentSaving& saving, const char* what) {
    DocumentSaving::fillTaxDate(document);
    const SaveOutcome outcome = saving.save(document);
    // The release comes before the test for completeness, so that a document saved only in part is
    // not left locked by the throw.
    if (outcome.saved())
        release(document.unit(), document.number());
    if (!outcome.complete())
        throw Error(QString("The road's %1 was not saved whole (%2).").arg(what, outcome.step));
    return document.number();
}

/// Makes the firm the session's one: two firms may travel in turns, each in its own folder.
Database& entered(Database& firm) {
    session().gpathf = firm.folder();
    return firm;
}

} // namespace

// The firm is entered within the initializer because books_ is built there; a call in the body
// would come after the Bookkeeper had been made. Prices rise with the line: R1 costs 100, R20
// costs 119.
OrderRoad::OrderRoad(Database& firm, int lines) : firm_(firm), books_(entered(firm)), lines_(lines) {
    std::vector<Line> stock;
    for (int line = 0; line < lines; ++line) {
        books_.addItem(goods(line));
        books_.addSalePrice(goods(line), 100 + line);
        stock.push_back({goods(line), 1'000'000, 50});
    }
    books_.write("FP", stock);
}

OrderTrip OrderRoad::travel() {
    // Another road may have entered its own firm since the constructor ran.
    entered(firm_);
    OrderTrip trip;
    trip.order = enterOrder();
    permitAll(trip.order);
    trip.note = follow(trip.order, "DL");
    trip.invoice = follow(trip.order, "UC");
    // saveWhole vouches only for the writing. Posting is judged from the stored header, where
    // nevyrov must have come down to zero.
    if (!books_.header(trip.invoice)[sypohb::nevyrov].isZero())
        throw Error("The road's invoice was not posted whole.");
    return trip;
}

DocumentNumber OrderRoad::enterOrder() {
    const Unit unit = books_.unit("OP");
    const UnitScope current(unit);
    EditedDocument order(unit);
    order.windowName = unit.module() + unit.number() + "00000000";
    nactinova(order);
    order.header().set({{sypohb::prno, unit.partnerUnit()}, {sypohb::prkod, "ALFA"}});
    fillFromPartner(order, {.code = "ALFA", .unit = unit.partnerUnit(), .changed = true});
    novydoc(order);
    for (int line = 0; line < lines_; ++line) {
        Record item = newItem(order);
        item.set(skpzhb::kod, goods(line));
        EditedItem entry{order, item};
        // The quantity is set only once the code has been accepted, since && stops at a refusal;
        // the comma then runs the quantity's hook on the value just set.
        const bool taken = acceptCode(entry) && (item.set(skpzhb::mnoz, quantity), acceptQuantity(entry));
        if (!taken || !ulozpol(entry))
            throw Error("The road's order refused the line of " + goods(line) + ".");
    }
    return saveWhole(order, DocumentSaving::standard(), "order");
}

void OrderRoad::permitAll(const DocumentNumber& number) {
    const Unit unit = books_.unitOf(number);
    const UnitScope current(unit);
    Cursor headers = openHeaders(unit);
    EditedDocument order(unit);
    // The order is read only after its lock is held, so the items changed below are not read
    // before another session's edit.
    if (!ZamkniD(headers, {KeyPiece(number)}) || !readForEditing(order, number, "reze" + number.text()))
        throw Error("The road's order could not be taken for its reservations.");
    const int refusal =
        ZMENVSREZE(unit, order.items(), {.level = Level::Povo, .serials = order.serialNumbers()});
    {
        // The block ends this transaction before saveItems begins, so the raised pocopra is
        // committed apart from the items.
        GuardedTransaction transaction(firm_);
        headers.update({{sypohb::pocopra, headers[sypohb::pocopra] + 1}});
        transaction.commit();
    }
    const bool stored = order.saveItems().ok();
    OdemkniD(headers);
    // Both results are kept until after the unlock, so that neither failure leaves the order
    // locked.
    if (refusal != 0 || !stored)
        throw Error("The road's order was not permitted whole.");
}

DocumentNumber OrderRoad::follow(const DocumentNumber& source, const QString& kind) {
    const std::optional<FollowUp> plan =
        planFollowUp(firm_, {.source = source, .kind = kind, .location = "01", .underName = true});
    if (!plan)
        throw Error("The road's order has no " + kind + " to follow it.");
    const Unit unit(firm_, plan->module, plan->unit);
    const UnitScope current(unit);
    EditedDocument document(unit);
    document.windowName = plan->publicName;
    document.impdoklad = plan->import;
    document.creditNote = plan->creditNote;
    const bool isNote = kind == u"DL";
    document.povprkod = !isNote;
    nactinova(document, {.receipt = plan->receipt});
    if (isNote) {
        // The note works in the location that the plan chose, as its window does.
        Cursor locations = unit.open(skjelo::table, "lokace");
        locations.seek(session().gsklokace);
        document.header().set(
            {{sypohb::zlokace, session().gsklokace}, {sypohb::znazev, locations[skjelo::loknazev]}});
    }
    novydoc(document);
    try {
        return saveWhole(document, isNote ? dldoklad01::deliverySaving() : fvdoklad01::invoiceSaving(),
                         isNote ? "delivery note" : "invoice");
    } catch (...) {
        // A document that is still new was not stored, so nothing will follow from the source and
        // the hold that came with the plan is given back. The bare throw passes on the original
        // error.
        if (document.isNew())
            releaseSource(firm_, *plan);
        throw;
    }
}

} // namespace tavelorn
