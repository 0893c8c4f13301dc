// The action that a service state names, as its definition is edited: a name typed that the list lacks, and a
// name picked from it.

#include "codelists/module.h"
#include "documents/module.h"
#include "handles/state_definition.h"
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

class ServiceStateActionNames : public testing::Test {
protected:
    /// The definition of OPRAVA, opened from the unit's list of states.
    void openDefinition() {
        user.start([] {
            GENCISLCLAS("szstav", {.code = "SZSTAV",
                                   .caption = "Stavy servisních zásahů",
                                   .unit = "01",
                                   .tag = "stav",
                                   .editor = "szsted"});
        });
        user.pick("polozky", "OPRAVA").click("Opravit");
    }
    QString storedAction() {
        Cursor states = firm.unit("SZ").open(szstav::table, "stav");
        EXPECT_TRUE(states.seek(QString("OPRAVA")));
        return QString(states[st::vykonej]).trimmed();
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerService, registerWorkflow}};
    User user;
};

// Worked by hand: a name typed in small letters that the list lacks, "stmoje", is stored in capitals, STMOJE;
// STZADEJHLAV, a service action of the catalogue, is offered and stored as it is.
TEST_F(ServiceStateActionNames, ANameTypedOutsideTheListIsStoredInCapitals) {
    openDefinition();
    user.type("vykonej", "stmoje").press("TAB").click("Uložit");
    EXPECT_EQ(storedAction(), "STMOJE");
    user.closeWindow();

    openDefinition();
    user.pick("vykonej", "STZADEJHLAV").click("Uložit");
    EXPECT_EQ(storedAction(), "STZADEJHLAV");
}

} // namespace
} // namespace tavelorn
