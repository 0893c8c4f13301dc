#include "code_lists_test.h"
#include "handles/skstlo.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

/// Rows of the list of locations as another login leaves them while this user has the list before them.
struct ShownRows : CodeListsTest {
    void renameAsAnotherUser(const QString& code, const QString& name) const {
        Cursor table = locations();
        ASSERT_TRUE(table.seek(code));
        table.update({{skjelo::loknazev, name}});
    }
    void removeAsAnotherUser(const QString& code) const {
        Cursor table = locations();
        ASSERT_TRUE(table.seek(code));
        table.remove();
    }
};

// The editor copies the table's row when it opens, not the grid's copy of it, so a name that another user
// saved after the list was shown is what the user edits.
TEST_F(ShownRows, TheEditorOpensARowAsAnotherUserLastSavedIt) {
    addLocations({"02", "03"});
    openLocations().pick("polozky", "02");
    renameAsAnotherUser("02", "Dílna");
    user.click("Opravit");
    EXPECT_EQ(user.text("lokace"), "02");
    EXPECT_EQ(user.text("loknazev"), "Dílna");
    user.click("Uložit");
    EXPECT_EQ(location("02")[skjelo::loknazev], "Dílna");
    EXPECT_EQ(location("03")[skjelo::loknazev], "Sklad 03");
}

// A save over a row that another login deleted while the editor stood open must not pass for done: the user
// is told, or the row is there again with what was typed.
TEST_F(ShownRows, ASaveOverARowThatAnotherUserDeletedIsNotLostUntold) {
    addLocations({"02"});
    openLocations().pick("polozky", "02").click("Opravit");
    removeAsAnotherUser("02");
    user.type("loknazev", "Výdejna").click("Uložit");
    const bool told = user.isAsked("odstranil");
    if (told)
        user.click("OK");
    const bool kept = locations().seek("02") && location("02")[skjelo::loknazev] == u"Výdejna";
    EXPECT_TRUE(told || kept);
}

// Hand working: rows 01, 02, 03 with 03 last in key order; deleting it moves the table past its end, so the
// grid is left without a current row, and the two others stay.
TEST_F(ShownRows, DeletingTheLastRowInKeyOrderLeavesNoCurrentRow) {
    addLocations({"02", "03"});
    openLocations().pick("polozky", "03").click("Smazat").sees("Opravdu").click("OK");
    EXPECT_THAT(user.column("polozky", "Lokace"), ElementsAre("01", "02"));
    EXPECT_EQ(user.currentRow("polozky"), -1);
}

// The update button, whose pop-up exports and imports, is hidden by the right that blocks it; the list of
// locations never shows it.
TEST_F(ShownRows, TheUpdateButtonFollowsItsBlockingRight) {
    user.choose("Číselníky", "Skladové", "Druhy obalů");
    EXPECT_TRUE(user.isVisible("Aktualizovat"));
    user.closeWindow();
    firm.set("BLOKAKT", true, {"SK", "OBCI"});
    user.choose("Číselníky", "Skladové", "Druhy obalů");
    EXPECT_FALSE(user.isVisible("Aktualizovat"));
    user.closeWindow();
    openLocations();
    EXPECT_FALSE(user.isVisible("Aktualizovat"));
}

// A second opening of the same list brings the open window forward under its name, with the row the user
// stood on, rather than a second window.
TEST_F(ShownRows, ASecondOpeningOfTheListShowsTheOpenOne) {
    addLocations({"02"});
    openLocations().pick("polozky", "02");
    openLocations();
    EXPECT_EQ(user.windows().count(user.title()), 1);
    EXPECT_EQ(user.currentRow("polozky"), 1);
}

// The plain browser asks no right, and without an editor class refuses insert as it refuses edit, even to a
// user who holds every right of the list.
TEST_F(ShownRows, ThePlainBrowserWithoutAnEditorRefusesInsertAndEdit) {
    for (const char* right : {"INS", "EDIT", "DEL", "LOOK"})
        firm.set(right, true, {"SK", "JELO"});
    user.start([] { GENCISLCLAS("sycislbr", {.code = "SKJELO", .unit = "01", .tag = "lokace"}); });
    user.click("Vlož").sees("nemá editor").click("OK");
    user.click("Edituj").sees("nemá editor").click("OK");
    EXPECT_EQ(user.title(), "Číselník");
    EXPECT_EQ(locations().all().count(), 1);
}

// The stock-taking of a location that another login deleted while the list was shown opens nothing and says
// so; a location that another login meanwhile gave a stock state is not deleted.
TEST_F(ShownRows, TheLocationsButtonsAskTheTableAsItIsNow) {
    addLocations({"02", "03"});
    openLocations().pick("polozky", "02");
    removeAsAnotherUser("02");
    user.click("Roční inventura").sees("mezitím někdo odstranil").click("OK");
    EXPECT_EQ(user.title(), "Skladové lokace") << "no stock-taking opens";
    user.pick("polozky", "03");
    openTable(skstlo::table).insert({{skstlo::lokace, "03"}, {skstlo::kod, "A1"}});
    user.click("Smazat").sees("stavy zboží").click("OK");
    EXPECT_TRUE(locations().seek("03"));
}

// A new row given up before its save leaves the table as it was and the list on the row the user stood on.
TEST_F(ShownRows, ANewRowGivenUpLeavesTheTableAndTheListsRow) {
    addLocations({"02", "03"});
    openLocations().pick("polozky", "02").click("Nový").type("lokace", "05").type("loknazev", "Nová");
    user.click("Skončit");
    if (user.isAsked("nejsou uloženy"))
        user.click("OK");
    EXPECT_THAT(user.column("polozky", "Lokace"), ElementsAre("01", "02", "03"));
    EXPECT_EQ(user.currentRow("polozky"), 1);
    EXPECT_FALSE(locations().seek("05"));
}

} // namespace
} // namespace tavelorn
