#include "core/access/edit_lock.h"
#include "documents/module.h"
#include "handles/state_route.h"
#include "rules/module.h"
#include "support/order_road.h"
#include "support/scripted_prompter.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"
#include "workflow/states.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;

class StateChange : public testing::Test {
protected:
    int change(const DocumentNumber& order, const QString& state, const QString& performer = "Novák") {
        return changeState(firm.unit("OP"), order, Value(state), performer);
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerWorkflow}};
    StatesFixture states{firm};
    DocumentNumber order = states.newOrder();
};

TEST_F(StateChange, ANewOrderEntersTheFirstStateAndTheHeaderFollowsItsNewestRow) {
    EXPECT_EQ(states.history(order), "PRIJATA-");
    EXPECT_EQ(states.header(order)[sypohb::stav], "PRIJATA");
    EXPECT_FALSE(states.header(order)[sypohb::konecst]);

    EXPECT_EQ(change(order, "PRIJATA"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA-");
    const Record header = states.header(order);
    EXPECT_EQ(header[sypohb::stav], "POTVRZENA");
    EXPECT_FALSE(header[sypohb::konecst]);
    EXPECT_TRUE(header[sypohb::ajmeno].isEmpty());
}

TEST_F(StateChange, OrdersAndInvoicesSavedByTheirKindsEnterTheirFirstStatesAndMoveOn) {
    OrderRoad road(firm.database(), 2);
    const OrderTrip trip = road.travel();
    EXPECT_EQ(states.history(trip.order), "PRIJATA-");
    EXPECT_EQ(states.history(trip.invoice), "VYSTAVENA-")
        << "not the order's state, which the invoice took over";
    EXPECT_EQ(changeState(firm.unit("FV"), trip.invoice, Value(QString("UHRAZENA")), "Novák"), 1);
    EXPECT_EQ(states.history(trip.invoice), "VYSTAVENA+ ODESLANA+ UPOMINANA+ UHRAZENA+");
    EXPECT_TRUE(states.header(trip.invoice)[sypohb::ukonceno]);

    const DocumentNumber issued = states.books.write("OV", {{"A1", 1, 100}});
    registry().call("INITSTAV", {issued});
    EXPECT_EQ(changeState(firm.unit("OV"), issued, Value(QString("ODESLANA")), "Novák"), 1);
    EXPECT_EQ(states.history(issued), "PRIPRAVENA+ ODESLANA-");
}

TEST_F(StateChange, AWalkWritesTheStatesBetweenUnlessTheUserMaySkipThem) {
    EXPECT_EQ(change(order, "VYRIZUJE"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE-");

    const DocumentNumber skipping = states.newOrder();
    firm.set("PRESKOCST", true, {"OP"});
    EXPECT_EQ(change(skipping, "VYRIZUJE"), 1);
    EXPECT_EQ(states.history(skipping), "PRIJATA+ VYRIZUJE-");
}

TEST_F(StateChange, AStateWithoutItsRightIsRefusedAndTheStatesBeforeItStay) {
    firm.set("STAVVYRIZ", false, {"OP"});
    ScriptedPrompter script;
    script.expect("Stav dokladu " + order.text() + " se nepodařilo změnit");
    EXPECT_EQ(change(order, "VYRIZENA"), -10);
    EXPECT_THAT(script.notices(), Contains(QString("Pro zápis stavu VYRIZENA nemáte oprávnění.")));
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE+ EXPEDOVANA+");
    const Record header = states.header(order);
    EXPECT_EQ(header[sypohb::stav], "EXPEDOVANA");
    EXPECT_FALSE(header[sypohb::ukonceno]);
    EXPECT_TRUE(header[sypohb::ajmeno].isEmpty());
}

TEST_F(StateChange, TheLastStateFinishesTheDocumentAndAWalkBackReopensIt) {
    EXPECT_EQ(change(order, "VYRIZENA"), 1);
    EXPECT_TRUE(states.header(order)[sypohb::ukonceno]);
    EXPECT_TRUE(states.header(order)[sypohb::konecst]);

    EXPECT_EQ(change(order, "POTVRZENA"), 1);
    EXPECT_EQ(states.history(order),
              "PRIJATA+ POTVRZENA+ VYRIZUJE+ EXPEDOVANA+ VYRIZENA+ EXPEDOVANA+ VYRIZUJE+ "
              "POTVRZENA-");
    EXPECT_FALSE(states.header(order)[sypohb::ukonceno]);
}

TEST_F(StateChange, AStateOutsideTheSequenceResumesWhereTheSequenceWasLeft) {
    change(order, "VYRIZUJE");
    EXPECT_EQ(change(order, "POZASTAVENA"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE+ POZASTAVENA-");
    EXPECT_FALSE(states.header(order)[sypohb::ukonceno]);

    // POZASTAVENA goes back to the last state of the sequence, which is written again.
    EXPECT_EQ(change(order, "VYRIZENA"), 1);
    EXPECT_EQ(states.history(order),
              "PRIJATA+ POTVRZENA+ VYRIZUJE+ POZASTAVENA+ VYRIZUJE- EXPEDOVANA+ VYRIZENA+");
    EXPECT_EQ(states.header(order)[sypohb::stav], "VYRIZENA");
}

TEST_F(StateChange, ARouteOfMandatoryStatesDecidesTheNextState) {
    Cursor routes = *openRoutes(firm.unit("OP"));
    for (const auto& [place, state, passed] : {std::tuple{"  1", "PRIJATA", true},
                                               {"  2", "POTVRZENA", false},
                                               {"  3", "VYRIZUJE", false},
                                               {"  4", "EXPEDOVANA", true}})
        routes.insert({{state_route::doklad, order},
                       {state_route::poradi, QString(place)},
                       {state_route::stav, QString(state)},
                       {state_route::pruchod, passed}});
    EXPECT_EQ(change(order, "POTVRZENA"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ EXPEDOVANA-");
}

TEST_F(StateChange, AnUnknownStateCodeStandsForTheFirstOfTheSequence) {
    EXPECT_EQ(change(order, "NECO"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA-");
}

TEST_F(StateChange, AFirmWithoutAHistoryOfTheStockSetKeepsOneInTheUnit) {
    firm.database().drop("SYSTHB01");
    const DocumentNumber own = states.newOrder();
    EXPECT_EQ(change(own, "POTVRZENA"), 1);
    QStringList rows;
    for (const Record& row : firm.database().open("OPSTHB01", "DOKLAD").startingWith(own))
        rows << row[systhb::stav];
    EXPECT_EQ(rows, QStringList({"PRIJATA", "POTVRZENA"}));
    EXPECT_EQ(states.header(own)[sypohb::stav], "POTVRZENA");
}

TEST_F(StateChange, AnotherLoginsEditLockRefusesTheChange) {
    const Lock other = holdSessionSign("JINYUZIV");
    Cursor header = firm.unit("OP").open(sypohb::table, "DOKLAD");
    ASSERT_TRUE(header.seek(order));
    header.update({{sypohb::ajmeno, QString("JINYUZIV")}});
    ScriptedPrompter script;
    script.expect("").expect("se nepodařilo změnit");
    EXPECT_EQ(change(order, "POTVRZENA"), -4);
    EXPECT_EQ(states.history(order), "PRIJATA-");
    EXPECT_EQ(states.header(order)[sypohb::ajmeno], "JINYUZIV");
}

} // namespace
} // namespace tavelorn
