// The states of a production order and their stock character: 2 × P (the product, received) from 10 × M
// (the component), with 20 M in stock. MIMO is a state outside the sequence with none of the four stock
// flags.

#include "codelists/module.h"
#include "core/messages.h"
#include "documents/framework/document_state.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/actions/state_action.h"
#include "workflow/module.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_change_window.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

namespace st = state_definition;
using testing::Contains;

class ProductionStateEdges : public testing::Test {
protected:
    ProductionStateEdges() {
        books.addItem("M");
        books.addItem("P");
        books.write("FP", {{"M", 20, 10}});
        openStates(unit()).insert({{st::stav, QString("MIMO")},
                                   {st::popis, QString("Mimo pořadí")},
                                   {st::poradi, 0},
                                   {st::prubezne, false},
                                   {st::typzmen, 2}});
        order = newOrder();
        first = books.header(order)[sypohb::stav];
    }
    DocumentNumber newOrder() {
        const DocumentNumber made = books.write(
            "VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 10}});
        enterFirstState(made);
        return made;
    }
    Unit unit() const { return books.unit("VY"); }
    void define(const QString& state, const Changes& fields) {
        Cursor states = openStates(unit());
        ASSERT_TRUE(states.seek(state));
        states.update(fields);
    }
    int change(const DocumentNumber& document, const QString& state) {
        return changeState(unit(), document, Value(state), "Novák");
    }
    /// "MNPOVO+DODANO" of the component M, or of the product P.
    Decimal releasedOfM(const DocumentNumber& document, const QString& code = "M") {
        for (const Record& row : books.lines(document))
            if (QString(row[skpzhb::kod]).trimmed() == code)
                return Decimal(row[skpzhb::mnpovo]) + Decimal(row[skpzhb::dodano]);
        return Decimal(-1);
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerWorkflow}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    QString first;
};

// A production state with none of the four flags is written only where the stock check does not run: MIMO
// outside the sequence is; the order's first state stripped of its flags is not (STAVY 6, -26), and the check
// comes before the state's right and action, neither of which is looked at.
TEST_F(ProductionStateEdges, AStateWithoutStockFlagsIsWrittenOnlyOutsideTheSequence) {
    const DocumentNumber other = newOrder();
    int actions = 0;
    stateActions().add("POCITEJ", Gate::None, [&](StateActionCall&) -> Value {
        ++actions;
        return true;
    });
    define(first, {{st::predvyd, false},
                   {st::prubvyd, false},
                   {st::povyd, false},
                   {st::poprij, false},
                   {st::pravo, QString("STAVZKUS")},
                   {st::vykonej, QString("POCITEJ")}});
    firm.set("STAVZKUS", false, {"VY"});
    {
        ScriptedPrompter script;
        script.expect("se nepodařilo změnit");
        EXPECT_EQ(change(order, first), -26);
        EXPECT_THAT(script.notices(), Contains(messageText("STAVY", 6)));
        for (const QString& notice : script.notices())
            EXPECT_FALSE(notice.contains("nemáte oprávnění")) << notice.toStdString();
    }
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(books.header(order)[sypohb::stav], first);
    EXPECT_TRUE(books.header(order)[sypohb::ajmeno].isEmpty());

    ScriptedPrompter script;
    EXPECT_EQ(change(other, "MIMO"), 1);
    EXPECT_EQ(books.header(other)[sypohb::stav], "MIMO");
    EXPECT_TRUE(books.header(other)[sypohb::konecst]);
}

// The state-change window of a production order offers only the states with a stock flag.
TEST_F(ProductionStateEdges, TheWindowOffersOnlyStatesWithAStockFlag) {
    QStringList flagged;
    Cursor states = openStates(unit());
    for (bool more = states.top(); more; more = states.next())
        if (states[st::predvyd] || states[st::prubvyd] || states[st::povyd] || states[st::poprij])
            flagged << QString(states[st::stav]).trimmed();
    ASSERT_FALSE(flagged.isEmpty());
    User user;
    const DocumentNumber shown = order;
    user.start([shown] { openStateChange(shown, "test"); });
    ASSERT_EQ(user.title(), "Změna stavu dokladu " + order.text());
    QStringList offered;
    for (const QStringList& row : user.rows("nstav"))
        offered << row.front();
    EXPECT_FALSE(offered.contains("MIMO"));
    offered.sort();
    flagged.sort();
    EXPECT_EQ(offered, flagged);
    user.click("Skončit");
}

// The bulk release of components releases the orders whose state is one during the issue and leaves the
// others as they were.
TEST_F(ProductionStateEdges, TheBulkReleaseOfComponentsReleasesOnlyWhereTheStateAllows) {
    define(first, {{st::prubvyd, true}});
    const DocumentNumber other = newOrder();
    {
        ScriptedPrompter script;
        ASSERT_EQ(change(other, "MIMO"), 1);
    }
    ASSERT_EQ(books.header(other)[sypohb::stav], "MIMO");
    User user;
    user.start([] { GENMODUL("VY"); });
    user.start([] { showWindow("zmenstavy", {QString("zmenstavy"), QString("VYDEJKOMP")}); });
    user.click("Změnit");
    ASSERT_EQ(user.title(), "Výběr dokladů");
    EXPECT_EQ(user.column("seznam", "Doklad"), QStringList({order.text(), other.text()}));
    user.click("Zpracovat");
    while (user.isAsked(""))
        user.click("OK");
    EXPECT_EQ(releasedOfM(order), 10);
    EXPECT_EQ(releasedOfM(other), 0);
    EXPECT_TRUE(books.header(order)[sypohb::ajmeno].isEmpty());
}

// The first state of a new production order is written with the stock check: stripped of its flags it is
// refused (STAVY 6) and the order gets no row.
TEST_F(ProductionStateEdges, TheFirstStateOfANewOrderIsHeldToItsStockCharacter) {
    define(first, {{st::predvyd, false}, {st::prubvyd, false}, {st::povyd, false}, {st::poprij, false}});
    ScriptedPrompter script;
    const DocumentNumber stripped = newOrder();
    EXPECT_THAT(script.notices(), Contains(messageText("STAVY", 6)));
    EXPECT_TRUE(openHistory(unit()).startingWith(stripped).records().empty());
}

// The bulk receipt of products releases the product of the orders whose state stands after the issue and the
// receipt, and leaves the others as they were.
TEST_F(ProductionStateEdges, TheBulkReceiptOfProductsReleasesOnlyWhereTheStateAllows) {
    define(first, {{st::povyd, true}, {st::poprij, true}});
    const DocumentNumber other = newOrder();
    {
        ScriptedPrompter script;
        ASSERT_EQ(change(other, "MIMO"), 1);
    }
    User user;
    user.start([] { GENMODUL("VY"); });
    user.start([] { showWindow("zmenstavy", {QString("zmenstavy"), QString("PRIJMIVYR")}); });
    user.click("Změnit");
    ASSERT_EQ(user.title(), "Výběr dokladů");
    EXPECT_FALSE(user.isVisible("Nastavit"));
    user.click("Zpracovat");
    while (user.isAsked(""))
        user.click("OK");
    EXPECT_EQ(releasedOfM(order, "P"), 2);
    EXPECT_EQ(releasedOfM(order, "M"), 0) << "only the product";
    EXPECT_EQ(releasedOfM(other, "P"), 0);
}

// The register of production offers both bulk releases under "Stavy": each opens the bulk window for its
// release, whose chooser has no target states to set or copy and releases on "Zpracovat". A register of
// another module offers them disabled, for they release only production orders.
TEST_F(ProductionStateEdges, TheRegisterOfProductionOffersTheBulkReleases) {
    struct Case {
        QString prompt;
        Changes flags;
        QString code;
        Decimal released;
    };
    const QString components = "Hromadné uvolnění komponent k výdeji",
                  products = "Hromadné uvolnění výrobků k příjmu";
    for (const Case& release :
         {Case{components, {{st::prubvyd, true}}, "M", 10},
          Case{products, {{st::prubvyd, false}, {st::povyd, true}, {st::poprij, true}}, "P", 2}}) {
        SCOPED_TRACE(release.prompt.toStdString());
        define(first, release.flags);
        const DocumentNumber made = newOrder();
        User user;
        user.start([] { GENMODUL("VY"); }).pickRow("doklady", 0).click("Stavy");
        EXPECT_THAT(user.menu(), testing::IsSupersetOf({components, products}));
        user.choose(release.prompt);
        ASSERT_EQ(user.title(), "Hromadná změna stavu");
        user.click("Změnit");
        ASSERT_EQ(user.title(), "Výběr dokladů");
        EXPECT_FALSE(user.isVisible("Nastavit"));
        EXPECT_FALSE(user.isVisible("Kopírovat"));
        user.click("Zpracovat");
        while (user.isAsked(""))
            user.click("OK");
        EXPECT_EQ(releasedOfM(made, release.code), release.released);
        EXPECT_EQ(releasedOfM(made, release.code == "M" ? "P" : "M"), 0) << "only the release chosen";
    }

    books.write("OP", {{"M", 1, 100}});
    User user;
    user.start([] { GENMODUL("OP"); }).pickRow("doklady", 0).click("Stavy");
    EXPECT_THAT(user.menu(), testing::IsSupersetOf({"(" + components + ")", "(" + products + ")"}));
}

} // namespace
} // namespace tavelorn
