/*
 * Runs the command language as single commands, as checked text and as source files of functions.
 * Commands act on variables and routines shared through the registry, so several tests read a
 * result back from a variable that earlier lines have set. Source files register their functions
 * for as long as the object lives, which lets tests nest them and watch one hide another. The
 * fixture clears the registry and variables after each test.
 */
#include "formula_test.h"

#include "platform/files/files.h"
#include "platform/formula/source_file.h"
#include "support/temporary_folder.h"

namespace tavelorn {
namespace {

using Commands = FormulaTest;
using SourceFiles = FormulaTest;

TEST_F(Commands, AssignAndCall) {
    // Takes its number by reference, so the caller's variable changes only where the command
    // passes it that way.
    registry().routine("bump", [](Decimal& number) { number += 1; });
    registry().routine("konec", [] { variables::assign("x", "ended"); });
    // The cases run in order on the same x. After STORE it is 5, and bump(@x) makes it 6 while
    // bump(x) leaves it. A bare bump(@x) gives 7. DO passes a variable by reference and gives 8,
    // but the brackets in (x) make it a value. PUBLIC keeps an existing x and gives the new z the
    // value .F., hence the type L later. Enlarging a to 2 by 2 keeps its first element, so 3 + 4
    // is 7. Words such as loop and next still serve as variables.
    const std::pair<const char*, Value> cases[] = {
        {"x = 1 = 1", true},
        {"STORE 5 TO y, m.x", 5},
        {"=bump(@x), bump(x)", 6},
        {"bump(@x)", 7},
        {"DO bump WITH x", 8},
        {"do bump with (x)", 8},
        {"PUBLIC x, z", 8},
        {"", 8},
        {"Konec", "ended"},
        {"RELEASE y\nx = TYPE('y') + TYPE('z')", "UL"},
        {"DIMENSION a(1)\na[1] = 3\nDIMENSION a[2, 2]\nx = a[1] + ALEN(a)", 7},
        {"loop = 2\nnext = 3\nx = loop * next", 6},
    };
    for (const auto& [command, expected] : cases) {
        runCommand(command);
        EXPECT_EQ(valueOf("x"), expected) << command;
    }
}

TEST_F(Commands, AreCheckedWithoutRunning) {
    // Among the refused are an expression that is no command, targets that can't be assigned to,
    // and block words without their partner.
    for (const char* text : {"1 + 1", "x == 1", "1 = x", "LEN(x) = 1", "STORE 1 x", "DO", "DIMENSION a",
                             "PUBLIC a.b", "BROWSE ALL", "EXIT", "ENDIF", "IF .T.", "f() g()"})
        EXPECT_THROW(checkCommand(text), FormulaError) << text;

    // An unknown routine passes the check, since routines are looked up when the command runs.
    // Checking does not create x either.
    checkCommand("x = missing()");
    EXPECT_FALSE(variables::exists("x"));
    // The target of DO and the routines in its arguments are listed in upper case. The built-in
    // UPPER and the method okno.third() are not.
    EXPECT_EQ(routinesOfCommand("DO first WITH UPPER(second()), okno.third()"),
              (QStringList{"FIRST", "SECOND"}));
}

TEST_F(Commands, HigherLayersAddTheirOwn) {
    QStringList log;
    // The handler gets the rest of the line as written. Case and the number of blanks between the
    // words of the command don't matter, but whole words do: RELEASE popups does not come here.
    registry().command("release popup", [&](const QString& rest) { log << rest; });
    registry().command("SHOW", [&](const QString& rest) { log << valueOf(rest).toDisplay(); });
    registry().command("SHOW RAW", [&](const QString& rest) { log << rest; });

    // "show = 2" stays an assignment although SHOW is a command, and "show n * show" then yields 3
    // * 2. The longer SHOW RAW is preferred to SHOW, and its text is passed on unread, with the
    // open quote and brace.
    runCommand(
        "Release  Popup g_Akce\nRELEASE popups\nshow = 2\nLOCAL n\nn = 3\nshow n * show\nSHOW RAW it's {");
    EXPECT_EQ(log, (QStringList{"g_Akce", "6", "it's {"}));
}

TEST_F(SourceFiles, BranchAndLoop) {
    // The loose apostrophe in the first line opens no text, because lines before the first
    // function are not parsed. A function needs no closing word: the next header ends it.
    const SourceFile file("TEST.PRG", R"(
        Any text outside the functions is left alone, isn't it?
        ********** SOUCET     START ******************
        FUNCTION soucet(od, po)
        *   POPIS : the odd numbers below ten
            LOCAL i, s
            s = 0
            FOR i = od TO po
                IF i % 2 = 0   && even
                    LOOP
                ENDIF
                if i > 9
                    exit
                else
                    s = s + ;  && goes on
                        i
                endif
            NEXT i
        RETURN s

        PROCEDURE slovem
            LPARAMETERS n
            DO CASE
            CASE n = 1
                RETURN "jedna"
            CASE n < 5
                RETURN [málo]
            OTHERWISE
                RETURN "moc"
            ENDCASE
        ENDPROC

        FUNCTION odpocet(n)
            t = ""
            DO WHILE .T.
                FOR i = n TO 1 STEP -1
                    t = t + STR(i, 1)
                    IF LEN(t) = 5
                        RETURN t
                    ENDIF
                ENDFOR
            ENDDO

        FUNCTION faktorial(n)
        RETURN IIF(n < 2, 1, n * faktorial(n - 1))

        FUNCTION nic
    )");
    file.check();
    // soucet(2, 100) adds 3, 5, 7 and 9, skips 10 as even and leaves at 11. From 5 to 1 the loop
    // runs no round. odpocet(3) writes 321 and, in the second round of DO WHILE, 32, which makes
    // five characters. A function without RETURN gives .T. and ignores a surplus argument.
    expectValues({
        {"soucet(2, 100)", 24},
        {"soucet(5, 1)", 0},
        {"slovem(1) + slovem(2) + slovem(7)", "jednamálomoc"},
        {"odpocet(3) + TYPE('t') + TYPE('i')", "32132UU"},
        {"faktorial(20)", 2432902008176640000_d},
        {"nic('surplus')", true},
    });
}

// The result is read letter by letter: outer sees its own mine as L. Then inner sees U for that
// local, D for the private hidden and N for the parameter. Last come L for the parameter not given
// and L for an unset array element.
TEST_F(SourceFiles, CalledCodeSeesPrivateVariablesButNotLocalOnes) {
    const SourceFile file("TEST.PRG", R"(
        FUNCTION outer
            PARAMETERS given, missing
            LOCAL mine, list[2]
            PRIVATE hidden
            hidden = {}
            given = given + 1
        RETURN TYPE("mine") + inner() + VARTYPE(missing) + VARTYPE(list(1))
        FUNCTION inner
        RETURN TYPE("mine") + TYPE("hidden") + TYPE("given") + IIF(.F., elsewhere(), "")
    )");
    variables::assign("hidden", "public");
    // The array is changed in place: outer adds one to its parameter and the caller finds 2.
    Value arguments[] = {1};

    EXPECT_EQ(registry().callByReference("Outer", arguments), "LUDNLL");
    EXPECT_EQ(arguments[0], 2);
    EXPECT_EQ(valueOf("hidden"), "public");
    // inner is left out as defined in the file itself. elsewhere() is listed although the IIF
    // never runs it.
    EXPECT_EQ(file.calledRoutines(), QStringList{"ELSEWHERE"});
}

TEST_F(SourceFiles, AFaultNamesItsLineAndSparesTheOtherFunctions) {
    const SourceFile file("HOOKS.PRG", "FUNCTION open\n"
                                       "IF .T.\n"
                                       "FUNCTION misspelt\n"
                                       "IF .T.\n"
                                       "  x = (1\n"
                                       "ENDIF\n"
                                       "FUNCTION failing\n"
                                       "DO CASE\n"
                                       "CASE .F.\n"
                                       "CASE unknown\n"
                                       "ENDCASE\n"
                                       "FUNCTION sound\n"
                                       "RETURN 1\n");
    EXPECT_EQ(errorOf([] { valueOf("open()"); }).place, "HOOKS.PRG, řádek 2");
    EXPECT_EQ(errorOf([] { valueOf("misspelt()"); }).place, "HOOKS.PRG, řádek 5");
    // This function is well formed and fails while it runs. The message counts characters from
    // one, so unknown, after "CASE ", stands at 6.
    EXPECT_EQ(errorOf([] { runCommand("DO failing"); }).message(),
              "Název UNKNOWN není znám. Výraz: CASE unknown (HOOKS.PRG, řádek 10, znak 6)");
    EXPECT_EQ(valueOf("sound()"), 1);
    // Calling a sound function works, but check() goes through the whole file and meets the faulty
    // ones.
    EXPECT_THROW(file.check(), FormulaError);
}

TEST_F(SourceFiles, AreLoadedForAScopeAndReadAgainWhenChanged) {
    const TemporaryFolder folder;
    registry().routine("hook", [] { return "built in"; });
    writeText("hooks.prg", "FUNCTION hook\r\nRETURN 'první'\r\n");
    {
        const SourceFile first("HOOKS");
        // The file changes while first is alive. That object keeps the text it has read, and a new
        // one reads the new text.
        writeText("hooks.prg", "FUNCTION hook\r\nRETURN 'druhá'\r\n");
        {
            const SourceFile second("HOOKS");
            EXPECT_EQ(registry().call("hook"), "druhá");
        }
        // The end of second uncovers the function of first, and the end of first the built-in
        // routine.
        EXPECT_EQ(registry().call("hook"), "první");
    }
    EXPECT_EQ(registry().call("hook"), "built in");
    EXPECT_THROW(SourceFile("MISSING"), Error);
}

} // namespace
} // namespace tavelorn
