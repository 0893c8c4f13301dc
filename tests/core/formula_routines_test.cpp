#include "core/core_test.h"

#include "core/hooks.h"
#include "handles/skjelo.h"
#include "handles/syedit.h"
#include "handles/tridy.h"
#include "platform/files/files.h"
#include "platform/forms/event_loop.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/transaction.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"

namespace tavelorn {
namespace {

using Routines = CoreTest;

TEST_F(Routines, GiveTheirValues) {
    Clock::set(DateTime(Date(2009, 3, 5)));
    openTable(tridy::table).insert({{tridy::trida, "pokus01"}});

    const std::pair<const char*, Value> cases[]{
        {"JEDINE()", "KD<Á(((("},
        {"CASJEDINE(JEDINE())", "2009030500000000"},
        {"DECHEX(258, 2) == CHR(2) + CHR(1)", true},
        {"HEXDEC(DECHEX(4294967295, 4))", 4294967295_d},
        {"ASCHEX(' ')", "20"},
        {"CompKey('ABCD', 'ABXY') + '/' + CompKey('ABCD', 'AB')", "AB/ABCD"},
        {"VRATXMLPOLE('<a>x</a><A>Y</A>', ' a ', 2)", "Y"},
        {"VRATXMLPOLE('</a><a>x', 'a')", ""},
        {"FINDCLASS('POKUS01 ') .AND. !FINDCLASS('POKUS')", true},
        {"LEN(DocName('', '.UID'))", 8},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(evaluate(formula), expected) << formula;
}

TEST_F(Routines, OpenAndCloseGiveAnOuterOwnerItsOrderBack) {
    const Scope lent{{"outer", ""}, {"inner", ""}};
    runCommand("OpenF('SKJELO01', @outer, 'lokace', .T.)");
    runCommand("OpenF('SKJELO02', @inner)");
    EXPECT_EQ(workAreas::get("skjelo").tableName(), "SKJELO01");

    runCommand("CloseF('skjelo', @inner)");
    EXPECT_EQ(workAreas::get("skjelo").order().direction, Direction::Descending);
    runCommand("CloseF('skjelo', @outer)");
    EXPECT_FALSE(workAreas::find("skjelo"));
}

TEST_F(Routines, CopyAndWriteRowsByAlias) {
    const Scope lent{{"lokace", "02"}, {"loknazev", "Výdejna"}, {"list", ""}};
    runCommand("OpenF('SKJELO01', .F., 'lokace')");
    runCommand("MainIns('skjelo')");
    runCommand("MkDoc('skjelo', 'xjelo', 'lokace', '02', 'LOKACE')");
    EXPECT_EQ(evaluate("STR(RECCOUNT('xjelo'), 1) + xjelo.loknazev"), "1Výdejna");

    runCommand("RmDoc('xjelo')");
    runCommand("RmDoc('skjelo')");
    EXPECT_FALSE(workAreas::find("xjelo"));
    EXPECT_EQ(openTable(skjelo::table).rowCount(), 2) << "a firm's table is only closed";

    runCommand("GENPOLE(gpathf + 'SKJELO01', 'loknazev, lokace', 'lokace > \"01\"', 'lokace', @list)");
    EXPECT_EQ(evaluate("list[1, 2]"), "02");
}

using Hooks = CoreTest;

TEST_F(Hooks, GetTheArgumentsThatAreNotLogicalByReference) {
    registry().routine("Zdvoj", [](Decimal& number, const QString& text) {
        number *= 2;
        return text;
    });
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
    EXPECT_TRUE(VObj({"FVPOKU", "nazev"})) << "a button row is not a control's";
    EXPECT_FALSE(VObj({"FVPOKU", "nazev", "T"}));
}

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
    writeText("MOJE.PRG", "FUNCTION Zapis\r\nPARAMETERS konec\r\nSTART_TRAN()\r\nMainIns('skjelo')\r\n"
                          "IF 1 / konec = 1\r\nSTOP_TRAN()\r\nENDIF\r\n");
    openTable(syedit::table)
        .insert({{syedit::modul, "SY"},
                 {syedit::soubor, "POKU"},
                 {syedit::polozka, "KOD"},
                 {syedit::typ, "S"},
                 {syedit::validfc, "Zapis"},
                 {syedit::validsoub, "moje"}});
    const Scope lent{{"lokace", "02"}};
    runCommand("OpenF('SKJELO01', .F.)");

    for (const char* unfinished : {"VObj('SYPOKU', 'KOD', 'S', 2)", "VObj('SYPOKU', 'KOD', 'S', 0)"}) {
        EXPECT_THROW(evaluate(unfinished), Error) << unfinished;
        EXPECT_FALSE(Transaction::anyOpen());
        EXPECT_FALSE(openTable(skjelo::table, "lokace").seek("02"));
    }
    EXPECT_EQ(evaluate("VObj('SYPOKU', 'KOD', 'S', 1)"), 1);
    EXPECT_TRUE(openTable(skjelo::table, "lokace").seek("02"));

    QString told;
    const FailureHandler usual = setFailureHandler([&](const QString& message) { told = message; });
    post([] { runCommand("START_TRAN()"); });
    waitUntil([&] { return !told.isEmpty(); });
    setFailureHandler(usual);
    EXPECT_FALSE(Transaction::anyOpen()) << "nor does a menu's command";
}

} // namespace
} // namespace tavelorn
