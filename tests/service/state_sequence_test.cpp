// The definition of a service state as the administrator edits it: its place in the unit's sequence, which
// the other states follow without gaps, the bounds of that place, and the fields that only a state outside
// the sequence takes.

#include "core/context/session.h"
#include "handles/state_definition.h"
#include "support/box_widths.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

namespace st = state_definition;

// The test firm's unit 01: PRIJATO 1, DIAGNOSTIKA 2, OPRAVA 3, OPRAVENO 4, PREDANO 5, CEKANADILY outside (0).
class StateSequence : public testing::Test {
protected:
    StateSequence() { shell.logIn(); }

    Cursor states() const { return session().firm().open("SZSTAV01", "stav"); }
    User& openStates() {
        return user.choose("Servis", "Číselníky servisních zásahů", "Stavy servisních zásahů");
    }
    User& editState(const QString& code) { return openStates().pick("polozky", code).click("Opravit"); }
    // Each state with its place, in the order of the codes.
    QStringList places() const {
        QStringList places;
        Cursor all = states();
        for (bool more = all.top(); more; more = all.next())
            places << QString("%1 %2").arg(QString(all[st::stav]).trimmed()).arg(int(all[st::poradi]));
        return places;
    }
    void moveTo(const QString& code, const QString& place) {
        editState(code).type("poradi", place).press("TAB").click("Uložit");
        user.closeWindow();
    }

    TestShell shell;
    User& user = shell.user;
};

// Worked by hand: PREDANO from 5 to 2 moves DIAGNOSTIKA, OPRAVA, OPRAVENO on by one; back from 2 to 5 moves
// them back; CEKANADILY joining at 2 moves every state from 2 on; a new state outside the sequence moves
// none.
TEST_F(StateSequence, TheOtherStatesFollowAMoveWithoutGaps) {
    moveTo("PREDANO", "2");
    EXPECT_THAT(places(), testing::ElementsAre("CEKANADILY 0", "DIAGNOSTIKA 3", "OPRAVA 4", "OPRAVENO 5",
                                               "PREDANO 2", "PRIJATO 1"));
    moveTo("PREDANO", "5");
    EXPECT_THAT(places(), testing::ElementsAre("CEKANADILY 0", "DIAGNOSTIKA 2", "OPRAVA 3", "OPRAVENO 4",
                                               "PREDANO 5", "PRIJATO 1"));
    moveTo("CEKANADILY", "2");
    EXPECT_THAT(places(), testing::ElementsAre("CEKANADILY 2", "DIAGNOSTIKA 3", "OPRAVA 4", "OPRAVENO 5",
                                               "PREDANO 6", "PRIJATO 1"));
    openStates().click("Nový").type("stav", "MIMO").type("poradi", "0").press("TAB").click("Uložit");
    EXPECT_THAT(places(), testing::ElementsAre("CEKANADILY 2", "DIAGNOSTIKA 3", "MIMO 0", "OPRAVA 4",
                                               "OPRAVENO 5", "PREDANO 6", "PRIJATO 1"));
}

// A new state's place goes up to the last place and one more, a stored state's up to the last place; the
// change type takes 1 to 3; the code takes fifteen capitals and the description fifty characters.
TEST_F(StateSequence, ThePlaceGoesNoFurtherThanTheSequence) {
    openStates().click("Nový");
    EXPECT_EQ(user.text("poradi"), "6");
    user.type("poradi", "7").press("TAB").sees("Zadejte číslo od 0 do 6.");
    EXPECT_EQ(user.focus(), "poradi");
    user.type("poradi", "0").press("TAB");
    user.type("typzmen", "4").press("TAB").sees("Zadejte číslo od 1 do 3.");
    EXPECT_EQ(user.focus(), "typzmen");
    user.type("typzmen", "1").press("TAB");
    expectBoxesTakeTheirWidths(
        user, {{"stav", 15, "abcdefghijklmno", "ABCDEFGHIJKLMNO"}, {"popis", 50, QString(49, 'p') + "ř"}});
    user.closeWindow();
    if (user.isAsked("uloženy"))
        user.click("OK");
    user.closeWindow();

    editState("OPRAVA").type("poradi", "6").press("TAB").sees("Zadejte číslo od 0 do 5.");
    EXPECT_EQ(user.focus(), "poradi");
}

// The change type is there only for a state outside the sequence, the next state only for change type 3; the
// next states offered are those of the sequence, this one not among them.
TEST_F(StateSequence, ANextStateIsTakenOnlyOutsideTheSequence) {
    const auto open = [this](const char* box) { return user.isEnabled(box) && !user.isReadOnly(box); };
    editState("OPRAVA");
    EXPECT_FALSE(open("typzmen"));
    EXPECT_FALSE(open("dalsistav"));
    user.type("poradi", "0").press("TAB");
    EXPECT_TRUE(open("typzmen"));
    EXPECT_FALSE(open("dalsistav")) << "change type 1";
    user.type("typzmen", "3").press("TAB");
    ASSERT_TRUE(open("dalsistav"));
    QStringList offered;
    for (const QStringList& row : user.rows("dalsistav"))
        offered << row.value(0).trimmed();
    EXPECT_THAT(offered, testing::IsSupersetOf({"PRIJATO", "DIAGNOSTIKA", "OPRAVENO", "PREDANO"}));
    EXPECT_THAT(offered, testing::Not(testing::Contains("OPRAVA")));
    EXPECT_THAT(offered, testing::Not(testing::Contains("CEKANADILY")));
    user.type("poradi", "3").press("TAB");
    EXPECT_FALSE(open("typzmen"));
    EXPECT_FALSE(open("dalsistav"));
}

// An action that the list of actions lacks still shows for its state and is kept when the state is saved.
TEST_F(StateSequence, AStoredActionMissingFromTheListIsKept) {
    {
        Cursor state = states();
        ASSERT_TRUE(state.seek(QString("OPRAVA")));
        state.update({{st::vykonej, QString("STARAAKCE")}});
    }
    editState("OPRAVA");
    EXPECT_EQ(user.text("vykonej"), "STARAAKCE");
    user.type("popis", "Oprava v dílně").click("Uložit");
    Cursor state = states();
    ASSERT_TRUE(state.seek(QString("OPRAVA")));
    EXPECT_EQ(QString(state[st::vykonej]).trimmed(), "STARAAKCE");
    EXPECT_EQ(QString(state[st::popis]).trimmed(), "Oprava v dílně");
}

} // namespace
} // namespace tavelorn
