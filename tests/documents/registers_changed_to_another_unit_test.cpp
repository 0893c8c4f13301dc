// The accounting-document register, and a register of stock documents, changed to another unit: what their
// own buttons follow.

#include "accounting/module.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Bank unit 01 names a statement routine and may be posted; the firm's second bank unit 02 names none and
/// may not be posted.
class AccountingRegisterUnits : public testing::Test {
protected:
    AccountingRegisterUnits() {
        books.changeUnit("BA", {{syjedn::import, "ABO"}});
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("BA", "02");
        units.update({{syjedn::import, QString()}});
        second = "02 " + units[syjedn::nazev].trimmed();
        units.seek("BA", "01");
        first = "01 " + units[syjedn::nazev].trimmed();
        for (const auto& [unit, granted] : {std::pair{"01", true}, std::pair{"02", false}}) {
            firm.set("LOOK", true, {.module = "BA", .unit = unit});
            firm.set("KONTUJ", granted, {.module = "BA", .unit = unit});
        }
        user.start([] { GENMODUL("BA"); });
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    QString first, second;
    User user;
};

TEST_F(AccountingRegisterUnits, TheImportFollowsTheUnitChangedTo) {
    ASSERT_TRUE(user.isVisible("Import"));
    user.click("aktjedn").choose(second);
    EXPECT_FALSE(user.isVisible("Import"));
    user.click("aktjedn").choose(first);
    EXPECT_TRUE(user.isVisible("Import"));
}

// Worked by hand: changed to 02, the register offers no posting, since the user may not post that unit's
// documents; the right is the unit's, whichever unit the register opened with. Back on 01 it is offered
// again.
TEST_F(AccountingRegisterUnits, ThePostingFollowsTheRightOfTheUnitChangedTo) {
    ASSERT_TRUE(user.isEnabled("Kontovat"));
    user.click("aktjedn").choose(second);
    EXPECT_FALSE(user.isEnabled("Kontovat")) << "KONTUJ of unit 02";
    user.click("aktjedn").choose(first);
    EXPECT_TRUE(user.isEnabled("Kontovat"));
}

// Worked by hand: the same for the register of internal documents, whose posting button the right KONTUJ
// enables, changed to a second unit of its own where the user may not post.
TEST(StockRegisterUnits, ThePostingFollowsTheRightOfTheUnitChangedTo) {
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    books.addUnit("ID", "02", "Interní Brno");
    for (const auto& [unit, granted] : {std::pair{"01", true}, std::pair{"02", false}}) {
        firm.set("LOOK", true, {.module = "ID", .unit = unit});
        firm.set("KONTUJ", granted, {.module = "ID", .unit = unit});
    }
    User user;
    user.start([] { GENMODUL("ID"); });
    ASSERT_TRUE(user.isEnabled("Kontovat"));
    user.click("aktjedn").choose("02 Interní Brno");
    EXPECT_FALSE(user.isEnabled("Kontovat")) << "KONTUJ of unit 02";
}

// Worked by hand: the delivery-note register's packages follow BALIKY of the unit changed to: granted on 01,
// not on 02, so the button is offered on 01 only.
TEST(StockRegisterUnits, TheParcelsFollowTheRightOfTheUnitChangedTo) {
    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerStock, registerTrade}};
    Bookkeeper books{firm.database()};
    books.addUnit("DL", "02", "Dodací listy Brno");
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("DL", "01"));
    const QString first = "01 " + units[syjedn::nazev].trimmed();
    for (const auto& [unit, granted] : {std::pair{"01", true}, std::pair{"02", false}}) {
        firm.set("LOOK", true, {.module = "DL", .unit = unit});
        firm.set("BALIKY", granted, {.module = "DL", .unit = unit});
    }
    User user;
    user.start([] { GENMODUL("DL"); });
    ASSERT_TRUE(user.isEnabled("baliky"));
    user.click("aktjedn").choose("02 Dodací listy Brno");
    EXPECT_FALSE(user.isEnabled("baliky")) << "BALIKY of unit 02";
    user.click("aktjedn").choose(first);
    EXPECT_TRUE(user.isEnabled("baliky"));
}

// Worked by hand: the assembly register's two kinds of new document follow INSR and INSM of the unit
// changed to: on unit 02 only the second may be made.
TEST(StockRegisterUnits, TheAssemblysNewDocumentsFollowTheRightsOfTheUnitChangedTo) {
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerStock}};
    Bookkeeper books{firm.database()};
    books.addUnit("JM", "02", "Montáž Brno");
    for (const auto& [unit, first] : {std::pair{"01", true}, std::pair{"02", false}}) {
        firm.set("LOOK", true, {.module = "JM", .unit = unit});
        firm.set("INSR", first, {.module = "JM", .unit = unit});
        firm.set("INSM", true, {.module = "JM", .unit = unit});
    }
    User user;
    user.start([] { GENMODUL("JM"); });
    ASSERT_TRUE(user.isEnabled("novy"));
    user.click("aktjedn").choose("02 Montáž Brno");
    EXPECT_FALSE(user.isEnabled("novy"));
    EXPECT_TRUE(user.isEnabled("vydej"));
}

} // namespace
} // namespace tavelorn
