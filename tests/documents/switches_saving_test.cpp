/*
 * Writes goods documents through `books`, changes a right, setting or data field around them, and
 * reads back stored lines, request rows, stock and balances. Most tests loop over rows that pair a
 * switch value with the expected result. The rounds of a loop work on the same firm, so documents
 * and switches of one round are still there in the next; quantities and switches are chosen or set
 * again with that in mind. Where a save or cancel is to be refused, `user.expect` names the
 * message before the call that brings it.
 */
#include "documents/filling/item_target.h"
#include "documents/filling/request_items.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syerlg.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckodz.h"
#include "handles/ucprkd.h"
#include "handles/uctype.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// The rights, settings, unit and module fields that the save of a document's items reads, each set in the
/// firm's data and seen in what the save stores.
class SavingSwitches : public BooksTest {
protected:
    /// The request row stored under this key.
    Record requestRow(const QString& key) const {
        // A key that isn't found gives an empty record, not a failure, so a wrong key shows up
        // only in the comparisons made with its fields.
        Cursor requests = openItems(books.unit("OP"), ItemKind::Request);
        return requests.seek(key) ? requests.record() : Record{};
    }

    // A module that isn't found ends only this helper: the assertion records its failure and the
    // calling test goes on with the module unchanged.
    void changeModule(const QString& module, const Changes& fields) {
        Cursor modules = openTable(symods::table, "kod");
        ASSERT_TRUE(modules.seek(module));
        modules.update(fields);
    }
};

TEST_F(SavingSwitches, UnderDeldodlCancellingADeliveredOrderItemCancelsItsDelivery) {
    books.write("FP", {{"A1", 10, 100}});
    struct Case {
        bool right;
        bool cancelled; ///< the order item
        Decimal stock;  ///< left after the cancel
    };
    // 10 pieces come in and 4 are delivered, which leaves 6. Without the right the cancel is
    // refused and the stock stays at 6; with it the delivery goes too and 6 + 4 gives 10 again.
    for (const Case& row : {Case{false, false, 6}, Case{true, true, 10}}) {
        firm.set("DELDODL", row.right, {"OP"});
        const DocumentNumber order = books.write("OP", {{"A1", 4, 200}});
        books.permit(order);
        ASSERT_FALSE(books.deliver(order).isEmpty());
        ASSERT_EQ(books.stock("A1"), 6_d);

        // Announced only for the refused round; `verify` below closes the round, so a message
        // can't be carried over into the next.
        if (!row.right)
            user.expect("Nepodařilo se zrušit 01 A1");
        EXPECT_EQ(books.cancel(order, 0), row.cancelled) << row.right;
        EXPECT_EQ(books.stock("A1"), row.stock) << row.right;
        user.verify();
        if (!row.cancelled) { // a second order would find the goods delivered
            // The cancel now succeeds and puts the 4 pieces back, so that the next round's
            // delivery again leaves 6.
            firm.set("DELDODL", true, {"OP"});
            ASSERT_TRUE(books.cancel(order, 0));
        }
    }
}

TEST_F(SavingSwitches, UnderKrizakAnItemFilledFromAnotherDocumentIsNamedInItsSource) {
    for (const bool right : {false, true}) {
        firm.set("KRIZAK", right, {"OV"});
        const DocumentNumber sold = books.write("OP", {{"A1", 2, 200}});
        // Written without items, so that the only line read back later is the one filled from
        // `sold`.
        const DocumentNumber bought = books.write("OV", {});
        EditedDocument order(books.unit("OV"));
        order.header() = books.header(bought);
        order.setNumber(bought);
        order.loadCopies();
        ItemTarget target(order);
        PLNPZDOKL(target, sold);
        // The filled item has to be saved before the books are read: both ends of the link below
        // come from stored rows.
        ASSERT_TRUE(order.saveItems().ok());

        const Record source = books.lines(sold).at(0);
        const Record filled = books.lines(bought).at(0);
        // The link from the filled item to its source is there in both rounds; only the link back,
        // checked next, depends on the right.
        EXPECT_EQ(filled[skpzhb::krodkaz], source[skpzhb::cislopz]);
        EXPECT_EQ(source[skpzhb::krodkaz], right ? QString(filled[skpzhb::cislopz]) : QString()) << right;
    }
}

TEST_F(SavingSwitches, AModuleWithItsOwnDocumentAccountTakesTheHeadersUnlessTheUnitPostsOverpayments) {
    struct Case {
        bool preplatek;
        QString ucetno;  ///< of the header
        QString ucetuct; ///< of the stored item
    };
    // An internal document (typuc set, kind I) has no settlement account, which its kind allows.
    for (const Case& row : {Case{true, "", "549"}, Case{true, "548", "548"}, Case{false, "548", "548"}}) {
        // With an empty header account the line is stored with 549; with 548 in the header it
        // takes 548 for both values of `preplatek`.
        books.changeUnit("ID", {{syjedn::preplatek, row.preplatek}});
        const DocumentNumber document =
            books.write("ID", {{.kod = "A1", .mnoz = 1, .price = 100, .receipt = false}},
                        {.partner = {}, .fields = {{sypohb::ucetno, row.ucetno}}});
        ASSERT_EQ(books.lines(document).size(), 1u) << row.preplatek << row.ucetno;
        EXPECT_EQ(books.lines(document)[0][skuchb::ucetuct], row.ucetuct) << row.preplatek << row.ucetno;
        EXPECT_EQ(books.lines(document)[0][skuchb::ucettrz], "");
    }

    // Another kind needs the settlement account that a module with typuc never gives.
    changeModule("FP", {{symods::typuc, "H"}});
    // The refused item leaves its document without lines, and the refusal is then looked for in
    // the last row of the error log.
    user.expect("Nepodařilo se přidat 01 A1");
    EXPECT_TRUE(books.lines(books.write("FP", {{"A1", 1, 100}})).empty());
    Cursor log = openTable(syerlg::table);
    ASSERT_TRUE(log.bottom());
    EXPECT_EQ(log[syerlg::cislo], 10);
    // With the field emptied again the same write stores its line, which ties the refusal to
    // `typuc` alone.
    changeModule("FP", {{symods::typuc, ""}});
    EXPECT_EQ(books.lines(books.write("FP", {{"A1", 1, 100}})).size(), 1u);
}

TEST_F(SavingSwitches, ATransferLineThatGrowsPutsItsTwinsGrowthOnTheUnitsLevel) {
    books.write("FP", {{"A1", 20, 100}});
    struct Case {
        QString urrez;
        Field<Decimal> level; ///< of the twin, that takes the growth
    };
    // The transfer goes from 5 to 8, so the twin's quantity becomes 8 and the level named in the
    // row rises by 3. The two rounds move 16 pieces at most, within the 20 that came in.
    for (const Case& row : {Case{"OBJE", skpzhb::mnobje}, Case{"REZE", skpzhb::mnreze}}) {
        books.changeUnit("SP", {{syjedn::urrez, row.urrez}});
        const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 5}});
        // Read before the edit, because the test checks the growth of the level and not where it
        // starts.
        const Decimal before = requestRow(books.lines(transfer)[0][skpzhb::cislopr])[row.level];
        ASSERT_TRUE(books.edit(transfer, 0, 8));

        const Record twin = requestRow(books.lines(transfer)[0][skpzhb::cislopr]);
        EXPECT_EQ(twin[skpzhb::mnoz], 8_d);
        EXPECT_EQ(twin[skpzhb::lokace], "02");
        EXPECT_EQ(twin[row.level] - before, 3_d) << row.urrez.toStdString();
    }
}

TEST_F(SavingSwitches, WorkPostedAsAnAcquisitionKeepsAndNeedsItsDocumentAccount) {
    books.addWork("W");
    struct Case {
        bool iporizeni;
        QString ucetdpo, ucetspo; ///< of the pair SLUZBY and TUZ
        QString ucetuct;          ///< stored; "-" for a row refused
    };
    // The first two rows differ only in `iporizeni`: with empty accounts the line is stored
    // without one when it is off and refused when it is on. The third fills the pair, and the line
    // keeps 518.
    for (const Case& row :
         {Case{false, "", "", ""}, Case{true, "", "", "-"}, Case{true, "518", "111", "518"}}) {
        Cursor group = books.unit("UC").open(uckodz::table, "kodz");
        ASSERT_TRUE(group.seek("SLUZBY"));
        group.update({{uckodz::iporizeni, row.iporizeni}});
        Cursor pair = books.unit("UC").open(ucprkd::table, "kodzp");
        ASSERT_TRUE(pair.seek("SLUZBY", "TUZ"));
        pair.update({{ucprkd::ucetdpo, row.ucetdpo}, {ucprkd::ucetspo, row.ucetspo}});

        if (row.ucetuct == "-")
            user.expect("Nepodařilo se přidat 01 W");
        const std::vector<Record> lines = books.lines(books.write("FP", {{"W", 1, 100}}));
        user.verify();
        // Asserted before the line is read, since a refused row leaves nothing at index 0.
        ASSERT_EQ(lines.size(), row.ucetuct == "-" ? 0u : 1u) << row.iporizeni;
        if (!lines.empty()) {
            EXPECT_EQ(lines[0][skuchb::ucetuct], row.ucetuct) << row.iporizeni;
        }
    }
}

TEST_F(SavingSwitches, CisljednOfALocationGivesTheItemsItsListsGroup) {
    // The copy gives the second list its own card of A1, so the group can be changed there while
    // the first list's card keeps its own.
    firm.database().copyTable("SKCISL01", firm.database(), "SKCISL02");
    Cursor shared = firm.database().open("SKCISL02", "kod");
    ASSERT_TRUE(shared.seek("A1"));
    shared.update({{skcisl::kodz, "MATER"}});
    firm.set("CISLJEDN", QString("02"), {.module = "SK", .list = "CISL", .unit = "01", .location = "02"});

    // One piece at 100 goes to location 01 and two to 02, so the balances of 100 and 200 also tell
    // the two lines apart.
    books.write("FP", {{"A1", 1, 100}, {"A1", 2, 100, "02"}});
    EXPECT_EQ(books.balance("132"), 100_d) << "location 01 keeps the unit's own list";
    EXPECT_EQ(books.balance("112"), 200_d) << "the group MATER of the list SKCISL02";
}

TEST_F(SavingSwitches, WorkThatPaysADocumentIsSettledOnItsAccountUnlessItsOwnKeepsProduction) {
    books.addWork("W");
    Cursor group = books.unit("UC").open(uckodz::table, "kodz");
    ASSERT_TRUE(group.seek("SLUZBY"));
    // Set once ahead of the loop, so the rounds differ only in `evid` of account 602.
    group.update({{uckodz::uhrada, true}});
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 100}});
    for (const QString& evid : {QString(), QString("VY")}) {
        Cursor account = books.unit("UC").open(uctype::table, "ucetno");
        ASSERT_TRUE(account.seek("602"));
        account.update({{uctype::evid, evid}});
        // The line names the invoice `sold` in `saldo`. With `evid` empty it is settled on 311;
        // with VY it stays on 602, the account whose `evid` was changed.
        const DocumentNumber till =
            books.write("PP", {{.kod = "W", .mnoz = 1, .price = 10, .fields = {{skuchb::saldo, sold}}}});
        EXPECT_EQ(books.lines(till).at(0)[skuchb::ucettrz], evid.isEmpty() ? "311" : "602")
            << evid.toStdString();
    }
}

} // namespace
} // namespace tavelorn
