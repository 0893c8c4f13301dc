// The bulk state change of received orders, from the register's button "Stavy" as its user works it: the
// criteria of the bulk window and the marks, target states and runs of its document chooser.

#include "codelists/module.h"
#include "core/access/edit_lock.h"
#include "documents/framework/document_state.h"
#include "documents/module.h"
#include "handles/state_definition.h"
#include "handles/systhb.h"
#include "rules/module.h"
#include "support/box_widths.h"
#include "support/row_colours.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/actions/state_action.h"
#include "workflow/module.h"
#include "workflow/states.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class BulkChooserEdges : public testing::Test {
protected:
    User& openBulk() {
        if (!user.windows().contains(registerTitle))
            user.start([] { GENMODUL("OP"); }).pickRow("doklady", 0);
        return user.switchTo(registerTitle).click("Stavy").choose("Hromadná změna stavů");
    }
    QStringList texts(const std::vector<DocumentNumber>& documents) {
        QStringList numbers;
        for (const DocumentNumber& document : documents)
            numbers << document.text();
        return numbers;
    }
    QString runOf(const DocumentNumber& document) {
        Cursor history = openHistory(firm.unit("OP"));
        EXPECT_TRUE(history.seek(document));
        return history[systhb::skupid];
    }

    const QString registerTitle = "OP - Objednávky přijaté : 01 Objednávky přijaté";
    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerWorkflow}};
    StatesFixture states{firm};
    std::vector<DocumentNumber> orders{states.newHeader(), states.newHeader(), states.newHeader(),
                                       states.newHeader()};
    User user;
};

// The groups of an unticked box cannot be entered; the document numbers are preset to the module and unit
// and take twelve characters in upper case, the visible numbers eight digits.
TEST_F(BulkChooserEdges, AnUntickedCriterionCannotBeEnteredAndTheNumbersArePresetToTheUnit) {
    openBulk();
    for (const char* field :
         {"odid", "doid", "odcisla", "docisla", "oddata", "dodata", "aktstav", "prkod", "vcislo"})
        EXPECT_FALSE(user.isEnabled(field)) << field;
    user.check("poid");
    EXPECT_TRUE(user.isEnabled("odid"));
    EXPECT_TRUE(user.text("odid").startsWith("OP01")) << user.text("odid").toStdString();
    EXPECT_TRUE(user.text("doid").startsWith("OP01")) << user.text("doid").toStdString();
    expectBoxesTakeTheirWidths(
        user, {{"odid", 12, "op0120260001", "OP0120260001"}, {"doid", 12, "op0120260002", "OP0120260002"}});
    // Visible numbers of up to eight digits.
    user.check("pocisle").type("odcisla", "123456789").press("TAB");
    EXPECT_EQ(user.focus(), "odcisla") << "a ninth digit is refused";
    user.type("odcisla", "99999999").press("TAB");
    EXPECT_EQ(user.text("odcisla"), "99999999");
    user.click("Skončit");
}

// Numbers given the wrong way round are taken between the smaller and the larger, both included; either
// bound alone limits the list from its side.
TEST_F(BulkChooserEdges, TheDocumentNumbersBoundTheListEitherWayRoundOrFromOneSide) {
    const auto o = [this](int k) { return orders[k].text(); };
    const std::vector<std::tuple<QString, QString, std::vector<DocumentNumber>>> cases{
        {o(2), o(1), {orders[1], orders[2]}},
        {o(1), o(2), {orders[1], orders[2]}},
        {o(2), "", {orders[2], orders[3]}},
        {"", o(1), {orders[0], orders[1]}},
    };
    for (const auto& [from, to, listed] : cases) {
        SCOPED_TRACE((from + " .. " + to).toStdString());
        openBulk().check("poid").type("odid", from).type("doid", to).click("Změnit");
        ASSERT_EQ(user.title(), "Výběr dokladů");
        EXPECT_EQ(user.column("seznam", "Doklad"), texts(listed));
        user.click("Skončit");
        EXPECT_FALSE(user.windows().contains("Hromadná změna stavu"));
    }
}

// A partner text is matched as text: a quotation mark finds nothing and disturbs nothing, and the spaces
// around the text are left out.
TEST_F(BulkChooserEdges, APartnerTextIsMatchedAsTextWithoutItsSpaces) {
    openBulk().check("popartnerovi").type("prkod", "AL\"").click("Změnit");
    user.sees("Zadaným podmínkám neodpovídá žádný záznam").click("OK");
    EXPECT_EQ(user.title(), "Hromadná změna stavu");
    user.type("prkod", "  AL  ").click("Změnit");
    ASSERT_EQ(user.title(), "Výběr dokladů");
    EXPECT_EQ(user.column("seznam", "Doklad"), texts(orders)) << "every order is ALFA's";
    user.click("Skončit");
}

TEST_F(BulkChooserEdges, TheStateCriterionListsTheDocumentsInTheChosenState) {
    ASSERT_EQ(changeState(firm.unit("OP"), orders[2], Value(QString("POTVRZENA")), "Novák"), 1);
    openBulk().check("postavu").pick("aktstav", "POTVRZENA").click("Změnit");
    EXPECT_EQ(user.column("seznam", "Doklad"), QStringList({orders[2].text()}));
    user.click("Skončit");
}

// The visible numbers, the dates and the serial number, each ticked alone. Visible numbers 99999905 and
// 99999907 (of the eight digits at most, above the others' numbers), a bound of 0 not given; issued 10 and 5
// days ago, the bounds typed the wrong way round; serial numbers SN-100 and SN-200, of which "SN-1" begins
// only the first.
TEST_F(BulkChooserEdges, TheNumbersDatesAndSerialNumberChooseTheirDocuments) {
    const Date today = session().gdatum;
    const DocumentNumber five = states.newHeader(
        {{sypohb::cislodokl, 99999905}, {sypohb::vystdat, today - 10}, {sypohb::vcislo, QString("SN-100")}});
    const DocumentNumber seven = states.newHeader(
        {{sypohb::cislodokl, 99999907}, {sypohb::vystdat, today - 5}, {sypohb::vcislo, QString("SN-200")}});
    const auto listed = [this] {
        const QStringList shown =
            user.title() == "Výběr dokladů" ? user.column("seznam", "Doklad") : QStringList();
        user.click("Skončit");
        return shown;
    };
    openBulk().check("pocisle").type("odcisla", "99999907").type("docisla", "0").click("Změnit");
    EXPECT_EQ(listed(), texts({seven}));
    openBulk().check("pocisle").type("odcisla", "99999907").type("docisla", "99999905").click("Změnit");
    EXPECT_EQ(listed(), texts({five, seven}));
    openBulk()
        .check("podatu")
        .type("oddata", Value(today - 6).toDisplay())
        .type("dodata", Value(today - 11).toDisplay())
        .click("Změnit");
    EXPECT_EQ(listed(), texts({five}));
    openBulk().check("povcisle").type("vcislo", " SN-1 ").click("Změnit");
    EXPECT_EQ(listed(), texts({five}));
}

// The mark button reads what it will do to the current row; "Nevybrat nic" and "Vybrat vše" keep the row;
// with nothing marked "Zpracovat" changes nothing and closes both windows.
TEST_F(BulkChooserEdges, TheMarksFollowTheButtonsAndNothingMarkedChangesNothing) {
    openBulk().click("Změnit");
    const QStringList all{"ANO", "ANO", "ANO", "ANO"};
    ASSERT_EQ(user.column("seznam", "Výběr"), all);
    user.pickRow("seznam", 1).click("Nevybrat");
    EXPECT_EQ(user.column("seznam", "Výběr"), QStringList({"ANO", "", "ANO", "ANO"}));
    user.pickRow("seznam", 1).click("Vybrat");
    EXPECT_EQ(user.column("seznam", "Výběr"), all);
    user.pickRow("seznam", 3).click("Nevybrat nic");
    EXPECT_EQ(user.column("seznam", "Výběr"), QStringList({"", "", "", ""}));
    EXPECT_EQ(user.currentRow("seznam"), 3);
    user.click("Vybrat vše");
    EXPECT_EQ(user.column("seznam", "Výběr"), all);
    EXPECT_EQ(user.currentRow("seznam"), 3);

    user.click("Nevybrat nic").click("Zpracovat");
    EXPECT_FALSE(user.windows().contains("Výběr dokladů"));
    EXPECT_FALSE(user.windows().contains("Hromadná změna stavu"));
    for (const DocumentNumber& order : orders)
        EXPECT_EQ(states.history(order), "PRIJATA-");
}

// Run one: the target state given to the first row with no performer (so the logged-in user) is copied to
// the marked rows only. Run two: only the last row has a target state; the marked rows without one get no
// row, and the run has an identifier of its own.
TEST_F(BulkChooserEdges, ATargetStateIsCopiedToTheMarkedRowsOnlyAndEachRunHasItsOwnIdentifier) {
    openBulk().click("Změnit");
    ASSERT_EQ(user.column("seznam", "Doklad"), texts(orders));
    user.pickRow("seznam", 3).click("Nevybrat");
    user.pickRow("seznam", 0).click("Nastavit");
    ASSERT_EQ(user.title(), "Nastavení parametrů");
    EXPECT_EQ(user.text("opravil"), session().gaktjmeno.left(15)) << "the row starts with the logged-in user";
    user.pick("zadaval", "VYRIZUJE").type("opravil", "").click("Nastav");
    user.click("Kopírovat");
    user.pickRow("seznam", 1).click("Nastavit");
    EXPECT_EQ(user.text("zadaval"), "VYRIZUJE");
    EXPECT_EQ(user.text("opravil"), session().gaktjmeno.left(15)) << "copied with the target state";
    user.click("Skončit");
    EXPECT_EQ(user.title(), "Výběr dokladů");
    user.click("Zpracovat");
    for (const DocumentNumber& order : {orders[0], orders[1], orders[2]})
        EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE-");
    EXPECT_EQ(states.history(orders[3]), "PRIJATA-") << "not marked";
    Cursor history = openHistory(firm.unit("OP"));
    ASSERT_TRUE(history.seek(orders[1]));
    EXPECT_EQ(history[systhb::zadaval], session().gaktjmeno.left(15));
    const QString first = runOf(orders[0]);
    EXPECT_EQ(first.size(), 10);
    EXPECT_EQ(runOf(orders[2]), first);

    openBulk().click("Změnit");
    user.pickRow("seznam", 3).click("Nastavit").pick("zadaval", "POTVRZENA").click("Nastav");
    user.click("Zpracovat");
    EXPECT_EQ(states.history(orders[3]), "PRIJATA+ POTVRZENA-");
    EXPECT_EQ(states.history(orders[0]), "PRIJATA+ POTVRZENA+ VYRIZUJE-") << "marked, but with no target";
    EXPECT_EQ(runOf(orders[3]).size(), 10);
    EXPECT_NE(runOf(orders[3]), first);
}

// After the list was built another user moved the first order on to VYRIZUJE and removed the second: the
// first is changed from where it stands now (back to POTVRZENA), the second is passed over without a word,
// and the others change as asked.
TEST_F(BulkChooserEdges, OrdersChangedOrRemovedMeanwhileAreTakenAsTheyAreNow) {
    openBulk().click("Změnit");
    user.click("Nastavit").pick("zadaval", "POTVRZENA").click("Nastav").click("Kopírovat");
    ASSERT_EQ(changeState(firm.unit("OP"), orders[0], Value(QString("VYRIZUJE")), "Dvořák"), 1);
    Cursor header = firm.unit("OP").open(sypohb::table, "DOKLAD");
    ASSERT_TRUE(header.seek(orders[1]));
    header.remove();
    user.click("Zpracovat");
    EXPECT_FALSE(user.windows().contains("Hromadná změna stavu"));
    EXPECT_EQ(states.history(orders[0]), "PRIJATA+ POTVRZENA+ VYRIZUJE+ POTVRZENA-");
    EXPECT_EQ(states.history(orders[1]), "PRIJATA-") << "nothing written for the removed order";
    for (const DocumentNumber& order : {orders[2], orders[3]})
        EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA-");
}

// Another login holds the second order meanwhile: its change is refused and said, the rest go on.
TEST_F(BulkChooserEdges, AnOrderHeldMeanwhileIsRefusedAndTheRestChange) {
    openBulk().click("Změnit");
    user.click("Nastavit").pick("zadaval", "POTVRZENA").click("Nastav").click("Kopírovat");
    const Lock other = holdSessionSign("JINYUZIV");
    Cursor header = firm.unit("OP").open(sypohb::table, "DOKLAD");
    ASSERT_TRUE(header.seek(orders[1]));
    header.update({{sypohb::ajmeno, QString("JINYUZIV")}});
    user.click("Zpracovat");
    EXPECT_TRUE(user.isAsked("")) << "the refusal is said";
    while (user.isAsked(""))
        user.click("OK");
    EXPECT_EQ(states.history(orders[1]), "PRIJATA-");
    EXPECT_EQ(states.header(orders[1])[sypohb::ajmeno], "JINYUZIV");
    for (const DocumentNumber& order : {orders[0], orders[2], orders[3]})
        EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA-");
}

// Both PRIJATA and POTVRZENA have a group action. With every marked order in PRIJATA its action runs once,
// before any order changes; with the marked orders in the two states neither runs.
TEST_F(BulkChooserEdges, TheGroupActionRunsOnlyWhenEveryMarkedOrderStandsInOneState) {
    QStringList runs;
    QString firstBefore;
    for (const char* state : {"PRIJATA", "POTVRZENA"}) {
        const QString name = QString("SKUP") + state;
        stateActions().addGroup(name, [&, name](const Decimal&) {
            runs << name;
            firstBefore = states.history(orders[0]);
        });
        Cursor definitions = openStates(firm.unit("OP"));
        ASSERT_TRUE(definitions.seek(QString(state)));
        definitions.update({{state_definition::skupakce, name + "()"}});
    }
    openBulk().click("Změnit");
    user.pickRow("seznam", 3).click("Nevybrat");
    user.pickRow("seznam", 0)
        .click("Nastavit")
        .pick("zadaval", "VYRIZUJE")
        .click("Nastav")
        .click("Kopírovat");
    user.click("Zpracovat");
    EXPECT_EQ(runs, QStringList({"SKUPPRIJATA"}));
    EXPECT_EQ(firstBefore, "PRIJATA-") << "before the first order changed";

    runs.clear();
    openBulk().click("Změnit"); // orders 0-2 in VYRIZUJE, 3 in PRIJATA
    user.pickRow("seznam", 0)
        .click("Nastavit")
        .pick("zadaval", "EXPEDOVANA")
        .click("Nastav")
        .click("Kopírovat");
    user.click("Zpracovat");
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_EQ(states.history(orders[3]), "PRIJATA+ POTVRZENA+ VYRIZUJE+ EXPEDOVANA-");
}

// Esc leaves the parameters of a row as they were, and Esc in the chooser closes the bulk window without
// any change.
TEST_F(BulkChooserEdges, EscapeChangesNothing) {
    openBulk().click("Změnit");
    user.click("Nastavit").pick("zadaval", "VYRIZUJE").type("opravil", "Dvořák").press("ESC");
    EXPECT_EQ(user.title(), "Výběr dokladů");
    user.click("Nastavit");
    EXPECT_EQ(user.text("zadaval"), "");
    EXPECT_EQ(user.text("opravil"), session().gaktjmeno.left(15));
    user.press("ESC");
    user.press("ESC");
    EXPECT_FALSE(user.windows().contains("Výběr dokladů"));
    EXPECT_FALSE(user.windows().contains("Hromadná změna stavu"));
    for (const DocumentNumber& order : orders)
        EXPECT_EQ(states.history(order), "PRIJATA-");
}

// While the chooser is there, the bulk window brought forward shows the chooser again.
TEST_F(BulkChooserEdges, TheBulkWindowBringsItsChooserForward) {
    openBulk().click("Změnit");
    user.pickRow("seznam", 2).click("Nevybrat");
    user.switchTo(registerTitle);
    user.switchTo("Hromadná změna stavu");
    EXPECT_EQ(user.title(), "Výběr dokladů");
    EXPECT_EQ(user.column("seznam", "Výběr"), QStringList({"ANO", "ANO", "", "ANO"})) << "the same chooser";
    user.click("Skončit");
}

// Opened for the release of components, the chooser offers no target states; an order whose state does not
// allow the issue is left as it was.
TEST_F(BulkChooserEdges, ForAReleaseTheChooserOffersNoTargetStates) {
    user.start([] { GENMODUL("OP"); });
    user.start([] { showWindow("zmenstavy", {QString("zmenstavy"), QString("VYDEJKOMP")}); });
    ASSERT_EQ(user.title(), "Hromadná změna stavu");
    user.click("Změnit");
    ASSERT_EQ(user.title(), "Výběr dokladů");
    EXPECT_FALSE(user.isVisible("Nastavit"));
    EXPECT_FALSE(user.isVisible("Kopírovat"));
    EXPECT_TRUE(user.isVisible("Zpracovat"));
    user.click("Zpracovat");
    EXPECT_FALSE(user.windows().contains("Hromadná změna stavu"));
    for (const DocumentNumber& order : orders)
        EXPECT_EQ(states.history(order), "PRIJATA-");
}

/// The colours of the list's first cell in the row by name: "white on blue", "black on white", else as drawn.
/// The text's colour is its ink, which smoothing never passes.
QString chooserColours(int row) {
    const std::vector<QString> inks = rowInks("seznam", row);
    const std::vector<RowColours> cells = rowColours("seznam", row);
    if (inks.empty() || cells.empty())
        return "not drawn";
    const auto named = [](const QString& colour) {
        const auto channel = [&](int at) { return colour.mid(at, 2).toInt(nullptr, 16); };
        const int red = channel(1), green = channel(3), blue = channel(5);
        if (std::min({red, green, blue}) >= 224)
            return QString("white");
        if (std::max({red, green, blue}) <= 96)
            return QString("black");
        if (blue >= 128 && std::max(red, green) <= 64)
            return QString("blue");
        if (green >= 96 && std::max(red, blue) <= 64)
            return QString("green");
        return colour;
    };
    return named(inks.front()) + " on " + named(cells.front().background);
}

// Every listed order starts marked, white on blue (but the current row, drawn as selected); unmarked, a row
// is black on white. The list is redrawn after each order of the run, an order done white on green: what the
// second order's action sees of the first, the second still marked and the fourth unmarked.
TEST_F(BulkChooserEdges, TheRowsColoursTellTheMarkAndWhatIsDone) {
    QStringList seen;
    stateActions().add("BARVY", Gate::None, [&](StateActionCall& call) -> Value {
        if (call.document == orders[1] && !call.finished)
            seen << chooserColours(0) << chooserColours(1) << chooserColours(3);
        return true;
    });
    Cursor definitions = openStates(firm.unit("OP"));
    ASSERT_TRUE(definitions.seek("POTVRZENA"));
    definitions.update({{state_definition::vykonej, QString("BARVY")}});

    openBulk().click("Změnit");
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(chooserColours(row), "white on blue") << row << ", the current row 0 drawn as selected";
    user.pickRow("seznam", 3).click("Nevybrat").pickRow("seznam", 0);
    EXPECT_EQ(chooserColours(3), "black on white");
    user.click("Nastavit").pick("zadaval", "POTVRZENA").click("Nastav").click("Kopírovat");
    // The run leaves the current row where the user left it, off the rows whose colours are read.
    user.pickRow("seznam", 2).click("Zpracovat");
    EXPECT_EQ(seen, (QStringList{"white on green", "white on blue", "black on white"}));
}

// The target state's name stands beside it: empty for a row without one, the state's description once one
// is chosen, and again when the row is opened with it.
TEST_F(BulkChooserEdges, TheTargetStatesNameIsShownBesideIt) {
    openBulk().click("Změnit");
    user.pickRow("seznam", 0).click("Nastavit");
    ASSERT_EQ(user.title(), "Nastavení parametrů");
    EXPECT_TRUE(user.text("zadaval").isEmpty());
    user.pick("zadaval", "VYRIZUJE");
    user.sees("Vyřizuje se");
    user.click("Nastav").click("Nastavit");
    EXPECT_EQ(user.text("zadaval"), "VYRIZUJE");
    user.sees("Vyřizuje se");
    user.click("Skončit").click("Skončit");
}

} // namespace
} // namespace tavelorn
