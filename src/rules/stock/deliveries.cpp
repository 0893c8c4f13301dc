/*
 * Checks a delivery before it is written, and afterwards carries it over to its request and to the
 * goods in the FIFO layers. An ordinary delivery raises what the request has delivered and moves
 * goods; a corrective one, which names another delivery in CISLODO, lowers it and also counts on
 * the delivery that it corrects. A change of key, request or goods is handled as a full undoing
 * followed by a new delivery. Otherwise only the difference that `goodsOfDelivery` finds is
 * carried out.
 */
#include "rules/stock/deliveries.h"

#include "handles/skpzhb.h"
#include "handles/skzbhb.h"
#include "rules/cancelling.h"
#include "rules/fifo/movements.h"
#include "rules/serial_numbers/numbers_of_lines.h"
#include "rules/stock/requests.h"

namespace tavelorn {
namespace {

bool isCorrective(const Record& delivery) {
    return !delivery[skzbhb::cislodo].isEmpty();
}

/// A stored delivery stays on its accounts; a new one takes those that its writer has derived.
StockAccounts accountsOf(Books& books, const RowChange& delivery) {
    // The FIFO rows are found by the old key, since they still carry it while the change is being
    // followed.
    Cursor rows = books.open(skrohb::table, "cislozb");
    if (delivery.old && rows.seek((*delivery.old)[skzbhb::cislozb]))
        return {rows[skrohb::ucetskl], rows[skrohb::protiucet]};
    return {trimmedRight(books.context().roucetskl), trimmedRight(books.context().roucetznc)};
}

/// Answers the request as it is afterwards; nothing when a delivery that is being undone has lost it.
std::optional<Record> deliverRequest(Books& books, const RowChange& delivery) {
    const Record& latest = delivery.latest();
    std::optional<Cursor> stored = findRequest(books, latest[skzbhb::cislopz]);
    if (!stored && !delivery.row)
        return std::nullopt;
    // An ordinary delivery must be on its request's side and a corrective one on the other; either
    // mismatch makes the two sides of this comparison equal. The lines below dereference `stored`,
    // so they depend on `refuse` not returning.
    if (!stored || !isStock(stored->record()) || (*stored)[skpzhb::kod] != latest[skzbhb::kod] ||
        ((*stored)[skpzhb::skstr] == latest[skzbhb::skstr]) == isCorrective(latest))
        books.refuse(Refused::NoRequest, latest);

    Record request = stored->record();
    // A corrective quantity counts against what is delivered, so a correction of 2 gives -2, and
    // undoing it gives 2, which must again fit. With 10 requested and 7 delivered, a growth of 3
    // passes and 4 is refused.
    const Decimal growth = (isCorrective(latest) ? -1 : 1) * delivery.growth(skzbhb::mnoz);
    if (growth > 0 && growth > request[skpzhb::mnoz] - request[skpzhb::dodano])
        books.refuse(Refused::MoreThanRequested, latest);
    countAsDelivered(request, growth);
    if (growth < 0)
        trimDirectRequest(books, request);
    return stored->update(request, books.derived());
}

void countAsCorrected(Books& books, const RowChange& corrective) {
    const Record& latest = corrective.latest();
    const Decimal growth = corrective.growth(skzbhb::mnoz);
    Cursor corrected = books.open(skzbhb::table, "cislozb");
    const bool found = corrected.seek(latest[skzbhb::cislodo]) && !isCancelled(corrected.record());

    // With 5 delivered and 3 already corrected, 2 more fit and 3 do not. Only a rise has to fit; a
    // correction can shrink or go even if the delivery it names is no longer found.
    const bool fits = found && !isCorrective(corrected.record()) &&
                      corrected[skzbhb::cislopz] == latest[skzbhb::cislopz] &&
                      corrected[skzbhb::lokace] == latest[skzbhb::lokace] &&
                      growth <= corrected[skzbhb::mnoz] - corrected[skzbhb::mnopr];
    if (growth > 0 && !fits)
        books.refuse(Refused::MoreThanCorrectable, latest);
    if (found)
        corrected.update({{skzbhb::mnopr, corrected[skzbhb::mnopr] + growth}}, books.derived());
}

void correct(Books& books, const RowChange& corrective, const PortionChange& goods) {
    countAsCorrected(books, corrective);
    deliverRequest(books, corrective);
    if (goods.less.empty())
        return correctGoods(books, *corrective.row, goods.more);

    // A correction is undone whole, and what stays of it is made again.
    uncorrectGoods(books, *corrective.old);
    // `goods` was only the difference from the old row. After the undoing the whole quantity is
    // needed, so it is asked for again as if the correction were new.
    if (corrective.row)
        correctGoods(books, *corrective.row, goodsOfDelivery(books, {nullptr, corrective.row}).more);
}

/// For a delivery that stays with one request and the same goods.
void deliver(Books& books, const RowChange& delivery, const StockAccounts& accounts) {
    const PortionChange goods = goodsOfDelivery(books, delivery);
    // A new delivery goes on even without goods, so that its request is still checked. A stored
    // one with no difference has nothing to count.
    if (goods.isEmpty() && delivery.old)
        return;
    if (isCorrective(delivery.latest()))
        return correct(books, delivery, goods);

    // Old goods go back first, on the old row, so that they are free again before the new ones are
    // moved.
    if (!goods.less.empty())
        unmoveGoods(books, *delivery.old, goods.less);
    const std::optional<Record> request = deliverRequest(books, delivery);
    // `deliverRequest` answers nothing only when there is no new row, and then `more` is empty, so
    // the request is present here.
    if (!goods.more.empty())
        moveGoods(books, *delivery.row, *request, goods.more, accounts);
}

} // namespace

void checkDelivery(Books& books, const RowWrite& write) {
    if (!write.row)
        return;
    Record& delivery = *write.row;
    // These sums are not the writer's to set: whatever the row brings is replaced by the stored
    // values, or by 0 for a new row. This precedes the test for cancelling, so a cancelled row
    // keeps them too.
    for (Field<Decimal> sum : {skzbhb::mnopr, skzbhb::mnbal})
        delivery.set(sum, write.old ? (*write.old)[sum] : Decimal());
    if (isCancelled(delivery))
        return;
    if (delivery[skzbhb::mnoz] < 0)
        books.refuse(Refused::NegativeQuantity, delivery);

    // A new row may be a copy of a corrective one; only a row against its request's side corrects.
    if (isCorrective(delivery)) {
        const std::optional<Cursor> request = findRequest(books, delivery[skzbhb::cislopz]);
        if (request && (*request)[skpzhb::skstr] == delivery[skzbhb::skstr])
            delivery.set(skzbhb::cislodo, {});
    }
}

void followDelivery(Books& books, const RowChange& delivery) {
    // Must be read before the goods are undone, because a stored delivery's accounts come from its
    // FIFO rows.
    const StockAccounts accounts = accountsOf(books, delivery);
    if (changesGoods(delivery) || delivery.alters({skzbhb::cislozb, skzbhb::cislopz, skzbhb::cislodo})) {
        // The old delivery is undone first, so that its quantity no longer counts when the new one
        // is checked against what the request has left.
        deliver(books, {delivery.old, nullptr}, accounts);
        deliver(books, {nullptr, delivery.row}, accounts);
        return;
    }
    deliver(books, delivery, accounts);
    if (delivery.alters({skzbhb::datusk})) {
        // Read after `deliver`, so the date also reaches rows that the same change has just moved.
        for (FifoRow& row : fifoRows(books, "cislozb", {(*delivery.row)[skzbhb::cislozb]}))
            changeFifoRow(books, row, {{skrohb::datum, movementDate(*delivery.row)}});
    }
}

} // namespace tavelorn
