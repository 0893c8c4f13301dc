/*
 * Checks what becomes of a message raised by Chyba and of a failure reported by reportFailure,
 * ZpracErr or ZapErr. Chyba finds the stored row by group and number, evaluates its text as a
 * formula, and then sends it to a box, a notice, the log table or the report of an unattended run,
 * depending on the kind and the arguments. Boxes are announced with user.expect before the call
 * that raises them, together with the answer to give. Failures go to text files, and some of them
 * also end the session's run.
 */
#include "core/message_kinds.h"

#include "core/failures.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "handles/syerhl.h"
#include "handles/syerlg.h"
#include "platform/files/files.h"
#include "platform/formula/variables.h"
#include "platform/tables/transaction.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Messages : MessageKinds {};

TEST_F(Messages, AreShownAsTheirKindSays) {
    user.expect("Účet 311").expect("Účet 311").expect("Účet 311", Answer::Cancel);
    EXPECT_TRUE(Chyba("pokus", 1));
    EXPECT_TRUE(Chyba("POKUS", 2));
    EXPECT_TRUE(Chyba("POKUS", 3));
    EXPECT_FALSE(Chyba("POKUS", 4, {.logKey = "a question is asked all the same"}));
    EXPECT_TRUE(Chyba("POKUS", 1, {.notice = true}));

    EXPECT_EQ(user.messages()[0].title, "Chyba : POKUS 1");
    EXPECT_EQ(user.messages()[1].title, "Informace");
    EXPECT_EQ(user.messages()[2].defaultButton, Answer::Cancel);
    EXPECT_THAT(user.notices(), ElementsAre("Účet 311", "Účet 311"));
}

TEST_F(Messages, ThatAreMissingHaveAStandIn) {
    user.expect(messageText("SYSTEM", 1));
    Chyba("POKUS", 99);
    EXPECT_EQ(user.messages()[0].title, "Chyba");

    Database::at("MAIN\\").empty("SYERHL00");
    user.expect("Nedokumentované hlášení");
    evaluate("Chyba()");
}

TEST_F(Messages, InTheLogSurviveARollback) {
    {
        // Never committed, the transaction is rolled back at the closing brace, so the log has to
        // be read after that brace for the test to mean anything.
        const Transaction abandoned(firm.database());
        Chyba("POKUS", 1, {.logKey = "FV0100000001"});
    }
    Cursor log = openTable(syerlg::table);
    EXPECT_EQ(log[syerlg::ident], "FV0100000001");
    EXPECT_EQ(log[syerlg::popis], "Účet 311");
    EXPECT_EQ(log[syerlg::zadaval], "_SPRAVCE");
}

TEST_F(Messages, OfAnUnattendedRunGoToItsReport) {
    // An open table under the alias eagent is what makes the run unattended, so this object has to
    // live until the last Chyba of the test.
    const OpenF agent{"eagent", openTable(syerlg::table)};
    Chyba("POKUS", 1, {.logKey = "FV0100000001"});
    EXPECT_TRUE(Chyba("POKUS", 4));

    // The kind fills ten places, blanks included. The question is not asked but answered with ANO,
    // which is why Chyba returned true. The log stays empty although a key was given.
    EXPECT_EQ(readText("MAIN\\eagent.rep"), "16.03.2026 09:30:00 Chyba     Účet 311\r\n"
                                            "16.03.2026 09:30:00 Dotaz     ANO Účet 311\r\n");
    EXPECT_EQ(openTable(syerlg::table).rowCount(), 0);
}

TEST_F(Messages, TakeTheirArgumentsFromAFormulaAsCallersWriteThem) {
    user.expect(messageText("SYSTEM", 1)).expect(messageText("SYSTEM", 1)).expect("Účet 311");
    evaluate("Chyba('SYSTEM', '')");
    evaluate("Chyba('', 0)");
    // The fifth argument replaces the stored kind W, in lower case too, so that message 3 opens a
    // box here instead of a notice.
    evaluate("Chyba('POKUS', 3, '', '', 'e')");
    EXPECT_EQ(user.messages()[2].title, "Chyba : POKUS 3") << "the kind given in place of the stored one";

    // A number as the third argument asks for a notice, whereas the calls further down pass an
    // empty text there and a log key after it.
    evaluate("Chyba('POKUS', 1, 255)");
    evaluate("Chyba('POKUS', 2, 1)");
    EXPECT_THAT(user.notices(), ElementsAre("Účet 311", "Účet 311"));

    // The session's day is moved away from the computer's so that the logged date shows which of
    // the two was used.
    session().gdatum = Date(2026, 1, 31);
    evaluate("Chyba('POKUS', 3, '', 'FV0100000002')");
    evaluate("Chyba('POKUS', 98, '', 'FV0100000002')");
    std::vector<std::tuple<QString, int, Date, bool>> logged;
    for (const Record& row : openTable(syerlg::table).all())
        logged.emplace_back(row[syerlg::skupina].trimmed(), row[syerlg::cislo], row[syerlg::datum],
                            row[syerlg::zobrazeno]);
    EXPECT_THAT(logged, ElementsAre(std::tuple{"POKUS", 3, Date(2026, 3, 16), false},
                                    std::tuple{"SYSTEM", 1, Date(2026, 3, 16), false}))
        << "the computer's date, and the stand-in under its own number";
}

TEST_F(Messages, OfTheirOwnNoticeKindAreShownInAnUnattendedRunToo) {
    const OpenF agent{"eagent", openTable(syerlg::table)};
    Chyba("POKUS", 3);
    Chyba("POKUS", 2, {.notice = true});
    EXPECT_THAT(user.notices(), ElementsAre("Účet 311"));
    EXPECT_EQ(readText("MAIN\\eagent.rep"), "16.03.2026 09:30:00 Informace Účet 311\r\n");
}

TEST_F(Messages, OfAnUnknownKindRaiseNothingAndAMissingOneIsAlwaysAnError) {
    EXPECT_EQ(evaluate("Chyba('POKUS', 1, '', '', 'X')"), true);
    EXPECT_TRUE(user.messages().empty() && user.notices().empty());

    user.expect(messageText("SYSTEM", 1));
    evaluate("Chyba('POKUS', 99, 1)");
    EXPECT_EQ(user.messages()[0].title, "Chyba") << "a box, though a notice was asked for";
    EXPECT_TRUE(user.notices().empty());
    {
        // The inner block ends the unattended run before the last part, which needs the log and
        // not the report.
        const OpenF agent{"eagent", openTable(syerlg::table)};
        evaluate("Chyba('POKUS', 99)");
    }
    EXPECT_EQ(readText("MAIN\\eagent.rep"),
              "16.03.2026 09:30:00 Chyba     " + messageText("SYSTEM", 1) + "\r\n");

    // With no SYSTEM 1 left to stand in, the log row gets the group !!!!! and the number 0 along
    // with the fixed text.
    Database::at("MAIN\\").empty("SYERHL00");
    evaluate("Chyba('POKUS', 5, '', 'FV0100000003')");
    Cursor log = openTable(syerlg::table);
    EXPECT_EQ(log[syerlg::skupina].trimmed() + u'/' + QString::number(int(log[syerlg::cislo])) + u'/' +
                  log[syerlg::popis],
              "!!!!!/0/Nedokumentované hlášení");
}

using Failures = CoreTest;

/// A question asks: whatever it says first, its text ends with its question mark, so that the user knows what
/// OK answers. (The texts are formulas; the last piece of each is a literal.) The one exception is the wage
/// sum of the wire plants' grid pages, which shows the sum alone: its OK and Cancel decide the save.
TEST(MessageTexts, EveryQuestionEndsWithItsQuestionMark) {
    // Entries must be written as the loop builds its names: the trimmed group, one blank and the
    // number.
    const QStringList asksTheSumAlone{"QVT 202"};
    TestFirm firm;
    QStringList unasked;
    int questions = 0;
    for (const Record& message : openTable(syerhl::table).all()) {
        if (message[syerhl::typ] != u"Q")
            continue;
        ++questions;
        const QString text = message[syerhl::popis].trimmed();
        const QString name =
            message[syerhl::skupina].trimmed() + " " + QString::number(message[syerhl::cislo]);
        if (!text.endsWith(u"?\"") && !text.endsWith(u"?'") && !asksTheSumAlone.contains(name))
            unasked << name;
    }
    // Without this lower bound the test would also pass on an empty message table, where no
    // question can fail.
    EXPECT_GT(questions, 50) << "the installation's messages";
    EXPECT_THAT(unasked, testing::IsEmpty());
}

TEST_F(Failures, AreLoggedAndTold) {
    user.expect("Disk je plný.");
    reportFailure("Disk je plný.");
    EXPECT_TRUE(session().gbeh);
    EXPECT_THAT(readText("Chyby.txt").toStdString(),
                HasSubstr("dne 16.03.2026 v 09:30:00 u uživatele _SPRAVCE\r\nPopis chyby: Disk je plný."));

    user.expect("Chod programu bude ukončen.");
    ZpracErr("Data jsou poškozena.");
    EXPECT_FALSE(session().gbeh);

    const Error refused("Klíč už existuje.");
    // The log's folder follows the table that refused the write: one opened in JINA writes there
    // and leaves DATA untouched. A table of MAIN is logged in DATA instead, so the check that DATA
    // has no file must stand before the second ZapErr.
    ZapErr(refused, "MainIns", session().firm().copyTo("JINA\\").open("SKUCHB01"));
    EXPECT_THAT(readText("JINA\\SYCHYB.TXT").toStdString(), HasSubstr("SKUCHB01"));
    EXPECT_FALSE(fileExists("DATA\\SYCHYB.TXT"));

    ZapErr(refused, "MainIns", openTable("MAIN\\SYERHL00"));
    // The blank, date, time and user with their separators take 1 + 10 + 1 + 8 + 1 + 8 + 1 = 30
    // places, so the 30 blanks set MainIns right under the message.
    EXPECT_TRUE(readText("DATA\\SYCHYB.TXT")
                    .startsWith("\r\n 16.03.2026 09:30:00 _SPRAVCE Klíč už existuje.\r\n" +
                                QString(30, u' ') + "MainIns"));
}

TEST_F(Failures, ThatEndTheProgramAreToldInABoxOfTheirOwnAndLoggedAsABlock) {
    user.expect("Chod programu bude ukončen.");
    ZpracErr("Data jsou poškozena.");
    EXPECT_EQ(user.messages()[0].title, "Systémová chyba");
    EXPECT_EQ(user.messages()[0].text,
              "Došlo k systémové chybě :\n\nData jsou poškozena.\n\nChod programu bude ukončen.");
    const QStringList lines = readText("Chyby.txt").split("\r\n");
    // An assertion that stops the test, as the checks below read up to lines[3].
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QString(39, u'-'));
    EXPECT_EQ(lines[1], "Vznik chyby: dne 16.03.2026 v 09:30:00 u uživatele _SPRAVCE");
    EXPECT_EQ(lines[2], "Popis chyby: Data jsou poškozena.");
    EXPECT_EQ(lines[3], "Zdroj chyby:");
    EXPECT_FALSE(session().gbeh);
}

} // namespace
} // namespace tavelorn
