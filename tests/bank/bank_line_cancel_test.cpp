// Cancelling a line of the payment orders' register: all of its postings go, and a line that another
// workstation deleted meanwhile is told, with nothing changed.

#include "accounting/module.h"
#include "bank/module.h"
#include "bank/statements/bank_line_posting.h"
#include "codelists/module.h"
#include "consistency/consistency.h"
#include "core/messages.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "rules/module.h"
#include "stored_line.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// An issued invoice of 1 000 with the symbol 2026015, and a line of the payment orders that pays it.
struct BankLineCancel : testing::Test {
    BankLineCancel() {
        books.on(Date(2026, 3, 2));
        books.addWork("W", {{skcisl::dphprod, "N0"}});
        sale = books.write("FV", {{"W", 1, 1000}}, {.fields = {{sypohb::vsymbol, "2026015"}}});
        number = storedBankLine(books.unit("BP"), Date(2026, 3, 2), 1000,
                                {{sypohb::vsymbol, "2026015"}, {sypohb::odoklad, sale}});
        EXPECT_TRUE(pairBankLine(books.unit("BP"), number));
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }
    ~BankLineCancel() override {
        if (wholeBooks) {
            EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty());
        }
    }

    User& pickLine() {
        return user.choose("Finance", "Bankovní příkazy")
            .pick("doklady", books.header(number)[sypohb::cislodokl].toString(0));
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    DocumentNumber sale, number;
    bool wholeBooks = true; ///< false where a test removes a header under its postings, as another user might
    User user;
};

TEST_F(BankLineCancel, TheButtonFollowsThePostingRight) {
    for (const bool right : {false, true}) {
        firm.set("KONTUJ", right, {.module = "BP"});
        user.choose("Finance", "Bankovní příkazy");
        EXPECT_EQ(user.isEnabled("Zrušit příkaz"), right) << right;
        user.closeWindow();
    }
}

// The line's own posting and a second pairing written by hand beside the first: all three are cancelled,
// kept as rows marked cancelled under the line's number in lower case.
TEST_F(BankLineCancel, EveryPostingOfTheLineIsCancelledNotOnlyItsFirstPairing) {
    const Unit journal = books.unit("BP");
    Cursor lines = journal.open(uckohb::table);
    lines.insert({{uckohb::doklad, number},
                  {uckohb::pricina, "Z"},
                  {uckohb::ucetno, "604"},
                  {uckohb::ucstr, false},
                  {uckohb::datum, Date(2026, 3, 2)},
                  {uckohb::dmena, "Kč"},
                  {uckohb::castka, 0_d},
                  {uckohb::dcastka, 0_d}},
                 WriteContext(journal));
    ASSERT_EQ(books.postings(number).size(), 3);

    pickLine().click("Zrušit příkaz").sees(messageText("SYMODS", 14)).click("OK");
    EXPECT_TRUE(books.postings(number).isEmpty());
    int cancelled = 0;
    Cursor all = journal.open(uckohb::table);
    for (const Record& row : all.all())
        if (row[uckohb::doklad].text() == number.text().toLower()) {
            EXPECT_TRUE(row[uckohb::zruseno]);
            ++cancelled;
        }
    EXPECT_EQ(cancelled, 3);
    EXPECT_EQ(books.header(number)[sypohb::devcastka], 0_d);
    EXPECT_EQ(books.openRest(sale), 1000_d);
}

// A line of 300 to the target account 604 for the partner ALFA: its pairing is a credit of 300 on 604 for
// ALFA, with no open item, no open-item currency and an open-item amount of 0.
TEST_F(BankLineCancel, APairingToATargetAccountCarriesTheLinesPartnerAndNoOpenItem) {
    const DocumentNumber target = storedBankLine(books.unit("BP"), Date(2026, 3, 2), 300,
                                                 {{sypohb::ucel, "604"}, {sypohb::prkod, "ALFA"}});
    ASSERT_TRUE(pairBankLine(books.unit("BP"), target));
    Cursor lines = books.unit("BP").open(uckohb::table);
    int pairings = 0;
    for (const Record& row : lines.all())
        if (row[uckohb::doklad] == target && row[uckohb::pricina] == "Z") {
            ++pairings;
            EXPECT_EQ(row[uckohb::ucetno], "604");
            EXPECT_FALSE(row[uckohb::ucstr]) << "the side opposite to the line's own debit";
            EXPECT_EQ(row[uckohb::prkod], "ALFA");
            EXPECT_TRUE(row[uckohb::saldo].isEmpty());
            EXPECT_EQ(row[uckohb::smena], "");
            EXPECT_EQ(row[uckohb::scastka], 0_d);
            EXPECT_EQ(row[uckohb::dcastka], 300_d);
        }
    EXPECT_EQ(pairings, 1);
}

TEST_F(BankLineCancel, ALineDeletedMeanwhileIsToldAndNothingChanges) {
    pickLine();
    const QStringList before = books.postings(number);
    Cursor headers = openHeaders(books.unit("BP"));
    ASSERT_TRUE(headers.seek(number));
    headers.remove();
    user.click("Zrušit příkaz").sees(messageText("SYMODS", 7)).click("OK");
    EXPECT_EQ(books.postings(number), before) << "the postings of a line gone are left as they were";
    Cursor again = openHeaders(books.unit("BP"));
    EXPECT_FALSE(again.seek(number)) << "nor is the line brought back";
    wholeBooks = false; // the postings stay without their header, which is what another user left
}

} // namespace
} // namespace tavelorn
