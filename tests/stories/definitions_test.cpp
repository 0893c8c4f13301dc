// The administrator changes how the running program behaves, from its own windows.

#include "handles/skjelo.h"
#include "platform/forms/lists/grid.h"
#include "platform/forms/window.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

// Each test changes a definition through the administrator's windows and then checks its effect in
// the same running program, with no new login. The helpers return User so that steps can be
// chained.
struct Administrator : testing::Test {
    User& define(const QString& list) { return user.choose("Správa", "Definice", list); }
    // The row is found by the text of one of its cells, so that text must match what the list
    // shows, quotes included.
    User& edit(const QString& list, const QString& cell) {
        return define(list).pick("polozky", cell).click("Opravit");
    }
    User& saveAndLeave() { return user.click("Uložit").click("Zavřít"); }
    User& openLocations() { return user.choose("Číselníky", "Skladové", "Skladové lokace"); }
    /// As FIRMA 1.
    void addMessage(const QString& text) {
        // The text is wrapped in quotes because popis holds an expression to be evaluated, not
        // plain text.
        define("Hlášení")
            .click("Nový")
            .type("skupina", "FIRMA")
            .type("cislo", "1")
            .type("popis", u'"' + text + u'"');
        saveAndLeave();
    }

    // The shell has to come before user, whose initialiser logs in through it.
    TestShell shell;
    User& user = shell.logIn();
};

TEST_F(Administrator, RewordsAMessage) {
    // The new wording joins a literal with gaktjmeno, so the message must show the value,
    // _SPRAVCE, and not the name of the variable.
    edit("Hlášení", R"("Záznam s tímto kódem již existuje.")")
        .type("popis", R"("Zvolte jiný kód, " + gaktjmeno)");
    saveAndLeave();
    openLocations()
        .click("Nový")
        .type("lokace", "01")
        .click("Uložit")
        .sees("Zvolte jiný kód, _SPRAVCE")
        .click("OK");
}

TEST_F(Administrator, AddsAMenuEntry) {
    // The menu entry calls message 1 of FIRMA, so the message is defined first.
    addMessage("Volejte 123");
    define("Nabídky firmy")
        .click("Nový")
        .type("typ", "napoveda")
        .type("poradi", "1")
        .type("prtext", "\\<Linka pomoci");
    user.type("vykonej", R"(Chyba("FIRMA", 1))");
    // The menu is rebuilt by "Obnova nabídky"; only then is the new entry chosen.
    saveAndLeave().choose("Správa", "Údržba", "Obnova nabídky");
    user.choose("Nápověda", "Linka pomoci").sees("Volejte 123").click("OK");
}

TEST_F(Administrator, ChangesTheColumnsAndColoursOfAList) {
    openTable(skjelo::table).insert({{skjelo::lokace, "ZM"}, {skjelo::loknazev, "Zmetky"}});
    // Makes sure that the old heading is there to begin with, or its absence later would prove
    // nothing.
    ASSERT_THAT(openLocations().headers("polozky"), Contains("Zodpovídá"));
    user.click("Zavřít");

    edit("Sloupce zobrazení", "ZODPOVED").type("popis", "Skladník").click("Uložit");
    user.click("Nový").pick("zobrazeni", "SKJELO01").type("systpole", "velke").type("poradi", "20");
    // The column is computed for each row: the location named Zmetky has to show ZMETKY.
    user.type("definice", "UPPER(&.LOKNAZEV)").type("popis", "Štítek");
    saveAndLeave();
    const Color red{200, 0, 0};
    define("Barvy řádků").click("Nový").pick("zobrazeni", "SKJELO01").type("bpodm", R"(lokace = "ZM")");
    user.click("barv").picksColor(red);
    saveAndLeave();

    EXPECT_THAT(openLocations().headers("polozky"),
                testing::AllOf(Contains("Skladník"), Not(Contains("Zodpovídá"))));
    EXPECT_THAT(user.column("polozky", "Štítek"), Contains("ZMETKY"));
    const Grid& grid = Window::active()->control<Grid>("polozky");
    // Every location is checked, so the colour must reach ZM and leave all the others without one.
    for (Cursor locations = openTable(skjelo::table); const Record& row : locations.all()) {
        const std::optional<Color> shown =
            grid.shown({.number = locations.recordNumber(), .record = row}).textColor;
        EXPECT_EQ(shown, row[skjelo::lokace] == "ZM" ? std::optional(red) : std::nullopt);
    }
}

TEST_F(Administrator, WritesAHookFunctionThatRefusesAValue) {
    addMessage("Za lokaci musí někdo zodpovídat.");
    define("Doplňkový datový slovník").pick("grid1", "Savejelo").click("Edituj");
    user.type("validfc", "KontrLok").type("validsoub", "FIRMA").click("validfcedit").press("CTRL+END");
    // The hook refuses with a message and .F. when nobody is responsible; otherwise it hands over
    // to Savejelo, the function it stands in front of, and returns its result.
    user.type("IF EMPTY(pskjledobj.dokldata.zodpoved)\n"
              "Chyba('FIRMA', 1)\n"
              "RETURN .F.\n"
              "ENDIF\n"
              "RETURN Savejelo()");
    user.click("Uložit")
        .sees("novou verzi")
        .click("OK")
        .type("Povinná osoba\n")
        .click("Uložit")
        .click("Skonči");

    Cursor locations = openTable(skjelo::table, "lokace");
    openLocations()
        .click("Nový")
        .type("lokace", "B1")
        .click("Uložit")
        .sees("musí někdo zodpovídat")
        .click("OK");
    // The refusal must keep the record out of the table, not just show the message.
    EXPECT_FALSE(locations.seek("B1"));
    // The form is still open with B1 filled in, so adding the missing person is enough for the
    // same save to pass.
    user.type("zodpoved", "Novák").click("Uložit");
    EXPECT_TRUE(locations.seek("B1"));
}

} // namespace
} // namespace tavelorn
