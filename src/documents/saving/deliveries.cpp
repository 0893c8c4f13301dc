/*
 * Turns stored requests into delivery rows on the notes that are due. GenPrDLPol and
 * deliverAssembly start from the requests of the document being saved, receiveCounterpart from an
 * issue; each works out a quantity and hands it to deliver, which gets the note and stores the row
 * through storeDelivery. Quantities come from what the request rows hold as permitted and
 * delivered, so those rows must be stored first. A location must also stand in dueNotes, or
 * deliver stores nothing there; here only GenPrDLPol enters one itself, for imported quantities.
 */
#include "documents/saving/deliveries.h"

#include "core/access/rights.h"
#include "core/writes/row_writes.h"
#include "documents/saving/accounts.h"
#include "documents/saving/delivery_notes.h"
#include "handles/skpzhb.h"
#include "handles/skzbhb.h"
#include "handles/symods.h"
#include "rules/stock/requests.h"

namespace tavelorn {
namespace {

Cursor openRequests(const Save& save) {
    return openItems(save.unit, ItemKind::Request);
}

/// On the note that is due at `location`, if one is.
void deliver(Save& save, const QString& location, const Record& request, Decimal quantity) {
    // Tested before a note is asked for, so that a zero quantity does not make one.
    if (quantity.isZero())
        return;
    deliverOnNoteAt(save, location, [&](const DocumentNumber& note) {
        return storeDelivery(save, "dodat", save.header, note, deliveryOf(save, request, quantity));
    });
}

/// Whether an assembly has issued all of its product (`head`), or all of its components. Work is never
/// issued.
bool hasIssued(const Save& save, const DocumentNumber& assembly, bool head) {
    // From the end, because rows are delivered from the beginning.
    Cursor rows = openRequests(save);
    // One row that is not fully issued settles the answer: 5 requested with 3 delivered is found
    // and gives no. When that side has no rows to issue, nothing is found and the answer is yes.
    return !rows.orderBy("cislopz", Direction::Descending)
                .setRange({assembly})
                .locate([&](const Record& row) {
                    return isStock(row) && !row[skpzhb::skstr] && row[skpzhb::hlav] == head &&
                           row[skpzhb::mnoz] != row[skpzhb::dodano];
                });
}

/// The permitted quantity that may be delivered now: a transfer receives no more than is on its way.
Decimal OverDodani(const Save& save, const Record& request) {
    Cursor issued = openRequests(save);
    // The seek comes last, so past this test `issued` stands on the issuing twin. Outside a
    // transfer, for an issue or without a stored twin, the permitted quantity stands as it is.
    if (!save.module[symods::ispres] || !request[skpzhb::skstr] || !issued.seek(request[skpzhb::cislopr]))
        return request[skpzhb::mnpovo];
    // With 8 issued by the twin and 5 received here, 3 are on the way, even if 10 are permitted.
    // The lower bound of zero holds when more was received than issued.
    const Decimal onTheWay = std::max(issued[skpzhb::dodano] - request[skpzhb::dodano], Decimal());
    return std::min(request[skpzhb::mnpovo], onTheWay);
}

Decimal deliveredInImport(const Save& save, const Record& request, const Record& working) {
    const WriteContext& flags = save.options.flags;
    // The working row tells what is already delivered only while both rows carry the same number.
    const bool keptItsKey = (flags.Kodovat_cislopz || flags.Nemenit_cislopz) &&
                            request[skpzhb::cislopz] == working[skpzhb::cislopz];
    // A working row with 7 delivered over a stored one with 2 gives 5. The result can be negative;
    // the caller acts only on a positive one.
    return keptItsKey && isStock(request) ? working[skpzhb::dodano] - request[skpzhb::dodano] : 0;
}

} // namespace

Record deliveryOf(const Save& save, const Record& request, Decimal quantity) {
    Record delivery = save.unit.open(skzbhb::table).newRecord();
    for (Field<QString> field :
         {skzbhb::cislopz, skzbhb::cislopr, skzbhb::lokace, skzbhb::kod, skzbhb::mjedn, skzbhb::prno,
          skzbhb::prkod, skzbhb::stredisko, skzbhb::projekt, skzbhb::povolil})
        delivery.set(field, request[field]);
    delivery.set({{skzbhb::skstr, request[skpzhb::skstr]},
                  {skzbhb::datum, request[skpzhb::datum]},
                  {skzbhb::datusk, request[skpzhb::datusk]},
                  {skzbhb::mnoz, quantity}});
    stampForWriting(delivery, true);
    return delivery;
}

bool storeDelivery(Save& save, const QString& verb, const Record& header, const DocumentNumber& note,
                   Record delivery) {
    // Without accounts the write below is not tried and the answer is false, which makes
    // deliverOnNoteAt drop a note made for this row.
    const std::optional<StockAccounts> accounts = save.accounts(
        verb, delivery, [&] { return NaplnNove(save.unit, ItemKind::Delivery, header, delivery); });
    Cursor deliveries = save.unit.open(skzbhb::table);
    return accounts && save.write(deliveries, verb, delivery,
                                  [&] { MainIns(deliveries, delivery, save.contextFor(note, *accounts)); });
}

void GenPrDLPol(Save& save, const Record& request, const Record& working, bool primododat) {
    const QString location = request[skpzhb::lokace];
    if (const Decimal imported = deliveredInImport(save, request, working); imported > 0) {
        // An import may deliver where no note was due yet, and deliver would then store nothing.
        // An entry that is already there keeps its side.
        save.dueNotes.try_emplace(location, request[skpzhb::skstr]);
        deliver(save, location, request, imported);
    } else if (primododat) {
        deliver(save, location, request, OverDodani(save, request));
    }
}

void receiveCounterpart(Save& save, const Record& issue) {
    // A note must be due before this is called. receivesIssue enters a location only while the map
    // is empty, so the first entry serves all receipts.
    const QString location = save.dueNotes.begin()->first;
    Cursor requests = openRequests(save);
    if (issue[skzbhb::mnoz].isZero() || !requests.seek(issue[skzbhb::cislopz]))
        return;

    if (const QString twin = requests[skpzhb::cislopr]; !twin.isEmpty()) {
        // Read before the seek, which moves the cursor from the issuing request to its twin.
        const Decimal issued = requests[skpzhb::dodano];
        if (requests.seek(twin)) {
            const Decimal onTheWay = std::max(issued - requests[skpzhb::dodano], Decimal());
            deliver(save, location, requests.record(),
                    std::min({issue[skzbhb::mnoz], requests[skpzhb::mnpovo], onTheWay}));
        }
        return;
    }

    const DocumentNumber assembly(issue[skzbhb::cislopz]);
    const bool issuedProduct = requests[skpzhb::hlav];
    // Without a twin the issue belongs to an assembly, whose other side is received only when the
    // side of this issue is complete: the product after its components, or the components after
    // the product.
    if (!hasIssued(save, assembly, issuedProduct))
        return;
    for (const Record& row : requests.startingWith(assembly)) {
        if (isStock(row) && row[skpzhb::skstr] && row[skpzhb::hlav] != issuedProduct)
            deliver(save, location, row, row[skpzhb::mnpovo]);
    }
}

void deliverAssembly(Save& save) {
    const auto deliverRows = [&](const RowTest& isDue) {
        for (const Record& row : openRequests(save).startingWith(save.doklad)) {
            const QString location = row[skpzhb::lokace];
            if (!isStock(row) || !isDue(row) || !deliversAutomatically(save, location, row[skpzhb::skstr]))
                continue;
            // noteFor puts this key into the failure it records, so it is set before the delivery.
            save.docklic = row[skpzhb::cislopz];
            deliver(save, location, row, row[skpzhb::mnpovo]);
        }
    };
    // The issues go first, because hasIssued below reads what they have delivered.
    deliverRows([](const Record& row) { return !row[skpzhb::skstr]; });

    // A receipt takes its value from the issues of the other side, so it waits for all of them.
    const bool neverWaits = Ispris("PRIJMYNUL", placeOf(save.unit));
    // The last argument names the side that must have issued: the components for the product, and
    // the product for the components.
    const bool productIsDue = neverWaits || hasIssued(save, save.doklad, false);
    const bool componentsAreDue = neverWaits || hasIssued(save, save.doklad, true);
    deliverRows([&](const Record& row) {
        return row[skpzhb::skstr] && (row[skpzhb::hlav] ? productIsDue : componentsAreDue);
    });
}

} // namespace tavelorn
