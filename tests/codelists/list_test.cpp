/*
 * Drives the code lists as a user would, opening them through GENCISLCLAS and GENMOCISL and then
 * checking both the grid and the stored rows. The tests share the fixture Lists, whose open()
 * fixes the list to the locations, code SKJELO in unit 01, so that a test gives just the options
 * it is about. A pick travels from the grid along a target path, such as doklad.form1.kod.value,
 * to the field of a Caller that the test created first. Another login is played by changing rows
 * through a second cursor while the list stays open.
 */
#include "code_lists_test.h"
#include "codelists/lists/rights_choice.h"
#include "codelists/lists/sycisl.h"
#include "codelists/lists/symocisl.h"
#include "codelists/lists/syvybrci.h"
#include "core/open_tables.h"
#include "handles/syedit.h"
#include "handles/sylusk.h"
#include "handles/sypopu.h"
#include "handles/syprav.h"
#include "handles/syprfi.h"
#include "platform/formula/script_object.h"
#include "ui/controls/grid_buttons.h"
#include "ui/grids/search.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

/// Stands for a document with a field that a list fills.
struct Caller : mainform {
    // The second name, doklad, is the first step of the target path doklad.form1.kod.value by
    // which a list reaches this window.
    Caller() : mainform("Doklad", "doklad") { property("dokldata", record()); }
    Layout layout() override {
        // Notes the value at each validation, so that a test can tell a key entered as if typed,
        // which runs the validation, from one merely stored in kod.
        return field("kod", kod).validIfModified([this] { validated << kod; });
    }
    QString kod;
    QStringList validated;
};

struct Lists : CodeListsTest {
    // Takes the call by value because it overwrites code, unit and tag; start, filter, editor and
    // target pass through as given. The lambda copies what it uses, so it does not depend on these
    // parameters staying alive.
    void open(CodeListCall call, const QString& className = "sycisl") {
        call.code = "SKJELO";
        call.unit = "01";
        call.tag = "lokace";
        user.start([=] { GENCISLCLAS(className, call); });
    }
    QStringList listed(const QString& grid = "polozky") { return user.column(grid, "Lokace"); }
    // Deletes through a cursor of its own, so an open list can learn of it from the table alone. A
    // code that is not found fails the test, but the assertion leaves just this helper and the
    // test body runs on.
    void remove(const QString& code) const {
        Cursor table = locations();
        ASSERT_TRUE(table.seek(code));
        table.remove();
    }
};

// A start value keeps the rows that begin with it. One that matches no row is shortened from its
// end until some row matches: "A9" falls back to "A" and lists A', A1 and A2, while "X" shortens
// to nothing and lists every row. The prefix is a formula whose result goes before the start, so
// 'A' and "2" look for "A2". A filter and a start value both have to hold.
TEST_F(Lists, StartValueAndFilterChooseTheRows) {
    addLocations({"A'", "A1", "A2", "B1", "B2"});
    // With B2 deleted, the start "B9" has to list B1 alone, which shows that falling back to "B"
    // does not bring deleted rows in.
    remove("B2");
    const QStringList all{"01", "A'", "A1", "A2", "B1"};
    const std::pair<CodeListCall, QStringList> cases[]{
        {{}, all},
        {{.start = "A"}, {"A'", "A1", "A2"}},
        {{.start = "a1", .upperStart = true}, {"A1"}},
        {{.start = "A9"}, {"A'", "A1", "A2"}},
        {{.start = "B9"}, {"B1"}},
        {{.start = "X"}, all},
        {{.start = "A'"}, {"A'"}},
        {{.start = "\" .OR. .T."}, all},
        {{.start = "2", .prefix = "'A'"}, {"A2"}},
        {{.filter = "lokace = 'A1' .OR. lokace = 'B1'"}, {"A1", "B1"}},
        {{.filter = "lokace = 'A1' .OR. lokace = 'B1'", .start = "A"}, {"A1"}},
    };
    // Each list is closed before the next opens, so the grid that is read belongs to the case at
    // hand; the start and filter are printed to tell which case failed.
    for (const auto& [call, expected] : cases) {
        open(call);
        EXPECT_EQ(listed(), expected) << call.start << ' ' << call.filter.toStdString();
        user.click("Zavřít");
    }
}

// The sought text holds both kinds of quote, so it would break a formula that merely put it
// between quotes.
TEST_F(Lists, SearchTakesQuotesAsText) {
    addLocations({"02", "03"});
    locations().insert({{skjelo::lokace, "04"}, {skjelo::loknazev, "U \"Lva\" d'Or"}});
    hledej search;
    open({});
    // The cell clicked beforehand puts the grid on the column Název, the one that holds the sought
    // text.
    user.clickCell("polozky", 0, "Název").start([&] { search.show(); });
    user.type("vyraz", "'\"").click("Hledej").sees("nebyl nalezen").click("OK");
    // The window stays open after the failed search, so the second text is typed straight in. It
    // differs from the stored name in case, d'o against d'Or, and still finds 04, the fourth row,
    // counted from 0 as 3.
    user.type("vyraz", "a\" d'o").click("Hledej");
    EXPECT_EQ(user.currentRow("polozky"), 3);
}

TEST_F(Lists, PickedKeyIsEnteredAsIfTyped) {
    addLocations({"02", "03"});
    const auto caller = Window::create<Caller>();
    user.start([&] { caller->show(); });
    // The list starts on 01, so one step down and Enter pick 02.
    open({.target = "doklad.form1.kod.value"});
    user.press("DOWN", "ENTER");
    EXPECT_EQ(user.title(), "Doklad");
    EXPECT_THAT(caller->validated, ElementsAre("02"));

    // Closing with the button is no pick: although 03 is current, the field keeps the 02 of the
    // first round.
    open({.target = "doklad.form1.kod.value"});
    user.pick("polozky", "03").click("Zavřít");
    EXPECT_EQ(caller->kod, "02");
}

TEST_F(Lists, APickOfARowThatAnotherUserDeletedClosesAndEntersNothing) {
    addLocations({"02", "03"});
    const auto caller = Window::create<Caller>();
    user.start([&] { caller->show(); });
    open({.target = "doklad.form1.kod.value"});
    // 03 is the last row, so no row follows it once it is deleted. Enter must not fall back on 02;
    // it closes the list and leaves both the field and its validation untouched.
    user.pick("polozky", "03");
    remove("03");
    user.press("ENTER");
    EXPECT_EQ(user.title(), "Doklad");
    EXPECT_EQ(caller->kod, "");
    EXPECT_THAT(caller->validated, testing::IsEmpty());
}

TEST_F(Lists, ButtonsFollowTheRightsExceptInThePlainBrowser) {
    for (const char* right : {"INS", "EDIT", "DEL"})
        firm.set(right, false, {"SK", "JELO"});
    // The rights are withdrawn before the list opens; without them the three buttons have to be
    // hidden together, since one visible button fails the check.
    open({.editor = "skjled"});
    EXPECT_FALSE(user.isVisible("vloz") || user.isVisible("zrus") || user.isVisible("vyber"));
    // Without the right to edit, the detail still opens, but for reading: it has no save button to
    // show and leaves ajmeno, the row's lock, empty.
    user.click("Detail");
    EXPECT_TRUE(user.isReadOnly("loknazev"));
    EXPECT_FALSE(user.isVisible("Command2"));
    EXPECT_EQ(location("01")[skjelo::ajmeno], "");
    user.click("Zavřít").click("Zavřít");

    // The same withdrawn rights are still in force here, yet sycislbr inserts a row. Its grid is
    // named grid1, not polozky, hence the argument to listed().
    open({.editor = "skjled"}, "sycislbr");
    user.click("Vlož").type("lokace", "02").click("Uložit");
    EXPECT_THAT(listed("grid1"), ElementsAre("01", "02"));
    user.click("Skonči");

    open({}, "sycislbr");
    user.click("Edituj").sees("nemá editor").click("OK");
}

// The plain browser asks no right: a user without any deletes after the question, and edits under the lock.
TEST_F(Lists, ThePlainBrowserDeletesAfterTheQuestionAndEditsUnderTheLock) {
    addLocations({"02"});
    for (const char* right : {"INS", "EDIT", "DEL", "LOOK"})
        firm.set(right, false, {"SK", "JELO"});
    open({.editor = "skjled"}, "sycislbr");
    // ESC at the question keeps the row and leaves it current, so the second click deletes 02
    // without picking it again.
    user.pick("grid1", "02").click("Odstraň").sees("Opravdu").press("ESC");
    EXPECT_THAT(listed("grid1"), ElementsAre("01", "02"));
    user.click("Odstraň").sees("Opravdu").click("OK");
    EXPECT_THAT(listed("grid1"), ElementsAre("01"));
    user.pick("grid1", "01").click("Edituj"); // the last row was deleted, and no row follows it
    // While the editor is open, ajmeno holds this session's sign, gaktzamek; saving has to empty
    // it, or the row would stay marked as being edited.
    EXPECT_EQ(location("01")[skjelo::ajmeno], session().gaktzamek);
    user.type("loknazev", "Dílna").click("Uložit");
    EXPECT_EQ(location("01")[skjelo::loknazev], "Dílna");
    EXPECT_EQ(location("01")[skjelo::ajmeno], "");
}

TEST_F(Lists, DeletingGoesOnToTheNextRow) {
    addLocations({"02", "03", "04"});
    open({});
    // Deleting 02 leaves 01, 03 and 04, and the current row, index 1, is now 03.
    user.pick("polozky", "02").click("Smazat").sees("Opravdu").press("ESC");
    EXPECT_EQ(listed().size(), 4);
    user.click("Smazat").sees("Opravdu").click("OK");
    EXPECT_THAT(listed(), ElementsAre("01", "03", "04"));
    EXPECT_EQ(user.currentRow("polozky"), 1);
    // Two more deletes without a pick take 03 and then 04, which works because the grid moves on
    // by itself each time.
    for (int left = 2; left > 0; --left)
        user.click("Smazat").sees("Opravdu").click("OK");
    // No row follows the last one, so none is current and the next delete has nothing to delete.
    EXPECT_THAT(listed(), ElementsAre("01"));
    EXPECT_EQ(user.currentRow("polozky"), -1);
    user.click("Smazat").sees("Není vybrán").click("OK");
    user.pick("polozky", "01").click("Smazat").sees("Opravdu").click("OK");
    EXPECT_THAT(listed(), ElementsAre());
    user.click("Smazat").sees("Není vybrán").click("OK");
}

// The list follows the table, so a row that another login deletes goes from the grid at once and the grid
// moves on; with no row left, edit and delete tell it, and a pick closes and enters nothing.
TEST_F(Lists, ARowThatAnotherUserDeletedIsNeitherOpenedNorPicked) {
    // The caller is there so that the last step can show that a pick without a row leaves its
    // field empty and runs no validation.
    const auto caller = Window::create<Caller>();
    user.start([&] { caller->show(); });
    open({.editor = "skjled", .target = "doklad.form1.kod.value"});
    // 01 is the only row, so the grid is empty from here on while the list stays open.
    remove("01");
    user.click("Opravit").sees("mezitím někdo odstranil").click("OK");
    EXPECT_EQ(user.title(), "Číselník") << "no editor opens";
    user.click("Smazat").sees("mezitím někdo odstranil").click("OK");
    EXPECT_EQ(user.title(), "Číselník") << "nothing is asked";
    user.click("Vybrat");
    EXPECT_EQ(user.title(), "Doklad");
    EXPECT_EQ(caller->kod, "");
    EXPECT_TRUE(caller->validated.isEmpty());
}

// The close button asks the list's KONEC hook, and closes whatever it answers.
TEST_F(Lists, ClosingRunsTheHookOfTheCloseButtonAndIgnoresItsAnswer) {
    // Static because the routine captures nothing and may stay registered after the test body
    // ends; set back to 0 because a static keeps its count when the test is repeated in one
    // process.
    static int asked = 0;
    asked = 0;
    // The count only grows from 0, so the comparison is false at each call: the hook refuses to
    // close and counts that it was asked.
    registry().routine("Nepustit", [] { return ++asked < 0; });
    // The list code SKJELO is split here into modul SK and soubor JELO; the row ties the hook to
    // the item KONEC of that list.
    openTable(syedit::table)
        .insert({{syedit::modul, "SK"},
                 {syedit::soubor, "JELO"},
                 {syedit::polozka, "KONEC"},
                 {syedit::typ, "S"},
                 {syedit::validfc, "Nepustit"}});
    const auto caller = Window::create<Caller>();
    user.start([&] { caller->show(); });
    open({});
    user.click("Zavřít");
    EXPECT_EQ(user.title(), "Doklad");
    open({});
    user.press("ESC");
    EXPECT_EQ(user.title(), "Doklad");
    // One call for the button and one for ESC: both ways of closing ask the hook, and both close
    // despite its refusal.
    EXPECT_EQ(asked, 2);
}

TEST_F(Lists, RowThatAnotherLoginEditsIsReadOnlyAndStays) {
    // A row counts as locked while the session whose sign stands in ajmeno is alive, so the test
    // has to hold the sign as well as write it into the row.
    Lock other = holdSessionSign("_JINY001");
    // This row turns the sign _JINY001 into the name Novák that the messages show.
    openTable(sylusk::table).insert({{sylusk::jmeno, "Novák"}, {sylusk::userident, "_JINY001"}});
    locations().update({{skjelo::ajmeno, "_JINY001"}});
    open({.editor = "skjled"});
    user.click("Opravit").sees("uživatel Novák").click("OK");
    EXPECT_TRUE(user.isReadOnly("loknazev"));
    user.click("Zavřít").click("Smazat").sees("uživatel Novák").click("OK");
    EXPECT_EQ(location("01")[skjelo::ajmeno], "_JINY001");

    // Ends the other session but leaves its sign in the row. A sign that no session holds no
    // longer locks, so the editor now opens for writing.
    other = {};
    user.click("Opravit");
    EXPECT_FALSE(user.isReadOnly("loknazev"));
    // The editor opened above is still open, so this delete is refused because of the user's own
    // edit.
    user.switchTo("Číselník").click("Smazat").sees("právě upravuje").click("OK");
}

TEST_F(Lists, ToolbarOpensTheEditorOnTheGridsRow) {
    addLocations({"02"});
    // The toolbar window is created but not shown; its button is clicked directly and has to act
    // on the list that is open.
    const auto toolbar = Window::create<Caller>();
    toolbar->content().add(make<DetailButton>().named("detail"));
    open({.editor = "skjled"});
    // Goes from 02 back to 01, so an editor that kept to the first row or to the previously opened
    // one would fail.
    for (const char* code : {"02", "01"}) {
        user.pick("polozky", code).start([&] { toolbar->control("detail").click(); });
        EXPECT_EQ(user.text("lokace"), code);
        user.click("Skončit");
    }
}

TEST_F(Lists, RightsAreOfferedForTheModuleInTheUserEditor) {
    const auto editor = Window::create<Caller>();
    // The module comes from the window with this public name, through its property lmodul, so both
    // have to be set before the choice is started.
    editor->setPublicName("psyluedobj");
    editor->property({"lmodul", "FV"});
    // The class is registered only if the registry lacks it, so an existing registration is left
    // as it is.
    if (!registry().hasClass("syprfi"))
        registry().objectClass("syprfi", [](std::span<Value>) { return Value(false); });
    user.start(chooseRightsToAdd);
    Cursor offered = workAreas::get("c_syprfi").clone();
    Cursor catalogue = openTable(syprfi::table);
    // The offer must be as large as the catalogue narrowed to module FV; the last row is then
    // checked in detail through REC, which holds the record number of the catalogue row it was
    // taken from.
    EXPECT_EQ(offered.all().count(), catalogue.setFilter("modul = 'FV'").all().count());
    ASSERT_TRUE(offered.bottom());
    ASSERT_TRUE(catalogue.goTo(offered.record().value("REC").as<int>()));
    EXPECT_EQ(catalogue[syprfi::pravo], offered[syprfi::pravo]);
}

TEST_F(Lists, ModalPickListLeavesTheCallersAliasAlone) {
    // The rows go in unsorted and without an order set, so S2, inserted last, is record 4 and
    // current. The pick list needs the order SCISLO for its own display, and must leave the alias
    // on record 4 with no order.
    OpenF serials{"serials", makeScratchTable({FieldDefinition::parse("SCISLO", "C 10"),
                                               FieldDefinition::parse("KOD", "C 10")},
                                              {{"SCISLO", "SCISLO"}})};
    for (const char* number : {"S3", "S1", "X1", "S2"})
        serials->insert({Change::named("SCISLO", number), Change::named("KOD", "A1")});
    // Lends the pick its target and the flag pVyst, which tells whether a row was picked: ESC
    // leaves it false, Enter sets it true.
    const Scope lent{{"picked", ""}, {"pVyst", false}};
    const auto pick = [] {
        // The filter scislo = 'S' compares the beginning of the field, so it lets S1, S2 and S3
        // through and keeps X1 out.
        GENMOCISL("POSC", {}, "serials", "scislo", "scislo = 'S'", "picked", {}, {}, {});
    };

    user.start(pick).press("ESC");
    EXPECT_EQ(lent["pVyst"], false);
    user.start(pick);
    EXPECT_THAT(user.column("detaily", "Sériové číslo"), ElementsAre("S1", "S2", "S3"));
    user.press("DOWN", "DOWN", "ENTER");
    EXPECT_EQ(lent["picked"], "S3");
    EXPECT_EQ(lent["pVyst"], true);
    EXPECT_EQ(serials->recordNumber(), 4);
    EXPECT_EQ(serials->order(), Order());

    std::optional<Record> row;
    // Called directly, the pick returns the whole row instead of filling a target, and without the
    // filter X1 is offered too. Had nothing been picked, value() would throw and fail the test.
    user.start([&] { row = pickRow(serials->clone(), {.kind = "POSC"}); })
        .pick("detaily", "X1")
        .click("Vyber");
    EXPECT_EQ(row.value().value("SCISLO"), "X1");
}

// A formula's pick of a serial number fills the item line that it names, from the chosen row or, under the
// quantity check, from the line's related row; a product's pick its set code; any other kind only the target.
TEST_F(Lists, AFormulasPickFillsWhatItsKindSays) {
    OpenF serials{"serials", makeScratchTable({FieldDefinition::parse("SCISLO", "C 10"),
                                               FieldDefinition::parse("KOD", "C 10")},
                                              {{"SCISLO", "SCISLO"}})};
    serials->insert({Change::named("SCISLO", "S1"), Change::named("KOD", "K1")});
    serials->insert({Change::named("SCISLO", "S2"), Change::named("KOD", "K2")});
    OpenF linked{"linked", makeScratchTable({FieldDefinition::parse("SCISLO", "C 10")})};
    linked->insert({Change::named("SCISLO", "R9")});
    Record line = makeScratchTable(
                      {FieldDefinition::parse("SCISLO", "C 10"), FieldDefinition::parse("KODSEST", "C 10")})
                      .newRecord();
    // Both line and relaali are declared before poldata and lent, which refer to them, so they
    // outlive them. relaali names the alias of the related row.
    QString relaali = "linked";
    ScriptObject poldata;
    poldata.property("dokldata", line);
    poldata.property("relaali", relaali);
    const Scope lent{
        {"picked", ""}, {"pVyst", false}, {"pKonMnoz", false}, {"pPRec", 0}, {"poldata", &poldata}};
    // Clears the flag, the record number and the line before each pick, so that the tuple shows
    // what this pick alone has set: pVyst, pPRec, the serial number and the set code.
    const auto pick = [&](const QString& kind, const QString& target, bool secondRow) {
        variables::assign("pVyst", false);
        variables::assign("pPRec", 0);
        line.setValue("SCISLO", QString()).setValue("KODSEST", QString());
        user.start([=] { GENMOCISL(kind, {}, "serials", "scislo", {}, target, {}, {}, {}); });
        secondRow ? user.press("DOWN", "ENTER") : user.press("ENTER");
        return std::tuple{lent["pVyst"].as<bool>(), lent["pPRec"].as<int>(),
                          line.value("SCISLO").text().trimmed(), line.value("KODSEST").text().trimmed()};
    };

    // Picks the second row: pPRec takes its record number 2 and the line takes S2.
    EXPECT_EQ(pick("VYSC", {}, true), std::tuple(true, 2, QString("S2"), QString()));
    variables::assign("pKonMnoz", true);
    // Past the end there is no related row, so the chosen S1 is entered and pPRec stays 0. Once
    // linked stands on its first row, the line takes R9 and pPRec 1, although S1 was chosen.
    linked->goToEnd();
    EXPECT_EQ(pick("VYSC", {}, false), std::tuple(true, 0, QString("S1"), QString()));
    linked->top();
    EXPECT_EQ(pick("VYSC", {}, false), std::tuple(true, 1, QString("R9"), QString()));
    // The kind VKOD returns KOD rather than the key scislo, hence K2 and not S2; serial number and
    // pPRec stay untouched.
    EXPECT_EQ(pick("VKOD", "poldata.dokldata.kodsest", true), std::tuple(true, 0, QString(), QString("K2")));
    EXPECT_EQ(pick("CISL", "picked", true), std::tuple(false, 0, QString(), QString()));
    EXPECT_EQ(lent["picked"], "S2") << "without a key field the tag names what is returned";
}

struct CodeChoice : syvybrci {
    // The list is held by reference, so it has to outlive the window.
    CodeChoice(const QString& alias, QStringList& chosen) : syvybrci("volba", alias), chosen(chosen) {}
    std::vector<GridColumn> columns() override {
        return {column("Kód", "kod").stretched(), markColumn("Přidat")};
    }
    // Collects the marked rows, not the current one, and closes the window itself.
    void confirm() override {
        for (const Record& row : markedRows())
            chosen << row.value("KOD").text();
        close();
    }
    QStringList& chosen;
};

TEST_F(Lists, SeveralRowsAreMarked) {
    static QStringList chosen;
    chosen.clear();
    // The alias offer is not open yet, so the window has to report this instead of showing a grid.
    user.start([] { Window::open<CodeChoice>("offer", chosen); }).sees("není otevřena").click("OK");

    OpenF offer{"offer", makeScratchTable(
                             {FieldDefinition::parse("KOD", "C 10"), FieldDefinition::parse("ZMENA", "L")})};
    for (const char* code : {"A", "B", "C", "D"})
        offer->insert({Change::named("KOD", code)});
    user.start([] { Window::open<CodeChoice>("offer", chosen); }).pick("grid1", "B");
    EXPECT_TRUE(session().gsymark);
    // Marks all four rows through the window's public name, volba, and must not move the grid from
    // B, index 1.
    user.start([] { runCommand("volba.selall()"); });
    EXPECT_EQ(user.currentRow("grid1"), 1);
    // The space bar turns a mark over: it takes B's off, then C's after the step down, this time
    // from the next column. A and D stay marked.
    user.press("SPACEBAR", "DOWN", "RIGHT", "SPACEBAR").click("Přidej");
    EXPECT_THAT(chosen, ElementsAre("A", "D"));
}

TEST_F(Lists, EveryListWithAnEditorHasItsRights) {
    // Captures the module and the list from calls with five arguments, the last being the editor:
    // a code "SKJELO" gives SK and JELO. Calls without an editor do not match and are passed over.
    // The ~ in the raw string is needed because the pattern itself contains a bracket followed by
    // a quote.
    const QRegularExpression launch(R"~(GENCISL\("(\w\w)(\w{4})", "[^"]*", [^,]*, "\w+", "\w+")~");
    Cursor rights = openTable(syprav::table, "pravo");
    for (const Record& row : openTable(sypopu::table).all()) {
        if (const auto list = launch.match(row[sypopu::vykonej]); list.hasMatch()) {
            EXPECT_TRUE(rights.seek(list.captured(1), list.captured(2), "EDIT"))
                << row[sypopu::vykonej].toStdString();
        }
    }
}

} // namespace
} // namespace tavelorn
