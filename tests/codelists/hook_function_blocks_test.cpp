// The blocks of a hook function source file that an administrator wrote earlier, as the function editor
// takes, saves and backs them up, and keeps what stands outside them.

#include "codelists/hooks/function_editor.h"
#include "platform/files/files.h"
#include "platform/values/clock.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

QString line(const QString& text) {
    return text + "\r\n";
}

struct Block {
    QString name;
    int version;
    QString modifier;
    QString author = "DVORAK";
    QString date = "02.02.2026";
    QString body;
    bool marked = false;

    QString padded() const { return name.leftJustified(10, ' ', true); }
    QString head() const { return line("********** " + padded() + " START ******************"); }
    QString freeLock() const { return line("***" + QString(40, ' ') + "***"); }
    QString rest() const {
        return line("*** MODIFIKOVAL:" + modifier.leftJustified(15) + QString(12, ' ') + "***") +
               line("*** VERZE      :" + QString::number(version).rightJustified(4) + QString(23, ' ') +
                    "***") +
               line("*** AUTOR      :" + author.leftJustified(15) + " " + date + " ***") +
               line("***" + QString(40, ' ') + "***") + line(QString(46, '*')) + line("") + body +
               line("********** " + padded() + " KONEC ******************");
    }
    QString text() const {
        return head() + (marked ? line("*** EDIT ***" + QString(28, ' ') + "***") : freeLock()) + rest();
    }
};

struct HookFunctionBlocks : testing::Test {
    HookFunctionBlocks() { Clock::set(DateTime(Date(2026, 3, 16))); }
    ~HookFunctionBlocks() override { Clock::set({}); }

    TestFirm firm;
    ScriptedPrompter script;
    const QString preface = line("* Funkce psané ručně") + line("PROCEDURE POMOC") + line("RETURN");
    const QString history = line("") + line("********** PROVEDENE ZMENY *******************") +
                            line("* 01.01.2026 - 2 - Druhá úprava");
    Block sleva{
        "SLEVA", 3, "DVORAK", "DVORAK", "02.02.2026", line("FUNCTION SLEVA") + line("RETURN 3") + history};
    Block marze{"MARZE", 1, "DVORAK", "DVORAK", "03.02.2026", line("FUNCTION MARZE") + line("RETURN 1")};
};

// Saved as a new version, version 3 becomes 4 at the end of the file with a change line of version 3, the old
// block goes to the backup with a free lock line, and what stood before and after it stays in order.
TEST_F(HookFunctionBlocks, ANewVersionOfVersionThreeIsFourAndItsPredecessorIsBackedUp) {
    writeText("HAKY.PRG", preface + sleva.text() + marze.text());
    const QString edited = line("FUNCTION SLEVA") + line("RETURN 4") + history;
    script.expectInput("FUNKCE: SLEVA VERZE: 3", edited)
        .expect("novou verzi", Answer::Ok)
        .expectInput("CHARAKTERISTIKA", "Vyšší sleva");
    EditFc("sleva", "HAKY", "", "NOVAK");

    Block saved = sleva;
    saved.version = 4;
    saved.modifier = saved.author = "NOVAK";
    saved.date = "16.03.2026";
    saved.body = edited + line("* 16.03.2026 - 3 - Vyšší sleva");
    EXPECT_EQ(readText("HAKY.PRG"), preface + marze.text() + saved.text());
    Block backedUp = sleva;
    backedUp.modifier = "NOVAK"; // the taker, written when the function was taken
    EXPECT_EQ(readText("HAKY.ZAL"), backedUp.text());
    EXPECT_FALSE(fileExists("SLEVA.EDI"));
}

// Saved without a new version it keeps version 3, gets no change line and writes no backup.
TEST_F(HookFunctionBlocks, WithoutANewVersionTheVersionStaysAndNothingIsBackedUp) {
    writeText("HAKY.PRG", preface + sleva.text() + marze.text());
    const QString edited = line("FUNCTION SLEVA") + line("RETURN 5") + history;
    script.expectInput("FUNKCE: SLEVA VERZE: 3", edited).expect("novou verzi", Answer::Cancel);
    EditFc("SLEVA", "HAKY", "", "NOVAK");

    Block saved = sleva;
    saved.modifier = saved.author = "NOVAK";
    saved.date = "16.03.2026";
    saved.body = edited;
    EXPECT_EQ(readText("HAKY.PRG"), preface + marze.text() + saved.text());
    EXPECT_FALSE(fileExists("HAKY.ZAL"));
}

// A mark left in the file by an editing that never ended keeps the function refused, naming who took it, and
// changes nothing.
TEST_F(HookFunctionBlocks, AMarkLeftInTheFileKeepsTheFunctionRefused) {
    Block taken = sleva;
    taken.marked = true;
    const QString before = preface + taken.text() + marze.text();
    writeText("HAKY.PRG", before);
    script.expect("DVORAK");
    EditFc("sleva", "HAKY", "", "NOVAK");
    EXPECT_EQ(readText("HAKY.PRG"), before);
    EXPECT_FALSE(fileExists("SLEVA.EDI"));
}

// An empty function name edits nothing: the source file is neither made nor changed, and no work file is
// left.
TEST_F(HookFunctionBlocks, AnEmptyNameEditsNothing) {
    EditFc("", "HAKY", "", "NOVAK");
    EXPECT_FALSE(fileExists("HAKY.PRG"));
    writeText("HAKY.PRG", preface + sleva.text());
    EditFc("  ", "HAKY", "", "NOVAK");
    EXPECT_EQ(readText("HAKY.PRG"), preface + sleva.text());
    EXPECT_FALSE(fileExists(".EDI"));
}

} // namespace
} // namespace tavelorn
