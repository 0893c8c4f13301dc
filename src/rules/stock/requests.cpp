/*
 * Checks, follows and resizes requests, whose quantity mnoz is spread over the levels mnobje,
 * mnreze, mnblok, mnpovo and dodano. Checking refuses changes that contradict deliveries or
 * vouchers, and following cancels the vouchers of a row that is gone. The quantity methods change
 * just the Record they are given and leave storing it to the caller. They share takeFromLevels(),
 * where the order of the listed levels decides which gives way first: a delivery starts at mnpovo,
 * a cut at mnobje.
 */
#include "rules/stock/requests.h"

#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "rules/cancelling.h"
#include "rules/fifo/portions.h"
#include "rules/module_kinds.h"

namespace tavelorn {
namespace {

/// Lowers the levels in turn, each at most to 0, and answers what they did not cover.
Decimal takeFromLevels(Record& request, Decimal quantity, std::initializer_list<Field<Decimal>> levels) {
    for (Field<Decimal> level : levels) {
        // The outer max lets a negative quantity or level take nothing, so resizeRequest() may
        // pass a difference below 0. Taking 5 from levels 2 and 4 leaves 0 and 1, and answers 0.
        const Decimal part = std::max(std::min(quantity, request[level]), Decimal());
        request.add(level, -part);
        quantity -= part;
    }
    return quantity;
}

Decimal withoutLevel(const Record& request) {
    Decimal rest = request[skpzhb::mnoz];
    for (Field<Decimal> level :
         {skpzhb::mnobje, skpzhb::mnreze, skpzhb::mnblok, skpzhb::mnpovo, skpzhb::dodano})
        rest -= request[level];
    return std::max(rest, Decimal());
}

// Vouchers of a production do not hold its request, because followRequest() cancels them with it;
// live deliveries hold it in either case.
bool isInUse(Books& books, const QString& request) {
    return hasLiveRows(books, skzbhb::table, request) ||
           (!isProduction(books.moduleOf(request)) && hasLiveRows(books, skuchb::table, request));
}

} // namespace

void checkRequest(Books& books, const RowWrite& write) {
    const RowChange request(write);
    if (!request.old)
        return;
    const Record& stored = *request.old;
    const QString key = stored[skpzhb::cislopz];

    if ((!request.row || request.alters({skpzhb::cislopz})) && isInUse(books, key))
        books.refuse(Refused::RequestIsUsed, stored);
    if (request.alters({skpzhb::mnoz})) {
        Record& row = *write.row;
        // Stock lines are refused, while other lines have dodano cut: with 10 delivered, a new
        // mnoz of 6 leaves 6, and a negative one leaves 0. Testing dodano above 0 keeps the bounds
        // of std::clamp in order, as it requires.
        if (isStock(stored) && row[skpzhb::mnoz] < stored[skpzhb::dodano])
            books.refuse(Refused::LessThanDelivered, stored);
        // Work may be invoiced beyond its quantity, but only that quantity counts as delivered.
        if (!isStock(stored) && row[skpzhb::dodano] > 0)
            row.set(skpzhb::dodano, std::clamp(row[skpzhb::mnoz], Decimal(), row[skpzhb::dodano]));
    }
    if (changesGoods(request) && hasLiveRows(books, skzbhb::table, key))
        books.refuse(Refused::DeliveredRowChanged, stored);
}

void followRequest(Books& books, const RowChange& request) {
    if (request.row)
        return;
    const WriteContext context = books.contextOfFollowUp();
    Cursor vouchers = books.open(skuchb::table, "cislopz");
    for (const Record& voucher : vouchers.startingWith((*request.old)[skpzhb::cislopz])) {
        if (!isCancelled(voucher))
            vouchers.modify(
                [](Record& row) {
                    markCancelled(row, {skuchb::cislouc, skuchb::cislopz});
                },
                context);
    }
}

std::optional<Cursor> findRequest(Books& books, const QString& key) {
    Cursor requests = books.open(skpzhb::table, "cislopz");
    if (key.isEmpty() || !requests.seek(key) || isCancelled(requests.record()))
        return std::nullopt;
    return requests;
}

bool isStock(const Record& line) {
    return line[skpzhb::typ] == "SK";
}

bool changesGoods(const RowChange& line) {
    return line.alters({skpzhb::typ, skpzhb::kod, skpzhb::lokace, skpzhb::skstr});
}

bool hasLiveRows(Books& books, TableStem table, const QString& request) {
    return books.open(table, "cislopz").setRange({request}).locate(std::not_fn(isCancelled));
}

void countAsDelivered(Record& request, Decimal quantity) {
    request.add(skpzhb::dodano, quantity);
    if (quantity < 0)
        request.add(skpzhb::mnpovo, -quantity);
    else
        lowerLevels(request, quantity);
}

void lowerLevels(Record& request, Decimal quantity) {
    takeFromLevels(request, quantity, {skpzhb::mnpovo, skpzhb::mnblok, skpzhb::mnreze, skpzhb::mnobje});
}

void permit(Record& request, Decimal quantity) {
    if (quantity <= 0)
        return;
    // Read before the levels are lowered, or the part just taken would count as unplaced too.
    // Permitting 5 with mnblok 2, mnobje 1 and 1 without level takes 3, lacks 2, and raises mnpovo
    // by 3 + 1 = 4.
    const Decimal unplaced = withoutLevel(request);
    const Decimal lacking =
        takeFromLevels(request, quantity, {skpzhb::mnblok, skpzhb::mnreze, skpzhb::mnobje});
    request.add(skpzhb::mnpovo, quantity - lacking + std::min(lacking, unplaced));
}

void resizeRequest(const Unit& unit, Record& request, Decimal quantity) {
    const Decimal growth = quantity - request[skpzhb::mnoz];
    const QString level = unit.row()[syjedn::urrez];
    if (growth < 0) {
        // The part without level gives way first: going from 10 to 6 with 3 unplaced takes 1 from
        // the levels, with 5 unplaced nothing. mnoz is set last because withoutLevel() needs its
        // old value.
        takeFromLevels(request, -growth - withoutLevel(request),
                       {skpzhb::mnobje, skpzhb::mnreze, skpzhb::mnblok, skpzhb::mnpovo});
    } else if (!level.isEmpty()) {
        request.setValue("MN" + level, request.value("MN" + level).as<Decimal>() + growth);
    }
    request.set(skpzhb::mnoz, quantity);
}

void resizeDirectRequest(Record& request, Decimal quantity) {
    if (const Decimal before = request[skpzhb::mnoz]; quantity != before) {
        for (Field<Decimal> amount : {skpzhb::dcena, skpzhb::dcenadph, skpzhb::cena, skpzhb::cenadph})
            request.set(amount, share(request[amount], quantity, before));
    }
    // dodano stays as it is, so the quantity must not be below it or mnpovo turns negative.
    request.set({{skpzhb::mnoz, quantity},
                 {skpzhb::mnobje, 0},
                 {skpzhb::mnreze, 0},
                 {skpzhb::mnblok, 0},
                 {skpzhb::mnpovo, quantity - request[skpzhb::dodano]}});
}

void trimDirectRequest(Books& books, Record& request) {
    const QString key = request[skpzhb::cislopz];
    if (!keepsInvoiceItems(books.moduleOf(key)))
        return;
    // With mnoz 10, mnozuc 4 and dodano 6 the request shrinks to 6; it is never enlarged here.
    if (!isInUse(books, key))
        markCancelled(request, {skpzhb::cislopz});
    else if (const Decimal needed = std::max(request[skpzhb::mnozuc], request[skpzhb::dodano]);
             needed < request[skpzhb::mnoz])
        resizeDirectRequest(request, needed);
}

} // namespace tavelorn
