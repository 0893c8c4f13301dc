// The drying window's options, negative corrections and the backs' check, at the card plant's order
// K2026-001, at 8:00 on 2 March 2026.

#include "card_plant.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct DryingOptions : CardPlant {
    DryingOptions() { Clock::set(DateTime(Date(2026, 3, 2), 8, 0, 0)); }

    void open(const QString& recipient = {}) {
        user.start([=] {
            registry().call("GENKORVAOBJEKT", {"wstkorvauseni", "stkorvauseni", "", recipient});
        });
        user.type("vcislo", "K2026-001").press("TAB");
    }
    /// The order's drying records as "code quantity".
    QStringList drying() const {
        QStringList rows;
        for (const Record& row : books.unitOf(order).open(vypreb::table).all())
            rows << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(0);
        return rows;
    }

    User user;
};

TEST_F(DryingOptions, TheWindowNamesItsRowsAndTheFollowUpDrying) {
    open();
    for (const char* text :
         {"Počet uložených líců", "Počet sebraných líců", "Počet uložených rubů", "Počet sebraných rubů",
          "uloženo", "sebráno", "uložení", "sebrání", "Následné sušení", "Uloženo", "Sebráno", "Akt.stav"})
        user.sees(text);
    user.click("Zavřít");
}

TEST_F(DryingOptions, TheTotalsAndTheTimesStandUnderTheirColumnHeadings) {
    open();
    user.sees("Celkem").sees("Čas");
    user.click("Zavřít");
}

// A figure typed before its row was switched off stays, and is saved with the other row's: every non-zero
// entry makes its row, whichever option is chosen.
TEST_F(DryingOptions, EveryFigureTypedIsSavedWhicheverRowIsChosen) {
    open();
    user.type("sit0", "100").type("rub0", "90");
    user.tabTo("sit").press("DOWN");
    EXPECT_EQ(user.text("sit0"), "100");
    EXPECT_FALSE(user.isEnabled("sit0"));
    EXPECT_FALSE(user.isEnabled("cas1"));
    EXPECT_TRUE(user.isEnabled("cas2"));
    user.type("sit2", "30");
    user.tabTo("rub").press("DOWN");
    EXPECT_TRUE(user.isEnabled("rub2"));
    EXPECT_TRUE(user.isEnabled("cas4"));
    EXPECT_FALSE(user.isEnabled("rub0"));
    user.type("rub2", "20").pick("smena", "R").click("Uložit");
    EXPECT_THAT(drying(), ElementsAre("SU-IN-LIC 100", "SU-OUT-LIC 30", "SU-IN-RUB 90", "SU-OUT-RUB 20"));
}

// 50 backs put in and 60 taken out, the fronts balanced at 50: the recipient is told.
TEST_F(DryingOptions, MoreBacksTakenOutThanPutInTellTheRecipient) {
    open("NOVAK");
    user.type("sit0", "50").type("rub0", "50").pick("smena", "R").click("Uložit");
    user.type("vcislo", "K2026-001").press("TAB");
    user.tabTo("sit").press("DOWN");
    user.type("sit2", "50");
    user.tabTo("rub").press("DOWN");
    user.type("rub2", "60").pick("smena", "R").click("Uložit");
    EXPECT_THAT(tasks(), ElementsAre("NOVAK Sebráno více šitů než než bylo uloženo."));
}

TEST_F(DryingOptions, ANegativeCorrectionNeedsTheRightAndIsOnlyPointedOutWithIt) {
    open();
    for (const char* field : {"rub0", "polin", "polout"}) {
        user.type(field, "-5").press("TAB").sees("Množství musí být > 0.").sees("Chyba").click("OK");
        EXPECT_EQ(user.focus(), field);
        user.retype(field, "0");
    }
    user.click("Zavřít");

    firm.set("OPRVYRMN", true, {"VY"});
    open();
    user.type("sit0", "10").type("rub0", "10");
    for (const char* field : {"polin", "polout"})
        user.type(field, "-5")
            .press("TAB")
            .sees("Pozor !!!")
            .sees("Zadáváte množství < 0.")
            .sees("Chyba")
            .click("OK");
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(drying(), ElementsAre("SU-IN-LIC 10", "SU-IN-RUB 10", "SU-IN-POL -5", "SU-OUT-POL -5"));
}

// Every count missing from the chosen rows is named and the save goes on; a moment missing beside a count
// typed stops it for a user without OPRVYRMN, nothing written. A save of the follow-up drying alone is told
// of both rows put in, both options starting there, and then writes its row.
TEST_F(DryingOptions, EachMissingCountOrMomentIsNamedAndOnlyAMissingMomentStopsTheSave) {
    const struct {
        bool frontsOut;
        bool backsOut;
        std::vector<std::pair<const char*, const char*>> typed;
        std::vector<const char*> told;
        QStringList written;
    } cases[]{
        {false,
         false,
         {{"polin", "5"}},
         {"Není zadán počet uložených líců.", "Není zadán počet uložených rubů."},
         {"SU-IN-POL 5"}},
        {true, false, {{"sit2", "40"}, {"cas2", ""}, {"rub0", "40"}}, {"Není zadán čas sebrání líců."}, {}},
        {false, false, {{"sit0", "40"}, {"rub0", "40"}, {"cas3", ""}}, {"Není zadán čas uložení rubů."}, {}},
        {false, true, {{"sit0", "40"}, {"rub2", "40"}, {"cas4", ""}}, {"Není zadán čas sebrání rubů."}, {}},
        {false, true, {{"sit0", "40"}}, {"Není zadán počet sebraných rubů."}, {"SU-IN-LIC 40"}},
    };
    QStringList stored;
    for (const auto& [frontsOut, backsOut, typed, told, written] : cases) {
        SCOPED_TRACE(told.front());
        open();
        if (frontsOut)
            user.tabTo("sit").press("DOWN");
        if (backsOut)
            user.tabTo("rub").press("DOWN");
        for (const auto& [field, text] : typed)
            user.type(field, text);
        user.pick("smena", "R").click("Uložit");
        for (const char* message : told)
            user.sees(message).sees("Chyba").click("OK");
        stored << written;
        EXPECT_EQ(drying(), stored);
        EXPECT_EQ(user.text("doklad"), written.isEmpty() ? order.text() : QString())
            << "a refused save keeps the order; a saved one leaves the window for the next";
        user.click("Zavřít");
    }
}

} // namespace
} // namespace tavelorn
