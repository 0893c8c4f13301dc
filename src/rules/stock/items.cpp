/*
 * Checks an invoice item before it is written, and afterwards carries it over to its request and
 * to the FIFO rows of its goods. An item without a fitting request becomes direct: it points to
 * itself, and a request is made as its copy. Following adjusts the request's invoiced sums first
 * and then links or unlinks goods; a change of request or goods is done as a leaving and a coming.
 * If the context asks for it, the goods still waiting are then delivered by a separate write.
 */
#include "rules/stock/items.h"

#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "rules/fifo/invoicing.h"
#include "rules/fifo/valuation.h"
#include "rules/module_kinds.h"
#include "rules/serial_numbers/numbers_of_lines.h"
#include "rules/stock/requests.h"

namespace tavelorn {
namespace {

bool isDirect(const Record& item) {
    return item[skuchb::cislopz] == item[skuchb::cislouc];
}

bool canFulfil(const Record& item, const Record& request) {
    // Two rows that are not stock fit without further comparison, but a stock row and one that is
    // not never fit each other.
    if (!isStock(item) && !isStock(request))
        return true;
    return isStock(item) && isStock(request) && item[skuchb::kod] == request[skpzhb::kod] &&
           item[skuchb::skstr] == request[skpzhb::skstr];
}

/// The request of a direct item is a copy of it, except that delivered goods stay delivered.
void copyToDirectRequest(Record& request, const Record& item) {
    // Must be read before `copyFrom`, which overwrites the request with the item's content.
    const Decimal delivered = isStock(request) ? request[skpzhb::dodano] : 0;
    request.copyFrom(item).set({{skpzhb::zmena, false}, {skpzhb::pocopra, 0}});
    if (isStock(item)) {
        request.set(skpzhb::dodano, delivered);
        // The request may not fall below what is already invoiced or delivered: an item cut to 3
        // with 5 delivered leaves a request of 5.
        resizeDirectRequest(request, std::max({item[skuchb::mnoz], request[skpzhb::mnozuc], delivered}));
    } else {
        request.set(skpzhb::dodano, item[skuchb::mnoz]);
        resizeDirectRequest(request, item[skuchb::mnoz]);
    }
}

/// Invoiced goods may leave; work and text rows have no deliveries and count as delivered once invoiced.
void moveLevels(Books& books, Record& request, Decimal growth) {
    // The caller has already added the item's growth, so this is the invoiced quantity after the
    // change. With 6 invoiced, 2 delivered and 1 in MNPOVO, a rise permits 3.
    const Decimal invoiced = request[skpzhb::mnozuc];
    const Decimal delivered = request[skpzhb::dodano];
    if (isStock(request)) {
        if (growth > 0 && !isProduction(books.moduleOf(request[skpzhb::cislopz])))
            permit(request, invoiced - delivered - request[skpzhb::mnpovo]);
    } else if (growth > 0) {
        // Capped at the request's quantity: with 5 requested, 7 invoiced and 3 delivered, 2 are
        // added. The floor of 0 keeps a rise from lowering what is delivered.
        countAsDelivered(request, std::max(std::min(invoiced, request[skpzhb::mnoz]) - delivered, Decimal()));
    } else if (growth < 0) {
        // Takes back only what is delivered beyond the invoiced quantity: 2 invoiced and 5
        // delivered give -3, while 5 invoiced and 4 delivered give 0.
        countAsDelivered(request, std::min(invoiced - delivered, Decimal()));
    }
}

/// For an item that stays with one request.
void invoiceRequest(Books& books, const RowChange& item) {
    std::optional<Cursor> stored = findRequest(books, item.latest()[skuchb::cislopz]);
    if (!stored && !item.row)
        return;
    Cursor requests = books.open(skpzhb::table);
    Record request = stored ? stored->record() : requests.newRecord();

    // A request made now has none of the item in its sums, so it needs the whole item and not the
    // difference. For a change from 3 to 5 a stored request gets 2, a new one 5.
    const RowChange counted = stored ? item : RowChange(nullptr, item.row);
    request.add(skpzhb::mnozuc, counted.growth(skuchb::mnoz))
        .add(skpzhb::ucena, counted.growth(skuchb::dcena))
        .add(skpzhb::ucenadph, counted.growth(skuchb::dcenadph));
    if (item.row && (!stored || isDirect(*item.row)))
        copyToDirectRequest(request, *item.row);
    else
        moveLevels(books, request, item.growth(skuchb::mnoz));
    if (!item.row)
        trimDirectRequest(books, request);

    if (!stored)
        requests.insert(request, books.derived());
    else if (request != stored->record())
        stored->update(request, books.derived());
}

/// For an item that stays with one request and the same goods.
void linkGoods(Books& books, const RowChange& item) {
    if (!isStock(item.latest()))
        return;
    // Compared with the FIFO rows as they stand, so it has to come before they are unlinked and
    // linked.
    const PortionChange goods = goodsOfItem(books, item);
    uninvoiceGoods(books, item.latest(), goods.less);
    invoiceGoods(books, item.latest(), goods.more);
    // Runs even when no goods changed hands.
    if (item.row)
        revalueItem(books, *item.row);
}

DocumentNumber noteFor(const WriteContext& context, const Record& item) {
    const auto note = std::ranges::find_if(context.primedodaky, [&](const DirectNote& listed) {
        return trimmedRight(listed.key) == item[skuchb::lokace];
    });
    return note == context.primedodaky.end() ? DocumentNumber() : note->doklad;
}

/// The delivery is a write of its own, so that the item is stored even when the goods cannot be moved.
void deliverAtOnce(Books& books, const Record& item) {
    const WriteContext& asked = books.context();
    const DocumentNumber note = noteFor(asked, item);
    // Only FIFO rows with an empty second key part are summed; if that gives 0, there is nothing
    // to deliver.
    const Decimal waiting = sumOf(fifoRows(books, "cislouc", {item[skuchb::cislouc], ""}), skrohb::mnoz);
    if (note.isEmpty() || waiting.isZero())
        return;
    // The item's own write is brought to its end before the delivery starts, since a refusal of
    // the delivery is caught below and must not take the item with it.
    books.settle();

    WriteContext context = books.contextOfFollowUp();
    context.doklad = note;
    // `untakenNumbers` reads this and leaves out serial numbers that belong to other items of the
    // same request.
    context.DL_JECISLOUC = item[skuchb::cislouc];

    Cursor deliveries = books.open(skzbhb::table);
    Record delivery = deliveries.newRecord().copyFrom(item);
    delivery.set(
        {{skzbhb::mnoz, waiting},
         {skzbhb::distmnoz, item[skuchb::distmnoz] * waiting / std::max(item[skuchb::mnoz], waiting)},
         {skzbhb::pocopra, 0},
         {skzbhb::zmena, false},
         {skzbhb::opravil, {}}});
    stampCreated(delivery);
    try {
        deliveries.insert(delivery, context);
    } catch (const Refusal&) {
        // The reason is in the log of the item's document, and the item waits for its goods.
    }
}

} // namespace

void checkItem(Books& books, const RowWrite& write) {
    const RowChange change(write);
    if (!change.row)
        return;
    Record& item = *write.row;
    if (isStock(item) && item[skuchb::mnoz] < 0)
        books.refuse(Refused::NegativeQuantity, item);

    const std::optional<Cursor> request = findRequest(books, item[skuchb::cislopz]);
    // A request that exists must fit the item. A missing one is kept as a key only if the context
    // says so and the key is filled; `invoiceRequest` then makes the request.
    const bool keepsRequest = request ? canFulfil(item, request->record())
                                      : books.context().Original_CisloPz && !item[skuchb::cislopz].isEmpty();
    if (!keepsRequest)
        item.set(skuchb::cislopz, item[skuchb::cislouc]);

    // Comes after the request key is settled, since that decides whether the item is direct. Its
    // request copies the goods, so changing them would contradict deliveries already made.
    if (isDirect(item) && changesGoods(change) && hasLiveRows(books, skzbhb::table, item[skuchb::cislopz]))
        books.refuse(Refused::DeliveredRowChanged, *change.old);
}

void followItem(Books& books, const RowChange& item) {
    const RowChange leaving(item.old, nullptr);
    const RowChange coming(nullptr, item.row);
    const bool changesRequest = item.alters({skuchb::cislouc, skuchb::cislopz});

    // Only a changed key splits the request's part in two. Changed goods under the same request
    // are counted there as one difference, though their FIFO links below are split.
    if (changesRequest) {
        invoiceRequest(books, leaving);
        invoiceRequest(books, coming);
    } else {
        invoiceRequest(books, item);
    }
    if (changesRequest || changesGoods(item)) {
        linkGoods(books, leaving);
        linkGoods(books, coming);
    } else {
        linkGoods(books, item);
    }

    // Comes last, because the waiting quantity is summed from the FIFO rows that `linkGoods` has
    // just tied to the item.
    if (item.row && isStock(*item.row) && (books.context().primododat || books.context().fakturovanoprimo))
        deliverAtOnce(books, *item.row);
}

} // namespace tavelorn
