/*
 * Runs the list of locations from the menu through its editor and its yearly stock-taking,
 * checking after each step what the row has stored. The row's ajmeno is the thread through the
 * tests: it carries the session's sign while an editor is open, has to be empty after saving, and
 * has to stay as it is when another login holds it. The stock-taking depends on two dates, the
 * session's working date gdatum and the clock, so the tests set what they compare.
 */
#include "code_lists_test.h"
#include "handles/skjlde.h"
#include "handles/skstlo.h"
#include "handles/sylusk.h"
#include "platform/formula/script_object.h"
#include "platform/values/clock.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

using Locations = CodeListsTest;

TEST_F(Locations, AreAddedEditedAndDeletedFromTheMenu) {
    openLocations().click("Nový").type("lokace", "02").type("loknazev", "Prodejna").check("dlvyd");
    user.page("Obchodní informace").type("mesto", "Brno").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Název"), ElementsAre("Hlavní sklad", "Prodejna"));
    // The grid moves to the row just added, which is why the steps below edit and then delete 02
    // without picking it.
    EXPECT_EQ(user.currentRow("polozky"), 1);
    const Record added = location("02");
    EXPECT_TRUE(added[skjelo::dlvyd]);
    EXPECT_EQ(added[skjelo::zadaval], "_SPRAVCE");
    // A new row records who entered it and leaves opravil empty; the later edit fills opravil.
    EXPECT_EQ(added[skjelo::opravil], "");
    EXPECT_EQ(added[skjelo::ajmeno], "");

    user.press("ENTER");
    // The key can be typed for a new row only; on an existing one its box is disabled.
    EXPECT_FALSE(user.isEnabled("lokace"));
    EXPECT_EQ(location("02")[skjelo::ajmeno], session().gaktzamek);
    user.type("loknazev", "Výdejna").press("CTRL+S");
    EXPECT_EQ(location("02")[skjelo::loknazev], "Výdejna");
    EXPECT_EQ(location("02")[skjelo::opravil], "_SPRAVCE");
    EXPECT_EQ(location("02")[skjelo::ajmeno], "");

    user.click("Smazat").sees("Opravdu").click("OK");
    EXPECT_THAT(user.column("polozky", "Lokace"), ElementsAre("01"));

    user.click("Nový").type("lokace", "02").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Lokace"), ElementsAre("01", "02")) << "a deleted row's key is free";
}

TEST_F(Locations, OneWithStockStatesStays) {
    // One stock state that refers to 01 is enough: the delete is refused with a message and the
    // location stays.
    openTable(skstlo::table).insert({{skstlo::lokace, "01"}, {skstlo::kod, "A1"}});
    openLocations().click("Smazat").sees("stavy zboží").click("OK");
    EXPECT_TRUE(locations().seek("01"));
}

TEST_F(Locations, LongDescriptionIsKeptInPiecesAndCanBeCleared) {
    const auto pieces = [] {
        QStringList found;
        // The type is read padded because the first piece's type is a blank, which has to show in
        // the expected " 199".
        for (const Record& piece : openTable(skjlde::table, "lokace").all())
            found << piece.padded(skjlde::typ) + QString::number(piece[skjlde::popis].size());
        return found;
    };
    // 450 characters make pieces of 200, 200 and 50. The first ends in the blank after 199 letters
    // and so counts 199, which tests that the blank comes back when the pieces are joined.
    const QString text = QString(199, u'a') + " " + QString(250, u'b');
    openLocations().click("Opravit").page("Obchodní informace").type("desclok", text).click("Uložit");
    EXPECT_THAT(pieces(), ElementsAre(" 199", "!200", "\"50"));

    user.click("Opravit").page("Obchodní informace");
    EXPECT_EQ(user.text("desclok"), text);
    user.type("desclok", "").click("Uložit");
    // Clearing empties the three pieces but keeps their rows.
    EXPECT_THAT(pieces(), ElementsAre(" 0", "!0", "\"0"));
}

TEST_F(Locations, StockTakingIsMarkedOnlyWithItsRight) {
    session().gdatum = Date(2026, 3, 16);
    Cursor table = locations();
    table.update({{skjelo::zodpoved, "Novák"}});
    openLocations().click("Roční inventura");
    // The date can be entered only once the stock-taking is checked.
    EXPECT_FALSE(user.isEnabled("ridatum"));
    user.check("inventura").type("ridatum", "31.12.2026").click("Uložit");
    const Record marked = location("01");
    EXPECT_EQ(marked[skjelo::uzzamek], "I");
    EXPECT_EQ(marked[skjelo::rizodpoved], "Novák");
    EXPECT_EQ(marked[skjelo::ridatzada], Date(2026, 3, 16));
    EXPECT_EQ(marked[skjelo::ridatum], Date(2026, 12, 31));

    // The right is withdrawn while the list stays open, so it has to be asked anew at each
    // opening. Without it the box is disabled and the row is not locked.
    firm.set("INVENTURA", false, {"SK", "JELO"});
    user.click("Roční inventura");
    EXPECT_FALSE(user.isEnabled("inventura"));
    EXPECT_EQ(location("01")[skjelo::ajmeno], "");
}

// A pick target makes no pick list of the locations: the choose button is the stock-taking, and a location
// that another login edits is taken stock of read-only, its lock left to that login.
TEST_F(Locations, TheChooseButtonIsTheStockTakingEvenForAPickAndYieldsToALock) {
    // A value that is not empty shows up any write to the target, even one of an empty text.
    QString picked = "--";
    ScriptObject caller;
    caller.property("kod", picked);
    const Scope lent{{"caller", &caller}};
    user.start([] {
        GENCISLCLAS("skjelo", {.code = "SKJELO", .unit = "01", .tag = "lokace", .target = "caller.kod"});
    });
    user.click("Roční inventura");
    EXPECT_TRUE(user.isEnabled("inventura"));
    user.click("Skončit");
    EXPECT_EQ(picked, "--") << "nothing is returned";

    // The sign has to be both held and written into the row for the lock to count.
    const Lock other = holdSessionSign("_JINY001");
    openTable(sylusk::table).insert({{sylusk::jmeno, "Novák"}, {sylusk::userident, "_JINY001"}});
    locations().update({{skjelo::ajmeno, "_JINY001"}});
    user.click("Roční inventura").sees("uživatel Novák").click("OK");
    EXPECT_FALSE(user.isEnabled("inventura"));
    user.click("Zavřít");
    EXPECT_EQ(location("01")[skjelo::ajmeno], "_JINY001");
}

// The mark takes the user, the location's responsible person, the working date and the calendar's day; taken
// back, it leaves the row as it was; a location marked "x" keeps its mark.
TEST_F(Locations, TheStockTakingMarkTakesTheWorkingAndTheCalendarDayAndCanBeTakenBack) {
    // The two days differ so that the boxes show their source: ridatum takes the clock's 2 April,
    // ridatzada the working date, 16 March.
    Clock::set(DateTime{Date{2026, 4, 2}, 10, 0, 0});
    session().gdatum = Date(2026, 3, 16);
    Cursor table = locations();
    table.update({{skjelo::zodpoved, "Novák"}});
    openLocations().click("Roční inventura").check("inventura");
    EXPECT_EQ(user.text("ridatum"), "02.04.2026");
    EXPECT_EQ(user.text("ridatzada"), "16.03.2026");
    EXPECT_EQ(user.text("rizadaval"), "_SPRAVCE");
    EXPECT_EQ(user.text("rizodpoved"), "Novák");
    user.check("inventura", false);
    EXPECT_EQ(user.text("rizadaval"), "");
    EXPECT_FALSE(user.isEnabled("ridatum"));
    user.click("Skončit");
    // The question about leaving without saving may or may not come; either way nothing may be
    // stored.
    if (user.isAsked("bez uložení"))
        user.click("OK");
    EXPECT_EQ(location("01")[skjelo::uzzamek], "");
    EXPECT_TRUE(location("01")[skjelo::ridatzada].isEmpty());

    // Written while the list is open, so the editor has to read the row afresh. The box then shows
    // as checked but cannot be changed.
    table.update({{skjelo::uzzamek, "x"}});
    user.click("Roční inventura");
    EXPECT_TRUE(user.isChecked("inventura"));
    EXPECT_FALSE(user.isEnabled("inventura"));
}

} // namespace
} // namespace tavelorn
