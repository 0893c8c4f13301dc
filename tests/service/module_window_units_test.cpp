// The window of a module that keeps no documents of its own, as the accounting module opens it from the main
// toolbar: its four buttons and the change of its active unit.

#include "core/context/session.h"
#include "handles/syjedn.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class ModuleWindowUnits : public testing::Test {
protected:
    ModuleWindowUnits() {
        shell.logIn();
        books.emplace(session().firm());
        Cursor units = openTable(syjedn::table);
        for (const Record& unit : units.all())
            if (unit[syjedn::modul] == "UC" && unit[syjedn::jednno] == "01")
                first = unit[syjedn::nazev];
    }

    User& openModule() { return user.click("uc"); }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
    QString first; // the name of the accounting's unit 01
};

// The window offers its three menus and the change of its unit, and is captioned by its module and unit.
TEST_F(ModuleWindowUnits, TheWindowOffersItsMenusAndItsUnit) {
    ASSERT_FALSE(first.isEmpty());
    openModule();
    EXPECT_EQ(user.title(), "UC - Účetnictví : 01 " + first);
    for (const char* button : {"Menu sestav", "Číselníky", "Periodické aktivity", "Změna aktuální jednotky"})
        EXPECT_TRUE(user.isVisible(button) && user.isEnabled(button)) << button;
}

// With a single unit the pop-up still offers it and choosing it keeps the window as it was; a second unit
// chosen becomes the window's, and the pop-up left without a choice changes nothing.
TEST_F(ModuleWindowUnits, TheChosenUnitBecomesTheWindowsAndADismissedChoiceChangesNothing) {
    openModule().click("Změna aktuální jednotky").choose("01 " + first);
    EXPECT_EQ(user.title(), "UC - Účetnictví : 01 " + first);

    books->addUnit("UC", "02", "Druhé účetnictví");
    user.click("Změna aktuální jednotky").choose("02 Druhé účetnictví");
    EXPECT_EQ(user.title(), "UC - Účetnictví : 02 Druhé účetnictví");
    user.click("Změna aktuální jednotky").press("ESC");
    EXPECT_FALSE(user.isMenuOpen());
    EXPECT_EQ(user.title(), "UC - Účetnictví : 02 Druhé účetnictví");
    user.click("Změna aktuální jednotky").choose("01 " + first);
    EXPECT_EQ(user.title(), "UC - Účetnictví : 01 " + first);
}

} // namespace
} // namespace tavelorn
