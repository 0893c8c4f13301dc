#include "handles/sypohb.h"
#include "platform/tables/cursor.h"
#include "ui/menus/record_clipboard.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using RecordPaste = UiTest;

// By hand: ALFA's header, made by NOVÁK and held by _X000001, is copied; a copy asked in a window without
// data leaves it the copy. Pasted into BETA's header, made by JINÝ and held by _Y000002, it brings the
// partner and the text, and BETA keeps its own lock holder and its stamps of who made and changed it when.
TEST_F(RecordPaste, NeverBringsTheLockHolderNorTheStampsAndACopyWithoutDataKeepsTheLastOne) {
    const DateTime early(Date(2026, 1, 5), 8), late(Date(2026, 2, 9), 14);
    const auto editor = [this](const QString& name, const Changes& values) {
        const auto window = open(name, name);
        window->record() = openTable(sypohb::table).newRecord().set(values);
        window->datovyobjekt = {.record = &window->record()};
        return window;
    };
    const auto from = editor("zdroj", {{sypohb::prkod, "ALFA"},
                                       {sypohb::popis, "Zboží pro Alfu"},
                                       {sypohb::ajmeno, "_X000001"},
                                       {sypohb::zadaval, "NOVÁK"},
                                       {sypohb::datzada, early},
                                       {sypohb::opravil, "NOVÁK"},
                                       {sypohb::datopra, early}});
    NACTIDBVETU();
    open("Bez dat", "bezdat");
    user.start([] { Window::named("bezdat")->show(); });
    NACTIDBVETU();

    const auto to = editor("cil", {{sypohb::prkod, "BETA"},
                                   {sypohb::ajmeno, "_Y000002"},
                                   {sypohb::zadaval, "JINÝ"},
                                   {sypohb::datzada, late},
                                   {sypohb::opravil, ""},
                                   {sypohb::datopra, late}});
    NAPLNDBVETU();
    const Record& pasted = to->record();
    EXPECT_EQ(pasted[sypohb::prkod], "ALFA");
    EXPECT_EQ(pasted[sypohb::popis], "Zboží pro Alfu");
    EXPECT_EQ(pasted[sypohb::ajmeno], "_Y000002");
    EXPECT_EQ(pasted[sypohb::zadaval], "JINÝ");
    EXPECT_EQ(pasted[sypohb::datzada], late);
    EXPECT_EQ(pasted[sypohb::opravil], "");
    EXPECT_EQ(pasted[sypohb::datopra], late);
    user.closeWindow().closeWindow().closeWindow();
}

} // namespace
} // namespace tavelorn
