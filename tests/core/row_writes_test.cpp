/*
 * Checks which values MainIns and MainEdit take from the caller's record and which they set or
 * keep themselves, and that MkDoc gives an independent copy of a document's rows. The edit tests
 * share one pattern: a record is kept from the insert, the stored row is changed behind it, and
 * the older record is then written. Sums that other documents may have changed meanwhile have to
 * survive that. The module in the WriteContext, the kind of row and Neaktualizovat_MnozUC decide
 * which ones do.
 */
#include "core/core_test.h"

#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

using RowWrites = CoreTest;

TEST_F(RowWrites, ANewHeaderStartsUnpaidUnlessItIsAPaymentTransfer) {
    Cursor headers = openTable(sypohb::table);
    Record copied = headers.newRecord().set({{sypohb::doklad, {"FV", "01", 1}}, {sypohb::uhraz, 50}});
    // A header copied from a paid one must not bring the payment along, so 50 becomes 0 for FV.
    // For UV the same record keeps its 50.
    EXPECT_EQ(MainIns(headers, copied, WriteContext(firm.unit("FV")))[sypohb::uhraz], 0);

    copied.set(sypohb::doklad, {"UV", "01", 1});
    EXPECT_EQ(MainIns(headers, copied, WriteContext(firm.unit("UV")))[sypohb::uhraz], 50);
}

TEST_F(RowWrites, ANewItemStartsUninvoicedAndUndeliveredUnlessItsWriterGivesThoseSums) {
    Cursor requests = openTable(skpzhb::table);
    const Record copied = requests.newRecord().set(
        {{skpzhb::mnoz, 5}, {skpzhb::mnozuc, 3}, {skpzhb::ucena, 10}, {skpzhb::ucenadph, 12.1_d}, {skpzhb::dodano, 2}});
    // Without the flag the four copied sums are cleared and the quantity alone stays; with it they
    // are written as given.
    for (const bool given : {false, true}) {
        WriteContext context(firm.unit("FV"));
        context.Neaktualizovat_MnozUC = given;
        const Record written = MainIns(requests, copied, context);
        EXPECT_EQ(written[skpzhb::mnoz], 5);
        const std::vector<Decimal> sums{written[skpzhb::mnozuc], written[skpzhb::ucena], written[skpzhb::ucenadph],
                                        written[skpzhb::dodano]};
        const std::vector<Decimal> expected =
            given ? std::vector<Decimal>{3, 10, 12.1_d, 2} : std::vector<Decimal>{0, 0, 0, 0};
        EXPECT_EQ(sums, expected) << given;
    }
}

TEST_F(RowWrites, AnEditKeepsWhatWasPaidMeanwhile) {
    Cursor headers = openTable(sypohb::table);
    Record edited = headers.insert({{sypohb::doklad, {"FV", "01", 1}}});
    // The clone stands on the same row, so this plays another writer: the stored row now has 100
    // paid, while edited still says 0.
    headers.clone().update({{sypohb::uhraz, 100}, {sypohb::upomin, 2}});

    MainEdit(headers, edited.set(sypohb::prkod, "ALFA"), WriteContext(firm.unit("FV")));
    EXPECT_EQ(headers[sypohb::prkod], "ALFA");
    EXPECT_EQ(headers[sypohb::uhraz], 100);
    EXPECT_EQ(headers[sypohb::upomin], 2);
}

TEST_F(RowWrites, AnEditKeepsWhatWasDeliveredMeanwhile) {
    Cursor requests = openTable(skpzhb::table);
    Record edited = requests.insert({{skpzhb::typ, "SK"}, {skpzhb::mnoz, 10}, {skpzhb::mnpovo, 10}});
    // Nothing has been delivered yet, so the new permitted quantity is accepted as it is.
    edited.set({{skpzhb::mnoz, 12}, {skpzhb::mnpovo, 12}});
    EXPECT_EQ(MainEdit(requests, edited)[skpzhb::mnpovo], 12);

    // From here edited is out of date: it still carries dodano 0 and mnpovo 12. The edit takes its
    // quantity 15 from it, but keeps the stored 4, 8 and 3.
    requests.update({{skpzhb::dodano, 4}, {skpzhb::mnpovo, 8}, {skpzhb::mnozuc, 3}});
    MainEdit(requests, edited.set(skpzhb::mnoz, 15));
    EXPECT_EQ(requests[skpzhb::mnoz], 15);
    EXPECT_EQ(requests[skpzhb::dodano], 4);
    EXPECT_EQ(requests[skpzhb::mnpovo], 8);
    EXPECT_EQ(requests[skpzhb::mnozuc], 3);
}

// Work counts as delivered by other documents where a document keeps only requests: an older copy of it
// keeps what they delivered, unless its writer gives the invoiced sums, and with them the delivered, itself.
TEST_F(RowWrites, AnEditKeepsTheWorkThatOtherDocumentsDeliveredMeanwhile) {
    const struct {
        QString module;
        bool invoicedSumsGiven;
        Decimal delivered;
    } cases[] = {
        {"OP", false, 2}, {"OV", false, 2}, {"SZ", false, 2}, {"SZ", true, 2},
        {"OP", true, 0},  {"FV", false, 0}, {"VY", false, 0},
    };
    Cursor requests = openTable(skpzhb::table);
    for (const auto& c : cases) {
        SCOPED_TRACE((c.module + (c.invoicedSumsGiven ? " given" : "")).toStdString());
        Record copy = requests.insert({{skpzhb::typ, "VK"}, {skpzhb::mnoz, 3}});
        requests.update({{skpzhb::dodano, 2}, {skpzhb::mnozuc, 2}});
        WriteContext context(firm.unit(c.module));
        context.Neaktualizovat_MnozUC = c.invoicedSumsGiven;
        MainEdit(requests, copy.set(skpzhb::mnoz, 5), context);
        EXPECT_EQ(requests[skpzhb::mnoz], 5);
        EXPECT_EQ(requests[skpzhb::dodano], c.delivered);
        // The invoiced quantity follows the flag alone, whatever the module: the copy's 0 when
        // given, otherwise the stored 2.
        EXPECT_EQ(requests[skpzhb::mnozuc], c.invoicedSumsGiven ? 0 : 2);
    }
}

// By hand: an older copy with dodano 0 meets a stored row delivered 4 of 10, permitted 8.
TEST_F(RowWrites, AnEditOfAChangedDeliveryKeepsTheStoredOnesAsTheKindOfRowSays) {
    const struct {
        QString module, typ;
        Decimal copyPermitted, delivered, permitted;
    } cases[] = {
        {"FV", "SK", 10, 4, 8}, // a stock row keeps both
        {"FV", "VK", 10, 0, 8}, // work keeps what it permits, and takes the copy's delivery
        {"VY", "VK", 0, 0, 0},  // production work taken back keeps nothing
        {"VY", "VK", 10, 0, 8},
    };
    Cursor requests = openTable(skpzhb::table);
    for (const auto& c : cases) {
        SCOPED_TRACE((c.module + " " + c.typ + " " + c.copyPermitted.toString()).toStdString());
        Record copy = requests.insert({{skpzhb::typ, c.typ}, {skpzhb::mnoz, 10}});
        requests.update({{skpzhb::dodano, 4}, {skpzhb::mnpovo, 8}});
        // The copy dates from before the update, and just its permitted quantity is set for the
        // case. For VY a copy with 0 writes 0, while one with 10 gets the stored 8.
        MainEdit(requests, copy.set(skpzhb::mnpovo, c.copyPermitted), WriteContext(firm.unit(c.module)));
        EXPECT_EQ(requests[skpzhb::dodano], c.delivered);
        EXPECT_EQ(requests[skpzhb::mnpovo], c.permitted);
    }
}

TEST_F(RowWrites, AWorkingCopyHasOneDocumentsRowsAndTheTablesTags) {
    const DocumentNumber order{"OP", "01", 1};
    Cursor requests = openTable(skpzhb::table);
    // The items go in out of order, and document 10 begins with the same digit as document 1, so a
    // match on a leading part of the number would copy a third row.
    for (const QString& key : {order.itemKey(2), order.itemKey(1), DocumentNumber("OP", "01", 10).itemKey(1)})
        requests.insert({{skpzhb::cislopz, key}});
    // The filter hides all rows of the source cursor, yet the copy must still get both.
    requests.setFilter(".F.");

    Cursor copy = MkDoc(requests, "cislopz", {order});
    EXPECT_EQ(copy.rowCount(), 2);
    EXPECT_EQ(copy[skpzhb::cislopz], order.itemKey(1));
    // The table's sum stays 0, as the change reaches the copy only. An empty document number below
    // gives no rows rather than all of them.
    copy.update({{skpzhb::mnoz, 5}});
    EXPECT_EQ(openTable(skpzhb::table).all().sum(skpzhb::mnoz), 0);
    EXPECT_EQ(MkDoc(requests, "cislopz", {DocumentNumber()}).rowCount(), 0);
}

} // namespace
} // namespace tavelorn
