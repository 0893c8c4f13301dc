/*
 * Drives the report generator through its windows as a user does, over a small journal with known
 * sums, and compares what is shown, printed and logged with figures worked out by hand. The base
 * fixture logs in and posts the journal. The one derived from it changes the stored definitions,
 * criteria and settings, which has to happen while no generator is open, before the report is
 * chosen from the menu. The last tests define a report of their own, whose rows come from a
 * formula routine that leaves its result in the work area DocObraty for the window or the print to
 * read, until a second routine removes it.
 */
#include "support/pdf_text.h"

#include "journal_entries.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/open_tables.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/syfdef.h"
#include "handles/syfpol.h"
#include "handles/sypohb.h"
#include "handles/syrepo.h"
#include "handles/sysest.h"
#include "handles/syspol.h"
#include "handles/uckohb.h"
#include "output/generator/report_data.h"
#include "output/generator/report_generator.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Journal lines of March and April, worked out by hand, with a cancelled and a deleted one in March that no
/// report may show.
class ReportGenerator : public testing::Test {
protected:
    // Logging in comes first, as journal() takes the firm from the session. The amounts differ
    // from document to document, so a wrong row shows in the sums.
    ReportGenerator() {
        shell.logIn();
        post("D1", Date(2026, 3, 2), {{"221", true, 100}, {"311", false, 100}});
        post("D2", Date(2026, 3, 10), {{"221", true, 250}, {"311", false, 250}});
        post("D3", Date(2026, 4, 5), {{"221", true, 40}, {"311", false, 40}});
        // These two lines are written straight into the table under D1. They meet both the March
        // and the 221 criterion, so only their being cancelled or deleted can keep them out. Their
        // amounts, 777 and 999, occur in no other line and can be searched for in a print.
        Cursor lines = journal().open(uckohb::table);
        lines.insert({{uckohb::doklad, documents["D1"]},
                      {uckohb::pricina, "Z"},
                      {uckohb::ucetno, "221"},
                      {uckohb::ucstr, true},
                      {uckohb::datum, Date(2026, 3, 3)},
                      {uckohb::castka, 777},
                      {uckohb::zruseno, true}},
                     WriteContext(journal()));
        lines.insert({{uckohb::doklad, documents["D1"]},
                      {uckohb::pricina, "Z"},
                      {uckohb::ucetno, "221"},
                      {uckohb::ucstr, true},
                      {uckohb::datum, Date(2026, 3, 4)},
                      {uckohb::castka, 999}},
                     WriteContext(journal()));
        // The cursor still stands on the line just inserted, so this deletes the 999 and leaves
        // the cancelled 777 in place.
        lines.remove(WriteContext(journal()));
    }

    // The number given to the entry is kept under its short name, so that the tests can speak of
    // D1 while comparing real document numbers.
    void post(const QString& name, Date day, const std::vector<JournalSide>& sides) {
        documents[name] = postByHand(journal(), day, sides, name);
    }

    static Unit journal() { return {session().firm(), "UD", "01"}; }
    // Ask only for names already posted: the map's operator adds an empty number for an unknown
    // name instead of failing.
    QString number(const QString& name) { return documents[name].text().trimmed(); }
    QString file(const QString& name) const { return shell.path() + "/" + name; }

    /// Prints what the print manager shows into a PDF file, and gives its text.
    QString printedText(const QString& name) {
        // The print manager has to be the front window. The file output is chosen before its type,
        // and the path answers the file dialog that the print button opens.
        user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file(name));
        return pdfText(file(name));
    }

    // The shell is declared before user, which is a reference to its member and is bound while the
    // fixture is being built.
    TestShell shell;
    User& user = shell.user;
    std::map<QString, DocumentNumber> documents;
};

TEST_F(ReportGenerator, TheJournalListsTheLinesOfTheCriteriaAndPrintsThem) {
    ASSERT_EQ(journal().tableName(uckohb::table), "UCKOHB" + session().gucakt);
    user.choose("Účetnictví", "Sestavy", "Deník");
    EXPECT_EQ(user.title(), "Deník účetních zápisů");
    EXPECT_THAT(user.column("vyber", "Položka pro výběr"), ElementsAre("Datum zápisu", "Účet"));

    // A value is checked as it is left: a day that does not exist, then a range from its end to its start.
    user.clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type("31.2.2026\t");
    user.sees("Zadaná hodnota není platné datum.").click("OK");
    user.press("CTRL+A").type("31.3.2026,1.3.2026\t");
    user.sees("Rozsah se zadává jako dvě hodnoty oddělené čárkou, menší hodnota první.").click("OK");
    // Three values are refused with the same message, though they are in ascending order: a range
    // takes exactly two.
    user.press("CTRL+A").type("1.3.2026,31.3.2026,1.4.2026\t");
    user.sees("Rozsah se zadává jako dvě hodnoty oddělené čárkou, menší hodnota první.").click("OK");
    // The closing tab leaves the cell, and leaving it is what has the value checked and taken.
    user.press("CTRL+A").type("1.3.2026,31.3.2026\t");
    user.clickCell("vyber", 1, "Dle").clickCell("vyber", 1, "Hodnota").type("999\t");
    // No line is on account 999, so the generator gives the message and stays with the criteria,
    // where the account can be corrected.
    user.click("Zobrazit").sees("Zadaným podmínkám neodpovídá žádný záznam.").click("OK");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Detail")));

    user.clickCell("vyber", 1, "Hodnota").press("CTRL+A").type("221\t");
    user.picture(inRunFolder("gensest_criteria.png"));
    user.click("Zobrazit");
    // The criteria and the result carry the same title, so it is the columns read below that show
    // the result is open.
    EXPECT_EQ(user.title(), "Deník účetních zápisů");
    // Account 221 takes one side of each document, so D1 and D2 come once each. D3 falls out by
    // its date.
    EXPECT_THAT(user.column("zobraz", "Doklad"), ElementsAre(number("D1"), number("D2")));
    EXPECT_THAT(user.column("zobraz", "Má dáti"), ElementsAre("100,00", "250,00"));
    user.picture(inRunFolder("zobrsest.png"));

    // The lines of the first document, both sides, behind its line.
    user.pickRow("zobraz", 0).click("Detail");
    EXPECT_EQ(user.title(), "Detail");
    EXPECT_THAT(user.column("detail", "Účet"), ElementsAre("221", "311"));
    user.picture(inRunFolder("zobrsestdet.png"));
    // The first click closes the detail and the second the result, which leads back to the
    // criteria with their print button.
    user.click("Zavřít").click("Zavřít");

    user.click("Tisk");
    EXPECT_EQ(user.title(), "Správce tisku");
    user.picture(inRunFolder("gensest_print.png"));
    const QString printed = printedText("denik.pdf");
    EXPECT_TRUE(printed.contains("Deník účetních zápisů")) << printed.toStdString();
    EXPECT_TRUE(printed.contains(number("D1")) && printed.contains(number("D2"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(number("D3"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains("777") || printed.contains("999")) << printed.toStdString();
    // 100 + 250 = 350. The cancelled line would make it 1127.
    EXPECT_TRUE(printed.contains("350")) << "the total of the debits";
    // The print also states the criteria it was made with: the caption, the kind and the value as
    // typed.
    EXPECT_TRUE(printed.contains("Datum zápisu OD,DO 1.3.2026,31.3.2026")) << printed.toStdString();
    user.click("Skončit");
}

/// The criteria are filled by keys alone: Space ticks a criterion and goes on into its value, Enter walks on
/// through the ticked row's cells and then down to the next criterion's tick.
TEST_F(ReportGenerator, TheCriteriaAreTickedAndFilledByKeysAlone) {
    user.choose("Účetnictví", "Sestavy", "Deník");
    user.press("SPACE").type("1.3.2026,31.3.2026");
    // The typed text went into the value of the same row, so ticking did not move the cursor to
    // another criterion.
    EXPECT_EQ(user.currentRow("vyber"), 0);
    user.press("ENTER", "ENTER"); // through Opak to the account's tick
    // A tick taken back stays where it is, as the row's other cells are closed then.
    user.press("SPACE", "SHIFT+TAB", "SHIFT+TAB").press("SPACE");
    // The row keeps its caption and its kind when the tick is taken back, and the value is still
    // empty.
    EXPECT_THAT(user.rows("vyber")[1], ElementsAre("", "Účet", "=", "", ""));
    // The unticked row has no open cell to go to and is the last one, so Tab leaves the grid for
    // the button.
    user.press("TAB");
    EXPECT_EQ(user.focus(), "zobrazit");
    // Shift+Tab returns to the tick of the account, from where the keys work as they did in the
    // first row.
    user.press("SHIFT+TAB").press("SPACE").type("221").press("ENTER");
    EXPECT_THAT(user.rows("vyber"),
                ElementsAre(ElementsAre("✓", "Datum zápisu", "OD,DO", "1.3.2026,31.3.2026", ""),
                            ElementsAre("✓", "Účet", "=", "221", "")));
    // The lines of March on account 221, D1 and D2 (D3 is of April), sum 100 + 250.
    user.pressAccessKey("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Doklad"), ElementsAre(number("D1"), number("D2")));
    user.click("Zavřít").click("Skončit");
}

/// The definitions' fields, the settings and the criteria's own formulas, each set in the firm's data as the
/// administrator sets them, with the journal opened from its menu row.
class ReportSwitches : public ReportGenerator {
protected:
    // Finds the journal's definition by its code and changes that row. A failed assertion here
    // ends only this helper, and the test itself goes on.
    static void changeDefinition(const Changes& changes) {
        Cursor definitions = openTable(sysest::table, "sestkod");
        ASSERT_TRUE(definitions.seek("UCDENIK"));
        definitions.update(changes);
    }

    // The criteria of a report share its code, so the rows of UCDENIK are walked and the one for
    // the given field is changed while the cursor stands on it. A field that is no criterion of
    // the report changes nothing.
    static void changeCriterion(const QString& field, const Changes& changes) {
        Cursor criteria = openTable(syspol::table, "sestkod");
        for (const Record& row : criteria.startingWith("UCDENIK")) {
            if (row[syspol::sestpol] == field)
                criteria.update(changes);
        }
    }

    /// The journal of March, with its date range ticked by the user.
    User& openMarch() {
        // Returns the user, so that a test can go on clicking in the same chain. The account's
        // criterion stays unticked.
        user.choose("Účetnictví", "Sestavy", "Deník");
        return user.clickCell("vyber", 0, "Dle")
            .clickCell("vyber", 0, "Hodnota")
            .type("1.3.2026,31.3.2026\t");
    }

    // Gives one entry for each journal line shown, so a document appears twice when both its sides
    // are listed.
    QStringList shownDocuments() { return user.column("zobraz", "Doklad"); }
};

TEST_F(ReportSwitches, SqlModeQueriesTheRowsAndLogsTheQueryWhilePrintingStillFilters) {
    const QString log = file("GENSEST.TXT");
    openMarch().click("Zobrazit");
    // Without the account's criterion both sides are listed, two rows for D1 and two for D2. This
    // is the result that the query has to repeat.
    EXPECT_EQ(shownDocuments(), QStringList({number("D1"), number("D1"), number("D2"), number("D2")}));
    // The log is written only with the setting on, so its absence is checked before the setting is
    // made.
    EXPECT_FALSE(fileExists(log));
    user.click("Zavřít").click("Skončit");

    shell.set("SQLSEST", true, {"SY"});
    openMarch().click("Zobrazit");
    EXPECT_EQ(shownDocuments().size(), 4);
    const QString logged = readText(log);
    EXPECT_TRUE(logged.contains("UCDENIK")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("PODMÍNKA: WHERE ")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("TŘÍDĚNÍ: ")) << logged.toStdString();
    // The session holds the name of the active window object, through which the test reaches the
    // generator and the alias of its base table.
    const auto generator = Window::named<gensest>(session().gaktobj);
    ASSERT_TRUE(generator);
    // An empty filter tells that the rows came from the query, not from the base table narrowed by
    // the criteria.
    EXPECT_TRUE(workAreas::get(generator->baseAlias()).filter().isEmpty())
        << "the query reads the table itself";
    user.click("Zavřít").click("Tisk");
    // The print reads the base table, where D3 is still present, so its absence from the text
    // shows that the criteria apply there too.
    const QString printed = printedText("sql.pdf");
    EXPECT_TRUE(printed.contains(number("D2")) && !printed.contains(number("D3"))) << printed.toStdString();
    user.click("Skončit");
}

TEST_F(ReportSwitches, WithoutAFilterTheIndexAloneLimitsTheRows) {
    // Only the filter is switched off. The range in the index still yields the four rows of March.
    changeDefinition({{sysest::bezfiltru, true}});
    openMarch().click("Zobrazit");
    EXPECT_EQ(shownDocuments(), QStringList({number("D1"), number("D1"), number("D2"), number("D2")}));
    user.click("Zavřít").click("Skončit");

    changeDefinition({{sysest::zaklidx, ""}});
    openMarch().click("Zobrazit");
    // With neither filter nor index the criteria no longer limit anything: two lines each of D1,
    // D2 and D3 and the cancelled one make 7. The deleted line stays out.
    EXPECT_EQ(shownDocuments().size(), 7) << "every line that is not deleted, the cancelled one too";
    user.click("Zavřít").click("Skončit");
}

TEST_F(ReportSwitches, TheResultWindowOffersSavingAndExportAsTheSettingsAllow) {
    int exported = 0;
    // The comma expression counts the call first and then answers true, which is the value the
    // formula gets.
    registry().routine("TESTEXPORT", [&exported] { return ++exported, true; });
    changeDefinition({{sysest::exportfce, "TESTEXPORT()"}});
    openMarch().click("Zobrazit");
    // A filled export formula is not enough for the button, which also needs its setting, made
    // below.
    EXPECT_FALSE(user.isVisible("expdata"));
    user.click("Uložit");
    EXPECT_EQ(user.title(), "Uložení výstupu");
    user.click("Skončit").click("Zavřít").click("Skončit");

    // The two settings work separately: one takes the control named export away, the other brings
    // the Export button, whose click runs the definition's formula once.
    shell.set("BLOKULOZ", true, {"SY"});
    shell.set("ZOBREXP", true, {"SY"});
    openMarch().click("Zobrazit");
    EXPECT_FALSE(user.isVisible("export"));
    user.click("Export");
    EXPECT_EQ(exported, 1);
    user.click("Zavřít").click("Skončit");
}

TEST_F(ReportSwitches, TheRemoverRunsOnlyWhenTheCriteriaChangeAndAtTheClose) {
    QStringList calls;
    registry().routine("TESTPOST", [&calls] { return calls << "post", true; });
    registry().routine("TESTDEST", [&calls] { return calls << "dest", true; });
    changeDefinition({{sysest::postfce, "TESTPOST()"}, {sysest::destfce, "TESTDEST()"}});
    openMarch().click("Zobrazit").click("Zavřít").click("Zobrazit").click("Zavřít");
    // The first showing clears before it builds, giving dest and post. The second has the same
    // criteria, so it runs post alone.
    EXPECT_EQ(calls, QStringList({"dest", "post", "post"}));
    user.clickCell("vyber", 1, "Dle")
        .clickCell("vyber", 1, "Hodnota")
        .type("221\t")
        .click("Zobrazit")
        .click("Zavřít");
    // Ticking the account changes the criteria, so the next showing runs the remover again before
    // the formula that builds.
    EXPECT_EQ(calls, QStringList({"dest", "post", "post", "dest", "post"}));
    user.click("Skončit");
    // Closing the generator runs the remover one last time, so that no result outlives the window.
    EXPECT_EQ(calls.last(), "dest");
}

TEST_F(ReportSwitches, ACriterionsOwnFormulasDecideWhetherItCanBeTickedAndWhatItsPickerGives) {
    // A false access formula closes the criterion: the click on its tick below must leave the cell
    // as it was.
    changeCriterion("UCETNO", {{syspol::pristup, ".F."}});
    // Each click on the picker takes the next date from this list. There are three clicks, and
    // takeFirst needs an entry for each of them.
    QStringList picks{"1.3.2026", "31.3.2026", "15.3.2026"};
    registry().routine("TESTVYBER", [&picks] { return picks.takeFirst(); });
    changeCriterion("DATUM", {{syspol::overeni, "TESTVYBER()"}});
    user.choose("Účetnictví", "Sestavy", "Deník");
    EXPECT_FALSE(user.isVisible("vybrat")) << "the row is not ticked";
    // The text of the cell is read before the click, so the comparison does not depend on how a
    // missing tick is drawn.
    const QString unticked = user.column("vyber", "Dle")[1];
    user.clickCell("vyber", 1, "Dle");
    EXPECT_EQ(user.column("vyber", "Dle")[1], unticked);
    user.clickCell("vyber", 0, "Dle");
    user.click("Vybrat");
    EXPECT_EQ(user.column("vyber", "Hodnota")[0], "1.3.2026");
    user.click("Vybrat");
    // In a range the first pick gives the start and the second is added behind the comma. With
    // both ends filled, the third pick below replaces the end.
    EXPECT_EQ(user.column("vyber", "Hodnota")[0], "1.3.2026,31.3.2026");
    user.click("Vybrat");
    EXPECT_EQ(user.column("vyber", "Hodnota")[0], "1.3.2026,15.3.2026");
    user.click("Zobrazit");
    // The range now ends on 15 March, which still takes in D2 of the 10th, so the same four rows
    // are expected.
    EXPECT_EQ(shownDocuments(), QStringList({number("D1"), number("D1"), number("D2"), number("D2")}));
    user.click("Zavřít").click("Skončit");
}

TEST_F(ReportSwitches, TheKindOfACriterionIsChosenFromTheListAndItsNegationTurnsItRound) {
    openMarch().clickCell("vyber", 1, "Dle").clickCell("vyber", 1, "Typ výběru").type("<>\t");
    user.clickCell("vyber", 1, "Hodnota").type("221\t");
    EXPECT_EQ(user.column("vyber", "Typ výběru")[1], "<>");
    user.click("Zobrazit");
    // Each document has one side on 221 and one on 311. Leaving out 221 gives the 311 side of D1
    // and of D2.
    EXPECT_THAT(user.column("zobraz", "Účet"), ElementsAre("311", "311"));
    // The negation is applied on top of the chosen kind, so not "other than 221" is 221 again.
    user.click("Zavřít").clickCell("vyber", 1, "Opak").click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Účet"), ElementsAre("221", "221"));
    user.click("Zavřít").click("Skončit");
}

TEST_F(ReportSwitches, AStoredDefaultIsCheckedBeforeItIsUsed) {
    // The criterion opens ticked with a stored range whose end, 31 February, does not exist. The
    // user does not touch the cell, so the check made on leaving it does not take place.
    changeCriterion("DATUM", {{syspol::zpracovat, true}, {syspol::vyber, "1.3.2026,31.2.2026"}});
    user.choose("Účetnictví", "Sestavy", "Deník");
    // Showing and printing each check the values for themselves, and both stop with the message in
    // front of the criteria.
    user.click("Zobrazit").sees("Zadaná hodnota není platné datum.").click("OK");
    user.click("Tisk").sees("Zadaná hodnota není platné datum.").click("OK");
    EXPECT_EQ(user.title(), "Deník účetních zápisů");
    user.click("Skončit");
}

TEST_F(ReportSwitches, TheDetailButtonNeedsBothTheConditionAndTheView) {
    // Only the view is emptied and the definition's condition stays as it is, so the missing view
    // alone has to hide the button.
    changeDefinition({{sysest::detzobr, ""}});
    openMarch().click("Zobrazit");
    // The data toolbar has a button of that name too.
    const auto result = Window::active();
    // The control exists in the window even when it is hidden, so the test asks for its visibility
    // and not for its presence.
    ASSERT_TRUE(result && result->find("detail"));
    EXPECT_FALSE(result->control("detail").isVisible());
    user.click("Zavřít").click("Skončit");
}

TEST_F(ReportSwitches, WithoutAStatisticsFormulaTheStatisticsCountTheRowsShown) {
    openMarch().click("Zobrazit").click("Statistika");
    EXPECT_EQ(user.title(), "Statistika");
    // D1 and D2, each with its two sides; the cancelled and the deleted lines are not shown, nor counted.
    EXPECT_EQ(user.text("pocet"), "4");
    EXPECT_TRUE(user.isReadOnly("pocet"));
    user.picture(inRunFolder("statsest.png"));
    user.click("Skončit");
    // Closing the statistics returns to the result, which is why the result and the criteria are
    // still to be closed below.
    EXPECT_EQ(user.title(), "Deník účetních zápisů");
    user.click("Zavřít").click("Skončit");
}

/// Sums the selected journal lines by account into DocObraty, as a report data generator does. It needs the
/// report generator as the active window object, as the generators of the ledger do.
void addTurnoverGenerator(int& built) {
    // The routine keeps a reference to the caller's counter, so the counter has to live as long as
    // the routine may be called.
    registry().routine("GENTESTOBRATY", [&built] {
        if (!Window::named<gensest>(session().gaktobj))
            throw Error("Generátor sestav není aktivním oknem.");
        // A result that is still there is selected again and not counted, so built tells how many
        // times the sums were really made.
        if (selectBuiltResult("DocObraty"))
            return true;
        ++built;
        // The index on the account serves the seek in the loop and gives the order in which the
        // accounts are shown, 221 before 311.
        Cursor sums = makeScratchTable({{"UCETNO", FieldType::Text, 10},
                                        {"MD", FieldType::Number, 15, 2},
                                        {"DAL", FieldType::Number, 15, 2}},
                                       {{.name = "UCETNO", .key = "UCETNO"}});
        sums.orderBy("UCETNO");
        // Reads what the caller left selected, through a clone, so the walk does not move the
        // cursor of that work area. The expected 350 for March shows that the limits set by the
        // criteria hold for the clone too.
        Cursor source = workAreas::get(workAreas::selected()).clone();
        for (const Record& line : source.all()) {
            // An account met for the first time gets its row here. After the seek or the insert
            // the cursor stands on the account's row, which the update below needs.
            if (!sums.seek(line[uckohb::ucetno]))
                sums.insert({{Field<QString>("UCETNO"), line[uckohb::ucetno]}});
            // A debit line adds to MD and a credit line to DAL. For 221 the debits go from 0 to
            // 100 with D1 and to 350 with D2.
            sums.update({{Field<Decimal>(line[uckohb::ucstr] ? "MD" : "DAL"),
                          sums[Field<Decimal>(line[uckohb::ucstr] ? "MD" : "DAL")] + line[uckohb::castka]}});
        }
        // The loop leaves the cursor on the row it changed last, so it goes back to the first one
        // before the table is handed over.
        sums.top();
        workAreas::add("DocObraty", std::move(sums));
        // The result is passed on by being selected: whoever ran the formula reads the selected
        // work area, so adding it under its alias would not be enough.
        workAreas::select("DocObraty");
        return true;
    });
    // The counterpart under a name of its own, so that a definition or a print can name it as the
    // formula that runs afterwards.
    registry().routine("RMTESTOBRATY", [] {
        removeResult("DocObraty");
        return true;
    });
}

/// A definition of the turnovers of the accounts, with its view, its print and its layout.
void defineTurnovers(const Changes& definition, const Changes& print) {
    // The caller's changes are set last, so a test can add its formulas to these values or replace
    // one of them.
    openTable(sysest::table)
        .insert(Record(openTable(sysest::table).newRecord())
                    .set({{sysest::sestkod, "UCOBRATY"},
                          {sysest::popis, "Obraty účtů"},
                          {sysest::zaklsoub, "UCKOHB"},
                          {sysest::zaklpodm, "!ZRUSENO"},
                          {sysest::zaklzobr, "UCOBRA01"},
                          {sysest::zaklrepo, "UCOBRA01"}})
                    .set(definition));
    // The criterion is stored as ticked and with the range of March, so the tests can show or
    // print at once without filling anything in.
    openTable(syspol::table)
        .insert({{syspol::sestkod, "UCOBRATY"},
                 {syspol::poradi, 1},
                 {syspol::sestpol, "DATUM"},
                 {syspol::typvyber, "D"},
                 {syspol::nazev, "Datum zápisu"},
                 {syspol::typzprac, "OD,DO"},
                 {syspol::zpracovat, true},
                 {syspol::vyber, "1.3.2026,31.3.2026"}});
    openTable(syfdef::table)
        .insert({{syfdef::zobrazeni, "UCOBRA01"}, {syfdef::soubor, "OBRA"}, {syfdef::popis, "Obraty"}});
    // The columns are numbered from 1 in the order of this list, and their captions are the field
    // names, by which the tests read them.
    int position = 0;
    for (const char* field : {"UCETNO", "MD", "DAL"})
        openTable(syfpol::table)
            .insert({{syfpol::zobrazeni, "UCOBRA01"},
                     {syfpol::poradi, ++position},
                     {syfpol::systpole, field},
                     {syfpol::popis, field},
                     {syfpol::sirka, 12},
                     {syfpol::zobraz, true}});
    // The code is both the report and its variant, which makes the row a base of its own. The
    // layout written below bears the same code.
    openTable(syrepo::table)
        .insert(Record(openTable(syrepo::table).newRecord())
                    .set({{syrepo::report, "UCOBRA01"},
                          {syrepo::modif, "UCOBRA01"},
                          {syrepo::popis, "Obraty účtů"},
                          {syrepo::typ, "R"}})
                    .set(print));
    // The layout is written as text into the folder of the firm's layouts. Its detail band prints
    // one line for each account, such as "Obrat 221: 350,00 / 0,00".
    writeText(asFolder(session().gpathw) + "UCOBRA01.FRX",
              "settings expr=\"PAPERSIZE=9\" lmargin=5900 tmargin=5100 rmargin=5900 bmargin=4700\n"
              "band objcode=detail height=1900\n"
              "field expr=\"'Obrat ' + ALLTRIM(ucetno) + ': ' + ALLTRIM(STR(md, 12, 2)) + ' / ' + "
              "ALLTRIM(STR(dal, 12, 2))\" width=60000 height=1700 fontsize=9\n");
}

TEST_F(ReportGenerator, WhatTheDefinitionsGeneratorBuildsIsShownAndPrinted) {
    int built = 0;
    addTurnoverGenerator(built);
    // Here the report's definition holds both formulas and the catalogue row holds none, so the
    // generator itself builds and removes the sums.
    defineTurnovers({{sysest::postfce, "GENTESTOBRATY()"}, {sysest::destfce, "RMTESTOBRATY()"}}, {});
    user.start([] { GENSEST("UCOBRATY", session().gucakt, "UCOBRA01"); });
    user.click("Zobrazit");
    // Two rows, one for each account, instead of the four journal lines they are summed from.
    EXPECT_THAT(user.column("zobraz", "UCETNO"), ElementsAre("221", "311"));
    // Account 311 has only credit lines in March, so its debits stay at zero.
    EXPECT_THAT(user.column("zobraz", "MD"), ElementsAre("350,00", "0,00"));
    user.click("Zavřít").click("Tisk");
    const QString printed = printedText("obraty.pdf");
    EXPECT_TRUE(printed.contains("Obrat 221: 350,00 / 0,00")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Obrat 311: 0,00 / 350,00")) << printed.toStdString();
    EXPECT_EQ(built, 1) << "unchanged criteria reuse the result";
    user.click("Skončit");
    EXPECT_FALSE(workAreas::find("DocObraty")) << "the remover runs as the generator closes";
}

TEST_F(ReportGenerator, TheManagerPrintsWhatTheBeforePrintFormulaLeavesSelected) {
    int built = 0;
    addTurnoverGenerator(built);
    // Here the formulas belong to the catalogue row and the definition has none, so the sums are
    // made only for the print.
    defineTurnovers({}, {{syrepo::predtiskem, "GENTESTOBRATY()"}, {syrepo::potisku, "RMTESTOBRATY()"}});
    user.start([] { GENSEST("UCOBRATY", session().gucakt, "UCOBRA01"); });
    user.click("Tisk");
    // The output runs the formula again while the manager is the front window.
    const QString printed = printedText("obraty.pdf");
    EXPECT_TRUE(printed.contains("Obrat 221: 350,00 / 0,00")) << printed.toStdString();
    // The formula runs once on the way into the manager and once for the output. A result still in
    // place would have been reused, so a count of 2 also shows that it was removed in between.
    EXPECT_EQ(built, 2);
    // Checked while the manager is still open: it is the formula after the print that removes the
    // sums, not the closing of a window.
    EXPECT_FALSE(workAreas::find("DocObraty"));
    user.click("Skončit");
}

TEST_F(ReportGenerator, TheInitFormulaRunsOnceAtTheOpeningWhileTheShownTableIsTheBaseTable) {
    // Evaluated once while the generator opens, with _ZobrazenySoubor naming the open base table (its stem
    // and the unit); neither the show nor the close runs it again.
    int built = 0;
    addTurnoverGenerator(built);
    QStringList shown;
    // Records the name of the table found under the given alias, or a text saying that none is
    // open, so a failure shows what the formula was handed.
    registry().routine("TESTINIT", [&shown](const QString& alias) {
        const Cursor* table = workAreas::find(alias);
        return shown << (table ? table->tableName() : "nic neotevřeno: " + alias), true;
    });
    defineTurnovers({{sysest::initfce, "TESTINIT(_ZobrazenySoubor)"}}, {});
    user.start([] { GENSEST("UCOBRATY", session().gucakt, "UCOBRA01"); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].trimmed().toUpper(), ("UCKOHB" + session().gucakt).toUpper());
    user.click("Zobrazit").click("Zavřít").click("Skončit");
    // Checked again after a showing and the close, so a run at either would be noticed.
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(ReportGenerator, SelectingThePrintsSourceAgainTakesTheTableTheManagerWasGiven) {
    // The before-print formula's generator leaves its result selected; SETTISKALI selects again what the
    // print manager that the generator's print button holds was given, the base table, and answers an empty
    // text.
    int built = 0;
    addTurnoverGenerator(built);
    QStringList selected;
    Value answered;
    registry().routine("TESTZPET", [&] {
        // Evaluated as a formula from inside the before-print formula, at a moment when the sums
        // are the selected work area.
        answered = Formula("SETTISKALI()").evaluate();
        const Cursor* table = workAreas::find(workAreas::selected());
        selected << (table ? table->tableName() : "nic: " + workAreas::selected());
        // The sums have to be selected again, as the manager prints whatever the formula leaves
        // selected. Without this line it would print the journal's own rows.
        workAreas::select("DocObraty");
        return true;
    });
    // The builder stands first in the condition, so DocObraty exists by the time TESTZPET selects
    // it again.
    defineTurnovers(
        {}, {{syrepo::predtiskem, "GENTESTOBRATY() .AND. TESTZPET()"}, {syrepo::potisku, "RMTESTOBRATY()"}});
    user.start([] { GENSEST("UCOBRATY", session().gucakt, "UCOBRA01"); });
    user.click("Tisk");
    const QString printed = printedText("obraty.pdf");
    EXPECT_TRUE(printed.contains("Obrat 221: 350,00 / 0,00")) << printed.toStdString();
    // The loop below would pass on an empty list, so the test first makes sure that the routine
    // ran at all.
    ASSERT_FALSE(selected.isEmpty());
    for (const QString& table : selected)
        EXPECT_EQ(table.toUpper(), ("UCKOHB" + session().gucakt).toUpper());
    EXPECT_EQ(answered, Value(QString()));
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
