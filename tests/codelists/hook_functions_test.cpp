/*
 * Runs EditFc on the source file HAKY.PRG and compares the exact text left on disk. The answers to
 * its prompts are scripted before each call, because the editing runs to its end within that call.
 * A function is stored as a block between a START and a KONEC line, its edited text can survive in
 * a work file ending in .EDI, and a new version sends the previous block to HAKY.ZAL. Loading the
 * source and calling the function then shows that the stored text still works as code.
 */
#include "codelists/hooks/function_editor.h"
#include "codelists/hooks/hook_file.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/formula/source_file.h"
#include "platform/values/clock.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// The clock is shared by the whole program and its date is written into the blocks, so each test
// fixes it at 16.03.2026 and the destructor releases it again.
struct HookFunctions : testing::Test {
    HookFunctions() { Clock::set(DateTime(Date(2026, 3, 16))); }
    ~HookFunctions() override { Clock::set({}); }

    static void edit(const QString& function, const QString& user = "NOVAK") {
        EditFc(function, "HAKY", "", user);
    }
    static QString source(const QString& function, int result) {
        return QString("FUNCTION %1\r\nRETURN %2\r\n").arg(function).arg(result);
    }
    /// Saves a text without making a new version.
    void write(const QString& function, int result) {
        script.expectInput("FUNKCE", source(function, result)).expect("novou verzi", Answer::Cancel);
        edit(function);
    }
    // Loads the file afresh, so the call meets the text saved last. The source is a named local
    // because it has to live until the call returns.
    static Value call(const QString& function) {
        const SourceFile loaded("HAKY");
        return registry().call(function);
    }

    TestFirm firm;
    ScriptedPrompter script;
};

TEST_F(HookFunctions, ANewOneIsOfferedASkeletonAndStoredAsABlock) {
    // An input of nullopt stands for a cancelled one. The name is padded to ten characters, as in
    // the START and KONEC lines.
    script.expectInput("FUNCTION SLEVA     \r\n*\r\n*\tPOPIS :", std::nullopt);
    edit("sleva");
    EXPECT_EQ(readText("HAKY.PRG"), "");
    EXPECT_FALSE(fileExists("SLEVA.EDI"));

    script.expectInput("FUNKCE: SLEVA VERZE:", "FUNCTION SLEVA\r\nRETURN 7").expect("novou verzi");
    // With the note cancelled, the user's name takes its place in the change line, and the version
    // before it stays blank because there was no earlier block.
    script.expectInput("CHARAKTERISTIKA", std::nullopt);
    edit("sleva");
    EXPECT_EQ(readText("HAKY.PRG"), "********** SLEVA      START ******************\r\n"
                                    "***                                        ***\r\n"
                                    "*** MODIFIKOVAL:NOVAK                      ***\r\n"
                                    "*** VERZE      :   1                       ***\r\n"
                                    "*** AUTOR      :NOVAK           16.03.2026 ***\r\n"
                                    "***                                        ***\r\n"
                                    "**********************************************\r\n"
                                    "\r\n"
                                    "FUNCTION SLEVA\r\n"
                                    "RETURN 7\r\n"
                                    "\r\n"
                                    "********** PROVEDENE ZMENY *******************\r\n"
                                    "* 16.03.2026 -  - NOVAK\r\n"
                                    "********** SLEVA      KONEC ******************\r\n");
    EXPECT_FALSE(fileExists("SLEVA.EDI") || fileExists("HAKY.ZAL"));
    EXPECT_EQ(call("SLEVA"), 7);
}

TEST_F(HookFunctions, AChangedOneMovesToTheEndAndOnlyANewVersionIsBackedUp) {
    write("PRVNI", 1);
    const QString before = readText("HAKY.PRG");
    write("DRUHA", 2);
    // A saved block is appended at the end, so cutting off the earlier length leaves exactly the
    // block of DRUHA.
    const QString second = readText("HAKY.PRG").mid(before.size());

    script.expectInput("PRVNI VERZE: 0", source("PRVNI", 3)).expect("novou verzi");
    script.expectInput("CHARAKTERISTIKA", "Vyšší mez");
    edit("prvni");
    EXPECT_TRUE(readText("HAKY.PRG").startsWith(second));
    // The change line names the version that was replaced, 0, while the block itself becomes
    // version 1.
    EXPECT_TRUE(readText("HAKY.PRG").contains("RETURN 3\r\n* 16.03.2026 - 0 - Vyšší mez\r\n"));
    EXPECT_EQ(readText("HAKY.ZAL"), before);

    // Saved without a new version: the number stays 1 and the backup still holds only the first
    // block.
    write("PRVNI", 4);
    EXPECT_TRUE(readText("HAKY.PRG").contains("VERZE      :   1"));
    EXPECT_EQ(readText("HAKY.ZAL"), before);
    EXPECT_EQ(call("PRVNI"), 4);
    EXPECT_EQ(call("DRUHA"), 2);
}

// A new function saved as no new version is of version 0 with an empty history; one taken and left unchanged
// keeps its text, author and date, and names in its modifier field who took it last.
TEST_F(HookFunctions, ANewOneWithoutAVersionHasNoHistoryAndALookLeavesOnlyItsTaker) {
    write("PRVNI", 1);
    const QString saved = readText("HAKY.PRG");
    EXPECT_TRUE(saved.contains("*** VERZE      :   0                       ***\r\n"));
    EXPECT_TRUE(saved.contains("RETURN 1\r\n\r\n********** PROVEDENE ZMENY *******************\r\n"
                               "********** PRVNI      KONEC"));

    // Four days later, so a date rewritten by a mere look would show up in the comparison.
    Clock::set(DateTime(Date(2026, 3, 20)));
    script.expectInput("RETURN 1", std::nullopt);
    EditFc("prvni", "HAKY", "", "DVORAK");
    QString expected = saved;
    // "NOVAK " and "DVORAK" are both six characters long, which keeps the width of the line.
    expected.replace("*** MODIFIKOVAL:NOVAK ", "*** MODIFIKOVAL:DVORAK");
    EXPECT_EQ(readText("HAKY.PRG"), expected);
    EXPECT_FALSE(fileExists("PRVNI.EDI"));
}

TEST_F(HookFunctions, OneThatIsBeingEditedIsRefusedToOthers) {
    write("PRVNI", 1);
    write("DRUHA", 2);
    HookFile other("HAKY.PRG", "prvni", "DVORAK");
    ASSERT_TRUE(other.TakeFc());
    // The mark belongs to one function only: DRUHA can be saved, and its block moved, while PRVNI
    // is taken.
    write("DRUHA", 3);
    script.expect("upravuje DVORAK");
    edit("PRVNI");

    other.UnLockFc();
    script.expectInput("RETURN 1", std::nullopt);
    edit("PRVNI");
    EXPECT_FALSE(readText("HAKY.PRG").contains("*** EDIT"));
}

TEST_F(HookFunctions, AFailedSaveLosesNeitherText) {
    write("PRVNI", 1);
    // A folder under the name of the backup file makes the backup fail. The save has to ask for a
    // new version, since without one no backup is written.
    makeFolder("HAKY.ZAL");
    script.expectInput("FUNKCE", source("PRVNI", 2)).expect("novou verzi").expectInput("CHARAKTERISTIKA", "");
    EXPECT_THROW(edit("PRVNI"), Error);
    EXPECT_EQ(call("PRVNI"), 1);
    // The old text stays callable in the source and the new one waits in the work file; with the
    // mark gone, the function can be taken again.
    EXPECT_EQ(readText("PRVNI.EDI"), source("PRVNI", 2));
    EXPECT_FALSE(readText("HAKY.PRG").contains("*** EDIT"));
}

TEST_F(HookFunctions, AnInterruptedNewOneIsOfferedAgainAndALongNameStaysCallable) {
    script.expectInput("FUNCTION KONTROLA_SLEVY\r\n", std::nullopt);
    edit("kontrola_slevy");

    // Stands in for an editing that broke off: its text is offered instead of the skeleton. File
    // name and block lines cut the name to ten characters, KONTROLA_S, while the code keeps all
    // fourteen.
    writeText("KONTROLA_S.EDI", source("KONTROLA_SLEVY", 5));
    script.expectInput("RETURN 5", source("KONTROLA_SLEVY", 5)).expect("novou verzi", Answer::Cancel);
    edit("kontrola_slevy");
    EXPECT_TRUE(readText("HAKY.PRG").startsWith("********** KONTROLA_S START"));
    EXPECT_EQ(call("kontrola_slevy"), 5);
}

TEST_F(HookFunctions, NamesCannotLeadToOtherFiles) {
    // Compared with the listing at the end, so a refused name that still made a file would be
    // noticed.
    const QStringList before = listFiles("");
    for (const char* function : {"..\\X", "/tmp/x", "A.B", "1A"}) {
        script.expect("Název funkce");
        EditFc(function, "HAKY", "", "NOVAK");
    }
    for (const char* file : {"..\\HAKY", "/tmp/haky", "MAIN\\HAKY", "C:HAKY", "tavelorn.ini"}) {
        script.expect("Název souboru");
        EditFc("SLEVA", file, "", "NOVAK");
    }
    script.expect("vyplňte soubor");
    EditFc("SLEVA", "", "", "NOVAK");
    // No answer is scripted here: an empty function name ends without a prompt, unlike the empty
    // file name above.
    EditFc("", "HAKY", "", "NOVAK");
    EXPECT_EQ(listFiles(""), before);
}

} // namespace
} // namespace tavelorn
