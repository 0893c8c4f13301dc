/*
 * Follows serial numbers through purchase, request, delivery, invoice, transfer and cancelling,
 * checking three things: the rows that hold the numbers, the count of each number in stock and
 * expected, and the value each issued piece takes from its receipt. Numbers reach a save through a
 * temporary copy that the flags point to, filed under a placeholder key until the line has its
 * own. The copy stays in force for later saves, so tests replace it or clear the pointer before a
 * line that should come without it.
 */
#include "bookkeeping.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skstsc.h"
#include "rules/fifo/draw_moves.h"
#include "support/invariants.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SerialNumbers : public Bookkeeping {
protected:
    SerialNumbers() {
        card.insert({{skcisl::kod, "A1"}, {skcisl::serno, true}});
        flags.docklic = "FV01ZZZZZZZZ00000001";
    }

    /// The next lines are saved with these numbers, which the copy files under `key`.
    void name(Field<QString> key, const QStringList& numbers) {
        // Replaces the former copy, whose rows would otherwise be saved again with the next line.
        // The copy is a member because the flags keep a bare pointer to it after this method
        // returns.
        copy = MkDoc(open(skschb::table));
        flags.xsc = &*copy;
        for (const QString& number : numbers) {
            copy->insert({{skschb::cislopz, flags.docklic},
                          {key, flags.docklic},
                          {skschb::kod, "A1"},
                          {skschb::scislo, number},
                          {skschb::mnoz, 1},
                          {skschb::urrez, "P"}});
        }
    }

    /// In stock, and expected.
    QString stateOf(const QString& number, const QString& location = "01") const {
        // The key order is location, item, number, so the same number is counted separately in
        // each store.
        Cursor states = open(skstsc::table, "lcislo");
        states.seek(location, "A1", number);
        return figures(states.record(), {skstsc::stav, skstsc::objstav});
    }

    QStringList rowsOf(const QString& request) const {
        QStringList texts;
        for (const Record& row : open(skschb::table, "cislopz").startingWith(request)) {
            texts << row[skschb::scislo] + (row[skschb::cislouc].isEmpty() ? "" : " invoiced") +
                         (row[skschb::cislozb].isEmpty() ? "" : " delivered");
        }
        return texts;
    }

    // The net price is for the whole purchase: two numbers for 100 are worth 50 each. The key kept
    // in bought is that of the latest purchase.
    void buyNumbers(const QStringList& numbers, Decimal net) {
        name(skschb::cislouc, numbers);
        bought = buy(numbers.size(), net);
    }

    Cursor card = open(skcisl::table);
    std::optional<Cursor> copy;
    QString bought;
};

TEST_F(SerialNumbers, FollowTheGoodsFromPurchaseThroughOrderToInvoice) {
    buyNumbers({"S1", "S2"}, 100);
    buyNumbers({"S3"}, 70);
    EXPECT_THAT(rowsOf(bought), ElementsAre("S3 invoiced delivered"));

    name(skschb::cislopz, {"S2", "S3"});
    const QString ordered = request(document("OP"), 2, 400);
    EXPECT_EQ(stateOf("S3"), "1 -1");

    // S3 is named although S1 and S2 came in earlier, so the issue must cost 70, the price of S3's
    // own receipt, and not 50.
    name(skschb::cislozb, {"S3"});
    const QString issued = deliver(ordered, 1);
    EXPECT_THAT(pieces(ordered), ElementsAre("S3: 1/70"));
    EXPECT_EQ(stateOf("S3"), "0 0");

    // With no copy given, the invoice and the second delivery take their numbers from the request:
    // both are invoiced, and the delivery takes S2, the one still to be issued.
    flags.xsc = nullptr;
    item(document("FV"), 2, 400, {{skuchb::cislopz, ordered}});
    EXPECT_THAT(rowsOf(ordered), ElementsAre("S2 invoiced", "S3 invoiced delivered"));
    deliver(ordered, 1);
    EXPECT_THAT(pieces(ordered), ElementsAre("S3: 1/70 invoiced 70", "S2: 1/50 invoiced 50"));

    // Cancelling the first delivery puts S3 back in stock but leaves it requested and invoiced,
    // hence 1 in stock and -1 expected.
    cancel(skzbhb::table, issued);
    EXPECT_THAT(rowsOf(ordered), ElementsAre("S2 invoiced delivered", "S3 invoiced"));
    EXPECT_EQ(stateOf("S3"), "1 -1");
    EXPECT_EQ(stateOf("S1"), "1 0");
}

TEST_F(SerialNumbers, AnIssueNeedsItsOwnNumberOrStockWithoutAny) {
    buyNumbers({"S1"}, 100);
    flags.xsc = nullptr;
    const QString ordered = request(document("OP"), 2, 400);
    name(skschb::cislozb, {"S9"});
    expectRefusal(Refused::SerialNumberNotInStock, [&] { deliver(ordered, 1); });

    // An empty copy buys a piece without a number. That piece may then go out as S9 for 40, while
    // S1 in stock could not stand in for it.
    name(skschb::cislozb, {});
    buy(1, 40);
    name(skschb::cislozb, {"S9"});
    deliver(ordered, 1);
    EXPECT_THAT(pieces(ordered), ElementsAre("S9: 1/40"));
}

TEST_F(SerialNumbers, UntrackedNumbersOnlyLabelAPlainIssue) {
    buyNumbers({"S1"}, 100);
    buyNumbers({"S2"}, 200);
    // Without tracking, S2 is just a label: the piece is taken from the oldest receipt at 100, not
    // from S2's own at 200.
    card.update({{skcisl::serno, false}});
    name(skschb::cislouc, {"S2"});
    EXPECT_THAT(pieces(sell(1, 500)), ElementsAre("S2: 1/100 invoiced 100"));
}

TEST_F(SerialNumbers, AChangedNumberIsExchangedOnTheDeliveryAndOnTheRequest) {
    buyNumbers({"S1", "S2"}, 100);
    name(skschb::cislopz, {"S1"});
    const QString ordered = request(document("OP"), 1, 400);
    name(skschb::cislozb, {"S1"});
    const QString issued = deliver(ordered, 1);

    name(skschb::cislozb, {"S2"});
    // The save changes nothing in the row itself; the new copy alone causes the exchange. S1
    // returns to stock free of any request.
    change(skzbhb::table, issued, {});
    EXPECT_THAT(rowsOf(ordered), ElementsAre("S2 delivered"));
    EXPECT_EQ(stateOf("S1"), "1 0");

    flags.xsc = nullptr;
    // The correction has to be cancelled before the note it corrects. S2 is then back in stock but
    // still requested, until the request is cancelled too.
    cancel(skzbhb::table, correct(issued, 1));
    cancel(skzbhb::table, issued);
    EXPECT_EQ(stateOf("S2"), "1 -1");
    cancel(skpzhb::table, ordered);
    EXPECT_THAT(rowsOf(ordered), IsEmpty());
    EXPECT_EQ(stateOf("S2"), "1 0");
}

TEST_F(SerialNumbers, ATransferCarriesEachNumberWithItsOwnValue) {
    buyNumbers({"S1"}, 100);
    buyNumbers({"S2"}, 30);
    name(skschb::cislopz, {"S1", "S2"});
    const DocumentNumber transfer = document("SP");
    const QString out = request(transfer, 2, 0);
    // The receiving row names the issuing one in cislopz and shares its cislopr. Both are
    // requested at a price of 0, so the values at the new location can come only from the issue.
    const QString in = request(transfer, 2, 0,
                               {{skpzhb::cislopz, out},
                                {skpzhb::cislopr, row(skpzhb::table, out)[skpzhb::cislopr]},
                                {skpzhb::lokace, "02"},
                                {skpzhb::skstr, true}});
    EXPECT_EQ(stateOf("S1", "02"), "0 1");

    // The issue goes first because the receipt takes over its pieces: S1 at 100 and S2 at 30, not
    // two at the average of 65.
    deliver(out, 2);
    deliver(in, 2);
    EXPECT_THAT(pieces(in), ElementsAre("S1: 1/100 left 1/100", "S2: 1/30 left 1/30"));
    EXPECT_EQ(stateOf("S1", "02"), "1 0");
    EXPECT_EQ(stateOf("S1", "01"), "0 0");
}

TEST_F(SerialNumbers, AnImportMayHaveThemIgnored) {
    buyNumbers({"S1"}, 100);
    buyNumbers({"S2"}, 30);
    flags._neukladej_importovane_sn = true;
    name(skschb::cislouc, {"S2"});
    const QString sold = sell(1, 500);
    EXPECT_THAT(pieces(sold), ElementsAre("1/100 invoiced 100"));
    EXPECT_THAT(rowsOf(sold), IsEmpty());
    // The named S2 is ignored, and the piece comes from the oldest receipt. That receipt's number
    // S1 leaves the stock with it.
    EXPECT_EQ(stateOf("S1"), "0 0");
    EXPECT_EQ(stateOf("S2"), "1 0");
}

TEST_F(SerialNumbers, InServiceModeLinesTakeThemWithoutMovingStock) {
    flags.servisni_stav = true;
    name(skschb::cislopz, {"S1", "S2"});
    // Three pieces with just two numbers are accepted in this mode, and nothing has been bought
    // beforehand.
    const QString ordered = request(document("OP"), 3, 400);
    EXPECT_EQ(stateOf("S1"), "0 -1");

    name(skschb::cislouc, {"S1", "S3"});
    item(document("FV"), 2, 400, {{skuchb::cislopz, ordered}});
    name(skschb::cislozb, {"S1"});
    deliver(ordered, 1);
    // S3 was not on the request and gets a row of its own when invoiced. Delivering S1 clears its
    // expected -1 without taking its stock below 0, and no pieces are drawn.
    EXPECT_THAT(rowsOf(ordered), ElementsAre("S1 invoiced delivered", "S2", "S3 invoiced"));
    EXPECT_EQ(stateOf("S1"), "0 0");
    EXPECT_EQ(stateOf("S3"), "0 -1");
    EXPECT_THAT(pieces(ordered), IsEmpty());
}

TEST_F(SerialNumbers, WithoutTheMarkerTheirRowsTellWhatIsLeft) {
    // The marker is the database comment. It is cleared before the first purchase, so that the
    // remaining quantity is kept in the rows of the numbers from the start.
    firm.database().setComment({});
    buyNumbers({"S1", "S2"}, 100);
    name(skschb::cislouc, {"S1"});
    sell(1, 500);
    EXPECT_EQ(open(skschb::table, "cislopz").startingWith(bought, "S1").sum(skschb::zbyva), 0);
    EXPECT_EQ(open(skschb::table, "cislopz").startingWith(bought, "S2").sum(skschb::zbyva), 1);
}

TEST_F(SerialNumbers, SwitchingTheTrackingCountsTheirStatesAnew) {
    buyNumbers({"S1"}, 100);
    // Spoils the counts on purpose: the result can be right only if the switch counts them from
    // the rows instead of adjusting what is stored.
    open(skstsc::table).update({{skstsc::stav, 7}, {skstsc::objstav, 3}});
    card.update({{skcisl::serno, false}});
    EXPECT_EQ(stateOf("S1"), "1 0");
}

TEST_F(SerialNumbers, ComponentsAreStoredUnderTheFinalKeyOfTheirLine) {
    Cursor components = MkDoc(open(skkomp::table));
    // Components travel like the numbers do: a copy under the placeholder key, which the save
    // replaces with the line's key in both fields.
    flags.xkomp = &components;
    for (const QString code : {"K1", "K2"})
        components.insert(
            {{skkomp::cislopz, flags.docklic}, {skkomp::cislouc, flags.docklic}, {skkomp::kod, code}});
    const QString sold = item(document("FV"), 1, 100);
    const auto stored = [&] { return open(skkomp::table, "pzuc").startingWith(sold, sold).count(); };
    EXPECT_EQ(stored(), 2);

    // The cursor stands on K2, the last one inserted. Marking it in the copy does not touch the
    // stored rows until the line is saved again.
    components.update({{skkomp::zruseno, true}});
    change(skuchb::table, sold, {});
    EXPECT_EQ(stored(), 1);
    cancel(skuchb::table, sold);
    EXPECT_EQ(stored(), 0);
}

TEST_F(SerialNumbers, AMovedDrawKeepsItsNumber) {
    const auto receiptOf = [&](const QString& item) {
        return deliveryOf(row(skuchb::table, item)[skuchb::cislopz]);
    };
    buyNumbers({"S1"}, 100);
    const QString first = receiptOf(bought);
    // Each receipt gets a later day, so their order is certain: S1 at 100, S2 at 150, S1 again at
    // 200.
    today = today + 1;
    buyNumbers({"S2"}, 150);
    today = today + 1;
    buyNumbers({"S1"}, 200);
    const QString last = receiptOf(bought);
    name(skschb::cislouc, {"S1"});
    const QString issue = row(skuchb::table, sell(1, 300))[skuchb::cislopz];
    EXPECT_THAT(pieces(issue), ElementsAre("S1: 1/100 invoiced 100"));

    // The older S2 cannot take it: S1 of the latest receipt does.
    EXPECT_TRUE(moveDrawsElsewhere(firm.unit("FV"), {first}));
    EXPECT_THAT(pieces(issue), ElementsAre("S1: 1/200 invoiced 200"));
    EXPECT_EQ(stateOf("S1"), "1 0");
    EXPECT_THAT(brokenInvariants(firm.unit("FV")), IsEmpty());

    // With both receipts of S1 barred, S2 is all that is left. The move fails as a whole, and the
    // draw keeps its piece at 200.
    EXPECT_FALSE(moveDrawsElsewhere(firm.unit("FV"), {first, last})) << "S2 is no S1";
    EXPECT_THAT(pieces(issue), ElementsAre("S1: 1/200 invoiced 200"));
    EXPECT_EQ(stateOf("S2"), "1 0");
}

} // namespace
} // namespace tavelorn
