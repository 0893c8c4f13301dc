// Two users exporting with one selective export setting: the number is taken as the row stands when the
// export starts, not as the list showed it, so neither file takes the other's number.

#include "export_setting_fixture.h"
#include "platform/files/files.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

struct ExportNumbersMeanwhile : ExportSettingFixture {
    ExportNumbersMeanwhile() : ExportSettingFixture({"FAKTURY"}) {}
    Decimal lastNumber() const {
        Cursor stored = settings();
        return stored.seek("FAKTURY") ? stored[syuexp::expident] : Decimal(-1);
    }
};

// The list shows the setting at 6. Meanwhile another user exports with it twice, as his export writes the
// row: 7 and 8. This user's export is then number 9, FA0009.EXP, and the row keeps 9; his own export after it
// is 10.
TEST_F(ExportNumbersMeanwhile, AnExportAfterAnotherUsersTakesTheNextNumber) {
    user.choose("Systém", "Přenosy dat", "Nastavení výběrového exportu").pick("polozky", "FAKTURY");
    Cursor stored = settings();
    ASSERT_TRUE(stored.seek("FAKTURY"));
    stored.update({{syuexp::expident, 8_d}});

    user.click("Exportovat").sees("FA0009.EXP").click("OK");
    EXPECT_TRUE(fileExists("FA0009.EXP"));
    EXPECT_FALSE(fileExists("FA0007.EXP")) << "not the number that the list showed";
    EXPECT_EQ(lastNumber(), 9_d);

    user.pick("polozky", "FAKTURY").click("Exportovat").sees("FA0010.EXP").click("OK");
    EXPECT_EQ(lastNumber(), 10_d);
}

} // namespace
} // namespace tavelorn
