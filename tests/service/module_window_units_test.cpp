// The window of a module that keeps no documents of its own, as the accounting module opens it from the main
// toolbar: its four buttons and the change of its active unit.

#include "core/context/session.h"
#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypopu.h"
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

// Worked by hand: a report row added to UCSEST after the first click is in the report menu at the next click,
// and a row whose access condition fails stands there disabled.
TEST_F(ModuleWindowUnits, TheMenusAreBuiltAnewAtEachClick) {
    openModule().click("Menu sestav");
    const QStringList before = user.menu();
    EXPECT_THAT(before, testing::Not(testing::Contains("Moje sestava")));
    user.press("ESC");
    Cursor rows = openTable(sypopu::table);
    rows.insert({{sypopu::typ, "UCSEST"}, {sypopu::poradi, 98}, {sypopu::prtext, "Moje sestava"}});
    rows.insert({{sypopu::typ, "UCSEST"},
                 {sypopu::poradi, 99},
                 {sypopu::prtext, "Zakázaná"},
                 {sypopu::pristup, ".F."}});
    user.click("Menu sestav");
    EXPECT_THAT(user.menu(), testing::IsSupersetOf({QString("Moje sestava"), QString("(Zakázaná)")}));
    user.press("ESC");
}

// A module that the module table lacks, or whose current unit the unit table lacks, opens no window: SYSTEM 2
// or SYSTEM 4 tells it.
TEST_F(ModuleWindowUnits, AModuleOrUnitThatIsNotThereOpensNoWindow) {
    struct Case {
        bool module;
        int message;
    };
    for (const Case c : {Case{false, 4}, Case{true, 2}}) {
        SCOPED_TRACE(c.message);
        Cursor rows = c.module ? openTable(symods::table) : openTable(syjedn::table);
        for (const Record& row : rows.all())
            if (c.module ? row[symods::kod] == u"UC"
                         : row[syjedn::modul] == u"UC" && row[syjedn::jednno] == u"01")
                rows.remove();
        openModule().sees(messageText("SYSTEM", c.message)).click("OK");
        for (const QString& title : user.windows())
            EXPECT_FALSE(title.startsWith("UC - ")) << title.toStdString();
    }
}

} // namespace
} // namespace tavelorn
