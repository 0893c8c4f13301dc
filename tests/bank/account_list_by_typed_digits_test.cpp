// The account box of the matching document: digits that are no account's number open the list of the accounts
// that begin with them and that the document may take.

#include "accounting/module.h"
#include "bank/module.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "handles/uctype.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct AccountListByTypedDigits : testing::Test {
    AccountListByTypedDigits() {
        books.on(Date(2026, 3, 2));
        Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
        accounts.insert(
            {{uctype::ucetno, "3191"}, {uctype::popis, "Saldo"}, {uctype::md, true}, {uctype::osaldo, true}});
        accounts.insert({{uctype::ucetno, "3192"}, {uctype::popis, "Bez salda"}, {uctype::md, true}});
        accounts.insert({{uctype::ucetno, "3193"}, {uctype::popis, "Bez stran"}, {uctype::osaldo, true}});
        accounts.insert({{uctype::ucetno, "3291"},
                         {uctype::popis, "Jiná skupina"},
                         {uctype::dal, true},
                         {uctype::osaldo, true}});
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand: no account's number begins with 310, so leaving the box with "310" accepts nothing and drops
// down the list instead, with the focus in it. The list holds the accounts that share the longest beginning, 31,
// and that take a debit or a credit and keep open items, in the order of their numbers: of the four added, 3191
// only (3192 keeps no open items, 3193 takes neither side, 3291 begins otherwise). Picking 3191 puts it in the
// box. The box and its list are one control here, so the list is the account box's own.
TEST_F(AccountListByTypedDigits, ThirtyOneOpensTheAccountsBeginningWithIt) {
    QStringList expected;
    Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
    for (const Record& account : accounts.all()) {
        const QString number = account[uctype::ucetno].trimmed();
        if (number.startsWith("31") && (account[uctype::md] || account[uctype::dal]) &&
            account[uctype::osaldo])
            expected << number;
    }
    std::sort(expected.begin(), expected.end());
    ASSERT_TRUE(expected.contains("3191"));
    ASSERT_FALSE(expected.contains("3192"));

    user.choose("Účetnictví", "Ruční párování").click("Nový doklad");
    user.type("ucetno", "310").press("Tab");
    EXPECT_TRUE(user.isDroppedDown("ucetno"));
    EXPECT_EQ(user.focus(), "ucetno");
    QStringList listed;
    for (const QStringList& row : user.rows("ucetno"))
        listed << row.value(0).trimmed();
    EXPECT_EQ(listed, expected);
    const int wanted = listed.indexOf("3191");
    for (int step = 0; step <= listed.size() && user.currentRow("ucetno") != wanted; ++step)
        user.press("DOWN");
    user.press("ENTER");
    EXPECT_EQ(user.text("ucetno"), "3191");
}

} // namespace
} // namespace tavelorn
