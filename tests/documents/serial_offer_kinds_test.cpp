// What an issue is offered of the numbered stock, by the kind of tracking: numbers recorded by the card
// across all locations, by the location, a batch that the line already holds in part, a number that an order
// holds, and an item with no stock row at its location.

#include "documents/details/serial_offer.h"
#include "documents/framework/edited_document.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "windows_test_set.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Sets up cards, locations and stock in test books, then compares what offerSerialNumbers returns
// for an invoice line with figures worked by hand. The fixture builds the invoice and takes a line
// key; the tests write receipts, issues or orders, ask through offer() and compare the entries as
// text through shown(). Numbers can be kept in the layers or in the serial rows, and two tests ask
// again after changing the database comment, which decides between them. The stock has to be
// written before the offer is asked for, since an offer reflects the books at that moment.
struct SerialOfferKinds : WindowsTest {
    SerialOfferKinds() {
        books.changeUnit("FV", {{syjedn::dlvyd, true}}); // the invoice issues its goods itself
        // The unit is fetched after its switch has been changed, so the document is built on a
        // unit that issues goods itself.
        document_ = std::make_unique<EditedDocument>(books.unit("FV"));
        document().editace = true;
        // The working copies must exist before offer() runs, because it dereferences
        // serialNumbers() without a check.
        document().newCopies();
        // Only the key is taken and no item is added; a test that needs rows on the line stores
        // them under this key.
        line = document().nextItemKey();
    }

    // An unknown code fails the assertion and leaves this helper before the update, but the
    // calling test carries on.
    void changeCard(const QString& code, const Changes& changes) {
        Cursor cards = books.unit("FV").open(skcisl::table, "kod");
        ASSERT_TRUE(cards.seek(code));
        cards.update(changes);
    }
    void changeLocation(const QString& location, const Changes& changes) {
        Cursor locations = books.unit("SK").open(skjelo::table, "lokace");
        ASSERT_TRUE(locations.seek(location));
        locations.update(changes);
    }

    // The line's rows are read from the working copy at the time of the call, so whatever a test
    // has inserted or updated there counts. Single pieces are the default; a batch number needs
    // jednosc passed as false.
    SerialOffer offer(const QString& lokace, const QString& kod, SerialTracking kind, bool jednosc = true) {
        const Cursor rows = document().serialNumbers()->clone();
        return offerSerialNumbers(books.unit("FV"), lokace, kod, kind, jednosc, rows);
    }

    // Gives number, quantity and price with three decimals, in the order offered, so ElementsAre
    // checks the sequence too.
    static QStringList shown(const SerialOffer& offer) {
        QStringList entries;
        for (const OfferedSerial& entry : offer.entries)
            entries << entry.shown + " " + entry.mnoz.toString(3) + " " + entry.cena.toString(3);
        return entries;
    }

    QString line;
};

TEST_F(SerialOfferKinds, TheKindComesFromTheCardThenTheLocationThenTheCardsSwitches) {
    books.addItem("N1");
    // The card is sought again at every call, so a change made between two expectations is seen;
    // the location stays 02.
    const auto kind = [&](const QString& code) {
        Cursor cards = books.unit("FV").open(skcisl::table, "kod");
        cards.seek(code);
        return serialTracking(books.unit("FV"), "02", cards.record());
    };
    EXPECT_EQ(kind("N1"), SerialTracking::None);
    changeCard("N1", {{skcisl::scprij, true}});
    EXPECT_EQ(kind("N1"), SerialTracking::None) << "numbers on receipt alone";
    changeCard("N1", {{skcisl::scvyd, true}});
    EXPECT_EQ(kind("N1"), SerialTracking::Card);
    // The card's own switches stay on from the steps before, so this result shows that the
    // location outranks them. The next step likewise leaves the location's switches on.
    changeLocation("02", {{skjelo::scprij, true}, {skjelo::scvyd, true}});
    EXPECT_EQ(kind("N1"), SerialTracking::Location);
    changeCard("N1", {{skcisl::serno, true}});
    EXPECT_EQ(kind("N1"), SerialTracking::EveryUnit);
}

TEST_F(SerialOfferKinds, TheCardsNumbersComeFromEveryLocationWhileTheFreeStockIsTheLocationsOwn) {
    // Z2 and Z1 came in at 01 at 10, Z3 at 02 at 20; Z1 went out of 01 again. Left: Z2 at 01, Z3 at 02.
    books.addItem("C1", {{skcisl::scprij, true}, {skcisl::scvyd, true}});
    books.write("FP", {{.kod = "C1", .mnoz = 2, .price = 10, .serialNumbers = {"Z2", "Z1"}}});
    books.write("FP", {{.kod = "C1", .mnoz = 1, .price = 20, .lokace = "02", .serialNumbers = {"Z3"}}});
    books.write("FV", {{.kod = "C1", .mnoz = 1, .price = 50, .serialNumbers = {"Z1"}}});
    ASSERT_EQ(books.stock("C1", "01"), 1_d);

    // Kept in the layers: what the numbers cover, 2, is more than the 1 at 01, so nothing is free.
    SerialOffer layers = offer("01", "C1", SerialTracking::Card);
    EXPECT_THAT(shown(layers), ElementsAre("Z2 1.000 10.000", "Z3 1.000 20.000"));
    EXPECT_EQ(layers.total, 2_d);
    // 1 in stock less 2 covered would be −1; the free quantity stops at nought.
    EXPECT_EQ(layers.volnych, 0_d);
    EXPECT_FALSE(layers.picksOnly) << "numbers may be typed as well";

    // Kept in the serial rows: the numbers cover nothing, so the whole 1 at 01 is free.
    firm.database().setComment("");
    // The same two numbers are offered at the same prices; only the total falls from 2 to 0, which
    // makes the free quantity 1 − 0 = 1.
    SerialOffer rows = offer("01", "C1", SerialTracking::Card);
    EXPECT_THAT(shown(rows), ElementsAre("Z2 1.000 10.000", "Z3 1.000 20.000"));
    EXPECT_EQ(rows.total, 0_d);
    EXPECT_EQ(rows.volnych, 1_d);
    EXPECT_FALSE(rows.picksOnly);
}

TEST_F(SerialOfferKinds, ALocationsNumbersArePricedPerPieceToTheThousandth) {
    // A batch of 3 pieces for 10.00 in all: 10 ÷ 3 = 3.333 a piece.
    books.addItem("L1");
    changeLocation("02", {{skjelo::scprij, true}, {skjelo::scvyd, true}});
    // The price gives 3 × 3.33 = 9.99, while the net is 10. An offer priced from the former would
    // read 3.330, so the expected 3.333 proves that the net is what gets divided.
    books.write("FP", {{.kod = "L1",
                        .mnoz = 3,
                        .price = 3.33_d,
                        .lokace = "02",
                        .serialNumbers = {"P1"},
                        .net = 10_d,
                        .serialForWhole = true}});
    const SerialOffer layers = offer("02", "L1", SerialTracking::Location);
    EXPECT_THAT(shown(layers), ElementsAre("P1 3.000 3.333"));
    EXPECT_EQ(layers.total, 3_d);
    EXPECT_EQ(layers.volnych, 0_d);
    EXPECT_FALSE(layers.picksOnly);

    firm.database().setComment("");
    EXPECT_TRUE(offer("02", "L1", SerialTracking::Location).entries.empty())
        << "without the layers a location's numbers are not offered";
    // All 3 pieces are free, as no number covers them: 3 − 0 = 3.
    EXPECT_EQ(offer("02", "L1", SerialTracking::Location).volnych, 3_d);
}

TEST_F(SerialOfferKinds, ABatchIsOfferedWithWhatTheLineDoesNotHoldYet) {
    books.addItem("B2", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    books.write("FP",
                {{.kod = "B2", .mnoz = 5, .price = 8, .serialNumbers = {"K1"}, .serialForWhole = true}});
    // The line already holds 2 of the 5 pieces of K1, which leaves 5 − 2 = 3 to offer.
    document().serialNumbers()->insert({{skschb::cislouc, line},
                                        {skschb::lokace, "01"},
                                        {skschb::kod, "B2"},
                                        {skschb::scislo, "K1"},
                                        {skschb::mnoz, 2_d}});
    SerialOffer batch = offer("01", "B2", SerialTracking::EveryUnit, false);
    EXPECT_THAT(shown(batch), ElementsAre("K1 3.000 8.000"));
    EXPECT_EQ(batch.total, 5_d) << "the total is what the numbers cover, before the line's own";
    // With jednosc true, a number found on the line is dropped whole, even though 3 of its pieces
    // are still not held.
    EXPECT_TRUE(offer("01", "B2", SerialTracking::EveryUnit, true).entries.empty())
        << "a single piece that the line holds is not offered again";
    Cursor& rows = *document().serialNumbers();
    // Walking the rows moves the cursor along, so the update lands on the row just read. Raising
    // it to 5 leaves 5 − 5 = 0, and an entry with nothing left is omitted.
    for (const Record& row : rows.all()) {
        if (row[skschb::scislo] == u"K1")
            rows.update({{skschb::mnoz, 5_d}});
    }
    EXPECT_TRUE(offer("01", "B2", SerialTracking::EveryUnit, false).entries.empty())
        << "the line holds all of it";
}

TEST_F(SerialOfferKinds, ANumberThatAPermittedOrderHoldsIsLeftOutUnderTheRight) {
    changeCard("A1", {{skcisl::serno, true}});
    books.write("FP", {{.kod = "A1", .mnoz = 3, .price = 100, .serialNumbers = {"S1", "S2", "S3"}}});
    const DocumentNumber order =
        books.write("OP", {{.kod = "A1", .mnoz = 1, .price = 200, .serialNumbers = {"S2"}}});
    books.permit(order);

    // The permitted order already stands here, so with the switch off S2 is still offered; the
    // switch alone makes the difference below.
    firm.set("SCREZE", false, {.module = "SK"});
    EXPECT_THAT(shown(offer("01", "A1", SerialTracking::EveryUnit)),
                ElementsAre("S1 1.000 100.000", "S2 1.000 100.000", "S3 1.000 100.000"));
    firm.set("SCREZE", true, {.module = "SK"});
    const SerialOffer held = offer("01", "A1", SerialTracking::EveryUnit);
    EXPECT_THAT(shown(held), ElementsAre("S1 1.000 100.000", "S3 1.000 100.000"));
    // S2 is left out before the total is summed, unlike pieces on the line itself, which stay in
    // the total.
    EXPECT_EQ(held.total, 2_d);
    EXPECT_EQ(held.volnych, 1_d) << "3 in stock, 2 offered: the held piece counts as free";
}

TEST_F(SerialOfferKinds, AnItemWithoutAStockRowAtItsLocationHasNothingFree) {
    changeCard("A1", {{skcisl::serno, true}});
    books.write("FP", {{.kod = "A1", .mnoz = 1, .price = 100, .serialNumbers = {"S1"}}});
    // S1 came in at 01, the default location, so asking at 02 finds neither a number nor stock.
    const SerialOffer none = offer("02", "A1", SerialTracking::EveryUnit);
    EXPECT_TRUE(none.entries.empty());
    EXPECT_EQ(none.volnych, 0_d);
    // Tracking by every unit allows picks only, even with nothing to pick; the card and location
    // kinds above leave typing open.
    EXPECT_TRUE(none.picksOnly);
}

} // namespace
} // namespace tavelorn
