// The definition of a service state beyond its place in the sequence: the tips of its lists, its group
// action chosen, kept or typed, and its mark of route control.

#include "codelists/module.h"
#include "core/open_tables.h"
#include "documents/module.h"
#include "handles/state_definition.h"
#include "handles/sypole.h"
#include "handles/szstav.h"
#include "rules/module.h"
#include "service/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/code_lists.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

namespace st = state_definition;

class StateEditorControls : public testing::Test {
protected:
    StateEditorControls() {
        for (const auto& [code, text] :
             {std::pair{"SKFAKT", "Hromadná faktura"}, {"SKTISK", "Hromadný tisk"}})
            openTable(sypole::table)
                .insert({{sypole::typpole, "SZSTSKUP"}, {sypole::kod, code}, {sypole::popis, text}});
    }

    /// The definition of OPRAVA, opened from the unit's list of states.
    User& openDefinition() {
        user.start([] {
            GENCISLCLAS("szstav", {.code = "SZSTAV",
                                   .caption = "Stavy servisních zásahů",
                                   .unit = "01",
                                   .tag = "stav",
                                   .editor = "szsted"});
        });
        return user.pick("polozky", "OPRAVA").click("Opravit");
    }
    Record stored() {
        Cursor states = firm.unit("SZ").open(szstav::table, "stav");
        EXPECT_TRUE(states.seek(QString("OPRAVA")));
        return states.record();
    }
    void setStored(const Changes& fields) {
        Cursor states = firm.unit("SZ").open(szstav::table, "stav");
        ASSERT_TRUE(states.seek(QString("OPRAVA")));
        states.update(fields);
    }
    void closeAll() {
        user.closeWindow();
        if (user.isAsked("uloženy"))
            user.click("OK");
        user.closeWindow();
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerService, registerWorkflow}};
    User user;
};

TEST_F(StateEditorControls, TheListsOfTheRightAndOfTheFollowingStateExplainThemselves) {
    openDefinition();
    EXPECT_EQ(user.title(), "Definice servisního stavu");
    EXPECT_EQ(user.toolTip("pravo"), "Přístupové právo potřebné pro změnu do tohoto stavu");
    EXPECT_EQ(user.toolTip("dalsistav"), "Stav následující po ukončení tohoto stavu");
}

// Worked by hand: the group actions offered are the descriptions of SZSTSKUP, and "Hromadný tisk" chosen is
// stored as SKTISK; a stored STARA, which the list lacks, is shown and kept by a save; "nova" typed is stored
// as NOVA.
TEST_F(StateEditorControls, TheGroupActionIsChosenKeptOrTyped) {
    openDefinition().pick("skupakce", "Hromadný tisk").press("TAB").click("Uložit");
    EXPECT_EQ(QString(stored()[st::skupakce]).trimmed(), "SKTISK");
    closeAll();

    setStored({{st::skupakce, "STARA"}});
    openDefinition();
    EXPECT_EQ(user.text("skupakce"), "STARA");
    user.type("popis", "Oprava v dílně").press("TAB").click("Uložit");
    EXPECT_EQ(QString(stored()[st::skupakce]).trimmed(), "STARA");
    closeAll();

    openDefinition().type("skupakce", "nova").press("TAB").click("Uložit");
    EXPECT_EQ(QString(stored()[st::skupakce]).trimmed(), "NOVA");
}

// The firm's table keeps the mark of route control as a yes or no, so the mark is turned on and off: on, the
// state is under route control; off, it is not.
TEST_F(StateEditorControls, TheRouteMarkIsStoredAsTurned) {
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked);
        setStored({{st::ripr, !marked}});
        openDefinition().check("ripr", marked).click("Uložit");
        EXPECT_EQ(stored()[st::ripr], marked);
        closeAll();
    }
}

} // namespace
} // namespace tavelorn
