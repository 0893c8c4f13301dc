/*
 * Attaches the description action to the state POTVRZENA and changes an order to it twice: ending
 * the window refuses the state, saving a description lets it be written.
 */
#include "actions_test_set.h"
#include "documents/details/descriptions.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "support/user.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {
namespace {

TEST_F(ActionsTest, AStateThatAsksForADescriptionIsWrittenOnlyWhenTheDescriptionIsSaved) {
    const Unit unit = books.unit("OP");
    Cursor states = openStates(unit);
    ASSERT_TRUE(states.seek("POTVRZENA"));
    states.update({{state_definition::vykonej, "STDOKLDESA"}});
    const DocumentNumber order = books.write("OP", {{"PRACE", 1, 100}});
    // Puts the order in PRIJATA, the state it must still have after the refused change.
    enterFirstState(order);
    User user;

    int written = 0;
    // The change waits for the description window, so its return value arrives only once the user
    // has closed that window.
    user.start([&] { written = changeState(unit, order, Value(QString("POTVRZENA")), "Novák"); });
    EXPECT_EQ(user.title(), "Doplňkové popisy dokladu " + order.text());
    user.click("Skončit").sees("se nepodařilo změnit").click("OK");
    EXPECT_LE(written, 0);
    EXPECT_EQ(books.header(order)[sypohb::stav], "PRIJATA");

    user.start([&] { written = changeState(unit, order, Value(QString("POTVRZENA")), "Novák"); });
    user.type("popis1", "Potvrzeno telefonicky").click("Uložit");
    EXPECT_GT(written, 0);
    EXPECT_EQ(books.header(order)[sypohb::stav], "POTVRZENA");
    // The text is stored under the kind "A", matching the action STDOKLDESA.
    EXPECT_EQ(descriptionRows(unit, order, "A"), QStringList{"Potvrzeno telefonicky"});
}

} // namespace
} // namespace tavelorn
