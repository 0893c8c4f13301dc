#include "core/core_test.h"

#include "handles/symain.h"
#include "platform/files/files.h"
#include "platform/formula/variables.h"
#include "platform/tables/transaction.h"
#include "platform/values/czech.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

using namespace std::chrono_literals;

struct WriteStamps : CoreTest {
    WriteStamps() { session().yk_max_tran = 0s; }

    static Cursor firms() { return openTable(symain::table); }
    static QString stamp() {
        Cursor rows = firms();
        rows.top();
        return rows[symain::datazamek];
    }
    /// Another session's stamp of just now, by the file system's clock.
    static QString freshForeignStamp() {
        writeText("now", "");
        const QString foreign = "_OTHER01" + czech::dateTime(modifiedAt("now"));
        firms().update({{symain::datazamek, foreign}});
        return foreign;
    }
};

// The stamp is the session's id, the day as dd.mm.yyyy, a blank and the time as hh:mm:ss; the end of the
// writing clears only a stamp of its own session, so one that another session took meanwhile stays.
TEST_F(WriteStamps, NameTheSessionAndItsTimeAndAreClearedOnlyByTheirOwnSession) {
    runCommand("START_TRAN()");
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(session().gaktzamek) +
                                   R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d$)")
                    .match(stamp())
                    .hasMatch())
        << stamp().toStdString();
    const QString foreign = freshForeignStamp();
    runCommand("STOP_TRAN()");
    EXPECT_EQ(stamp(), foreign);
    EXPECT_FALSE(Transaction::anyOpen());
}

// A fresh foreign stamp refuses the attempt: the clash log gets one line "#new# x #found# - #seconds#". With
// no time left to wait the writer gives up rather than write beside the stamp's holder; the log is the same.
TEST_F(WriteStamps, ARefusedAttemptIsLoggedWithBothStampsAndTheirDifference) {
    session().yk_max_zamek = 10s;
    const QString foreign = freshForeignStamp();
    try {
        runCommand("START_TRAN()");
        runCommand("STOP_TRAN(1)");
    } catch (const Error&) {
    }
    const QString log = readText("pomoc.lck");
    EXPECT_EQ(log.count("# x #"), 1) << log.toStdString();
    EXPECT_TRUE(QRegularExpression("^#" + QRegularExpression::escape(session().gaktzamek) +
                                   R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d# x #)" +
                                   QRegularExpression::escape(foreign) + R"(# - #\s*-?\d+(\.\d+)?#\s*$)")
                    .match(log)
                    .hasMatch())
        << log.toStdString();
    EXPECT_EQ(stamp(), foreign);
}

// Before a login there is no firm to stamp: the writing only begins and ends, whatever stamp the firm holds.
TEST_F(WriteStamps, BeforeALoginOnlyBeginAndEndTheWriting) {
    const QString foreign = freshForeignStamp();
    session().gfino = 0;
    runCommand("START_TRAN()");
    EXPECT_TRUE(Transaction::anyOpen());
    EXPECT_EQ(stamp(), foreign);
    runCommand("STOP_TRAN()");
    EXPECT_FALSE(Transaction::anyOpen());
    EXPECT_EQ(stamp(), foreign);
    EXPECT_FALSE(fileExists("pomoc.lck"));
}

} // namespace
} // namespace tavelorn
