/*
 * Runs the trading rules from end to end: each test enters documents, rows and deliveries through
 * the Bookkeeping fixture, then reads the stock, the journal and the headers back as short texts.
 * A request row is the hub: deliveries and invoice items name it, and pieces shows how its
 * quantity is split by value, by what is left in stock and by what is invoiced. Steps build on
 * each other within a test, since an issue draws on layers received earlier and later invoices,
 * corrections or cancellations revalue them. Amounts are checked to the heller, so rounding is
 * part of what is expected.
 */
#include "bookkeeping.h"
#include "handles/syerlg.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Trade = Bookkeeping;

// The text that figures gives lists the values in this order. In the rows checked against this
// list the first number is the sum of the next three, as mnreze, which is not listed, stays zero:
// "5 0 2 3 4" reads 5 = 0 + 2 + 3, with 4 invoiced.
const std::initializer_list<Field<Decimal>> quantities{skpzhb::mnoz, skpzhb::mnobje, skpzhb::mnpovo,
                                                       skpzhb::dodano, skpzhb::mnozuc};
// On an order the first two fall to zero once its rows are invoiced, while the third keeps the
// full price: "3630 630 3630" becomes "0 0 3630".
const std::initializer_list<Field<Decimal>> totals{sypohb::devcastka, sypohb::dph, sypohb::castka};
// Debit side, credit side and the difference between them, so a balanced document ends in 0.
const std::initializer_list<Field<Decimal>> posted{sypohb::mdcastka, sypohb::dalcastka, sypohb::nevyrov};
// The third is the first less the second: "22 15 7" is 22 received, 15 issued, 7 on hand.
const std::initializer_list<Field<Decimal>> moved{skstlo::prijem, skstlo::vydej, skstlo::stav};

TEST_F(Trade, BuyOrderDeliverInvoicePayAndTakeTheDeliveryBack) {
    const QString first = buy(10, 1000);
    EXPECT_EQ(figures(row(skpzhb::table, first), quantities), "10 0 0 10 10");
    EXPECT_THAT(pieces(first), ElementsAre("10/1000 left 10/1000 invoiced 1000"));
    EXPECT_THAT(linesOf(first), ElementsAre("A Cr 321 1210 {FP}", "B Dr 131 1000", "B Dr 343 210 base 1000",
                                            "C Cr 131 1000", "C Dr 111 1000 {FP}"));
    // Each side adds up to 2210: credits 1210 + 1000, debits 1000 + 210 + 1000.
    EXPECT_EQ(figures(header(DocumentNumber(first)), posted), "2210 2210 0");
    // The invoice debited 111 and the delivery credits it, so the account returns to zero once
    // both the goods and their invoice are in.
    EXPECT_THAT(linesOf(deliveryOf(first)), ElementsAre("C Cr 111 1000 {FP}", "C Dr 132 1000"));

    today = today + 1;
    const QString second = buy(12, 1600);
    EXPECT_EQ(figures(state(), moved), "22 0 22");
    // Both purchases with tax: (1000 + 1600) * 1.21 = 3146.
    EXPECT_EQ(figures(unitRow("FP"), {syjedn::prij, syjedn::vyd, syjedn::stav}), "0 3146 -3146");

    const DocumentNumber order = document("OP");
    const QString ordered = request(order, 15, 3000);
    // Reads the state afresh at each call, so the same three figures can be compared after every
    // step.
    const auto levels = [&] { return figures(state(), {skstlo::objvyd, skstlo::rezvyd, skstlo::povvyd}); };
    EXPECT_EQ(levels(), "15 0 0");
    EXPECT_EQ(figures(header(order), totals), "3630 630 3630");
    EXPECT_THAT(lines(order), IsEmpty());
    // Both fields change in one write, so the parts still add up to the 15 requested while the
    // quantity moves from one level to the next.
    change(skpzhb::table, ordered, {{skpzhb::mnobje, 0}, {skpzhb::mnreze, 15}});
    EXPECT_EQ(levels(), "0 15 0");
    change(skpzhb::table, ordered, {{skpzhb::mnreze, 0}, {skpzhb::mnpovo, 15}});
    EXPECT_EQ(levels(), "0 0 15");

    // The older layer is emptied first and the rest comes from the second: 5 of 12 pieces worth
    // 1600 are 666.67, which leaves 7 worth 933.33.
    const QString issued = deliver(ordered, 15);
    EXPECT_THAT(pieces(ordered), ElementsAre("10/1000", "5/666.67"));
    EXPECT_THAT(pieces(first), ElementsAre("10/1000 left 0/0 invoiced 1000"));
    EXPECT_THAT(pieces(second), ElementsAre("12/1600 left 7/933.33 invoiced 1600"));
    EXPECT_EQ(levels(), "0 0 0");
    EXPECT_EQ(figures(state(), moved), "22 15 7");
    EXPECT_THAT(linesOf(issued), ElementsAre("C Cr 132 1666.67", "C Dr 139 1666.67 {OP}"));

    const DocumentNumber invoice = document("FV");
    item(invoice, 15, 3000, {{skuchb::cislopz, ordered}});
    EXPECT_THAT(pieces(ordered), ElementsAre("10/1000 invoiced 1000", "5/666.67 invoiced 666.67"));
    // The sale is 3000 plus 630 tax. Invoicing also moves the cost of the goods, 1000 + 666.67,
    // from 139, where the issue had put it, to 504.
    EXPECT_THAT(lines(invoice), ElementsAre("A Dr 311 3630 {FV}", "B Cr 343 630 base 3000", "B Cr 604 3000",
                                            "C Cr 139 1666.67 {OP}", "C Dr 504 1666.67"));
    // 3630 for the sale plus 1666.67 for the cost of goods, on each side.
    EXPECT_EQ(figures(header(invoice), posted), "5296.67 5296.67 0");
    EXPECT_EQ(figures(row(skpzhb::table, ordered), {skpzhb::mnozuc, skpzhb::ucena, skpzhb::ucenadph}),
              "15 3630 630");
    EXPECT_EQ(figures(header(order), totals), "0 0 3630");
    EXPECT_EQ(figures(header(order), {sypohb::uhraz, sypohb::pouzit}), "0 0");
    // Stock is worth 2600 - 1666.67 = 933.33. The other three are accounts that goods only pass
    // through, so they must be empty when deliveries and invoices match.
    EXPECT_THAT((std::vector{balance("132"), balance("111"), balance("131"), balance("139")}),
                ElementsAre(933.33_d, 0, 0, 0));

    const DocumentNumber receipt = document("PO", {{sypohb::castka, 2000}, {sypohb::devcastka, 2000}});
    post(receipt, "A", "211", true, 2000);
    // This line names the invoice, so its 2000 counts as paid on the invoice's header, out of
    // 3630.
    post(receipt, "Z", "311", false, 2000, invoice);
    EXPECT_EQ(figures(header(invoice), {sypohb::uhraz, sypohb::devuhraz, sypohb::pouzit}), "2000 2000 0");
    EXPECT_EQ(figures(unitRow("PO"), {syjedn::prij, syjedn::stav}), "2000 2000");

    // The issue has drawn on the layer this delivery made, so the delivery cannot go before the
    // issue does.
    expectRefusal(Refused::DeliveryIsUsed, [&] { cancel(skzbhb::table, deliveryOf(first)); });

    // Each piece returns to the layer it was drawn from, at the value it was drawn with, so both
    // layers are whole again.
    cancel(skzbhb::table, issued);
    EXPECT_THAT(pieces(first), ElementsAre("10/1000 left 10/1000 invoiced 1000"));
    EXPECT_THAT(pieces(second), ElementsAre("12/1600 left 12/1600 invoiced 1600"));
    EXPECT_EQ(figures(state(), moved), "22 0 22");
    EXPECT_EQ(figures(row(skpzhb::table, ordered), quantities), "15 0 15 0 15");
    EXPECT_EQ(levels(), "0 0 15");
    // The invoice still covers the 15, so the pieces stay as waiting ones and keep their split of
    // 10 and 5.
    EXPECT_THAT(pieces(ordered), ElementsAre("waiting 10", "waiting 5"));
    EXPECT_THAT(linesOf(issued), IsEmpty());
    // Only the cost of goods leaves the invoice, 5296.67 - 1666.67 = 3630; the payment of 2000
    // stays.
    EXPECT_EQ(figures(header(invoice), {sypohb::mdcastka, sypohb::dalcastka, sypohb::uhraz}),
              "3630 3630 2000");
    EXPECT_EQ(balance("132"), 2600);
}

TEST_F(Trade, AnInvoiceWaitsForItsGoodsAndTakesThemAsTheyCome) {
    const QString ordered = request(document("OV"), 3, 90);
    const QString invoiced = item(document("FP"), 3, 100, {{skuchb::cislopz, ordered}});
    EXPECT_THAT(pieces(ordered), ElementsAre("waiting 3 invoiced 100"));
    EXPECT_EQ(figures(row(skpzhb::table, ordered), quantities), "3 0 3 0 3");
    // The invoice has debited 111 with 100 and no delivery has credited it yet.
    EXPECT_EQ(balance("111"), 100);

    // The invoiced 100 is shared among the parts as they come: 33.33 twice, then the last part
    // takes the remaining 33.34, so no heller is left on 111.
    for (int part = 0; part < 3; ++part)
        deliver(ordered, 1);
    EXPECT_THAT(pieces(ordered),
                ElementsAre("1/33.33 left 1/33.33 invoiced 33.33", "1/33.33 left 1/33.33 invoiced 33.33",
                            "1/33.34 left 1/33.34 invoiced 33.34"));
    EXPECT_EQ(balance("111"), 0);

    // Cancelling the item leaves the document's line on 321 with zero, and the goods stay in stock
    // at the 100 they were received for. The request survives too, because 3 pieces were delivered
    // on it.
    cancel(skuchb::table, invoiced);
    EXPECT_THAT(linesOf(invoiced), ElementsAre("A Cr 321 0 {FP}"));
    EXPECT_EQ(figures(row(skpzhb::table, ordered), quantities), "3 0 0 3 0");
    EXPECT_EQ(balance("132"), 100);
}

/// The invoice's price reaches the layer at once, and what has drawn on the layer draws that value, as the
/// stock re-posting would price it: the last taker of a layer takes what is left of it.
TEST_F(Trade, AnInvoiceAtAnotherPriceRevaluesTheLayerAndWhatDrewOnIt) {
    const QString ordered = request(document("OV"), 10, 1000);
    deliver(ordered, 10);
    const QString first = sell(3, 600), second = sell(1, 200);
    // The layer of 10 splits at the invoiced quantity, and the first 4 are the pieces already
    // sold. At 125 each, the sale of 3 rises from 300 to 375 and the sale of 1 takes the remaining
    // 125.
    item(document("FP"), 4, 500, {{skuchb::cislopz, ordered}});
    item(document("FP"), 6, 660, {{skuchb::cislopz, ordered}});
    EXPECT_THAT(pieces(ordered), ElementsAre("4/500 left 0/0 invoiced 500", "6/660 left 6/660 invoiced 660"));
    EXPECT_THAT(pieces(first), ElementsAre("3/375 invoiced 375"));
    EXPECT_THAT(pieces(second), ElementsAre("1/125 invoiced 125"));
    EXPECT_EQ(balance("132"), 660);
    EXPECT_EQ(balance("504"), 500);
    // Received for 1000 but invoiced for 500 + 660 = 1160: the receipt's value must follow the
    // invoices, or the 160 would stay here.
    EXPECT_EQ(balance("111"), 0);
}

TEST_F(Trade, GoodsGoBackToTheLayerTheyCameFromAndOldLayersGoFirst) {
    const QString ordered = request(document("OV"), 4, 400);
    deliver(ordered, 4);
    // Splits the receipt into 2 invoiced at 150 each and 2 uninvoiced at 100 each, so the values
    // tell which layer an issue drew on.
    item(document("FP"), 2, 300, {{skuchb::cislopz, ordered}});
    today = today - 1;
    // Received last but dated a day earlier, so it is the first layer to be drawn.
    const QString backDated = buy(1, 7);
    // Of one delivery's layers the uninvoiced rest goes first, as the rows of the receipt stand.
    const QString early = sell(3, 900), late = sell(2, 900);
    EXPECT_THAT(pieces(early), ElementsAre("1/7 invoiced 7", "2/200 invoiced 200"));

    cancel(skzbhb::table, deliveryOf(early));
    EXPECT_THAT(pieces(ordered), ElementsAre("2/300 left 0/0 invoiced 300", "2/200 left 2/200"));
    // Lowering the issue from 2 to 1 returns one piece worth 150. The invoiced quantity stays 2,
    // so one piece waits for goods again.
    change(skzbhb::table, deliveryOf(late), {{skzbhb::mnoz, 1}});
    EXPECT_THAT(pieces(late), ElementsAre("waiting 1", "1/150 invoiced 150"));
    // The back-dated 7, the uninvoiced 200 and the one returned piece at 150.
    EXPECT_EQ(balance("132"), 357);
}

// Prices too small to divide evenly: 10 hellers over 4 pieces, so rounding decides what each issue
// draws and what a return gives back.
TEST_F(Trade, ALayerThatIsWholeAgainIsWorthWhatIsLeftOfIt) {
    const QString ordered = request(document("OV"), 4, 0.1_d);
    const QString received = deliver(ordered, 4);
    const QString first = sell(1, 9);
    sell(1, 9);
    const QString third = sell(1, 9);
    sell(1, 9);
    item(document("FP"), 2, 1, {{skuchb::cislopz, ordered}});

    // The two issues drew 3 hellers each, and the two halves of the receipt gave 5 each.
    cancel(skzbhb::table, deliveryOf(first));
    cancel(skzbhb::table, deliveryOf(third));
    // A layer counts as whole when its remaining quantity equals the received one. Its remaining
    // value must then equal its full value, or a rounding difference would stay behind after the
    // last piece has gone.
    for (const Record& layer : open(skrohb::table, "fifo").startingWith("01", "A1", "T", "A"))
        EXPECT_TRUE(layer[skrohb::zbyva] < layer[skrohb::mnoz] ||
                    layer[skrohb::zbcena] == layer[skrohb::skcena]);
    // Four were sold and two came back, so sending back two empties the stock, and its value must
    // come to exactly zero.
    correct(received, 2);
    EXPECT_EQ(balance("132"), 0);
}

TEST_F(Trade, TheRequestOfADirectItemFollowsItButKeepsWhatWasDelivered) {
    buy(10, 1000);
    // No request is named here, so the item brings its own, and the two share one number: sold
    // finds both rows below.
    const QString sold = item(document("FV"), 5, 500, {{skuchb::kod, "B2"}});
    change(skuchb::table, sold, {{skuchb::kod, "A1"}});
    // The 5 awaited pieces move from one goods code to the other with the item, and nothing may
    // stay behind on the old one.
    EXPECT_EQ(state("01", "B2")[skstlo::povvyd], 0);
    EXPECT_EQ(state()[skstlo::povvyd], 5);

    const QString issued = deliver(sold, 3);
    // With 3 pieces delivered from this location, the item can no longer move to another, though
    // its quantity may still change.
    expectRefusal(Refused::DeliveredRowChanged, [&] {
        change(skuchb::table, sold, {{skuchb::lokace, "02"}});
    });
    // The item drops to 2 but the request stops at the 3 delivered. Of these, 2 are invoiced and 1
    // is left uninvoiced.
    change(skuchb::table, sold, amounts(2, 200));
    EXPECT_EQ(figures(row(skpzhb::table, sold), quantities), "3 0 0 3 2");
    EXPECT_THAT(pieces(sold), ElementsAre("1/100", "2/200 invoiced 200"));
    EXPECT_EQ(figures(header(DocumentNumber(sold)), totals), "242 42 242");

    cancel(skuchb::table, sold);
    EXPECT_EQ(figures(row(skpzhb::table, sold), quantities), "3 0 0 3 0");
    // The request outlives its item only for the sake of the delivery; once that is cancelled too,
    // the request is struck. A struck row is found under its number in lower case.
    cancel(skzbhb::table, issued);
    EXPECT_TRUE(row(skpzhb::table, lower(sold))[skpzhb::zruseno]);
    EXPECT_EQ(figures(state(), {skstlo::stav, skstlo::povvyd}), "10 0");
}

TEST_F(Trade, WorkCountsAsDeliveredOnceItIsInvoiced) {
    const QString work = request(document("OP"), 5, 500, {{skpzhb::typ, "VK"}});
    // Work has no delivery, so the invoice itself moves the quantity: 3 count as delivered and 2
    // stay in mnobje.
    const QString invoiced = item(document("FV"), 3, 300, {{skuchb::typ, "VK"}, {skuchb::cislopz, work}});
    EXPECT_EQ(figures(row(skpzhb::table, work), quantities), "5 2 0 3 3");
    // The 2 given up by the invoice go to mnpovo and not back to mnobje, which keeps its 2.
    change(skuchb::table, invoiced, amounts(1, 100));
    EXPECT_EQ(figures(row(skpzhb::table, work), quantities), "5 2 2 1 1");
    EXPECT_THAT(pieces(work), IsEmpty());
    // The invoice may exceed the order: with 5 invoiced and the order lowered to 4, the delivered
    // quantity stops at 4 while the invoiced one stays 5.
    change(skuchb::table, invoiced, amounts(5, 500));
    change(skpzhb::table, work, amounts(4, 400));
    EXPECT_EQ(figures(row(skpzhb::table, work), {skpzhb::dodano, skpzhb::mnozuc}), "4 5") << "ordered less";

    const QString direct = item(document("FV"), 2, 50, {{skuchb::typ, "NE"}});
    EXPECT_EQ(figures(row(skpzhb::table, direct), quantities), "2 0 0 2 2");
    cancel(skuchb::table, direct);
    EXPECT_TRUE(row(skpzhb::table, lower(direct))[skpzhb::zruseno]);
}

TEST_F(Trade, CreditNotesTakeGoodsBackAtTheValueTheyLeftWith) {
    buy(3, 100);
    const QString sold = sell(3, 600);
    // The credit note names the sold item, and its cost comes from there: three returns of one
    // piece share the 100 as 33.33, 33.33 and 33.34.
    const Changes credit{{skuchb::skstr, true}, {skuchb::oprcislo, sold}};
    const QString first = sell(1, -200, credit);
    sell(1, -200, credit);
    const QString last = sell(1, -200, credit);

    // The sale amounts turn negative on their usual sides, while the cost of goods keeps its sign
    // and changes sides: 504 is credited.
    EXPECT_THAT(linesOf(first), ElementsAre("A Dr 311 -242 {FV}", "B Cr 343 -42 base -200", "B Cr 604 -200",
                                            "C Cr 504 33.33", "C Dr 111 33.33 {FV}"));
    EXPECT_THAT(pieces(last), ElementsAre("1/33.34 left 1/33.34 invoiced 33.34"));
    EXPECT_EQ(balance("132"), 100);
    EXPECT_EQ(balance("504"), 0);
}

TEST_F(Trade, ACorrectionOfAnIssueReturnsGoodsAndCanBeUndone) {
    buy(10, 1000);
    const QString ordered = request(document("OP"), 5, 1000);
    const QString issued = deliver(ordered, 5);
    // Invoices only 4 of the 5 delivered, so the correction below has to deal with both invoiced
    // and uninvoiced pieces.
    item(document("FV"), 4, 800, {{skuchb::cislopz, ordered}});

    const QString returned = correct(issued, 2);
    // The order of the pieces does not matter here. The correction took the uninvoiced piece and
    // one invoiced piece; the invoice still covers 4, so 3 stay invoiced and 1 waits for goods.
    EXPECT_THAT(pieces(ordered), testing::UnorderedElementsAre(
                                     "1/100 corrected", "1/100 corrected", "waiting 1", "3/300 invoiced 300",
                                     "1/100 left 1/100 corrected", "1/100 left 1/100 corrected"));
    EXPECT_EQ(row(skzbhb::table, issued)[skzbhb::mnopr], 2);
    EXPECT_EQ(figures(row(skpzhb::table, ordered), quantities), "5 0 2 3 4");
    EXPECT_THAT(linesOf(returned), ElementsAre("C Cr 139 200 {OP}", "C Dr 132 200"));
    // The issue debited 500, the correction credits 200, and the invoice's cost must therefore
    // shrink from 400 to 300.
    EXPECT_EQ(balance("139"), 0);
    // Of the 5 issued 2 are already returned, so only 3 can still be corrected. The issue itself
    // cannot be cancelled while its correction stands.
    expectRefusal(Refused::MoreThanCorrectable, [&] { correct(issued, 4); });
    expectRefusal(Refused::DeliveryIsUsed, [&] { cancel(skzbhb::table, issued); });

    cancel(skzbhb::table, returned);
    EXPECT_EQ(figures(row(skpzhb::table, ordered), quantities), "5 0 0 5 4");
    EXPECT_EQ(row(skzbhb::table, issued)[skzbhb::mnopr], 0);
    // All 4 invoiced pieces carry their cost of 100 each again, and the 5 that were not issued are
    // in stock for 500.
    EXPECT_EQ(balance("504"), 400);
    EXPECT_EQ(balance("132"), 500);
}

TEST_F(Trade, ACorrectionOfAReceiptSendsBackOnlyWhatIsLeft) {
    const QString ordered = request(document("OV"), 10, 1000);
    const QString received = deliver(ordered, 10);
    sell(7, 1400);
    // Only 3 of the 10 are left after the sale, so sending 4 back is refused before anything is
    // written.
    expectRefusal(Refused::MoreThanCorrectable, [&] { correct(received, 4); });

    const QString sentBack = correct(received, 3);
    EXPECT_THAT(pieces(ordered),
                ElementsAre("3/300 left 0/0 corrected", "7/700 left 0/0", "3/300 corrected"));
    // The receipt credited 1000 and the correction debits 300 back.
    EXPECT_EQ(balance("111"), -700);
    // A correction can be changed afterwards: sending back 1 in place of 3 returns 2 pieces, worth
    // 200, to the layer.
    change(skzbhb::table, sentBack, {{skzbhb::mnoz, 1}});
    EXPECT_EQ(state()[skstlo::stav], 2);
    EXPECT_EQ(balance("132"), 200);
}

// A receipt that was issued from is lowered as far as its layer still holds: 10 received for 1000, 7 issued
// at 100 each, leave 3 worth 300 in the layer. Lowered to 8, it gives back 2 at the layer's 100 each; the 7
// issued keep their 700, and the 1 left can still go, but not 2.
TEST_F(Trade, AReceiptIssuedFromIsLoweredAsFarAsItsLayerHolds) {
    const QString ordered = request(document("OV"), 10, 1000);
    const QString received = deliver(ordered, 10);
    const QString sold = sell(7, 1400);

    change(skzbhb::table, received, {{skzbhb::mnoz, 8}});
    EXPECT_THAT(pieces(ordered), ElementsAre("8/800 left 1/100"));
    EXPECT_THAT(pieces(sold), ElementsAre("7/700 invoiced 700"));
    EXPECT_EQ(figures(state(), {skstlo::stav}), "1");
    EXPECT_EQ(figures(row(skpzhb::table, ordered), {skpzhb::dodano}), "8");
    EXPECT_EQ(balance("132"), 100);

    // Lowering to 6 would take 2 pieces where 1 is left. The limit is the layer's remainder, as
    // for a correction, but the refusal is DeliveryIsUsed here and MoreThanCorrectable there.
    expectRefusal(Refused::DeliveryIsUsed, [&] { change(skzbhb::table, received, {{skzbhb::mnoz, 6}}); });
    expectRefusal(Refused::DeliveryIsUsed, [&] { cancel(skzbhb::table, received); });
    change(skzbhb::table, received, {{skzbhb::mnoz, 7}});
    EXPECT_THAT(pieces(ordered), ElementsAre("7/700 left 0/0"));
    EXPECT_EQ(balance("132"), 0);
}

TEST_F(Trade, RefusesWhatWouldBreakTheStock) {
    buy(5, 500);
    const QString ordered = request(document("OP"), 8, 1600);
    // The request for 8 would allow 6, but only 5 are in stock. Stock is counted by location, so
    // even 1 piece from "02" is refused.
    expectRefusal(Refused::NotInStock, [&] { deliver(ordered, 6); });
    expectRefusal(Refused::NotInStock, [&] { deliver(ordered, 1, {{skzbhb::lokace, "02"}}); });
    // 9 exceeds both the request and the stock; the request's limit is the one reported.
    expectRefusal(Refused::MoreThanRequested, [&] { deliver(ordered, 9); });
    expectRefusal(Refused::NegativeQuantity, [&] { deliver(ordered, -1); });
    expectRefusal(Refused::NoRequest, [&] {
        deliver(ordered, 1, {{skzbhb::cislopz, "OP010000009900000001"}});
    });

    deliver(ordered, 3);
    // Once 3 are delivered, the request can neither be cancelled nor lowered under 3, nor given
    // another goods code.
    expectRefusal(Refused::RequestIsUsed, [&] { cancel(skpzhb::table, ordered); });
    expectRefusal(Refused::LessThanDelivered, [&] { change(skpzhb::table, ordered, {{skpzhb::mnoz, 2}}); });
    expectRefusal(Refused::DeliveredRowChanged, [&] {
        change(skpzhb::table, ordered, {{skpzhb::kod, "B2"}});
    });
}

TEST_F(Trade, AnItemIsStoredEvenWhenItsGoodsCannotBeDelivered) {
    buy(2, 200);
    const QString sold = sell(3, 600);
    EXPECT_THAT(pieces(sold), ElementsAre("waiting 3"));
    EXPECT_THAT(linesOf(sold), ElementsAre("A Dr 311 726 {FV}", "B Cr 343 126 base 600", "B Cr 604 600"));
    // The failed delivery does not undo the item: the reason is written to the log under the
    // item's document, and that is the only place it is looked for.
    Cursor log = open(syerlg::table, "ident");
    ASSERT_TRUE(log.seek(DocumentNumber(sold)));
    EXPECT_EQ(log[syerlg::popis], "Zboží A1 není na lokaci 01 skladem v potřebném množství.");

    buy(1, 130);
    flags.primododat = true;
    flags.primedodaky = {{"01", document("DL")}};
    // The change list is empty on purpose: writing the row again is enough to try the delivery
    // once more, now that 3 pieces are in stock and the flags name a delivery document for "01".
    change(skuchb::table, sold, {});
    EXPECT_THAT(pieces(sold), ElementsAre("2/200 invoiced 200", "1/130 invoiced 130"));
}

TEST_F(Trade, ATransferReceivesWhatItsTwinDrew) {
    buy(3, 100);
    flags.roucetznc = "395";
    const DocumentNumber transfer = document("SP");
    const QString out = request(transfer, 3, 90);
    Cursor requests = open(skpzhb::table);
    // The twin is a copy of the first row with another location and skstr set. The insert links
    // the two, so that each names the other in cislopr, and their prices cancel out in the header.
    const Record twin =
        MainIns(requests, row(skpzhb::table, out).set({{skpzhb::lokace, "02"}, {skpzhb::skstr, true}}),
                WriteContext(firm.unit("SP"), transfer));
    const QString in = twin[skpzhb::cislopz];
    EXPECT_EQ(row(skpzhb::table, out)[skpzhb::cislopr], in);
    EXPECT_EQ(twin[skpzhb::cislopr], out);
    EXPECT_GT(out, in);
    EXPECT_EQ(header(transfer)[sypohb::castka], 0);

    // The issue must come first, because the receipts take their value from what it drew: 100 for
    // 3 pieces, so 33.33 for the first and the remaining 66.67 for the other two.
    deliver(out, 3);
    deliver(in, 1);
    deliver(in, 2);
    EXPECT_THAT(pieces(in), ElementsAre("1/33.33 left 1/33.33", "2/66.67 left 2/66.67"));
    EXPECT_EQ(state("02")[skstlo::stav], 3);
    // The value leaves one location and enters the other through this account, so a remainder
    // would mean the two sides differ.
    EXPECT_EQ(balance("395"), 0);
}

TEST_F(Trade, AnAssemblySpreadsWhatItsComponentsDrewByPlannedValue) {
    buy(3, 100);
    flags.roucetznc = "395";
    const DocumentNumber assembly = document("JM");
    // Products are told from components by skstr and hlav; planned is the price that later decides
    // each product's share of the cost.
    const auto product = [&](const QString& code, Decimal quantity, Decimal planned) {
        return request(assembly, quantity, planned,
                       {{skpzhb::kod, code}, {skpzhb::skstr, true}, {skpzhb::hlav, true}});
    };
    const QString small = product("P1", 1, 100), large = product("P2", 2, 200);
    deliver(request(assembly, 3, 400), 3);
    // Components less products, with tax: (400 - 100 - 200) * 1.21 = 121.
    EXPECT_EQ(header(assembly)[sypohb::castka], 121);

    deliver(small, 1);
    deliver(large, 2);
    // The components drew 100, shared by planned value 100 to 200: a third is 33.33 and the rest
    // is 66.67. The quantities play no part in the shares.
    EXPECT_THAT(pieces(small), ElementsAre("1/33.33 left 1/33.33"));
    EXPECT_THAT(pieces(large), ElementsAre("2/66.67 left 2/66.67"));
    EXPECT_EQ(balance("395"), 0);
}

TEST_F(Trade, AProductionPostsItsVouchersOnTheDayOfTheMovement) {
    buy(10, 1000);
    const DocumentNumber production = document("VY");
    const QString material = request(production, 4, 0, {{skpzhb::mnobje, 0}, {skpzhb::mnpovo, 4}});
    const QString work = request(production, 1, 0, {{skpzhb::typ, "VK"}});
    // The voucher's sale price is zero and its cost is given separately, so the header's total
    // stays 0 while the cost is still posted.
    const auto voucher = [&](const QString& of, Decimal quantity, Decimal cost) {
        return item(production, quantity, 0,
                    {{skuchb::cislopz, of},
                     {skuchb::typ, row(skpzhb::table, of)[skpzhb::typ]},
                     {skuchb::dphkod, {}},
                     {skuchb::cena, cost},
                     {skuchb::dcena, cost},
                     {skuchb::ucettrz, "581"},
                     {skuchb::ucetuct, "501"}});
    };
    // Moves the day on after the production was entered, so that the dates of the lines show
    // whether they follow the voucher or the document.
    today = today + 5;
    flags.primododat = true;
    flags.primedodaky = {{"01", document("DL")}};
    voucher(material, 4, 400);
    const QString hours = voucher(work, 1, 50);

    // 121 gathers both vouchers, 400 + 50. Only the material also passes through 139, since the
    // work has no goods to issue.
    EXPECT_THAT(lines(production),
                ElementsAre("I Dr 121 450 {VY}", "J Cr 581 450", "K Cr 139 400 {VY}", "K Dr 501 400"));
    EXPECT_THAT(linesOf(deliveryOf(material)), ElementsAre("K Cr 132 400", "K Dr 139 400 {VY}"));
    for (const Record& line : open(uckohb::table, "doklad").startingWith(production))
        EXPECT_EQ(line[uckohb::datum], today);
    EXPECT_EQ(header(production)[sypohb::castka], 0);

    // Cancelling the work request strikes its voucher as well, which takes 50 off 121.
    cancel(skpzhb::table, work);
    EXPECT_TRUE(row(skuchb::table, lower(hours))[skuchb::zruseno]);
    EXPECT_EQ(balance("121"), 400);
}

} // namespace
} // namespace tavelorn
