// The dialog that defines a summary of a report's result, worked over the journal's columns: Datum (a date,
// width 8), Doklad (a document number, 12), Účet (text, 10), Má dáti and Dal (numbers, 10 each), Saldo,
// Partner and Stř.

#include "journal_entries.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "handles/sysouh.h"
#include "platform/tables/work_areas.h"
#include "support/box_widths.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// Journal lines of three documents: 221 100 against 311, 222 250 against 321, 221 40 against 311.
class SummaryDefinitionEdges : public testing::Test {
protected:
    SummaryDefinitionEdges() {
        shell.logIn();
        post(Date(2026, 3, 2), {{"221", true, 100}, {"311", false, 100}});
        post(Date(2026, 3, 10), {{"222", true, 250}, {"321", false, 250}});
        post(Date(2026, 4, 5), {{"221", true, 40}, {"311", false, 40}});
    }

    static void post(Date day, const std::vector<JournalSide>& sides) {
        postByHand(Unit(session().firm(), "UD", "01"), day, sides);
    }

    User& openDialog() {
        user.choose("Účetnictví", "Sestavy", "Deník").click("Zobrazit").click("Souhrn");
        EXPECT_EQ(user.title(), "Souhrnné zobrazení");
        return user;
    }

    void closeAll() { user.click("Zavřít").click("Zavřít").click("Skončit"); }

    /// The stored templates as "name type column level", in the order of their tag.
    static QStringList storedTemplates() {
        Cursor rows = openTable(sysouh::table, "souhrn");
        QStringList stored;
        for (const Record& row : rows.all())
            stored << row[sysouh::popis] + " " + row[sysouh::typ] + row[sysouh::systpole] +
                          QString::number(row[sysouh::presnost].toInt());
        return stored;
    }

    /// The first cell of each row of a list.
    QStringList firstCells(const QString& list) {
        QStringList cells;
        for (const QStringList& row : user.rows(list))
            cells << row.value(0);
        return cells;
    }

    TestShell shell;
    User& user = shell.user;
};

TEST_F(SummaryDefinitionEdges, ItsControlsBearTheirCaptionsAndTheTemplateNameTakesAHundredCharacters) {
    openDialog();
    const std::pair<const char*, const char*> captions[]{
        {"tridplus", "Přidat"},
        {"tridminus", "Odebrat"},
        {"tridnic", "Odebrat vše"},
        {"sumplus", "Přidat"},
        {"sumvse", "Přidat vše"},
        {"summinus", "Odebrat"},
        {"sumnic", "Odebrat vše"},
        {"vzpridej", "Přidat předlohu"},
        {"vzuloz", "Uložit předlohu"},
        {"Check1", "Pouze zobrazené položky"},
        {"Check2", "Pouze zobrazené položky"},
    };
    for (const auto& [control, caption] : captions)
        EXPECT_EQ(user.text(control).remove('&'), caption) << control;
    EXPECT_EQ(user.text("rozlisuj"), "0") << "no grouping field yet";
    EXPECT_FALSE(user.isEnabled("vzpridej"));
    EXPECT_FALSE(user.isEnabled("vzuloz"));
    expectBoxesTakeTheirWidths(user, {{"vzjmeno", 100, QString(100, 'p')}});
    EXPECT_TRUE(user.isEnabled("vzpridej")) << "a name is typed";
    closeAll();
}

// By hand: Má dáti (10), Datum (8) and Doklad (12) make a bound of 30 and the level follows it; 31 is over
// it. Returning Datum leaves 22; taking it again gives the same caption and 30 once more. Zavřít keeps the
// lists for the next showing; Odebrat vše leaves 0.
TEST_F(SummaryDefinitionEdges, TheLevelFollowsTheWidthsOfTheGroupingFieldsAndIsBoundedByThem) {
    openDialog();
    user.pick("tridvyber", "Má dáti").click("tridplus");
    EXPECT_EQ(user.text("rozlisuj"), "10");
    user.pick("tridvyber", "Datum").click("tridplus");
    EXPECT_EQ(user.text("rozlisuj"), "18");
    user.pick("tridvyber", "Doklad").click("tridplus");
    EXPECT_EQ(user.text("rozlisuj"), "30");
    EXPECT_EQ(user.rows("triddle"),
              (std::vector<QStringList>{{"Má dáti", "10"}, {"Datum", "8"}, {"Doklad", "12"}}));

    user.type("rozlisuj", "31").press("TAB").sees("Zadejte číslo od 0 do 30.");
    EXPECT_EQ(user.focus(), "rozlisuj");
    user.type("rozlisuj", "30").press("TAB");

    user.pick("triddle", "Datum").click("tridminus");
    EXPECT_EQ(user.text("rozlisuj"), "22");
    EXPECT_THAT(firstCells("triddle"), ElementsAre("Má dáti", "Doklad"));
    user.pick("tridvyber", "Datum").click("tridplus");
    EXPECT_EQ(user.text("rozlisuj"), "30");
    EXPECT_EQ(user.rows("triddle"),
              (std::vector<QStringList>{{"Má dáti", "10"}, {"Doklad", "12"}, {"Datum", "8"}}));
    user.type("rozlisuj", "12").press("TAB");
    user.pick("sumvyber", "Dal").click("sumplus");
    EXPECT_EQ(user.text("rozlisuj"), "12") << "the sums leave the level alone";

    user.click("Zavřít").click("Souhrn");
    EXPECT_EQ(user.text("rozlisuj"), "12");
    EXPECT_THAT(firstCells("triddle"), ElementsAre("Má dáti", "Doklad", "Datum"));
    EXPECT_THAT(firstCells("sumdle"), ElementsAre("Dal"));

    user.click("tridnic");
    EXPECT_EQ(user.text("rozlisuj"), "0");
    EXPECT_TRUE(user.rows("triddle").empty());
    user.pick("tridvyber", "Účet").click("tridplus");
    EXPECT_EQ(user.text("rozlisuj"), "10") << "the bound starts again from nothing";
    closeAll();
}

// A double click takes or returns a field as the buttons do, and the level's arrows stop at its bounds.
// Hand working: Účet (10) and Datum (8) taken by double clicks → 18; the arrow up at 18 stays at 18, down
// from 1 goes to 0 and stays there; Datum returned by a double click → 10; a double-clicked sum is summed.
TEST_F(SummaryDefinitionEdges, ADoubleClickTakesOrReturnsAFieldAndTheArrowsStopAtTheBounds) {
    openDialog();
    const auto rowOf = [&](const QString& list, const QString& caption) {
        const QStringList captions = firstCells(list);
        return int(captions.indexOf(caption));
    };
    user.doubleClickRow("tridvyber", rowOf("tridvyber", "Účet"));
    user.doubleClickRow("tridvyber", rowOf("tridvyber", "Datum"));
    EXPECT_THAT(firstCells("triddle"), ElementsAre("Účet", "Datum"));
    EXPECT_EQ(user.text("rozlisuj"), "18");

    user.tabTo("rozlisuj").press("UP");
    EXPECT_EQ(user.text("rozlisuj"), "18");
    user.type("rozlisuj", "1").press("DOWN");
    EXPECT_EQ(user.text("rozlisuj"), "0");
    user.press("DOWN");
    EXPECT_EQ(user.text("rozlisuj"), "0");
    user.type("rozlisuj", "18").press("TAB");

    user.doubleClickRow("triddle", 1);
    EXPECT_THAT(firstCells("triddle"), ElementsAre("Účet"));
    EXPECT_EQ(user.text("rozlisuj"), "10");
    user.doubleClickRow("sumvyber", rowOf("sumvyber", "Dal"));
    EXPECT_THAT(firstCells("sumdle"), ElementsAre("Dal"));
    user.doubleClickRow("sumdle", 0);
    EXPECT_TRUE(user.rows("sumdle").empty());
    closeAll();
}

// Each missing piece is told by its own message; the dialog stays and no summary opens.
TEST_F(SummaryDefinitionEdges, EachMissingPartOfTheDefinitionIsRefusedAndNoSummaryOpens) {
    openDialog();
    user.click("Proveď").sees(messageText("SYSEST", 15)).click("OK");
    EXPECT_EQ(user.title(), "Souhrnné zobrazení");
    user.pick("tridvyber", "Účet").click("tridplus");
    user.click("Proveď").sees(messageText("SYSEST", 16)).click("OK");
    EXPECT_EQ(user.title(), "Souhrnné zobrazení");
    user.pick("sumvyber", "Dal").click("sumplus").type("rozlisuj", "0").press("TAB");
    user.click("Proveď").sees(messageText("SYSEST", 17)).click("OK");
    EXPECT_EQ(user.title(), "Souhrnné zobrazení");
    user.type("rozlisuj", "3").press("TAB").click("Proveď");
    EXPECT_EQ(user.title(), "Souhrn : Deník účetních zápisů");
    EXPECT_THAT(user.column("souhrn", "Účet"), ElementsAre("221", "222", "311", "321"));
    closeAll();
}

// By hand: "Přidat vše" takes Má dáti then Dal, in the view's order. Grouping by Má dáti, which is also
// summed, gives one column Má dáti beside Dal. The journal's six lines: debits 100, 250 and 40 with Dal 0,
// and three credits with Má dáti 0 and Dal 100, 250 and 40. The groups: 0 (Dal 390), 40, 100 and 250 (Dal 0);
// a number that groups is totalled over its group, which for one value is that value.
TEST_F(SummaryDefinitionEdges, AllSumsComeInTheViewsOrderAndANumberGroupedAndSummedIsOneColumn) {
    openDialog();
    user.click("sumvse");
    EXPECT_THAT(firstCells("sumdle"), ElementsAre("Má dáti", "Dal"));
    user.click("sumvse");
    EXPECT_THAT(firstCells("sumdle"), ElementsAre("Má dáti", "Dal")) << "nothing is taken twice";
    user.pick("sumdle", "Má dáti").click("summinus").click("sumvse");
    EXPECT_THAT(firstCells("sumdle"), ElementsAre("Dal", "Má dáti")) << "the returned sum is free again";
    user.click("sumnic").click("sumvse");
    EXPECT_THAT(firstCells("sumdle"), ElementsAre("Má dáti", "Dal"));

    user.pick("tridvyber", "Má dáti").click("tridplus").click("Proveď");
    EXPECT_THAT(user.headers("souhrn"), ElementsAre("Má dáti", "Dal"));
    EXPECT_THAT(user.rows("souhrn"),
                UnorderedElementsAre(ElementsAre("0,00", "390,00"), ElementsAre("40,00", "0,00"),
                                     ElementsAre("100,00", "0,00"), ElementsAre("250,00", "0,00")));
    closeAll();
}

// A template of no fields stores no row. Its name stays offered while the dialog lives, and choosing it after
// another template was loaded changes nothing; a new dialog no longer offers it.
TEST_F(SummaryDefinitionEdges, ATemplateWithoutFieldsStoresNothingAndLoadingItChangesNothing) {
    openDialog();
    user.type("vzjmeno", "Prázdná").click("vzpridej");
    EXPECT_TRUE(storedTemplates().isEmpty());
    user.pick("tridvyber", "Účet").click("tridplus").pick("sumvyber", "Dal").click("sumplus");
    user.type("rozlisuj", "4").press("TAB").type("vzjmeno", "Plná").click("vzpridej");
    user.click("tridnic").click("sumnic").pick("vzory", "Plná");
    EXPECT_THAT(firstCells("triddle"), ElementsAre("Účet"));
    EXPECT_EQ(user.text("rozlisuj"), "4");

    user.pick("vzory", "Prázdná");
    EXPECT_THAT(firstCells("triddle"), ElementsAre("Účet"));
    EXPECT_THAT(firstCells("sumdle"), ElementsAre("Dal"));
    EXPECT_EQ(user.text("rozlisuj"), "4");
    EXPECT_EQ(user.text("vzjmeno"), "Plná") << "nothing was loaded";
    EXPECT_THAT(storedTemplates(), ElementsAre("Plná SDAL0", "Plná TUCETNO4"));
    closeAll();

    openDialog();
    EXPECT_THAT(firstCells("vzory"), ElementsAre("Plná"));
    closeAll();
}

// Saving over a loaded template needs a name, and not one that another template of the report bears.
TEST_F(SummaryDefinitionEdges, SavingOverATemplateRefusesAnEmptyNameAndTheNameOfAnother) {
    openDialog();
    user.pick("tridvyber", "Účet").click("tridplus").pick("sumvyber", "Dal").click("sumplus");
    user.type("vzjmeno", "Alfa").click("vzpridej").type("vzjmeno", "Beta").click("vzpridej");
    user.pick("vzory", "Alfa");
    EXPECT_EQ(user.text("vzjmeno"), "Alfa");
    EXPECT_TRUE(user.isEnabled("vzuloz"));
    user.type("rozlisuj", "2").press("TAB");

    user.type("vzjmeno", "").press("TAB").click("vzuloz").sees(messageText("XXCISL", 1)).click("OK");
    user.type("vzjmeno", "Beta").press("TAB").click("vzuloz").sees(messageText("XXCISL", 2)).click("OK");
    EXPECT_THAT(storedTemplates(),
                ElementsAre("Alfa SDAL0", "Alfa TUCETNO10", "Beta SDAL0", "Beta TUCETNO10"));

    // Renamed to a free name, the template keeps its place as the chosen one under the new name.
    user.type("vzjmeno", "Gama").press("TAB").click("vzuloz");
    EXPECT_EQ(user.text("vzory"), "Gama");
    EXPECT_THAT(storedTemplates(),
                ElementsAre("Beta SDAL0", "Beta TUCETNO10", "Gama SDAL0", "Gama TUCETNO2"));
    closeAll();
}

// By hand: a template of Účet then Datum at level 10, with Dal summed. Datum hidden in the grid and only the
// shown columns offered: Datum is no longer a grouping candidate, and the template loads Účet and Dal alone,
// its level 10; the sum candidates, whose box is not ticked, keep Má dáti and Dal.
TEST_F(SummaryDefinitionEdges, ATemplateColumnThatIsNoLongerOfferedIsSkippedAndTheRestLoads) {
    // The user hides Datum in the journal's grid: the user's own copy of the view's columns says so.
    const Field<QString> column{"SYSTPOLE"};
    const Field<bool> shown{"ZOBRAZ"};
    Cursor& columns = workAreas::get("ufiltry");
    bool hidden = false;
    const Field<QString> view{"ZOBRAZENI"};
    for (bool more = columns.top(); more && !hidden; more = columns.next()) {
        if (columns.record()[view] == u"UCKOHB10" && columns.record()[column] == u"DATUM") {
            columns.update({{shown, false}});
            hidden = true;
        }
    }
    ASSERT_TRUE(hidden);
    user.choose("Účetnictví", "Sestavy", "Deník").click("Zobrazit");
    EXPECT_THAT(user.headers("zobraz"), testing::Not(testing::Contains("Datum"))) << "hidden in the grid";
    user.click("Souhrn");
    EXPECT_TRUE(firstCells("tridvyber").contains("Datum"))
        << "every column is offered while the box is clear";
    user.pick("tridvyber", "Účet").click("tridplus").pick("tridvyber", "Datum").click("tridplus");
    user.pick("sumvyber", "Dal").click("sumplus").type("rozlisuj", "10").press("TAB");
    user.type("vzjmeno", "Účet a den").click("vzpridej").click("tridnic").click("sumnic");

    user.check("Check1");
    EXPECT_FALSE(firstCells("tridvyber").contains("Datum"));
    EXPECT_TRUE(firstCells("tridvyber").contains("Účet"));
    EXPECT_THAT(firstCells("sumvyber"), UnorderedElementsAre("Dal", "Má dáti"));
    user.pick("vzory", "Účet a den");
    EXPECT_THAT(firstCells("triddle"), ElementsAre("Účet"));
    EXPECT_THAT(firstCells("sumdle"), ElementsAre("Dal"));
    EXPECT_EQ(user.text("rozlisuj"), "10");
    closeAll();
}

// Another login removes the templates' rows while the dialog is open: choosing "Beta" then loads nothing, and
// saving over the loaded "Alfa" writes its rows anew (by hand: S DAL, then T UCETNO at the level 3 now set).
TEST_F(SummaryDefinitionEdges, TemplatesRemovedMeanwhileAreNotLoadedAndSavingWritesThemAnew) {
    openDialog();
    user.pick("tridvyber", "Účet").click("tridplus").pick("sumvyber", "Dal").click("sumplus");
    user.type("vzjmeno", "Alfa").click("vzpridej").type("vzjmeno", "Beta").click("vzpridej");
    user.pick("vzory", "Alfa");
    {
        Cursor rows = openTable(sysouh::table, "souhrn");
        while (rows.top())
            rows.remove();
    }
    ASSERT_TRUE(storedTemplates().isEmpty());

    user.click("tridnic").pick("tridvyber", "Doklad").click("tridplus");
    user.pick("vzory", "Beta");
    EXPECT_THAT(firstCells("triddle"), ElementsAre("Doklad")) << "nothing of Beta is left to load";
    EXPECT_EQ(user.text("rozlisuj"), "12");

    user.pick("vzory", "Alfa");
    user.click("tridnic").pick("tridvyber", "Účet").click("tridplus").type("rozlisuj", "3").press("TAB");
    user.type("vzjmeno", "Alfa").press("TAB").click("vzuloz");
    EXPECT_THAT(storedTemplates(), ElementsAre("Alfa SDAL0", "Alfa TUCETNO3"));
    closeAll();
}

} // namespace
} // namespace tavelorn
