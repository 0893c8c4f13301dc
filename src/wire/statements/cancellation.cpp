/*
 * Undoes a production statement together with the order it made. cancelStatement finds the row,
 * locks the order's header and opens a transaction, in which takeBackDeliveries cancels the
 * deliveries and zeroes the requests before the row itself is removed. A Refusal thrown on the way
 * skips the commit, and the header's lock is released on either way out.
 */
#include "wire/statements/cancellation.h"

#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/skzbhb.h"
#include "platform/formula/variables.h"
#include "rules/cancelling.h"
#include "wire/statements/statement_rows.h"

namespace tavelorn {
namespace {

/// The order's deliveries, receipts first, so that what was made goes before what it was made of.
std::vector<RecordNumber> deliveriesOf(const Unit& unit, const DocumentNumber& order) {
    Cursor deliveries = unit.open(skzbhb::table, "cislopz");
    std::vector<RecordNumber> receipts, issues;
    for (const Record& row : deliveries.startingWith(order)) {
        // Deliveries already cancelled are passed over, so none is cancelled a second time.
        if (!row[skzbhb::zruseno])
            (row[skzbhb::skstr] ? receipts : issues).push_back(deliveries.recordNumber());
    }
    receipts.insert(receipts.end(), issues.begin(), issues.end());
    return receipts;
}

} // namespace

void takeBackDeliveries(const Unit& unit, const DocumentNumber& order) {
    const WriteContext context(unit, order);
    Cursor deliveries = unit.open(skzbhb::table);
    for (const RecordNumber number : deliveriesOf(unit, order)) {
        deliveries.goTo(number);
        deliveries.modify(
            [](Record& row) {
                markCancelled(row, {skzbhb::cislozb, skzbhb::cislopz});
                row.set(skzbhb::zmena, false);
            },
            context);
    }
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    // The record numbers are gathered before anything is written, so the walk along the index is
    // over when the rows begin to change.
    std::vector<RecordNumber> numbers;
    for ([[maybe_unused]] const Record& row : requests.startingWith(order))
        numbers.push_back(requests.recordNumber());
    for (const RecordNumber number : numbers) {
        requests.goTo(number);
        requests.update({{skpzhb::mnpovo, Decimal(0)},
                         {skpzhb::mnblok, Decimal(0)},
                         {skpzhb::mnreze, Decimal(0)},
                         {skpzhb::mnobje, Decimal(0)}},
                        context);
    }
}

bool cancelStatement(int page, int id) {
    std::optional<Cursor> rows = openStatements(page);
    // Nothing left to cancel counts as success: no table for the page, an id of 0 or less, or a
    // row that is missing or already deleted.
    if (!rows || id <= 0 || !rows->goTo(id) || rows->isDeleted())
        return true;
    const DocumentNumber order(rows->record().value("DOKLAD").text());
    // A statement without an order gets no unit; the order's steps are then skipped and only the
    // row is removed.
    const std::optional<Unit> unit = order.isEmpty() ? std::nullopt : Unit::of(session().firm(), order);
    std::optional<Cursor> header;
    if (unit) {
        header = openHeaders(*unit);
        // The order is edited under its lock, as in its own window.
        if (header->seek(order) && !ZamkniD(*header))
            return false;
    }
    try {
        GuardedTransaction transaction(session().firm());
        if (unit)
            takeBackDeliveries(*unit, order);
        rows->remove();
        transaction.commit();
    } catch (const Refusal& refusal) {
        // Being at the end means that the seek found no header, so no lock was taken and there is
        // none to release.
        if (header && !header->atEnd())
            OdemkniD(*header);
        // The names lent here exist only while this object lives, so it must stay in scope until
        // the message has been shown.
        const Scope lent{{"doklad", order.text()}, {"duvod", refusal.message()}};
        return Chyba("QVT", 11), false;
    }
    if (header && !header->atEnd())
        OdemkniD(*header);
    return true;
}

} // namespace tavelorn
