// The unit set-up wizard at its edges: the rows it keeps for itself added once however often it starts, an
// empty lowest date, and the most import units that its last page takes.

#include "handles/syjedn.h"
#include "handles/sysprj.h"
#include "unit_wizard_fixture.h"

namespace tavelorn {
namespace {

struct UnitWizardEdges : UnitWizardFixture {
    User& openWizard(const QString& module) {
        return user.choose("Správa", "Průvodce nastavením jednotky")
            .type("modul", module)
            .press("TAB")
            .click("Nový");
    }
    static int rowsOf(const QString& field, int page) {
        int count = 0;
        for (const Record& row : openTable(sysprj::table).all()) {
            if (row[sysprj::field_name] == field && row[sysprj::poradi] == page)
                ++count;
        }
        return count;
    }
};

TEST_F(UnitWizardEdges, ItsOwnRowsAreAddedOnlyTheFirstTime) {
    for (int start = 0; start < 2; ++start) {
        openWizard("FV");
        user.click("Skončit");
        if (user.isAsked("nejsou uloženy"))
            user.click("OK");
        user.closeWindow();
        EXPECT_EQ(rowsOf("FOB", 11), 1) << start;
        EXPECT_EQ(rowsOf("PLATBA", 11), 1) << start;
    }
}

// Twenty codes of four characters, each with its comma, are the most that the field of 100 characters holds;
// a twenty-first is refused.
TEST_F(UnitWizardEdges, TheLowestDateIsNeededAndTwentyImportUnitsFit) {
    // Without these rows the pages ask for no related sets before they let the user on.
    Cursor rows = openTable(sysprj::table, "nazev");
    for (const auto& [field, page] :
         {std::pair{"DONO", 2}, {"SKNO", 6}, {"UCNO", 7}, {"UCETNO", 7}, {"OMODUL", 5}, {"OJEDNNO", 5}}) {
        ASSERT_TRUE(rows.seek(field, page));
        rows.update({{sysprj::fv, false}});
    }
    openWizard("FV").type("jednno", "05").type("nazev", "Zkouška");
    nextTo(3);
    user.type("ddat", "").press("TAB").sees("období firmy").click("OK");
    EXPECT_EQ(user.focus(), "ddat");
    user.type("ddat", "1.1.2026");
    nextTo(17);
    QString twenty;
    for (int unit = 1; unit <= 20; ++unit)
        twenty += QString("FV%1,").arg(unit, 2, 10, QChar('0'));
    ASSERT_EQ(twenty.size(), 100);
    user.type("impno", twenty + "FV21,").press("TAB").sees("Nejvyšší počet znaků je 100");
    user.type("impno", twenty).press("TAB");
    EXPECT_EQ(user.text("impno"), twenty);
    nextTo(20);
    user.click("Dokončit");
    EXPECT_EQ(firm.unit("FV", "05").row()[syjedn::impno], twenty);
}

} // namespace
} // namespace tavelorn
