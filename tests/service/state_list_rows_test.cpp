// The state list's delete of a state outside the route, of a state that another login removed meanwhile,
// and of a state that only documents of other units or modules stand in.

#include "core/messages.h"
#include "core/writes/write_context.h"
#include "handles/sypohb.h"
#include "state_list_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

namespace st = state_definition;

class StateListRows : public StateListFixture {
protected:
    /// Each state "code place", with "→ next" where it names one, and its kind of change.
    QStringList states() {
        QStringList all;
        for (const Record& state : firm.unit("SZ").open(szstav::table, "stav").all())
            all << QString("%1 %2%3 /%4")
                       .arg(QString(state[st::stav]).trimmed())
                       .arg(int(state[st::poradi]))
                       .arg(state[st::dalsistav].isEmpty() ? QString()
                                                           : " → " + QString(state[st::dalsistav]).trimmed())
                       .arg(int(state[st::typzmen]));
        return all;
    }
    bool has(const QString& code) {
        return std::ranges::any_of(states(),
                                   [&](const QString& state) { return state.startsWith(code + " "); });
    }
    static QStringList without(QStringList all, const QString& code) {
        all.removeIf([&](const QString& state) { return state.startsWith(code + " "); });
        return all;
    }
};

// A state outside the route (position 0) goes alone: no position moves, and a state that it followed keeps
// its own following state and kind.
TEST_F(StateListRows, AStateOutsideTheRouteGoesAlone) {
    const QStringList before = states();
    ASSERT_TRUE(before.filter("CEKANADILY 0").size() == 1);
    openList().pick("polozky", "CEKANADILY").click("Smazat").sees("Opravdu").click("OK");
    EXPECT_EQ(states(), without(before, "CEKANADILY"));
}

// After a delete the list stands on the state that followed the deleted one.
TEST_F(StateListRows, TheListStandsOnTheStateAfterTheDeletedOne) {
    openList().pick("polozky", "OPRAVA").click("Smazat").sees("Opravdu").click("OK");
    const int row = user.currentRow("polozky");
    ASSERT_GE(row, 0);
    EXPECT_EQ(user.rows("polozky")[row].first().trimmed(), "OPRAVENO");
}

// Another login removes the chosen state: the delete says that the row is gone and moves no other state,
// though the removed one stood in the route.
TEST_F(StateListRows, AStateRemovedMeanwhileMovesNothing) {
    openList().pick("polozky", "OPRAVA");
    Cursor states = firm.unit("SZ").open(szstav::table, "stav");
    ASSERT_TRUE(states.seek(QString("OPRAVA")));
    states.remove();
    const QStringList before = this->states();
    user.click("Smazat").sees(messageText("SYMODS", 9)).click("OK");
    EXPECT_EQ(this->states(), before);
}

// Only a document of the list's own unit holds a state: one of another unit of the module, or of another
// module, in the same state does not.
TEST_F(StateListRows, OnlyADocumentOfTheUnitHoldsItsState) {
    WriteContext asStored;
    asStored.servisni_stav = asStored.replica = true;
    Cursor headers = firm.unit("SZ").open(sypohb::table);
    headers.insert({{sypohb::doklad, DocumentNumber("SZ", "02", 1)}, {sypohb::stav, "OPRAVA"}}, asStored);
    headers.insert({{sypohb::doklad, DocumentNumber("FV", "01", 1)}, {sypohb::stav, "OPRAVA"}}, asStored);
    openList().pick("polozky", "OPRAVA").click("Smazat").sees("Opravdu").click("OK");
    EXPECT_FALSE(has("OPRAVA"));
}

} // namespace
} // namespace tavelorn
