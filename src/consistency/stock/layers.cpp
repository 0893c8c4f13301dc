/*
 * Checks that the layers of each receipt hold what was received less what was drawn, and that each
 * issue draws on a receipt at its own location. A receipt's rests are worked out anew from its
 * layers and draws. An issue without such a source is drawn again from open layers, and its row is
 * split where one layer does not suffice. Since that changes what the former receipt and the
 * posted documents rest on, these are settled too.
 */
#include "consistency/documents.h"
#include "consistency/posting/posting.h"
#include "consistency/stock/stock.h"
#include "handles/skrohb.h"
#include "handles/skzbhb.h"
#include "platform/values/clock.h"

namespace tavelorn::consistency {
namespace {

// Quantity and value are compared together, so a receipt whose pieces agree but whose value is off
// by 0.01 is still inconsistent.
struct Goods {
    Decimal quantity;
    Decimal value;

    bool operator==(const Goods&) const = default;
    Goods operator-(const Goods& other) const { return {quantity - other.quantity, value - other.value}; }
};

Goods wholeOf(const Record& row) {
    return {row[skrohb::mnoz], row[skrohb::skcena]};
}

Goods restOf(const Record& layer) {
    return {layer[skrohb::zbyva], layer[skrohb::zbcena]};
}

Goods total(const std::vector<Record>& rows, Goods (*part)(const Record&)) {
    Goods sum;
    for (const Record& row : rows) {
        sum.quantity += part(row).quantity;
        sum.value += part(row).value;
    }
    return sum;
}

// Equal part and whole return the value as it is, so taking all that remains leaves no cent
// behind, and 0 of 0 is not divided. Otherwise the share is rounded: 1 of 3 pieces worth 100 gives
// 33.33.
Decimal share(Decimal value, Decimal part, Decimal whole) {
    return part == whole ? value : (value * part / whole).rounded(2);
}

void writeRest(Inspection& run, const Unit& stock, const Record& layer, const Goods& rest) {
    Cursor rows = stock.open(skrohb::table, "cisloro");
    rows.seek(layer[skrohb::cisloro]);
    rows.update({{skrohb::zbyva, rest.quantity}, {skrohb::zbcena, rest.value}}, run.service());
    settleSerialState(run, stock, layer);
}

// Receipts

/// What is left of each serial number. A draw whose number the receipt lacks took goods that have none, or
/// else any.
std::map<QString, Decimal> leftByNumber(const std::vector<Record>& layers, const std::vector<Record>& draws) {
    // With 5 of number A and 3 of B received, draws of 2 A and 4 X first leave 3 A and 3 B with 4
    // unplaced, as there is no X. The second pass takes 3 from A and 1 from B, so 2 B remain. It
    // goes in the order of the map, where a blank number sorts first.
    std::map<QString, Decimal> left;
    for (const Record& layer : layers)
        left[layer[skrohb::scislo]] += layer[skrohb::mnoz];

    // Takes no more than there is and returns what is still wanted, so a draw cannot push a number
    // below zero.
    const auto take = [](Decimal& from, Decimal wanted) {
        const Decimal taken = std::min(from, wanted);
        from -= taken;
        return wanted - taken;
    };
    Decimal unplaced;
    for (const Record& draw : draws)
        unplaced += take(left[draw[skrohb::scislo]], draw[skrohb::mnoz]);
    for (auto& [number, quantity] : left)
        unplaced = take(quantity, unplaced);
    return left;
}

/// What each layer should hold. The first ones are filled first, and the last to get any takes the rest of
/// the value.
std::vector<Goods> allot(const std::vector<Record>& layers, const std::vector<Record>& draws) {
    // Take two layers of 10 pieces under one number, worth 100 and 120, and a draw of 4 worth 40.
    // Of the 16 left the first layer gets 10 worth 100, the second 6 worth 72. The value left is
    // 220 - 40 - 172 = 8, so the second ends at 80 and the rests add up to 180.
    std::map<QString, Decimal> left = leftByNumber(layers, draws);
    Decimal valueLeft = (total(layers, &wholeOf) - total(draws, &wholeOf)).value;
    std::vector<Goods> rests;
    for (const Record& layer : layers) {
        // A reference, so that what this layer takes is gone for the next layer of the same
        // number.
        Decimal& toPlace = left[layer[skrohb::scislo]];
        const Decimal quantity = std::min(toPlace, layer[skrohb::mnoz]);
        // The test for zero comes first because share() would give a layer of 0 pieces its full
        // value.
        const Decimal value =
            quantity.isZero() ? 0 : share(layer[skrohb::skcena], quantity, layer[skrohb::mnoz]);
        rests.push_back({quantity, value});
        toPlace -= quantity;
        valueLeft -= value;
    }
    const auto last =
        std::find_if(rests.rbegin(), rests.rend(), [](const Goods& g) { return g.quantity > 0; });
    // The remainder may be negative, and is dropped if it would push the layer below zero.
    // checkReceipt() then finds it as unallotted.
    if (last != rests.rend() && last->value + valueLeft >= 0)
        last->value += valueLeft;
    return rests;
}

void setRest(Inspection& run, const Unit& stock, Record& layer, const Goods& rest) {
    const QString text = layer.padded(skrohb::cislozb) + " | " + figure(layer[skrohb::zbyva], 3) + " -> " +
                         figure(rest.quantity, 3) + " | " + figure(layer[skrohb::zbcena]) + " -> " +
                         figure(rest.value);
    run.report(text, "@@", [&] {
        writeRest(run, stock, layer, rest);
        // The copy in memory follows the stored row, so that checkReceipt() compares the next step
        // with the new rest.
        layer.set(skrohb::zbyva, rest.quantity).set(skrohb::zbcena, rest.value);
    });
}

void checkReceipt(Inspection& run, const Unit& stock, const Record& receipt) {
    const QString key = receipt[skzbhb::cislozb];
    std::vector<Record> layers = stock.open(skrohb::table, "cislozb").startingWith(key).records();
    const std::vector<Record> draws = stock.open(skrohb::table, "odkazzb").startingWith(key).records();
    const Goods received = total(layers, &wholeOf), left = total(layers, &restOf),
                drawn = total(draws, &wholeOf);
    // Totals can agree while a layer is overdrawn: rests of -2 and 5 add up to 3 just as 0 and 3
    // do. Hence the second test besides the sums.
    const auto isOverdrawn = [](const Record& layer) { return layer[skrohb::zbyva] < 0; };

    const bool consistent = drawn == received - left;
    if (consistent && std::ranges::none_of(layers, isOverdrawn))
        return;
    const std::vector<Goods> rests = allot(layers, draws);
    if (!consistent) {
        run.report(receipt.padded(skzbhb::cislozb) + ' ' + receipt.padded(skzbhb::kod) + " | " +
                   figure(drawn.quantity, 3) + ' ' + figure(received.quantity, 3) + ' ' +
                   figure(left.quantity, 3) + " | " + figure(drawn.value) + ' ' + figure(received.value) +
                   ' ' + figure(left.value));
        // More was drawn than received, so no set of rests could be right; the receipt is told and
        // left alone.
        if (received.quantity < drawn.quantity)
            return;
        // The difference counts as corrected only if the new rests use up quantity and value
        // exactly.
        Goods unallotted = received - drawn;
        for (const Goods& rest : rests)
            unallotted = unallotted - rest;
        if (run.repairing() && unallotted == Goods())
            run.markCorrected("");
    }

    for (std::size_t i = 0; i < layers.size(); ++i) {
        // An overdrawn layer is brought to zero in a step of its own. If it should hold 3, a
        // repair from -2 goes to 0 and then to 3.
        if (isOverdrawn(layers[i]))
            setRest(run, stock, layers[i], {});
        // In an inconsistent receipt an untouched layer is written even when its rest is already
        // right, which also settles its serial state again.
        if (rests[i] != restOf(layers[i]) || (!consistent && rests[i].quantity == layers[i][skrohb::mnoz]))
            setRest(run, stock, layers[i], rests[i]);
    }
}

// Issues

std::optional<Record> oldestOpenLayer(const Unit& stock, const Record& issue, const QString& number) {
    const QString location = issue[skzbhb::lokace], code = issue[skzbhb::kod];
    const bool byNumber = stock.firm().comment().contains("SCROHB");
    Cursor layers = stock.open(skrohb::table, byNumber ? "scfifo" : "fifo");
    // The index gives the order, and the test passes over used-up layers, so the first hit is the
    // next one to draw on.
    layers.setTest([](const Record& layer) { return layer[skrohb::zbyva] > 0; });
    const bool found =
        byNumber ? layers.seek(location, code, number, "T", "A") : layers.seek(location, code, "T", "A");
    return found ? std::optional(layers.record()) : std::nullopt;
}

/// Leaves `quantity` in the current row, and gives the rest to a new one.
RecordNumber splitDraw(Inspection& run, Cursor& draw, Decimal quantity) {
    // Splitting 10 pieces worth 99.99 at 3 keeps 3 worth 30.00 and moves 7 worth 69.99. The new
    // row gets the difference and not a share of its own, so rounding loses nothing. The whole is
    // read before the loop, which reduces the quantity in the copy.
    Record rest = draw.record();
    const Decimal whole = rest[skrohb::mnoz];
    Changes kept;
    for (const Field<Decimal>& field : {skrohb::mnoz, skrohb::skcena, skrohb::uccena}) {
        const Decimal part = field.id() == skrohb::mnoz.id() ? quantity : share(rest[field], quantity, whole);
        kept.emplace_back(field, part);
        rest.add(field, -part);
    }
    draw.update(kept, run.service());

    // Past six digits the key stays blank, and the rules give one.
    const int number = draw.rowCount() + 1;
    // The copy still bears the key of the row it came from, so it needs another before it is
    // inserted.
    rest.set(skrohb::cisloro,
             number > 999'999 ? QString()
                              : "TF" + zeroPadded(Clock::today().year() % 100, 2) + zeroPadded(number, 6));
    // A second cursor does the insert, so the caller's stays on the kept row, which drawOn() is to
    // use next.
    Cursor added = draw.openAgain();
    added.insert(rest, run.service());
    return added.recordNumber();
}

/// The row is worth what the layer loses, or that receipt would not add up.
void drawOn(Inspection& run, const Unit& stock, Cursor& draw, const Record& layer) {
    // The draw must not exceed the layer's rest; drawAgain() splits it beforehand. Taking 3 of 7
    // pieces worth 70.01 costs 30.00 and leaves 4 worth 40.01.
    const Goods taken{draw[skrohb::mnoz],
                      share(layer[skrohb::zbcena], draw[skrohb::mnoz], layer[skrohb::zbyva])};
    Changes changes{{skrohb::odkazzb, layer[skrohb::cislozb]}, {skrohb::skcena, taken.value}};
    // The invoiced value follows the stock value only where the two were equal, so one that was
    // set differently is kept. Both are compared before the update changes skcena.
    if (!draw[skrohb::cislouc].isEmpty() && draw[skrohb::uccena] == draw[skrohb::skcena])
        changes.emplace_back(skrohb::uccena, taken.value);
    draw.update(changes, run.service());
    writeRest(run, stock, layer, restOf(layer) - taken);
}

void settleReceipt(Inspection& run, const Unit& stock, const QString& key) {
    // The key is captured by copy, so it does not depend on the draw, whose odkazzb is about to
    // change.
    run.settle("vrstvy příjmu " + stock.number() + key, [&run, stock, key] {
        if (Cursor receipt = liveRows(stock, skzbhb::table, "cislozb");
            receipt.seek(key) && receipt[skzbhb::skstr])
            checkReceipt(run, stock, receipt.record());
    });
}

/// False when the open layers do not cover all of it.
bool drawAgain(Inspection& run, const Unit& stock, const Record& issue, Cursor draw) {
    // The former receipt has to be settled before the loop, as drawOn() overwrites the link to it.
    settleReceipt(run, stock, draw[skrohb::odkazzb]);
    settlePosting(run, stockLines, DocumentNumber(draw[skrohb::cislozb]));
    settlePosting(run, stockLines, DocumentNumber(draw[skrohb::cislouc]));
    // Each layer that does not cover the draw is emptied and so drops out of the search. A draw of
    // 10 on layers of 4 and 8 becomes rows of 4 and 6, and leaves 2 in the second layer. If the
    // layers run out, the parts already drawn stay linked, and the remaining row keeps its old
    // link.
    while (const std::optional<Record> layer = oldestOpenLayer(stock, issue, draw[skrohb::scislo])) {
        const bool covered = draw[skrohb::mnoz] <= (*layer)[skrohb::zbyva];
        const RecordNumber rest = covered ? 0 : splitDraw(run, draw, (*layer)[skrohb::zbyva]);
        drawOn(run, stock, draw, *layer);
        if (covered)
            return true;
        draw.goTo(rest);
    }
    return false;
}

void checkIssue(Inspection& run, const Unit& stock, const Record& issue) {
    const QString key = issue.padded(skzbhb::cislozb);
    Cursor draws = stock.open(skrohb::table, "cislozb");
    // A cursor of its own, so that looking up receipts does not move the one that walks the draws.
    Cursor source = draws.openAgain("cislozb");
    bool anyDraw = false;
    for (const Record& draw : draws.startingWith(key)) {
        anyDraw = true;
        if (!draw[skrohb::odkazzb].isEmpty() && source.seek(draw[skrohb::odkazzb]) &&
            source[skrohb::lokace] == issue[skzbhb::lokace])
            continue;
        run.report("Nenalezen odpovídající příjem k výdeji " + key + " v rámci skladové FIFO");
        if (!run.repairing())
            continue;
        // A clone is passed because drawAgain() moves its cursor to the rows it splits off.
        if (drawAgain(run, stock, issue, draws.clone()))
            run.markCorrected("@@");
        else
            run.report("!!!! " + key + " Nelze najít odpovídající příjem");
    }
    if (!anyDraw)
        run.report("Nenalezen výdej " + key + " v rámci skladové FIFO");
}

void examineDeliveries(Inspection& run, const Unit& stock, const QString& heading, bool receipts) {
    Cursor deliveries = stock.open(skzbhb::table);
    run.heading(heading);
    run.progress().start(heading, deliveries.rowCount());
    // Each delivery advances the progress, even one of the other direction, because the count it
    // started with covers both.
    for (const Record& row : deliveries.all()) {
        run.progress().advance();
        if (row[skzbhb::skstr] != receipts)
            continue;
        run.examine([&] {
            if (const Record delivery = deliveries.record(); !delivery[skzbhb::zruseno])
                receipts ? checkReceipt(run, stock, delivery) : checkIssue(run, stock, delivery);
        });
    }
}

} // namespace

void TESTFIFO(Inspection& run) {
    // Receipts go first within a stock unit, since the search for open layers relies on the rests
    // they correct.
    for (const Unit& stock : run.stockUnits()) {
        examineDeliveries(run, stock, "Kontrola příjmů", true);
        examineDeliveries(run, stock, "Kontrola výdejů", false);
    }
}

} // namespace tavelorn::consistency
