// The bank account that a received order names for its advance: the bank unit gives its account and bank
// name, and clearing the bank module leaves no account behind.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

// A user types a bank module and unit into a new order and reads the account back from its window.
// The bank unit's row is filled in first, since that row is where the window must get the account
// from. Nothing is saved, so closing ends with the warning about unsaved changes.
TEST(OrderBankAccount, TheBankUnitGivesItsAccountAndClearingTheModuleLeavesNone) {
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
    books.on(Date(2026, 3, 2));
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("BA", "01"));
    // The parts are stored as plain numbers, so the zeros in front belong to the display alone: 19
    // is shown as 000019 and 800 as 0800.
    units.update(Record(units.record())
                     .set(syjedn::ucet1, 19)
                     .set(syjedn::ucet2, 123456789)
                     .set(syjedn::ucet3, 800)
                     .set(syjedn::banazev, "Česká banka"));
    const auto accountShown = [&] {
        return QStringList{user.text("cucet1"), user.text("cucet2"), user.text("cucet3")};
    };

    user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA").press("TAB");
    user.page("Platba").type("bamodul", "BA").type("bano", "01").press("TAB");
    EXPECT_EQ(accountShown(), QStringList({"000019", "0123456789", "0800"})) << "with leading zeros";
    EXPECT_EQ(user.text("popsest"), "Česká banka");
    // Deleting the module has to empty and close the unit number too, and the parts go back to
    // zeros in full width, not to empty text.
    user.click("bamodul").press("DELETE");
    EXPECT_EQ(user.text("bano"), "");
    EXPECT_FALSE(user.isEnabled("bano")) << "no bank unit without its module";
    EXPECT_EQ(accountShown(), QStringList({"000000", "0000000000", "0000"})) << "the account parts are 0";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
