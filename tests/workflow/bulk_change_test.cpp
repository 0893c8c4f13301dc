/*
 * Moves orders of one unit to another state in bulk and checks what is written for each document,
 * first by calling changeMarkedStates on a work list, then through the bulk window, its chooser
 * and the parameters window. Both routes have the same shape: rows are listed and marked, marked
 * rows get a target state and a performer, and the run writes a history row for each state passed.
 * States and their actions must be set up before the run, because the run reads them from the
 * unit's state definitions. Histories are compared as text, where a plus follows a finished state
 * and a minus one still open.
 */
#include "codelists/module.h"
#include "documents/module.h"
#include "handles/state_definition.h"
#include "rules/module.h"
#include "support/scripted_prompter.h"
#include "support/temporary_folder.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/actions/state_action.h"
#include "workflow/module.h"
#include "workflow/states.h"
#include "workflow/states/bulk_change.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class BulkChange : public testing::Test {
protected:
    // Alters the definition of an existing state. The assertion on a missing state leaves only
    // this helper, so the calling test would run on with the definition unchanged.
    void setState(const QString& state, const Changes& fields) {
        Cursor states = openStates(firm.unit("OP"));
        ASSERT_TRUE(states.seek(state));
        states.update(fields);
    }
    /// Two hundred orders in their first state, and the action of POTVRZENA that fails for the 58th of them
    /// as a printer that is not ready does.
    std::vector<DocumentNumber> ordersOneOfWhichFails() {
        std::vector<DocumentNumber> orders;
        for (int k = 0; k < 200; ++k)
            orders.push_back(states.newHeader());
        // Index 57 is the 58th order; the tests take the same index to know which one to expect.
        // The action below captures this number by value because it runs after this function has
        // returned.
        const DocumentNumber failing = orders[57];
        stateActions().add("ZKOUSKA", Gate::Finished, [failing](StateActionCall& call) -> Value {
            if (call.document == failing)
                throw Error("Tiskárna nepřipravena");
            return true;
        });
        // With this definition a changed order ends as "POTVRZENA+". The group action test leaves
        // POTVRZENA as it is and ends with "POTVRZENA-".
        setState("POTVRZENA",
                 {{state_definition::vykonej, QString("ZKOUSKA")}, {state_definition::prubezne, false}});
        return orders;
    }
    // Gathers the run identifiers from all history rows of the documents, each once. A result of
    // one entry means that every row, that of PRIJATA included, carries the same identifier; an
    // empty one beside a filled one would make two.
    QStringList groupsOf(const std::vector<DocumentNumber>& documents) {
        QStringList groups;
        for (const DocumentNumber& document : documents) {
            for (const Record& row : firm.unit("OP").open(systhb::table, "DOKLAD").startingWith(document))
                groups << row[systhb::skupid];
        }
        groups.removeDuplicates();
        return groups;
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerWorkflow}};
    // Takes the firm by reference, so it must stay declared after it: members are built in the
    // order of declaration.
    StatesFixture states{firm};
};

TEST_F(BulkChange, EachOrderIsChangedOnItsOwnAndOneThatFailsIsNamedWhileTheRestAreWritten) {
    std::vector<DocumentNumber> orders = ordersOneOfWhichFails();
    const DocumentNumber failing = orders[57];

    Cursor list = makeWorkList(firm.unit("OP"), [](const Record&) { return true; });
    // The clone walks the rows and list keeps its own position. Both stand over the same rows, so
    // the run finds in list what is written here.
    Cursor each = list.clone();
    // The loop only moves the cursor; update writes to the row it stands on, which is why the
    // record itself goes unused.
    for ([[maybe_unused]] const Record& row : each.all())
        each.update({{sypohb::zadaval, QString("POTVRZENA")}, {sypohb::opravil, QString("Dvořák")}});
    const std::vector<FailedChange> failed = changeMarkedStates(firm.unit("OP"), list, {});

    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].document, failing);
    EXPECT_EQ(failed[0].reason, "Tiskárna nepřipravena");
    EXPECT_EQ(states.history(failing), "PRIJATA+") << "the state before the failure was written";
    // In the order's header this field names the login that holds the order. Left filled after a
    // failure, it could keep others from changing the order.
    EXPECT_TRUE(states.header(failing)[sypohb::ajmeno].isEmpty());
    // The first and last orders and both neighbours of the failing one: the failure neither undoes
    // the change before it nor stops those after it.
    for (const DocumentNumber& order : {orders[0], orders[56], orders[58], orders[199]}) {
        EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+");
        EXPECT_EQ(states.header(order)[sypohb::stav], "POTVRZENA");
    }
    EXPECT_EQ(groupsOf({orders[0], orders[199]}).size(), 1) << "one run, one identifier";
}

TEST_F(BulkChange, TheGroupActionRunsOnceWhenEveryMarkedDocumentStandsInItsState) {
    int runs = 0;
    Decimal shared;
    stateActions().addGroup("ZKOUSKASKUP", [&](const Decimal& quantity) {
        ++runs;
        shared = quantity;
    });
    // The definition holds a call, so the registered name is followed by brackets.
    setState("PRIJATA", {{state_definition::skupakce, QString("ZKOUSKASKUP()")}});
    const DocumentNumber one = states.newHeader({{sypohb::kssest, 2}});
    const DocumentNumber two = states.newHeader({{sypohb::kssest, 3}});
    states.newHeader({{sypohb::kssest, 5}});

    Cursor list = makeWorkList(firm.unit("OP"), [](const Record&) { return true; });
    list.skip(2);
    // In the work list this field is the row's mark, and after the run its outcome. Rows start
    // marked, so emptying it takes the row out.
    list.update({{sypohb::ajmeno, QString()}}); // the third is not marked
    list.top();
    // Only the first row gets a target state. The second stays marked without one, so it is
    // skipped, yet its quantity still counts for the group action: 2 + 3 = 5, where all three
    // orders would give 10.
    list.update({{sypohb::zadaval, QString("POTVRZENA")}});
    changeMarkedStates(firm.unit("OP"), list, {});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(shared, 5_d) << "the quantity of the marked documents";
    QStringList outcomes;
    for (const Record& row : list.all())
        outcomes << row[sypohb::ajmeno];
    EXPECT_THAT(outcomes, ElementsAre(processedRow, skippedRow, QString()));
    EXPECT_EQ(states.history(one), "PRIJATA+ POTVRZENA-");
    EXPECT_EQ(states.history(two), "PRIJATA-");
}

// The base class is built first, so the firm exists before the user who works its windows.
class BulkChangeWindow : public BulkChange {
protected:
    User user;
};

TEST_F(BulkChangeWindow, TheChosenOrdersGetTheTargetStateThatTheUserGaveAndCopied) {
    states.books.addPartner("BETA");
    const DocumentNumber first = states.newHeader({{sypohb::prkod, "ALFA"}});
    const DocumentNumber second = states.newHeader({{sypohb::prkod, "ALFA"}});
    const DocumentNumber other = states.newHeader({{sypohb::prkod, "BETA"}});
    user.start([] { GENMODUL("OP"); }).pickRow("doklady", 0).click("Stavy").choose("Hromadná změna stavů");
    EXPECT_EQ(user.title(), "Hromadná změna stavu");
    EXPECT_FALSE(user.isEnabled("prkod"));
    // Ticking the box opens the partner field for entry. "AL" matches ALFA by its beginning, and
    // the order of BETA stays out of the list.
    user.check("popartnerovi").type("prkod", "AL").click("Změnit");
    EXPECT_EQ(user.title(), "Výběr dokladů");
    EXPECT_EQ(user.column("seznam", "Doklad"), QStringList({first.text(), second.text()}));
    EXPECT_EQ(user.column("seznam", "Výběr"), QStringList({"ANO", "ANO"}));

    user.click("Nastavit");
    EXPECT_EQ(user.title(), "Nastavení parametrů");
    // Without a target state the parameters are refused and the window stays open for the choice
    // that follows.
    user.click("Nastav").sees("Vyberte nový stav").click("OK");
    user.pick("zadaval", "VYRIZUJE").type("opravil", "Dvořák").click("Nastav");
    user.click("Kopírovat").click("Zpracovat");
    EXPECT_FALSE(user.windows().contains("Výběr dokladů"));
    // Only VYRIZUJE was asked for, but the change goes through POTVRZENA, which lies between, and
    // writes it as well.
    for (const DocumentNumber& order : {first, second})
        EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE-");
    EXPECT_EQ(states.history(other), "PRIJATA-");
    Cursor history = openHistory(firm.unit("OP"));
    ASSERT_TRUE(history.seek(second));
    // The history keeps the performer in the field that holds the target state in the work list.
    // The second order got its performer only by the copy, so this checks that the copy carries
    // both.
    EXPECT_EQ(history[systhb::zadaval], "Dvořák");
    EXPECT_EQ(history[systhb::skupid].size(), 10);
}

TEST_F(BulkChangeWindow, TwoHundredOrdersChangeEachOnItsOwnAndTheOneThatFailsIsNamed) {
    std::vector<DocumentNumber> orders = ordersOneOfWhichFails();
    const DocumentNumber failing = orders[57];

    user.start([] { GENMODUL("OP"); }).pickRow("doklady", 0).click("Stavy").choose("Hromadná změna stavů");
    // No criterion is ticked, so the whole unit is listed.
    user.click("Změnit");
    EXPECT_EQ(user.column("seznam", "Doklad").size(), 200);
    user.click("Nastavit").pick("zadaval", "POTVRZENA").type("opravil", "Dvořák").click("Nastav");
    user.click("Kopírovat").click("Zpracovat");
    user.sees("Stav těchto dokladů se nepodařilo změnit").sees(failing.text() + ": Tiskárna nepřipravena");
    user.click("OK");
    EXPECT_FALSE(user.windows().contains("Hromadná změna stavu"));

    EXPECT_EQ(states.history(failing), "PRIJATA+") << "the state before the failure was written";
    EXPECT_TRUE(states.header(failing)[sypohb::ajmeno].isEmpty()) << "and the order let go";
    for (const DocumentNumber& order : {orders[0], orders[56], orders[58], orders[199]}) {
        EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+");
        EXPECT_EQ(states.header(order)[sypohb::stav], "POTVRZENA");
    }
    // Order 58 follows the failing one, so a failure does not start a new identifier within the
    // run.
    EXPECT_EQ(groupsOf({orders[0], orders[58], orders[199]}).size(), 1) << "one run, one identifier";
}

// The criteria stand on the window's grid: the boxes that tick them one below another, every first field at
// one edge and every second one, after its "do", at another, and nothing beyond the window's buttons.
TEST_F(BulkChangeWindow, ItsCriteriaStandOnTheWindowsGrid) {
    states.newHeader();
    user.start([] { GENMODUL("OP"); }).pickRow("doklady", 0).click("Stavy").choose("Hromadná změna stavů");
    ASSERT_EQ(user.title(), "Hromadná změna stavu");
    user.pictureOfWindow(inRunFolder("hromadna_zmena_stavu.png"));
    const int right = user.placeInWindow("Skončit").right();
    // One list for each vertical edge, from top to bottom. The third is shorter because only the
    // first three criteria are ranges with an upper bound.
    const QStringList columns[]{{"poid", "pocisle", "podatu", "postavu", "popartnerovi", "povcisle"},
                                {"odid", "odcisla", "oddata", "aktstav", "prkod", "vcislo"},
                                {"doid", "docisla", "dodata"}};
    for (const QStringList& column : columns) {
        const int left = user.placeInWindow(column.front()).left();
        for (const QString& control : column) {
            EXPECT_EQ(user.placeInWindow(control).left(), left) << control.toStdString();
            EXPECT_LE(user.placeInWindow(control).right(), right) << control.toStdString();
        }
    }
    // The rows are evenly spaced.
    const int step = user.placeInWindow("pocisle").top() - user.placeInWindow("poid").top();
    // The step is the distance between the first two rows, so the comparison tells something new
    // from the third row on.
    for (qsizetype row = 1; row < columns[0].size(); ++row)
        EXPECT_EQ(user.placeInWindow(columns[0][row]).top() - user.placeInWindow(columns[0][row - 1]).top(),
                  step)
            << columns[0][row].toStdString();
    user.click("Skončit");
}

TEST_F(BulkChangeWindow, NothingChosenOpensNoChooser) {
    states.newHeader();
    user.start([] { GENMODUL("OP"); }).pickRow("doklady", 0).click("Stavy").choose("Hromadná změna stavů");
    // The range lies above the number of the only order. After the message the bulk window stays
    // open with its criteria, ready for another try.
    user.check("poid").type("odid", "OP0199999990").type("doid", "OP0199999999").click("Změnit");
    user.sees("Zadaným podmínkám neodpovídá žádný záznam").click("OK");
    EXPECT_EQ(user.title(), "Hromadná změna stavu");
}

} // namespace
} // namespace tavelorn
