/*
 * Checks which accounts an item row of a document gets and what happens when one cannot be found.
 * The first tests build an unsaved row and hand it to NaplnNove with a saved header: the
 * settlement and document accounts are written into the row, the stock and counter accounts come
 * back as the result, and a row that cannot be served throws a Refusal with a message number. The
 * last two go through whole saves, where the same trouble shows as a skipped row or a refused
 * edit. Tests first alter the account pairs, work items or module settings, as the rows take their
 * accounts from these.
 */
#include "core/messages.h"
#include "documents/saving/accounts.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/syerlg.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckodz.h"
#include "handles/ucprkd.h"
#include "handles/uctype.h"
#include "handles/vkcisl.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class Accounts : public BooksTest {
protected:
    // The cursor is left standing on the pair of the item group with TUZ, so a caller can read,
    // update or remove it directly.
    Cursor pair(const QString& itemGroup) {
        Cursor pairs = books.unit("UC").open(ucprkd::table, "kodzp");
        pairs.seek(itemGroup, "TUZ");
        return pairs;
    }
};

TEST_F(Accounts, FollowTheSidesOfTheItem) {
    // The return accounts get values of their own, 648 and 548, so that the results below show
    // when one was taken instead of the usual 604 or 131.
    pair("ZBOZI").update({{ucprkd::ucetotrz, "648"}, {ucprkd::ucetodpo, "548"}});
    pair("SLUZBY").update({{ucprkd::ucetocpo, "648"}});
    books.addWork("W");
    books.addWork("BACK", {{vkcisl::ucdobr, true}});
    books.addWork("OWN");
    books.addPartner("BETA", {{obprtn::kodskup, "315"}});
    // The work item OWN is listed in PRKODUCET for FV, so it settles on 315, the `kodskup` of the
    // partner BETA, and not on an account of its pair.
    firm.set("PRKODUCET", "OWN", {"FV"});
    const Record header = books.header(books.write("FV", {}, {.partner = "BETA"}));

    struct Case {
        QString typ, kod;
        bool ucstr, skstr;
        std::string accounts; ///< settlement, document, stock, counter
    };
    // For stock items `skstr` alone picks the counter account, 111 when true and 139 when false. A
    // return account comes in only where the two sides differ: false/true settles on 648 instead
    // of 604, true/false puts 548 instead of 131 on the document. Work items get a settlement
    // account alone, so the other three parts stay empty.
    for (const Case& item : std::vector<Case>{{"SK", "A1", true, true, "131/131/132/111"},
                                              {"SK", "A1", false, false, "604/504/132/139"},
                                              {"SK", "A1", false, true, "648/504/132/111"},
                                              {"SK", "A1", true, false, "131/548/132/139"},
                                              {"VK", "W", false, true, "602///"},
                                              {"VK", "BACK", false, true, "648///"},
                                              {"VK", "OWN", false, false, "315///"}}) {
        Record row = books.unit("FV")
                         .open(skuchb::table)
                         .newRecord()
                         .set({{skuchb::typ, item.typ},
                               {skuchb::kod, item.kod},
                               {skuchb::ucstr, item.ucstr},
                               {skuchb::skstr, item.skstr}});
        // The row is filled in place, so its two accounts can be read only after this call.
        const StockAccounts stock = NaplnNove(books.unit("FV"), ItemKind::Invoice, header, row);
        const QStringList all{row[skuchb::ucettrz], row[skuchb::ucetuct], stock.stock, stock.counter};
        EXPECT_EQ(all.join('/').toStdString(), item.accounts);
    }
}

// By hand: the pair SLUZBY/TUZ without a debit settlement account, with 648 as its debit return account.
TEST_F(Accounts, AReversedWorkItemWithoutItsSettlementAccountTakesItsReturnAccountOnTheOtherSide) {
    // With `ucstr` true the settlement account would come from `ucetcpo`, emptied here; the return
    // account 648 is the one left to fall back on.
    pair("SLUZBY").update({{ucprkd::ucetcpo, ""}, {ucprkd::ucetocpo, "648"}});
    books.addWork("W");
    books.addWork("BACK", {{vkcisl::ucdobr, true}});
    const Record header = books.header(books.write("FV", {}));
    const auto row = [&](const QString& kod) {
        return books.unit("FV").open(skuchb::table).newRecord().set(
            {{skuchb::typ, "VK"}, {skuchb::kod, kod}, {skuchb::ucstr, true}, {skuchb::skstr, true}});
    };
    Record reversed = row("BACK");
    NaplnNove(books.unit("FV"), ItemKind::Invoice, header, reversed);
    EXPECT_EQ(reversed[skuchb::ucettrz], "648");
    EXPECT_FALSE(reversed[skuchb::ucstr]) << "the side turned with it";

    // Gives the number of the refusal, or 0 when the row was accepted. The item is taken by value,
    // so an attempt cannot alter the caller's row.
    const auto refusal = [&](Record item, bool isNew) {
        try {
            (isNew ? NaplnNove : KontrUcty)(books.unit("FV"), ItemKind::Invoice, header, item);
        } catch (const Refusal& refused) {
            return refused.number;
        }
        return 0;
    };
    EXPECT_EQ(refusal(row("W"), true), 10) << "a plain work item has no return to take";
    EXPECT_EQ(refusal(row("BACK"), false), 10) << "a stored row is only checked";
}

// By hand: a work item of a group that pays (`uhrada`) settles on the account of the document it pays, 311
// here, unless its own settlement account gathers production (`evid` VY).
TEST_F(Accounts, APayingWorkItemSettlesOnTheAccountOfTheDocumentItPays) {
    Cursor groups = books.unit("UC").open(uckodz::table, "kodz");
    ASSERT_TRUE(groups.seek("SLUZBY"));
    groups.update({{uckodz::uhrada, true}});
    books.addWork("ZALOHA");
    const DocumentNumber paid = books.write("FV", {}, {.fields = {{sypohb::ucetno, "311"}}});
    const Record header = books.header(books.write("FV", {}));
    // Builds a fresh row on each call, so the second call sees the account changed in between.
    const auto settlement = [&] {
        Record row = books.unit("FV").open(skuchb::table).newRecord().set(
            {{skuchb::typ, "VK"}, {skuchb::kod, "ZALOHA"}, {skuchb::ucstr, false}, {skuchb::skstr, false},
             {skuchb::saldo, paid}});
        NaplnNove(books.unit("FV"), ItemKind::Invoice, header, row);
        return row[skuchb::ucettrz];
    };
    const QString usual = pair("SLUZBY")[ucprkd::ucettrz];
    // Were the usual account 311 as well, the two results below could not be told apart.
    ASSERT_NE(usual, "311");
    EXPECT_EQ(settlement(), "311");

    Cursor accounts = books.unit("UC").open(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek(usual));
    // The mark goes on the work item's own settlement account, not on 311, and brings that account
    // back although the row still pays the same document.
    accounts.update({{uctype::evid, "VY"}});
    EXPECT_EQ(settlement(), usual);
}

// A module whose account is the header's posts no settlement, which only an internal or production module
// may.
TEST_F(Accounts, AModuleThatTakesTheHeadersAccountHasNoSettlementAccount) {
    // An empty header account falls back to 549; a filled one, 501, is taken as it is.
    for (const auto& [account, expected] : {std::pair{"", "549"}, {"501", "501"}}) {
        const Record header = books.header(books.write("ID", {}, {.fields = {{sypohb::ucetno, account}}}));
        Record row = books.unit("ID")
                         .open(skuchb::table)
                         .newRecord()
                         .set({{skuchb::typ, "SK"},
                               {skuchb::kod, "A1"},
                               {skuchb::ucstr, false},
                               {skuchb::skstr, false}});
        NaplnNove(books.unit("ID"), ItemKind::Invoice, header, row);
        EXPECT_EQ(row[skuchb::ucetuct], expected) << "the header's, or the groups' while it has none";
        EXPECT_EQ(row[skuchb::ucettrz], "");
    }

    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("FV"));
    // Turns the invoice module into one that takes the header's account, to show that the empty
    // settlement account accepted for ID is refused here.
    modules.update({{symods::typuc, "H"}});
    const Record header = books.header(books.write("FV", {}));
    Record row =
        books.unit("FV")
            .open(skuchb::table)
            .newRecord()
            .set({{skuchb::typ, "SK"}, {skuchb::kod, "A1"}, {skuchb::ucstr, false}, {skuchb::skstr, false}});
    try {
        NaplnNove(books.unit("FV"), ItemKind::Invoice, header, row);
        // Reached only when nothing was thrown; without it the test would pass on an accepted row.
        ADD_FAILURE() << "an invoice without a settlement account";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.number, 10);
    }
}

TEST_F(Accounts, ARowWithoutThemIsSkippedLoggedAndTold) {
    // NOVA exists as a group but has no pair with TUZ, which sets number 9 apart from the item
    // with no group at all, number 8.
    books.unit("UC").open(uckodz::table).insert({{uckodz::kodz, "NOVA"}});
    books.addItem("NOGROUP", {{skcisl::kodz, ""}});
    books.addItem("NOPAIR", {{skcisl::kodz, "NOVA"}});
    books.addItem("NOACCOUNT", {{skcisl::kodz, "MATER"}});
    books.addItem("NOVAT", {{skcisl::dphnak, "X9"}});
    pair("MATER").update({{ucprkd::ucetspo, "999"}});

    // Number 7 stands for a header group that is not there, 8 for an item without a group, 9 for a
    // group without a pair, and 10 for an account that cannot be used, whether through the pair's
    // 999 or the tax code X9.
    for (const auto& [code, group, number] :
         std::vector<std::tuple<QString, QString, int>>{{"A1", "NENI", 7},
                                                        {"NOGROUP", "TUZ", 8},
                                                        {"NOPAIR", "TUZ", 9},
                                                        {"NOACCOUNT", "TUZ", 10},
                                                        {"NOVAT", "TUZ", 10}}) {
        // The message has to be announced before the write that brings it up.
        user.expect("Nepodařilo se přidat 01 " + code);
        const DocumentNumber bought =
            books.write("FP", {{code, 1, 100}}, {.fields = {{sypohb::kodp, group}}});
        EXPECT_TRUE(books.lines(bought).empty());
        EXPECT_TRUE(books.lastSave().deliveryNotes.empty());
        EXPECT_EQ(books.lastSave().failures.at(0).kind, RowFailure::Skipped);

        // The newest log entry is the last one, so the bottom row belongs to the write just made.
        Cursor log = openTable(syerlg::table);
        ASSERT_TRUE(log.bottom());
        EXPECT_EQ(log[syerlg::ident], bought.text());
        EXPECT_EQ(log[syerlg::cislo], number);
    }
}

TEST_F(Accounts, WithTheRightAStoredRowKeepsThoseThatItHas) {
    const DocumentNumber bought = books.write("FP", {{"A1", 1, 100}});
    // The stored row keeps its accounts, but the pair they came from is gone, so checking them
    // again fails.
    pair("ZBOZI").remove();
    user.expect("chybí předkontace");
    EXPECT_FALSE(books.edit(bought, 0, 2));

    firm.set("BEZUCKONTR", true, {"FP"});
    EXPECT_TRUE(books.edit(bought, 0, 2));
    // 2 pieces at 100 give 200 on 132, the stock account the row was first saved with.
    EXPECT_EQ(books.balance("132"), 200_d);
}

} // namespace
} // namespace tavelorn
