#include "card_plant.h"
#include "cards/planning/material_window.h"
#include "handles/vyprid.h"
#include "handles/vyspec.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {
namespace {

/// The planning window over the plant's first order of 1,000 "KP" cards, with the allowances of the plant:
/// 40 sheets for orders without colours, 25 on the digital press.
struct MaterialWindow : CardPlant {
    MaterialWindow() {
        for (const char* code : {"PVC-L", "CIP-B", "CIP-K"})
            books.addItem(code);
        Cursor headers = openHeaders(books.unitOf(order));
        headers.seek(order);
        headers.update({{sypohb::kodsest, "KP-DEBET"}});
        for (const auto& [colourClass, allowance] : {std::pair{"0", 40}, {"9", 25}})
            books.unitOf(order)
                .open(vyprid::table)
                .insert({{vyprid::pocbar, colourClass}, {vyprid::naklad, 1}, {vyprid::pridavek, allowance}});
        user.start([this] {
            StateActionCall call{order, true, "MATERIAL"};
            RunningChange change{.krokstavu = 1};
            call.change = &change;
            result = stateActions().run("STKORVAMAT", call);
        });
    }

    int planRows() const { return books.unitOf(order).open(vyspec::table).rowCount(); }

    Value result;
    User user;
};

// The screen and the offset press raise the allowance to the table's only; the digital press takes its own.
TEST_F(MaterialWindow, TheWorkplaceOfASideDecidesItsAllowance) {
    EXPECT_EQ(user.text("pplast2"), "40");
    user.tabTo("psklad").press("RIGHT", "RIGHT", "RIGHT");
    EXPECT_EQ(user.text("pplast2"), "25") << "Indigo replaces a larger allowance";
    user.press("LEFT", "LEFT", "LEFT");
    EXPECT_EQ(user.text("pplast2"), "40") << "the screen raises it";
    user.retype("pplast2", "300").tabTo("psklad").press("RIGHT");
    EXPECT_EQ(user.text("pplast2"), "300") << "an allowance typed higher stays with the offset press";
    user.press("RIGHT");
    EXPECT_EQ(user.text("pplast2"), "300") << "the spot-tacking changes nothing";
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
}

TEST_F(MaterialWindow, ChipsWithoutCountsAreAskedAboutBothAndCancelWritesNothing) {
    user.retype("bcip", "CIP-B").retype("kcip", "CIP-K").press("TAB").click("Uložit");
    user.sees("Není zadán počet bezkontakních čipů.").click("Zrušit");
    user.sees("Není zadán počet kontakních čipů.").click("OK");
    EXPECT_EQ(user.title(), "Plánování spotřeby materiálu") << "the window stays with what was typed";
    EXPECT_EQ(user.text("bcip"), "CIP-B");
    EXPECT_EQ(planRows(), 0);

    // Fewer chips than the run are asked about, and without OK the count is the run.
    user.retype("bcip1", "500").press("TAB");
    user.sees("Opravdu chcete zadat množství menší než-i výrobní minimum?").click("Zrušit");
    EXPECT_EQ(user.text("bcip1"), "1000");
    user.click("Uložit").sees("Není zadán počet kontakních čipů.").click("OK");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(planRows(), 2) << "both chips are planned";
}

// Worked by hand: "Roland" looks the allowance up only when the front minimum is left, raising it to the
// class "0" allowance of 40 over the 10 typed; chosen in the workplace group it changes nothing. "Bodování"
// changes nothing either way.
TEST_F(MaterialWindow, RolandRaisesTheAllowanceOnlyWhenTheMinimumIsLeft) {
    user.retype("pplast2", "10").click("Roland");
    EXPECT_EQ(user.text("pplast2"), "10") << "Roland chosen";
    user.tabTo("pplast1").press("TAB");
    EXPECT_EQ(user.text("pplast2"), "40") << "the minimum left under Roland";
    user.retype("pplast2", "10").click("Bodování");
    EXPECT_EQ(user.text("pplast2"), "10") << "Bodování chosen";
    user.tabTo("pplast1").press("TAB");
    EXPECT_EQ(user.text("pplast2"), "10") << "the minimum left under Bodování";
    user.click("Zavřít");
}

// Worked by hand: with the allowance table's rows turned to a class that no side has while the window is
// open, the class has no row and the look-up gives 0: the screen, which only raises, keeps 40 when the
// minimum is left, and "Indigo", which replaces, sets 0. Without the table no look-up is made: "Indigo" and
// the minimum left keep 40.
TEST_F(MaterialWindow, AnAllowanceWithoutItsRowIsZeroAndWithoutTheTableStaysAsItWas) {
    struct Case {
        const char* name;
        bool dropTable;
        const char* afterMinimum;
        const char* underIndigo;
    };
    for (const Case& each : {Case{"no rows", false, "40", "0"}, Case{"no table", true, "40", "40"}}) {
        SCOPED_TRACE(each.name);
        Unit vy = books.unitOf(order);
        if (each.dropTable) {
            vy.firm().drop(vy.tableName(vyprid::table));
        } else {
            Cursor rows = vy.open(vyprid::table);
            for (bool more = rows.top(); more; more = rows.next())
                rows.update({{vyprid::pocbar, "7"}});
        }
        user.retype("pplast2", "40").tabTo("pplast1").press("TAB");
        EXPECT_EQ(user.text("pplast2"), each.afterMinimum) << "the minimum left under Sito";
        user.tabTo("psklad").press("RIGHT", "RIGHT", "RIGHT");
        EXPECT_EQ(user.text("pplast2"), each.underIndigo) << "Indigo chosen";
        user.press("LEFT", "LEFT", "LEFT");
    }
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
