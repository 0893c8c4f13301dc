// A selective export's code renamed on a stored setting, and a setting without a folder.

#include "core/messages.h"
#include "export_setting_fixture.h"
#include "platform/files/files.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

struct ExportSettingKeys : ExportSettingFixture {
    ExportSettingKeys() : ExportSettingFixture({"FAKTURY", "DODACI"}) {}
    User& openSettings() { return user.choose("Systém", "Přenosy dat", "Nastavení výběrového exportu"); }
};

// The code stays open on a stored setting, and a code that another setting has is refused there as for a
// new one; a free code renames the setting.
TEST_F(ExportSettingKeys, ARenamedCodeIsCheckedAsANewOne) {
    openSettings().pick("polozky", "DODACI").click("Opravit");
    EXPECT_TRUE(user.isEnabled("expkod"));
    user.type("expkod", "faktury").click("Uložit").sees(messageText("XXCISL", 2)).click("OK");
    user.type("expkod", "dlisty").click("Uložit");
    Cursor stored = settings();
    EXPECT_TRUE(stored.seek("DLISTY"));
    EXPECT_FALSE(stored.seek("DODACI")) << "renamed, not copied";
    EXPECT_TRUE(stored.seek("FAKTURY"));
}

// A setting without a folder writes its file into the program's current folder.
TEST_F(ExportSettingKeys, ASettingWithoutAFolderWritesIntoTheCurrentFolder) {
    openSettings().pick("polozky", "FAKTURY").click("Exportovat");
    user.sees("FA0007.EXP").click("OK");
    EXPECT_TRUE(fileExists("FA0007.EXP"));
    Cursor stored = settings();
    ASSERT_TRUE(stored.seek("FAKTURY"));
    EXPECT_EQ(stored[syuexp::expident], 7_d);
}

// The number of the last export takes ten digits.
TEST_F(ExportSettingKeys, TheLastNumberTakesTenDigits) {
    openSettings().pick("polozky", "DODACI").click("Opravit").type("expident", "9999999999").press("TAB");
    EXPECT_NE(user.focus(), "expident");
    user.click("Uložit");
    Cursor stored = settings();
    ASSERT_TRUE(stored.seek("DODACI"));
    EXPECT_EQ(stored[syuexp::expident], Decimal(9999999999LL));
}

// A folder that is not there fails the export after its number was taken: the number stays consumed.
TEST_F(ExportSettingKeys, AFailedExportKeepsItsNumberConsumed) {
    Cursor stored = settings();
    ASSERT_TRUE(stored.seek("FAKTURY"));
    stored.update({{syuexp::expadr, "NENI\\TADY\\"}});
    openSettings().pick("polozky", "FAKTURY").click("Exportovat");
    while (user.isAsked(""))
        user.click("OK");
    ASSERT_TRUE(stored.seek("FAKTURY"));
    EXPECT_EQ(stored[syuexp::expident], 7_d);
    EXPECT_FALSE(fileExists("NENI\\TADY\\FA0007.EXP"));
}

} // namespace
} // namespace tavelorn
