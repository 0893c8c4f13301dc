// The route of mandatory states of an order, as the state action that sets it lets the user choose it.

#include "route_editor_fixture.h"

#include "codelists/module.h"
#include "documents/module.h"
#include "handles/state_definition.h"
#include "handles/state_route.h"
#include "rules/module.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"
#include "workflow/states.h"
#include "workflow/states/route_editor.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Each test opens the route window through the fixture, ticks rows, and compares the dates shown
// or the rows stored. VYRIZUJE names three follow-ups, one for each case: VYRIZENA is pulled up
// from the end of the sequence to stand behind it, NENI gets no row, and PRIJATA is already listed
// and gets no second one.
class RouteEditor : public RouteEditorFixture {
protected:
    RouteEditor() { setFollowUps("VYRIZUJE", "VYRIZENA,NENI,PRIJATA"); }
};

TEST_F(RouteEditor, PassedStatesTakeTheirFollowUpsAndDatesSpreadEvenlyBetweenTheEnds) {
    open();
    EXPECT_EQ(user.title(), "Nastavení povinných stavů");
    EXPECT_THAT(user.column("seznam", "Stav"),
                ElementsAre("PRIJATA - Přijata, čeká na potvrzení", "POTVRZENA - Potvrzena odběrateli",
                            "VYRIZUJE - Vyřizuje se", "VYRIZENA - Vyřízena", "EXPEDOVANA - Expedována"));
    EXPECT_THAT(user.column("seznam", "Datum"), ElementsAre("01.03.2026", "", "", "", "11.03.2026"));

    // The empty heading is the check-box column. Four rows are now passed, so the 10 days split
    // into steps of 3.33: 1.3. + 3.33 rounds to 4.3., and 1.3. + 6.67 to 8.3.
    user.clickCell("seznam", 2, "");
    EXPECT_THAT(user.column("seznam", "Datum"),
                ElementsAre("01.03.2026", "", "04.03.2026", "08.03.2026", "11.03.2026"))
        << "the follow-up is passed with the state that named it";
    // Three passed rows remain, so the middle one moves to the halfway date, 6.3.
    user.clickCell("seznam", 3, "");
    EXPECT_THAT(user.column("seznam", "Datum"), ElementsAre("01.03.2026", "", "06.03.2026", "", "11.03.2026"))
        << "a follow-up alone leaves the state that named it";
    user.clickCell("seznam", 0, "");
    EXPECT_EQ(user.column("seznam", "Datum")[0], "01.03.2026") << "the first row cannot be unticked";
    user.click("Nastavit");
    EXPECT_TRUE(confirmed);
    // Stored rows follow the sequence and not the window: VYRIZENA, fourth on screen, comes last
    // here. States not passed are stored too, with "-" and no date.
    EXPECT_THAT(route(), ElementsAre("PRIJATA+01.03.2026", "POTVRZENA-", "VYRIZUJE+06.03.2026",
                                     "EXPEDOVANA+11.03.2026", "VYRIZENA-"))
        << "in the order of the sequence";
}

// POTVRZENA brings VYRIZUJE in, and VYRIZUJE names VYRIZENA: the link to VYRIZENA is VYRIZUJE's own,
// though VYRIZUJE's row was made for POTVRZENA.
TEST_F(RouteEditor, AFollowUpCarriesItsOwnFollowUpsAndNotTheStateThatBroughtItIn) {
    Cursor definitions = openStates(firm.unit("OP"));
    ASSERT_TRUE(definitions.seek(QString("POTVRZENA")));
    definitions.update({{state_definition::riprstavy, QString("VYRIZUJE")}});
    open();
    ASSERT_THAT(user.column("seznam", "Stav"),
                ElementsAre("PRIJATA - Přijata, čeká na potvrzení", "POTVRZENA - Potvrzena odběrateli",
                            "VYRIZUJE - Vyřizuje se", "VYRIZENA - Vyřízena", "EXPEDOVANA - Expedována"));

    // Links are followed one level only: VYRIZUJE is ticked along with POTVRZENA, but its own
    // follow-up VYRIZENA stays unticked.
    user.clickCell("seznam", 1, "");
    EXPECT_THAT(user.column("seznam", "Datum"),
                ElementsAre("01.03.2026", "04.03.2026", "08.03.2026", "", "11.03.2026"))
        << "POTVRZENA takes VYRIZUJE alone";
    user.clickCell("seznam", 2, "");
    EXPECT_THAT(user.column("seznam", "Datum"),
                ElementsAre("01.03.2026", "06.03.2026", "", "", "11.03.2026"));
    // All five rows are passed, 2.5 days apart, and halves round up: 3.5 gives 4.3., then 6.3.,
    // and 8.5 gives 9.3.
    user.clickCell("seznam", 2, "");
    EXPECT_THAT(user.column("seznam", "Datum"),
                ElementsAre("01.03.2026", "04.03.2026", "06.03.2026", "09.03.2026", "11.03.2026"))
        << "VYRIZUJE takes VYRIZENA";
}

TEST_F(RouteEditor, ClosingWithoutSettingRefusesAndKeepsTheStoredRoute) {
    open().clickCell("seznam", 1, "").click("Nastavit");
    ASSERT_TRUE(confirmed);
    // The window starts from the stored route, so this click unticks POTVRZENA; had closing stored
    // it, the row would read "POTVRZENA-".
    open().clickCell("seznam", 1, "").click("Zavřít");
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(route()[1], "POTVRZENA+06.03.2026");
}

TEST_F(RouteEditor, AStateThatNamesTheRouteActionIsWrittenOnceTheRouteIsSet) {
    Cursor definitions = openStates(firm.unit("OP"));
    ASSERT_TRUE(definitions.seek(QString("POTVRZENA")));
    definitions.update({{state_definition::vykonej, QString("STRIPR")}});
    int written = 0;
    // `written` gets its value only when changeState returns, which is after the route window has
    // been answered, so check it after the closing click.
    const auto change = [&] {
        user.start(
            [&] { written = changeState(firm.unit("OP"), order, Value(QString("POTVRZENA")), "Novák"); });
    };

    change();
    EXPECT_EQ(user.title(), "Nastavení povinných stavů");
    user.click("Zavřít").sees("se nepodařilo změnit").click("OK");
    EXPECT_LE(written, 0);
    // Reading the route relies on the window having been opened before, since that first run makes
    // the route table.
    EXPECT_TRUE(route().isEmpty());

    change();
    user.clickCell("seznam", 2, "").click("Nastavit");
    EXPECT_GT(written, 0);
    // VYRIZENA is passed along with VYRIZUJE, which makes four passed rows and puts VYRIZUJE on
    // 4.3. instead of 6.3.
    EXPECT_EQ(route()[2], "VYRIZUJE+04.03.2026");
}

} // namespace
} // namespace tavelorn
