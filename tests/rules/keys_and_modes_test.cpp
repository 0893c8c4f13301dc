/*
 * Checks which keys and numbers new rows receive, and how the flags of the write context change
 * that or switch off the work that usually follows a write. Keys and Modes are two names for one
 * fixture, used only to group the tests. Each test starts with a fresh firm and blank flags, but
 * within a test a flag stays set until it is cleared, so the order of the statements matters.
 */
#include "bookkeeping.h"
#include "handles/skbali.h"
#include "handles/skbpol.h"
#include "handles/skjelo.h"
#include "handles/symain.h"
#include "handles/systhb.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Keys = Bookkeeping;
using Modes = Bookkeeping;

TEST_F(Keys, HeadersAreNumberedFromTheirUnitAndStartWithoutSums) {
    const DocumentNumber first = document("FV");
    // The later headers are dated before the first one, to show below that ldat keeps the latest
    // date and does not follow the last write.
    today = today - 10;
    // The number of an existing header is passed in on purpose: it must be replaced by the next
    // serial, while the visible number 77 is kept.
    const DocumentNumber byHand = document("FV", {{sypohb::cislodokl, 77}, {sypohb::doklad, first}});
    const DocumentNumber copied = document("FV", {{sypohb::castka, 5}, {sypohb::mdcastka, 5}});
    EXPECT_EQ(byHand.serial(), first.serial() + 1);
    EXPECT_EQ(header(byHand)[sypohb::cislodokl], 77);
    // One more than the first, so the 77 given by hand did not move the counter.
    EXPECT_EQ(header(copied)[sypohb::cislodokl], header(first)[sypohb::cislodokl] + 1);
    EXPECT_EQ(figures(header(copied), {sypohb::castka, sypohb::mdcastka}), "0 0");
    EXPECT_EQ(unitRow("FV")[syjedn::ldat], today + 10);

    document("DL", {{sypohb::zlokace, "01"}});
    EXPECT_EQ(header(document("DL", {{sypohb::zlokace, "01"}}))[sypohb::lident], 2);
}

TEST_F(Keys, AHeaderTakesTheNextNumberAndVisibleNumberOfItsUnitAndAdvancesThem) {
    Cursor units = firm.unit("FV").open(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("FV", "01"));
    // Both counters hold the last number given, so the next header takes 20260042 and 20260108.
    units.update({{syjedn::ident, 20260041}, {syjedn::dident, 20260107}});

    const DocumentNumber counted = document("FV");
    EXPECT_EQ(counted.text(), "FV0120260042");
    EXPECT_EQ(header(counted)[sypohb::cislodokl], 20260108);
    EXPECT_EQ(unitRow("FV")[syjedn::ident], 20260042);
    EXPECT_EQ(unitRow("FV")[syjedn::dident], 20260108);

    const DocumentNumber byHand = document("FV", {{sypohb::cislodokl, 555}});
    // The serial advances even though the visible number was given by hand.
    EXPECT_EQ(byHand.text(), "FV0120260043");
    EXPECT_EQ(header(byHand)[sypohb::cislodokl], 555);
    EXPECT_EQ(unitRow("FV")[syjedn::dident], 20260108) << "a number given by hand leaves the counter";
}

TEST_F(Keys, TakenKeysAreSkippedAndNeverDoubled) {
    const DocumentNumber order = document("OP");
    flags.Nemenit_cislopz = true;
    const Changes ownKey{{skpzhb::cislopz, order.itemKey(1)}};
    EXPECT_EQ(request(order, 1, 10, ownKey), order.itemKey(1));
    expectRefusal(Refused::KeyExists, [&] { request(order, 1, 10, ownKey); });
    // Stored under the second key and cancelled at once, so that the next numbering has a
    // cancelled key to step over.
    cancel(skpzhb::table, request(order, 1, 10, {{skpzhb::cislopz, order.itemKey(2)}}));

    flags = {};
    // Without the flag the wanted key is ignored. The first key is in use and the second belongs
    // to a cancelled row, which still counts as taken, so the third is given.
    EXPECT_EQ(request(order, 1, 10, ownKey), order.itemKey(3));
    EXPECT_EQ(open(skpzhb::table).insert(Changes())[skpzhb::cislopz], order.itemKey(4)) << "the last header";
}

TEST_F(Keys, AProvisionalKeyNeverLinksAnItemToAnotherOnesRequest) {
    const DocumentNumber invoice = document("FV");
    const QString first = item(invoice, 1, 10);
    // The second item comes with the first one's key in both fields, as a copied row would. It
    // must become its own request and not draw on the first.
    const QString second = item(invoice, 2, 10, {{skuchb::cislouc, first}, {skuchb::cislopz, first}});
    EXPECT_EQ(row(skuchb::table, second)[skuchb::cislopz], second);

    // With this flag the given request key stands, and the request found under it carries the
    // invoiced quantity of 3.
    flags.Original_CisloPz = true;
    item(invoice, 3, 10, {{skuchb::cislopz, "OP010000004200000007"}});
    EXPECT_EQ(row(skpzhb::table, "OP010000004200000007")[skpzhb::mnozuc], 3);
}

TEST_F(Keys, AnImportedTransferKeepsItsPairOfKeysWithTheGreaterOnTheIssue) {
    const DocumentNumber transfer = document("SP");
    const QString lower = transfer.itemKey(70), greater = transfer.itemKey(71);
    // The pair is passed the same way both times; the side of the row decides which key it takes.
    // The issue gets the greater and points to the lower, and the receipt the reverse.
    const Changes pair{{skpzhb::cislopz, lower}, {skpzhb::cislopr, greater}};
    flags.Kodovat_cislopz = true;
    EXPECT_EQ(request(transfer, 2, 10, pair), greater);
    EXPECT_EQ(row(skpzhb::table, greater)[skpzhb::cislopr], lower);
    expectRefusal(Refused::KeyExists, [&] { request(transfer, 2, 10, pair); });

    EXPECT_EQ(request(transfer, 2, 10, {pair[0], pair[1], {skpzhb::skstr, true}, {skpzhb::lokace, "02"}}),
              lower);
    EXPECT_EQ(row(skpzhb::table, lower)[skpzhb::cislopr], greater);
    EXPECT_EQ(request(transfer, 1, 10), transfer.itemKey(2)) << "a row without a pair is numbered";
}

TEST_F(Keys, AnItemInvoicedDirectlyKeepsItsKeyAndIsDeliveredOnce) {
    // Stock has to be there first. Five pieces for 500 cost 100 each, so the two sold leave at
    // 200, whatever their selling price of 900.
    buy(5, 500);
    const DocumentNumber invoice = document("FV"), note = document("DL", {{sypohb::zlokace, "01"}});
    const Changes ownKey{{skuchb::cislouc, invoice.itemKey(40)}};
    flags.fakturovanoprimo = true;
    flags.primedodaky = {{"01", note}};
    const QString sold = item(invoice, 2, 900, ownKey);
    EXPECT_EQ(sold, invoice.itemKey(40));
    EXPECT_THAT(pieces(sold), ElementsAre("2/200 invoiced 200"));
    EXPECT_TRUE(note.owns(deliveryOf(sold)));
    expectRefusal(Refused::KeyExists, [&] { item(invoice, 2, 900, ownKey); });
}

TEST_F(Keys, RecordsFirmsLinesAndParcels) {
    Cursor locations = open(skjelo::table);
    locations.insert({{skjelo::lokace, "02"}, {skjelo::nrrec, -1}});
    // The -1 is replaced by the row's own record number.
    EXPECT_EQ(locations.update({{skjelo::nrrec, -1}})[skjelo::nrrec], locations.recordNumber());
    EXPECT_EQ(open(symain::table).insert({{symain::fino, 1}})[symain::fino], 2);
    EXPECT_TRUE(open(skbali::table).insert(Changes())[skbali::idbaliku].startsWith("01"));

    flags.servisni_stav = true;
    const DocumentNumber entry = document("UD");
    EXPECT_EQ(post(entry, "Z", "311", true, 1, {}, {{uckohb::ident, "010000000002"}}), "010000000002");
    flags = {};
    // The same IDENT is kept in the service state, but without it the taken number gives way to
    // the next one.
    EXPECT_EQ(post(entry, "Z", "311", true, 1, {}, {{uckohb::ident, "010000000002"}}), "010000000003");
}

TEST_F(Modes, ServiceStoresRowsAsWrittenAndOnlySumsFollow) {
    flags.servisni_stav = true;
    const DocumentNumber invoice =
        document("FV", {{sypohb::doklad, DocumentNumber("FV0100000042")}, {sypohb::castka, 5}});
    const QString sold = item(invoice, 2, 100);
    EXPECT_EQ(invoice.serial(), 42);
    // The 5 written by hand stays and the item adds 121, that is 100 and 21 of VAT.
    EXPECT_EQ(header(invoice)[sypohb::castka], 126);
    EXPECT_EQ(unitRow("FV")[syjedn::prij], 126);
    EXPECT_THAT(lines(invoice), IsEmpty());
    EXPECT_EQ(open(skpzhb::table).rowCount(), 0);

    // No request was made for the item, so the delivery has nothing to copy and must name its
    // location and code itself. The stock state still follows, down to -3, but no FIFO row is
    // written.
    deliver(sold, 3, {{skzbhb::lokace, "01"}, {skzbhb::kod, "A1"}});
    EXPECT_EQ(state()[skstlo::stav], -3);
    EXPECT_EQ(open(skrohb::table).rowCount(), 0);
}

TEST_F(Modes, AReplicaStartsNothing) {
    const DocumentNumber order = document("OP");
    flags.replica = true;
    EXPECT_EQ(request(order, 2, 100, {{skpzhb::cislopz, order.itemKey(9)}}), order.itemKey(9));
    // Neither the document's sum nor the stock state follows the request.
    EXPECT_EQ(header(order)[sypohb::castka], 0);
    EXPECT_EQ(open(skstlo::table).rowCount(), 0);
}

TEST_F(Modes, RepostingStockRewritesOnlyTheLines) {
    const QString bought = buy(2, 200);
    flags.douctovaniskladu = true;
    // The new cost of 230 is posted to 132, although the purchase was for 200.
    open(skrohb::table).update({{skrohb::skcena, 230}, {skrohb::zbcena, 230}}, flags);
    // The item's new price reaches account 321 and the request as 300 + 63 = 363, but the FIFO row
    // keeps its cost of 230 and its invoiced 200.
    change(skuchb::table, bought, amounts(2, 300));
    EXPECT_THAT(pieces(bought), ElementsAre("2/230 left 2/230 invoiced 200"));
    EXPECT_EQ(balance("132"), 230);
    EXPECT_EQ(balance("321"), -363);
    EXPECT_EQ(row(skpzhb::table, bought)[skpzhb::ucena], 363);

    flags.servisni_stav = true;
    // In the service state even the lines stay as they were, so 132 does not move to 250.
    open(skrohb::table).update({{skrohb::skcena, 250}}, flags);
    EXPECT_EQ(balance("132"), 230);
}

TEST_F(Modes, ADeliveryCanBeMeantForOneInvoice) {
    buy(2, 200);
    const QString ordered = request(document("OP"), 2, 400);
    item(document("FV"), 1, 200, {{skuchb::cislopz, ordered}});
    // Both invoices take one piece of the same request. The flag names the second, so the delivery
    // belongs to that piece and the other goes on waiting.
    flags.DL_JECISLOUC = item(document("FV"), 1, 200, {{skuchb::cislopz, ordered}});
    deliver(ordered, 1);
    EXPECT_THAT(pieces(ordered), ElementsAre("waiting 1", "1/100 invoiced 100"));
}

TEST_F(Modes, StatesAndParcelsReachTheRowsThatKeepThem) {
    const DocumentNumber repair = document("SZ");
    Cursor history = open(systhb::table);
    history.insert({{systhb::doklad, repair}, {systhb::stav, "PRIJATO"}});
    open(systhb::table)
        .insert({{systhb::doklad, repair}, {systhb::stav, "HOTOVO"}, {systhb::ukonceno, true}});
    // A later edit of the older state must not bring PRIJATO back to the header.
    history.update({{systhb::nazevst, "Přijato"}});
    EXPECT_EQ(header(repair)[sypohb::stav], "HOTOVO");
    EXPECT_TRUE(header(repair)[sypohb::konecst]);

    const QString received = deliveryOf(buy(5, 500));
    Cursor packed = open(skbpol::table);
    packed.insert({{skbpol::cislozb, received}, {skbpol::mnoz, 3}});
    // The 0 is overruled by the quantity packed in the parcel, and removing the parcel's row
    // brings it back to 0.
    EXPECT_EQ(change(skzbhb::table, received, {{skzbhb::mnbal, 0}})[skzbhb::mnbal], 3);
    packed.remove();
    EXPECT_EQ(row(skzbhb::table, received)[skzbhb::mnbal], 0);
}

} // namespace
} // namespace tavelorn
