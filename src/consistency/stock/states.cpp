/*
 * Compares the stored states of a stock with sums over the rows behind them: four request levels
 * and three quantities for an item, and what is left of a serial number. Each test hands
 * examinePlaces two cursors in key order, first the rows and then the states, and examinePlaces
 * calls the test's check once for a run of equal keys. The check adds up the rows of that place
 * afresh and reports a difference together with the write that would remove it. TESTSKPZ lowers
 * the requests before it compares, because its sums are taken from them.
 */
#include "consistency/documents.h"
#include "consistency/stock/stock.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/skstsc.h"
#include "handles/skzbhb.h"
#include "platform/values/czech.h"

namespace tavelorn::consistency {
namespace {

/// Compares one state with its rows. `place` is any row that has the fields of the state's key.
using StateCheck = void (*)(Inspection& run, const Unit& stock, const Record& place);
using PlaceKey = QString (*)(const Record& place);

// Padding keeps the two parts apart: location "1" with code "23" must not give the same key as
// "12" with "3".
QString itemKey(const Record& place) {
    return place.padded(skstlo::lokace) + place.padded(skstlo::kod);
}

QString serialKey(const Record& place) {
    return itemKey(place) + place.padded(skstsc::scislo);
}

/// Checks once for each run of rows with the same key. A test does so from the rows, which finds missing
/// states, and then from the states, which finds those without rows.
void examinePlaces(Inspection& run, const Unit& stock, Cursor rows, PlaceKey keyOf, StateCheck check,
                   const QString& notice) {
    run.progress().start(notice, rows.rowCount());
    // Just the previous key is remembered, so the cursor must be sorted by what keyOf returns.
    // Keys A, A, B lead to two checks, but A, B, A would lead to three.
    QString previous;
    for (const Record& row : rows.all()) {
        run.progress().advance();
        const QString key = keyOf(row);
        // The exchange stands first in the condition, so that `previous` moves on even at a
        // location that the run does not cover.
        if (std::exchange(previous, key) == key || !run.coversLocation(row[skstlo::lokace]))
            continue;
        run.progress().setText(notice + row[skstlo::lokace]);
        run.examine([&] { check(run, stock, row); });
    }
}

/// "   computed(     stored)"
QString against(Decimal computed, Decimal stored) {
    return figure(computed) + '(' + figure(stored) + ')';
}

/// What an item's rows call for in its state, and how a difference is worded.
struct ItemSums {
    Changes sums;
    // Decides the wording alone. Without rows the sums are zeros, and the state is compared with
    // them all the same.
    bool anyRows;
    QString withoutRows;
    std::function<QString(const Record& state)> difference;
};

// The common end of checkLevels and checkQuantities. A missing state is reported even if its sums
// are zero, and the repair inserts a row with the key and the sums. For an existing state the
// repair writes the fields named in `sums` and no others.
void compareItemState(Inspection& run, const Unit& stock, const Record& place, const ItemSums& item) {
    Cursor state = stock.open(skstlo::table, "kod");
    if (!state.seek(place[skstlo::lokace], place[skstlo::kod])) {
        run.report(itemKey(place) + " nenalezeno ve stavu", "@", [&] {
            const Changes key{{skstlo::lokace, place[skstlo::lokace]}, {skstlo::kod, place[skstlo::kod]}};
            state.insert(state.newRecord().set(key).set(item.sums), run.service());
        });
    } else if (!holds(state.record(), item.sums)) {
        run.report(itemKey(place) + (item.anyRows ? item.difference(state.record()) : item.withoutRows), "@",
                   [&] { state.update(item.sums, run.service()); });
    }
}

// Levels

struct Level {
    char letter;
    Field<Decimal> requested;
    Field<Decimal> forReceipt;
    Field<Decimal> forIssue;
};

// The order counts: capLevels takes an excess from the first level onwards, so "O" gives way
// before "R", "B" and "P".
const Level levels[] = {
    {'O', skpzhb::mnobje, skstlo::objprij, skstlo::objvyd},
    {'R', skpzhb::mnreze, skstlo::rezprij, skstlo::rezvyd},
    {'B', skpzhb::mnblok, skstlo::blkprij, skstlo::blkvyd},
    {'P', skpzhb::mnpovo, skstlo::povprij, skstlo::povvyd},
};

// The index begins with the type, followed by location and code. Within "SK" the rows therefore
// lie in the order of itemKey, as examinePlaces needs.
Cursor stockRequests(const Unit& stock) {
    Cursor requests = liveRows(stock, skpzhb::table, "kod");
    requests.setRange({"SK"});
    return requests;
}

QString levelsDifference(const Record& computed, const Record& state) {
    QStringList lines;
    for (const Level& level : levels) {
        lines << level.letter + against(computed[level.forReceipt], state[level.forReceipt]) + '|' +
                     against(computed[level.forIssue], state[level.forIssue]);
    }
    return ' ' + lines.join('\n' + QString(18, ' '));
}

void checkLevels(Inspection& run, const Unit& stock, const Record& place) {
    // A blank state row collects the sums, so the same level fields address both the computed and
    // the stored values. A request with skstr and mnobje 5 and another without skstr and mnobje 3
    // give objprij 5 and objvyd 3.
    Record computed(stock.open(skstlo::table).shape()->structure());
    bool anyRows = false;
    for (const Record& request : liveRows(stock, skpzhb::table, "kod")
                                     .startingWith("SK", place[skstlo::lokace], place[skstlo::kod])) {
        anyRows = true;
        for (const Level& level : levels)
            computed.add(request[skpzhb::skstr] ? level.forReceipt : level.forIssue,
                         request[level.requested]);
    }

    // Zero sums go in as well, or a level that no request calls for any more would keep its old
    // value in the state.
    Changes sums;
    for (const Level& level : levels) {
        sums.emplace_back(level.forReceipt, computed[level.forReceipt]);
        sums.emplace_back(level.forIssue, computed[level.forIssue]);
    }
    compareItemState(run, stock, place,
                     {sums, anyRows, " nenalezeno mezi požadavky",
                      [&](const Record& state) { return levelsDifference(computed, state); }});
}

// The levels together may not exceed what is still to be delivered, mnoz less dodano. With mnoz
// 10, dodano 4, "O" 5 and "R" 3 the excess is 4 - 10 + 8 = 2, so "O" falls to 3 and "R" stays,
// which leaves the 6 that are due.
void capLevels(Inspection& run, const Unit& stock, Cursor& requests) {
    // Taken before any update, so that the amounts and the texts below rest on the row as it was
    // found.
    const Record request = requests.record();
    Decimal excess = request[skpzhb::dodano] - request[skpzhb::mnoz];
    for (const Level& level : levels)
        excess += request[level.requested];

    for (const Level& level : levels) {
        if (excess <= 0)
            return;
        const Decimal present = request[level.requested];
        // The smaller of the two, so that a positive level stops at zero and the rest of the
        // excess passes to the next one.
        const Decimal taken = std::min(excess, present);
        excess -= taken;
        const QString text = "Opraven požadavek " + request.padded(skpzhb::cislopz) + ' ' +
                             upper(level.requested.name()) + " z " + figure(present) + " na" +
                             czech::fixedNumber(present - taken, 15, 3);
        run.report(text, "@", [&] {
            requests.update({{level.requested, present - taken}}, run.service());
            // checkLevels sums "SK" requests alone, so a lowered level of another type leaves the
            // item state as it is. The settled check holds its own copies of the stock and the
            // request and does not depend on this call's locals.
            if (request[skpzhb::typ] == "SK") {
                run.settle("rezervace " + stock.number() + itemKey(request),
                           [&run, stock, request] { checkLevels(run, stock, request); });
            }
        });
    }
}

void capAllLevels(Inspection& run, const Unit& stock) {
    Cursor requests = liveRows(stock, skpzhb::table, "kod");
    run.progress().start("Test požadavků, I. krok, lokace " + stockRequests(stock)[skpzhb::lokace],
                         requests.rowCount());
    // Covers live requests of every type, not just "SK". capLevels writes through the same cursor
    // that this loop moves, so it must leave the cursor on its row.
    for (const Record& request : requests.all()) {
        if (run.coversLocation(request[skpzhb::lokace]))
            run.examine([&] { capLevels(run, stock, requests); }, Inspection::Repair::Always);
        run.progress().advance();
    }
}

// Quantities

void checkQuantities(Inspection& run, const Unit& stock, const Record& place) {
    Decimal received, issued;
    bool anyRows = false;
    for (const Record& delivery :
         liveRows(stock, skzbhb::table, "lkod").startingWith(place[skstlo::lokace], place[skstlo::kod])) {
        anyRows = true;
        (delivery[skzbhb::skstr] ? received : issued) += delivery[skzbhb::mnoz];
    }

    // Deliveries of 10 and 2 with skstr and one of 4 without it give prijem 12, vydej 4 and stav
    // 8.
    const Changes sums{
        {skstlo::stav, received - issued}, {skstlo::prijem, received}, {skstlo::vydej, issued}};
    const auto difference = [&](const Record& state) {
        return ' ' + against(received - issued, state[skstlo::stav]) + '|' +
               against(received, state[skstlo::prijem]) + '|' + against(issued, state[skstlo::vydej]);
    };
    compareItemState(run, stock, place, {sums, anyRows, " nenalezeno mezi pohyby", difference});
}

// Serial numbers

void checkSerialState(Inspection& run, const Unit& stock, const Record& place) {
    const QString location = place[skstsc::lokace], code = place[skstsc::kod], number = place[skstsc::scislo];
    // A serial number may be spread over several layers; its state is the sum of what remains on
    // them.
    const Decimal left =
        stock.open(skrohb::table, "scfifo").startingWith(location, code, number).sum(skrohb::zbyva);

    Cursor state = stock.open(skstsc::table, "lcislo");
    const bool known = state.seek(location, code, number);
    // A layer without a serial number calls for no state. TESTSCHB filters such layers out, but
    // settleSerialState can still bring one here.
    if (state[skstsc::stav] == left || (!known && number.isEmpty()))
        return;
    run.report(serialKey(place) + ' ' + figure(state[skstsc::stav]) + " - " + figure(left), "@", [&] {
        const Changes values{
            {skstsc::lokace, location}, {skstsc::kod, code}, {skstsc::scislo, number}, {skstsc::stav, left}};
        known ? state.update(values, run.service()) : state.insert(values, run.service());
    });
}

} // namespace

void TESTSKPZ(Inspection& run) {
    for (const Unit& stock : run.stockUnits()) {
        run.heading("I. krok");
        // Capping comes before both comparisons, or the states would be matched to levels that are
        // lowered afterwards.
        if (stockRequests(stock).top())
            capAllLevels(run, stock);
        examinePlaces(run, stock, stockRequests(stock), &itemKey, &checkLevels,
                      "Test požadavků, I. krok, lokace ");
        run.heading("II. krok");
        examinePlaces(run, stock, stock.open(skstlo::table, "kod"), &itemKey, &checkLevels,
                      "Test požadavků, II. krok, lokace ");
    }
}

void TESTSKZB(Inspection& run) {
    for (const Unit& stock : run.stockUnits()) {
        run.heading("I. krok");
        examinePlaces(run, stock, liveRows(stock, skzbhb::table, "lkod"), &itemKey, &checkQuantities,
                      "Test stavů, I. krok, lokace ");
        run.heading("II. krok");
        examinePlaces(run, stock, stock.open(skstlo::table, "kod"), &itemKey, &checkQuantities,
                      "Test stavů, II. krok, lokace ");
    }
}

void TESTSCHB(Inspection& run) {
    for (const Unit& stock : run.stockUnits()) {
        Cursor numbered = stock.open(skrohb::table, "scfifo");
        // Layers without a number are left out here, so they neither form places of their own nor
        // reach the check.
        numbered.setTest([](const Record& row) { return !row[skrohb::scislo].isEmpty(); });
        run.heading("krok I.");
        examinePlaces(run, stock, std::move(numbered), &serialKey, &checkSerialState,
                      "Test SČ, I. krok, lokace ");
        run.heading("krok II.");
        examinePlaces(run, stock, stock.open(skstsc::table, "lcislo"), &serialKey, &checkSerialState,
                      "Test SČ, II. krok, lokace ");
    }
}

// The layer is captured by value, so the check keeps its key even if the caller's cursor has moved
// on.
void settleSerialState(Inspection& run, const Unit& stock, const Record& layer) {
    run.settle("stav SČ " + stock.number() + serialKey(layer),
               [&run, stock, layer] { checkSerialState(run, stock, layer); });
}

} // namespace tavelorn::consistency
