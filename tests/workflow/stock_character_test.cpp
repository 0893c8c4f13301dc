// The stock character of a production order's states: which stage of the issue of components and of the
// receipt of the product the order's items must have reached for a state to be written.

#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_tables.h"
#include "workflow/states/state_writing.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

namespace st = state_definition;

// The four marks go to predvyd, prubvyd, povyd and poprij. Designated initialisers must follow
// this order, and a mark left out stays false.
struct Flags {
    bool before = false, during = false, after = false, received = false;
};

class StockCharacter : public testing::Test {
protected:
    // The body runs after the members below are built, so it can already write through books.
    StockCharacter() {
        books.addItem("M");
        books.addItem("P");
        books.write("FP", {{"M", 20, 10}});
        order = books.write(
            "VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 10}});
        enterFirstState(order);
    }
    // Hands KONTRSTAV a state record that is filled here but not inserted, so each case tries its
    // own marks without touching the firm's state table. Returns 1 when the state may be written,
    // otherwise a negative code.
    int check(Flags flags) {
        StateRun run(books.unit("VY"), "Novák");
        Record state = openStates(books.unit("VY")).newRecord();
        state.set({{st::stav, "ZKOUSKA"},
                   {st::predvyd, flags.before},
                   {st::prubvyd, flags.during},
                   {st::povyd, flags.after},
                   {st::poprij, flags.received}});
        return KONTRSTAV(run, order, state);
    }

    // Must stay above books, which is initialised from its database.
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerWorkflow}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    ScriptedPrompter script;
};

TEST_F(StockCharacter, EachStageAsksItsOwnOfTheItems) {
    EXPECT_EQ(check({.before = true}), 1);
    EXPECT_EQ(check({.during = true}), -22) << "no component released yet";
    EXPECT_EQ(check({.after = true}), -23) << "nor issued";

    // A production order issues what is permitted of its components at once.
    ASSERT_TRUE(books.permit(order, {{.line = 1, .mnoz = 10}}));
    // All 10 of M are issued here and P is not received. The marks are alternatives: before alone
    // gives -21, yet before with during gives 1, because during holds. A state with no mark is
    // refused with -26.
    const std::pair<Flags, int> issued[] = {
        {{.before = true}, -21},   {{.before = true, .during = true}, 1},
        {{.during = true}, 1},     {{.after = true}, 1},
        {{.received = true}, -25}, {{}, -26},
    };
    for (const auto& [flags, code] : issued)
        EXPECT_EQ(check(flags), code) << flags.before << flags.during << flags.after << flags.received;
    EXPECT_TRUE(
        script.notices().contains("Výrobek ještě není přijat celý, stav ZKOUSKA proto nelze zapsat."));

    // Without lines given, the permit covers the product as well, so during alone no longer holds
    // and needs received beside it.
    ASSERT_TRUE(books.permit(order));
    EXPECT_EQ(check({.during = true}), -24) << "the product is released too";
    EXPECT_EQ(check({.during = true, .received = true}), 1);
    EXPECT_TRUE(
        script.notices().contains("Výrobek už je povolen nebo přijat, tento stav proto nelze zapsat."));
}

// With 4 of 10 issued the end of the issue is not reached, but during is, and one stage that holds
// is enough.
TEST_F(StockCharacter, AStateDuringTheIssueIsNotHeldToItsEndThoughItStandsAfterItToo) {
    ASSERT_TRUE(books.permit(order, {{.line = 1, .mnoz = 4}}));
    EXPECT_EQ(check({.after = true}), -23) << "six of the ten are still to be issued";
    EXPECT_EQ(check({.during = true, .after = true}), 1);
}

TEST_F(StockCharacter, FinishingTheCurrentStateTestsTheStateChosen) {
    script.expect("se nepodařilo změnit");
    // VYROBA stands after the issue of the components, which are not issued yet.
    EXPECT_EQ(changeState(books.unit("VY"), order, Value(QString("VYROBA")), "Novák"), -23);
    // The same change is then repeated, so the issue of the components alone turns -23 into 1.
    ASSERT_TRUE(books.permit(order, {{.line = 1, .mnoz = 10}}));
    EXPECT_EQ(changeState(books.unit("VY"), order, Value(QString("VYROBA")), "Novák"), 1);
    EXPECT_EQ(books.header(order)[sypohb::stav], "VYROBA");
}

// A state after the receipt of the product, refused while the product is not in, names itself to the user.
TEST_F(StockCharacter, AStateRefusedForAProductNotInNamesTheState) {
    ASSERT_TRUE(books.permit(order, {{.line = 1, .mnoz = 10}}));
    // Meant for the refusal of HOTOVO at the end; the change to VYROBA before it succeeds.
    script.expect("se nepodařilo změnit");
    ASSERT_EQ(changeState(books.unit("VY"), order, Value(QString("VYROBA")), "Novák"), 1);
    Cursor states = openStates(books.unit("VY"));
    ASSERT_TRUE(states.seek(QString("HOTOVO")));
    // With povyd left on, the finished issue would satisfy the state by itself; cleared, it leaves
    // the receipt of the product to decide.
    states.update({{st::povyd, false}, {st::vykonej, QString()}});

    EXPECT_EQ(changeState(books.unit("VY"), order, Value(QString("HOTOVO")), "Novák"), -25);
    EXPECT_TRUE(script.notices().contains("Výrobek ještě není přijat celý, stav HOTOVO proto nelze zapsat."))
        << script.notices().join("\n").toStdString();
}

} // namespace
} // namespace tavelorn
