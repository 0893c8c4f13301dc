/*
 * Runs formula and command text against the program's named routines, and checks the hooks that
 * rows of the syedit table attach to controls. A test sets the clock, inserts rows or lends
 * variables through a Scope, calls evaluate or runCommand, then looks at the result, the work
 * areas or the stored rows. Open work areas, the selected one and the lent variables carry over
 * from one command to the next, so the order of commands within a test matters. The hook tests
 * register a function or write it into a source file, name it in a syedit row, and ask VObj or
 * WObj.
 */
#include "core/core_test.h"

#include "core/hooks.h"
#include "core/open_tables.h"
#include "handles/skjelo.h"
#include "handles/syedit.h"
#include "handles/tridy.h"
#include "platform/files/files.h"
#include "platform/forms/event_loop.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/transaction.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"

namespace tavelorn {
namespace {

using Routines = CoreTest;

TEST_F(Routines, GiveTheirValues) {
    // JEDINE is built from the time of the clock, so its expected text holds for this moment
    // alone; midnight leaves the last eight digits of CASJEDINE at zero.
    Clock::set(DateTime(Date(2009, 3, 5)));
    openTable(tridy::table).insert({{tridy::trida, "pokus01"}});

    // DECHEX puts the low byte first: 258 is 1 * 256 + 2, hence CHR(2), then CHR(1). CompKey cuts
    // its first key where the two differ, but a second key that merely ends sooner is no
    // difference, so 'ABCD' against 'AB' stays whole. VRATXMLPOLE ignores the case of the tag and
    // spaces round its name, takes an empty number as the first occurrence, and gives an empty
    // text when the occurrence is missing or not closed. The '!' in the last case comes out as -1
    // where two digits would stand.
    const std::pair<const char*, Value> cases[]{
        {"JEDINE()", "KD<Á(((("},
        {"CASJEDINE(JEDINE())", "2009030500000000"},
        {"DECHEX(258, 2) == CHR(2) + CHR(1)", true},
        {"HEXDEC(DECHEX(4294967295, 4))", 4294967295_d},
        {"ASCHEX(' ')", "20"},
        {"CompKey('ABCD', 'ABXY') + '/' + CompKey('ABCD', 'AB')", "AB/ABCD"},
        {"VRATXMLPOLE('<a>x</a><A>Y</A>', ' a ', 2)", "Y"},
        {"VRATXMLPOLE('</a><a>x', 'a')", ""},
        {"VRATXMLPOLE('<a>x</a><A>Y</A>', 'a', 3)", ""},
        {"VRATXMLPOLE('<a>x</a><A>Y</A>', 'A', '')", "x"},
        {"FINDCLASS('POKUS01 ') .AND. !FINDCLASS('POKUS')", true},
        {"LEN(DocName('', '.UID'))", 8},
        {"CompKey('', 'AB') + '/' + CompKey('AB', 'ABCD')", "/AB"},
        {"FINDCLASS('Pokus01')", true},
        {"CASJEDINE('KD<Á(((!')", "20090305000000-1"},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(evaluate(formula), expected) << formula;
}

TEST_F(Routines, MakeIdentifiersAndBytesAtTheEdgesOfTheirAlphabets) {
    // 23:59:59 is 86 399 000 ms: 86, 39, 90 and 0 beside the century 20, the year 99, 12 and 31.
    Clock::set(DateTime(Date(2099, 12, 31), 23, 59, 59));
    // 65535 is 255 * 256 + 255, the most that two bytes hold, so both come out as CHR(255). A
    // small number is filled up to the width asked for: 1 in four bytes is still four characters
    // long.
    const std::pair<const char*, Value> cases[]{
        {"JEDINE()", "K)ÉŠuXw("},
        {"CASJEDINE(JEDINE())", "2099123186399000"},
        {"ASCHEX('ú')", "fa"}, // code page 1250, in small letters
        {"HEXDEC('')", 0},
        {"DECHEX(65535, 2) == CHR(255) + CHR(255)", true},
        {"LEN(DECHEX(1, 4))", 4},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(evaluate(formula), expected) << formula;
}

// The edge is the position plus what the kind adds, divided by 1200. The horizontal line at 950
// gives (950 + 250) / 1200 = 1, and the object at 0 with height 300 gives 300 / 1200, a quarter,
// so the result is not rounded to whole rows. Both lines are of kind 6; their height and width
// tell which way they run.
TEST_F(Routines, FindTheLowerEdgeOfALayoutObject) {
    // Kind, position, height and width in layout units, and the edge in rows of 1200 worked by hand.
    const struct {
        int kind;
        Decimal vpos, height, width, edge;
    } cases[]{
        {7, 2400, 100, 500, 2}, // a rectangle adds nothing
        {6, 1200, 300, 10, 1},  // nor does a vertical line
        {6, 950, 10, 500, 1},   // a horizontal one adds 250
        {8, 600, 600, 100, 1},  // anything else its height
        {8, 0, 300, 100, Decimal(1) / 4},
    };
    constexpr Field<int> objtype{"OBJTYPE"};
    constexpr Field<Decimal> vpos{"VPOS"}, height{"HEIGHT"}, width{"WIDTH"};
    Cursor objects = makeScratchTable(
        {FieldDefinition::parse("OBJTYPE", "N 2"), FieldDefinition::parse("VPOS", "N 10,3"),
         FieldDefinition::parse("HEIGHT", "N 10,3"), FieldDefinition::parse("WIDTH", "N 10,3")});
    OpenF layout{"vzhled", std::move(objects)};
    for (const auto& c : cases) {
        // FRXVYSKA takes no arguments and has to find the row just inserted as the current one, so
        // each insert is followed at once by its evaluation.
        layout->insert({{objtype, c.kind}, {vpos, c.vpos}, {height, c.height}, {width, c.width}});
        EXPECT_EQ(evaluate("FRXVYSKA()"), c.edge) << c.kind << " " << c.vpos.toString().toStdString();
    }
}

// The variable passed by reference remembers what CloseF has to undo: the owner whose OpenF opened
// the table closes it, and a later owner puts back the order it found. Both table names lead to
// the alias skjelo, and the second OpenF keeps the table already open there, SKJELO01, in spite of
// its own number 02.
TEST_F(Routines, OpenAndCloseGiveAnOuterOwnerItsOrderBack) {
    const Scope lent{{"outer", ""}, {"inner", ""}};
    runCommand("OpenF('SKJELO01', @outer, 'lokace', .T.)");
    runCommand("OpenF('SKJELO02', @inner)");
    EXPECT_EQ(workAreas::get("skjelo").tableName(), "SKJELO01");

    // The inner owner asked for no order, so the descending one seen after its CloseF is the outer
    // owner's, brought back from the variable; the table stays open.
    runCommand("CloseF('skjelo', @inner)");
    EXPECT_EQ(workAreas::get("skjelo").order().direction, Direction::Descending);
    runCommand("CloseF('skjelo', @outer)");
    EXPECT_FALSE(workAreas::find("skjelo"));
}

// OpenF leaves false in its variable when it opened the table itself, and the text of the order it
// found when the table was open already. CloseF sets such a text as the order again and turns the
// variable to false, which is why a second CloseF with the same variable closes the table.
TEST_F(Routines, OpenLeavesTheTableOnItsFirstRowAndCloseWithTheSameVariableClosesItAtLast) {
    Cursor locations = openTable(skjelo::table);
    for (const char* code : {"03", "02"})
        locations.insert({{skjelo::lokace, code}});
    const Scope lent{{"outer", ""}, {"inner", ""}, {"kept", ""}};
    runCommand("OpenF('SKJELO01', @outer)");
    // Moves away from the top, so that finding 01 after the next OpenF shows that it went back to
    // the first row.
    runCommand("GO BOTTOM");
    EXPECT_EQ(evaluate("outer"), false);

    // Opened again in the order of the code: on its first row, the lowest code, and the selected one.
    runCommand("OpenF('SKJELO01', @inner, 'lokace')");
    EXPECT_EQ(workAreas::selected(), "SKJELO");
    EXPECT_EQ(evaluate("inner"), "") << "the outer owner had it in no order";
    EXPECT_EQ(evaluate("skjelo.lokace"), "01");
    runCommand("SKIP");
    // The last argument keeps the row: SKIP went from 01 to 02, while going to the first row in
    // this descending order would give 03.
    runCommand("OpenF('SKJELO01', @kept, 'lokace', .T., '', .F., .T.)");
    EXPECT_EQ(evaluate("skjelo.lokace"), "02") << "a table left where it stands";
    runCommand("CloseF('skjelo', @kept)");
    // The ascending order is the one that the OpenF with inner had set and that kept had stored.
    EXPECT_EQ(workAreas::get("skjelo").order().direction, Direction::Ascending);

    runCommand("CloseF('skjelo', @inner)");
    EXPECT_EQ(workAreas::get("skjelo").order().tag, "") << "an empty order text takes the order away";
    EXPECT_EQ(evaluate("inner"), false);
    runCommand("CloseF('skjelo', @inner)");
    EXPECT_FALSE(workAreas::find("skjelo"));
    // With the table already closed, an empty name has to pass without an error; there is nothing
    // else to check.
    runCommand("CloseF('', @inner)");
}

TEST_F(Routines, OpenWithoutATagHasNoOrderAndALiteralFalseClosesWhatAnOuterOwnerHad) {
    // The rows are stored as 01, 03, 02. Descending by code would start at 03 and the stored order
    // reversed at 02, so a first row of 01 proves that neither was applied.
    Cursor locations = openTable(skjelo::table);
    for (const char* code : {"03", "02"})
        locations.insert({{skjelo::lokace, code}});
    const Scope lent{{"outer", ""}, {"name", ""}};
    // No tag: stored order, whatever the direction asked for, so the first row is the firm's own 01.
    runCommand("OpenF('SKJELO01', @outer, '', .T.)");
    EXPECT_EQ(evaluate("skjelo.lokace"), "01");
    // OpenT gives back the alias it opened the table under, and the caller has to keep it to reach
    // that work area.
    const QString own = evaluate("OpenT(gpathf + 'SKJELO01', '', .T.)").text();
    EXPECT_EQ(workAreas::get(own).record()[skjelo::lokace], "01");

    // A routine that passes a literal false closes the table even though the outer owner had it open.
    runCommand("OpenF('SKJELO01', .F., 'lokace')");
    // False is also what OpenF leaves with an owner that opened the table itself, so CloseF cannot
    // tell the two apart and closes.
    runCommand("CloseF('skjelo', .F.)");
    EXPECT_FALSE(workAreas::find("skjelo"));

    // DocName also gives its name back through the variable.
    const QString given = evaluate("DocName(@name, '.UID')").text();
    EXPECT_EQ(evaluate("name"), given);
}

TEST_F(Routines, OpenTAndTheTemporaryNamesKeepApartFromWhatExists) {
    // The names from DocName() and DocName1() begin with this folder; the one asked for with an
    // empty first argument and '.UID' comes without a folder.
    session().gpatht = "TEMP\\";
    EXPECT_EQ(evaluate("OpenT('')"), "");
    // With nothing selected, the check after the next OpenT can tell whether the selection was
    // touched.
    workAreas::select("");
    // The fourth argument keeps the caller's selection. In the call with 'vlastni' it is false,
    // and the newly opened work area becomes the selected one.
    const QString alias = evaluate("OpenT(gpathf + 'SKJELO01', 'lokace', .F., .T.)").text();
    EXPECT_EQ(alias.size(), 10);
    EXPECT_TRUE(alias.startsWith(u'_'));
    EXPECT_EQ(workAreas::selected(), "") << "the caller's work area stays selected";
    EXPECT_EQ(evaluate("OpenT(gpathf + 'SKJELO01', '', .F., .F., 'vlastni')"), "vlastni");
    EXPECT_EQ(workAreas::selected(), "VLASTNI");

    const QString session = evaluate("DocName('', '.UID')").text();
    EXPECT_TRUE(session.startsWith(u'_') && !session.contains(u'\\')) << session.toStdString();
    EXPECT_FALSE(fileExists(session + ".UID"));
    EXPECT_TRUE(evaluate("DocName()").text().startsWith("TEMP\\_"));
    // The 17 characters are 5 for TEMP and its backslash, 8 for the name with its underscore, and
    // 4 for .DBF.
    const QString copy = evaluate("DocName1()").text();
    EXPECT_TRUE(copy.startsWith("TEMP\\_") && copy.endsWith(".DBF") && copy.size() == 17)
        << copy.toStdString();
}

TEST_F(Routines, CopyAndWriteRowsByAlias) {
    // MainIns fills the new row from variables that bear the names of the fields, so lokace and
    // loknazev here are the row that gets written.
    const Scope lent{{"lokace", "02"}, {"loknazev", "Výdejna"}, {"list", ""}};
    runCommand("OpenF('SKJELO01', .F., 'lokace')");
    runCommand("MainIns('skjelo')");
    // The table now holds the firm's own 01 and the new 02; the key lets just the second into the
    // copy, hence the count of 1 below.
    runCommand("MkDoc('skjelo', 'xjelo', 'lokace', '02', 'LOKACE')");
    EXPECT_EQ(evaluate("STR(RECCOUNT('xjelo'), 1) + xjelo.loknazev"), "1Výdejna");

    runCommand("RmDoc('xjelo')");
    runCommand("RmDoc('skjelo')");
    EXPECT_FALSE(workAreas::find("xjelo"));
    EXPECT_EQ(openTable(skjelo::table).rowCount(), 2) << "a firm's table is only closed";

    // The array has a row for each record found and a column for each field in the order listed,
    // so list[1, 2] is the lokace of the first record.
    runCommand("GENPOLE(gpathf + 'SKJELO01', 'loknazev, lokace', 'lokace > \"01\"', 'lokace', @list)");
    EXPECT_EQ(evaluate("list[1, 2]"), "02");
    runCommand("GENPOLE(gpathf + 'SKJELO01', '', 'lokace > \"99\"', '', @list)");
    EXPECT_EQ(evaluate("STR(ALEN(list), 1) + '/' + list[1]"), "1/") << "one empty element";

    runCommand("OpenF('SKJELO01', .F., 'lokace')");
    // Standing on 02, the key '01' shares one character with the current row but two with the row
    // before. RetKey therefore steps back and leaves the table on 01.
    runCommand("SEEK '02'");
    EXPECT_EQ(evaluate("RetKey('01', 'skjelo.lokace')"), "01") << "the row before matches more";
    EXPECT_EQ(evaluate("skjelo.lokace"), "01");
    // The row is still 01, yet the key '0' comes back as it was given, not lengthened to the code
    // of the row, and an empty key stays empty.
    EXPECT_EQ(evaluate("RetKey('0', 'skjelo.lokace') + '/' + RetKey('', 'skjelo.lokace')"), "0/");
}

TEST_F(Routines, ACopyTakesWhatTheFilterHidesButNoDeletedRowAndKeepsTheTags) {
    Cursor locations = openTable(skjelo::table, "lokace");
    for (const char* code : {"A1", "A2", "A3", "B1"})
        locations.insert({{skjelo::lokace, code}});
    ASSERT_TRUE(locations.seek("A3"));
    locations.remove();
    runCommand("OpenF('SKJELO01', .F.)");
    workAreas::get("skjelo").setFilter(Formula("lokace <> 'A2'"));

    // The key works as a prefix. A1 and A2 qualify, A2 although the filter hides it; A3 is deleted
    // and B1 begins otherwise. That makes two rows, and the final .T. puts A2 first.
    runCommand("MkDoc('skjelo', 'xjelo', 'lokace', 'A', 'LOKACE', 'lokace', .T.)");
    runCommand("MkDoc('skjelo', 'xprazdna', 'lokace', '09', 'LOKACE', 'lokace')");
    EXPECT_EQ(evaluate("xjelo.lokace + '/' + STR(RECCOUNT('xjelo'), 1)"), "A2/2") << "descending";
    EXPECT_EQ(evaluate("FILTER('skjelo')"), "lokace <> 'A2'");
    EXPECT_EQ(workAreas::selected(), "SKJELO");
    EXPECT_EQ(evaluate("RECCOUNT('xprazdna')"), 0);
    EXPECT_TRUE(workAreas::get("xprazdna").hasTag("lokace")) << "an empty copy has the tags too";
    EXPECT_NE(workAreas::get("xjelo").tableName(), workAreas::get("xprazdna").tableName());

    // A weak pointer lets the test watch the copy without keeping it alive; a shared one would
    // itself stop the table from going away.
    const std::weak_ptr<Table> copy = workAreas::get("xjelo").table();
    runCommand("RmDoc('xjelo')");
    // Removing the copy again, when its alias is gone, has to pass without an error.
    runCommand("RmDoc('xjelo')");
    EXPECT_TRUE(copy.expired()) << "nothing of the copy is left";
}

TEST_F(Routines, ACopyWithoutATagIsEmptyAndLeavesTheCallersWorkAreaSelected) {
    Cursor locations = openTable(skjelo::table);
    for (const char* code : {"03", "02"})
        locations.insert({{skjelo::lokace, code}});
    runCommand("OpenF('SKJELO01', .F., 'lokace')");
    // Opened last, jiny is the selected work area while MkDoc reads from skjelo, so the test can
    // see whether the selection is given back.
    runCommand("OpenT(gpathf + 'SKJELO01', '', .F., .F., 'jiny')");
    // The key 01 is the code of the firm's own row, so a copy that went by the key would not be
    // empty.
    runCommand("MkDoc('skjelo', 'xprazdna', '', '01', 'LOKACE', 'lokace')");
    EXPECT_EQ(evaluate("RECCOUNT('xprazdna')"), 0) << "no tag asks for an empty copy, whatever the key";
    EXPECT_TRUE(workAreas::get("xprazdna").hasTag("lokace"));
    EXPECT_EQ(workAreas::selected(), "JINY") << "not the source, which the copy selected on its way";

    // An empty key is the shortest prefix: every live row is copied.
    runCommand("MkDoc('skjelo', 'xvse', 'lokace', '', 'LOKACE')");
    EXPECT_EQ(evaluate("RECCOUNT('xvse')"), 3) << "01 of the firm, 03 and 02";
}

using Hooks = CoreTest;

// The function takes a number and a text while the hook is given 5, true and "A": the logical
// value is left out, and "A" arrives as the text. Doubling the number changes the caller's own
// vector, 5 to 10. The text returned then decides, "A" allowing and an empty one refusing.
TEST_F(Hooks, GetTheArgumentsThatAreNotLogicalByReference) {
    registry().routine("Zdvoj", [](Decimal& number, const QString& text) {
        number *= 2;
        return text;
    });
    // The module XX makes this the row of every module, so it answers for SYPOKU as well as for
    // SKPOKU.
    openTable(syedit::table)
        .insert({{syedit::modul, "XX"},
                 {syedit::soubor, "POKU"},
                 {syedit::polozka, "KOD"},
                 {syedit::typ, "S"},
                 {syedit::validfc, "Zdvoj"}});

    std::vector<Value> arguments{5, true, "A"};
    EXPECT_TRUE(VObj({"sypoku01", "kod"}, arguments));
    EXPECT_EQ(arguments[0], 10);
    EXPECT_EQ(evaluate("VObj('SKPOKU', 'KOD', 'S', 1, '')"), 0);
    EXPECT_TRUE(WObj({"SYPOKU", "KOD"})) << "no function";
    EXPECT_TRUE(VObj({"SYPOKU", "KO"})) << "no row";
}

// False, 0 and an empty text refuse; true, 2 and "A" allow. VObj turns the answer into 1 or 0,
// WObj into a logical value, whatever type the function gave.
TEST_F(Hooks, RefuseWhenTheirFunctionGivesAnEmptyValue) {
    Value answer;
    // The function reads answer by reference, so one registration serves all the values that the
    // loop puts there.
    registry().routine("Odpoved", [&] { return answer; });
    openTable(syedit::table)
        .insert({{syedit::modul, "SK"},
                 {syedit::soubor, "JELO"},
                 {syedit::polozka, "LOKACE"},
                 {syedit::typ, "S"},
                 {syedit::whenfc, "Odpoved"},
                 {syedit::validfc, "Odpoved"}});
    for (const Value& given : {Value(false), Value(0), Value(""), Value(true), Value(2), Value("A")}) {
        answer = given;
        const bool allowed = !given.isEmpty();
        EXPECT_EQ(evaluate("VObj('skjelo', 'lokace')"), allowed ? 1 : 0) << given.toDisplay().toStdString();
        EXPECT_EQ(evaluate("WObj('SKJELO', 'LOKACE', 'S')"), allowed) << given.toDisplay().toStdString();
    }
    EXPECT_EQ(evaluate("VObj('SKJELO', 'LOKACE', 'T')"), 1) << "another type has no hook";
}

TEST_F(Hooks, WithoutATableTakeTheSelectedOne) {
    registry().routine("Odmitni", [] { return false; });
    openTable(syedit::table)
        .insert({{syedit::modul, "SK"},
                 {syedit::soubor, "JELO"},
                 {syedit::polozka, "LOKACE"},
                 {syedit::typ, "S"},
                 {syedit::whenfc, "Odmitni"},
                 {syedit::validfc, "Odmitni"}});
    // OpenF also selects the table. Its name SKJELO splits into the module SK and the file JELO,
    // which is how an empty table name finds the row above.
    runCommand("OpenF('SKJELO01', .F.)");
    EXPECT_EQ(evaluate("VObj('', 'lokace')"), 0) << "the hook of the selected SKJELO";
    EXPECT_EQ(evaluate("WObj('', 'lokace')"), false);
    EXPECT_EQ(evaluate("VObj('SKJELO01', 'lokace')"), 0) << "a name with its set number is cut to the stem";
    workAreas::select("");
    EXPECT_EQ(evaluate("VObj('', 'lokace')"), 1) << "no table selected, no hook";
}

// A module's own row comes before the row of every module, even when it names no function; a row of another
// kind is not asked.
TEST_F(Hooks, TheModulesOwnRowComesBeforeTheRowOfEveryModule) {
    registry().routine("Odmitni", [] { return false; });
    Cursor hooks = openTable(syedit::table);
    const auto add = [&](const char* module, const char* control, const char* kind, const char* function) {
        hooks.insert({{syedit::modul, module},
                      {syedit::soubor, "POKU"},
                      {syedit::polozka, control},
                      {syedit::typ, kind},
                      {syedit::validfc, function}});
    };
    add("XX", "KOD", "S", "Odmitni");
    add("SK", "KOD", "S", "");
    add("FV", "NAZEV", "T", "Odmitni");
    EXPECT_TRUE(VObj({"SKPOKU", "kod"})) << "the own row has no function";
    EXPECT_FALSE(VObj({"FVPOKU", "kod"})) << "the row of every module";
    // A call without a type asks for the row of type S, and nazev has one of type T alone, so
    // nothing refuses until T is named.
    EXPECT_TRUE(VObj({"FVPOKU", "nazev"})) << "a button row is not a control's";
    EXPECT_FALSE(VObj({"FVPOKU", "nazev", "T"}));
}

// The row names the file as moje, without an extension and in small letters, and the function is
// still found in MOJE.PRG. The empty type in the calls below reaches the row of type S.
TEST_F(Hooks, MayStandInASourceFile) {
    writeText("MOJE.PRG", "FUNCTION Kladne\r\nPARAMETERS cislo\r\nRETURN cislo > 0\r\n");
    openTable(syedit::table)
        .insert({{syedit::modul, "SY"},
                 {syedit::soubor, "POKU"},
                 {syedit::polozka, "MNOZ"},
                 {syedit::typ, "S"},
                 {syedit::whenfc, "Kladne"},
                 {syedit::whensoub, "moje"}});

    EXPECT_EQ(evaluate("WObj('SYPOKU', 'MNOZ', '', 1) .AND. !WObj('SYPOKU', 'MNOZ', '', -1)"), true);
    EXPECT_THROW(evaluate("Kladne(1)"), Error) << "the file is loaded only for the hook";
}

TEST_F(Hooks, LeaveNoTransactionOpen) {
    // STOP_TRAN is reached for konec = 1 alone. With 2, 1 / 2 is not 1 and the function ends with
    // its transaction open; with 0 the division fails after the row was inserted. Both must end in
    // an Error with the row taken back.
    writeText("MOJE.PRG", "FUNCTION Zapis\r\nPARAMETERS konec\r\nSTART_TRAN()\r\nMainIns('skjelo')\r\n"
                          "IF 1 / konec = 1\r\nSTOP_TRAN()\r\nENDIF\r\n");
    openTable(syedit::table)
        .insert({{syedit::modul, "SY"},
                 {syedit::soubor, "POKU"},
                 {syedit::polozka, "KOD"},
                 {syedit::typ, "S"},
                 {syedit::validfc, "Zapis"},
                 {syedit::validsoub, "moje"}});
    // MainIns takes the code of the new row from this variable, so 02 is the code to look for
    // afterwards.
    const Scope lent{{"lokace", "02"}};
    runCommand("OpenF('SKJELO01', .F.)");

    for (const char* unfinished : {"VObj('SYPOKU', 'KOD', 'S', 2)", "VObj('SYPOKU', 'KOD', 'S', 0)"}) {
        EXPECT_THROW(evaluate(unfinished), Error) << unfinished;
        EXPECT_FALSE(Transaction::anyOpen());
        EXPECT_FALSE(openTable(skjelo::table, "lokace").seek("02"));
    }
    // Zapis has no RETURN, and the hook still counts as allowed.
    EXPECT_EQ(evaluate("VObj('SYPOKU', 'KOD', 'S', 1)"), 1);
    EXPECT_TRUE(openTable(skjelo::table, "lokace").seek("02"));

    QString told;
    // A posted command runs from the event loop, so its error goes to this handler and not to a
    // caller. The usual handler must be put back before the test ends, because this one writes to
    // a local variable.
    const FailureHandler usual = setFailureHandler([&](const QString& message) { told = message; });
    post([] { runCommand("START_TRAN()"); });
    waitUntil([&] { return !told.isEmpty(); });
    setFailureHandler(usual);
    EXPECT_FALSE(Transaction::anyOpen()) << "nor does a menu's command";
}

} // namespace
} // namespace tavelorn
