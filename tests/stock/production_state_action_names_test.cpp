// The action that a production state names, as its definition is edited: the names offered, and a name typed
// that the list lacks.

#include "core/context/unit.h"
#include "handles/vystav.h"
#include "platform/formula/formula.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class ProductionStateActionNames : public testing::Test {
protected:
    ProductionStateActionNames() {
        shell.logIn();
        for (const Record& state : Unit(session().firm(), "VY", "01").open(vystav::table, "poradi").all())
            if (state[vystav::poradi] != 0 && code.isEmpty())
                code = QString(state[vystav::stav]).trimmed();
    }

    /// The definition of the unit's first state, opened from the list of states.
    void openDefinition() {
        user.start([] {
            Formula("GENCISL(\"VYSTAV\", \"Stavy výrobních příkazů\", gvyakt, \"stav\", \"vysted\")")
                .evaluate();
        });
        user.pick("polozky", code).click("Opravit");
        ASSERT_EQ(user.title(), "Definice výrobního stavu");
    }
    QString storedAction(const Field<QString>& field = vystav::vykonej) {
        Cursor states = Unit(session().firm(), "VY", "01").open(vystav::table);
        states.locate([&](const Record& state) { return QString(state[vystav::stav]).trimmed() == code; });
        return QString(states[field]).trimmed();
    }

    TestShell shell;
    User& user = shell.user;
    QString code;
};

// Worked by hand: the action box offers the production actions of the catalogue (STPOVOLENI among them); a
// name typed in small letters that the list lacks, "stmoje", is stored in capitals, STMOJE; STPOVOLENI picked
// from the list is stored as it is.
TEST_F(ProductionStateActionNames, ANameTypedOutsideTheListIsStoredInCapitals) {
    openDefinition();
    user.type("vykonej", "stmoje").press("TAB").click("Uložit");
    EXPECT_EQ(storedAction(), "STMOJE");
    user.closeWindow();

    openDefinition();
    user.pick("vykonej", "STPOVOLENI").click("Uložit");
    EXPECT_EQ(storedAction(), "STPOVOLENI");
}

// Worked by hand: the group action offered for production states includes the spread of the bulk quantity;
// picked, the state row stores the whole call, "STNAPLNSKUPVYKON()".
TEST_F(ProductionStateActionNames, AGroupActionIsStoredAsACall) {
    openDefinition();
    QStringList offered;
    for (const QStringList& row : user.rows("skupakce"))
        offered << row.join(' ');
    EXPECT_TRUE(offered.filter("STNAPLNSKUPVYKON").size() == 1) << offered.join(", ").toStdString();
    user.pick("skupakce", "STNAPLNSKUPVYKON()").click("Uložit");
    EXPECT_EQ(storedAction(vystav::skupakce), "STNAPLNSKUPVYKON()");
}

} // namespace
} // namespace tavelorn
