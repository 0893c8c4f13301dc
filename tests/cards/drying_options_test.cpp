// The drying window's options, negative corrections and the backs' check, at the card plant's order
// K2026-001, at 8:00 on 2 March 2026.

#include "card_plant.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"

#include <gmock/gmock.h>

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

} // namespace
} // namespace tavelorn
