// The small shared controls as a user meets them: the list of rounding precisions and the checksum window.

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "ui/controls/value_lists.h"
#include "ui/dialogs/checksum_window.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using SmallControlsEdges = UiTest;

// Each of the nine precisions shows its step and stores ten times the places of the rounding; the list starts
// empty.
TEST_F(SmallControlsEdges, EachRoundingPrecisionStoresTenTimesItsPlaces) {
    const auto window = open("Zaokrouhlení", {}, Column{field<zaokrcombo>("mista")});
    EXPECT_EQ(window->control("mista").value().text().trimmed(), "");
    const std::pair<const char*, const char*> precisions[]{
        {"1 000", "-30"}, {"100", "-20"}, {"10", "-10"},  {"5", "5"},      {"1", "0"},
        {"0.5", "15"},    {"0.1", "10"},  {"0.01", "20"}, {"0.001", "30"},
    };
    QStringList shown;
    for (const QStringList& row : user.rows("mista"))
        shown << row.value(0);
    QStringList expected;
    for (const auto& [text, code] : precisions)
        expected << text;
    EXPECT_EQ(shown, expected);
    for (const auto& [text, code] : precisions) {
        user.pick("mista", text);
        EXPECT_EQ(window->control("mista").value().text().trimmed(), code) << text;
    }
}

// By hand: the Adler-32 of "123456789" is 0x091E01DE = 152961502, its CRC-32 0xCBF43926 = 3421780262. The
// kind 1 and a kind not given are Adler-32. In the window the user picks the file by "...", and the box only
// shows it.
TEST_F(SmallControlsEdges, TheChecksumWindowComputesTheKindChosenOfTheFileChosen) {
    writeBytes("vzorek.txt", "123456789");
    const std::pair<int, const char*> kinds[]{{1, "152961502"}, {2, "3421780262"}};
    for (const auto& [kind, expected] : kinds) {
        const auto window = Window::create<crcwin>("vzorek.txt", kind);
        window->compute();
        EXPECT_EQ(window->rescrcstr(), expected) << kind;
    }

    const auto window = Window::create<crcwin>(QString(), 1);
    user.start([window] { window->show(); });
    EXPECT_EQ(user.title(), "Výpočet CRC");
    EXPECT_TRUE(user.isReadOnly("cil") || !user.isEnabled("cil"));
    user.sees("Kontrolovaný soubor").sees("Adler 32").sees("CRC 32");
    user.click("...").picksFile(resolvePath("vzorek.txt"));
    EXPECT_THAT(user.text("cil").toStdString(), testing::EndsWith("vzorek.txt"));
    user.click("Kontrolovat");
    EXPECT_EQ(window->rescrcstr(), "152961502") << "Adler 32 is the default";
    user.click("CRC 32").click("Kontrolovat");
    EXPECT_EQ(window->rescrcstr(), "3421780262");
    user.click("Zavřít");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výpočet CRC")));
}

} // namespace
} // namespace tavelorn
