// The log of failed commands in the firm's data folder: each entry is three lines, each begun by a line
// break, added after those before.

#include "core/core_test.h"
#include "core/failures.h"
#include "core/open_tables.h"
#include "platform/files/files.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using FailedCommandLog = CoreTest;

TEST_F(FailedCommandLog, EntriesAreAddedAfterThoseBefore) {
    const QString blanks(30, u' ');
    ZapErr(Error("Klíč už existuje."), "MainIns", openTable("MAIN\\SYERHL00"));
    const QString first = readText("DATA\\SYCHYB.TXT");
    ZapErr(Error("Záznam je zamčen."), "MainRepl", openTable("MAIN\\SYERHL00"));
    const QString both = readText("DATA\\SYCHYB.TXT");

    ASSERT_TRUE(both.startsWith(first)) << "nothing of the first entry is lost";
    const QString second = both.mid(first.size());
    for (const QString& entry : {first, second}) {
        const QStringList lines = entry.split("\r\n");
        ASSERT_EQ(lines.size(), 4) << entry.toStdString(); // an empty start, then three lines, no break after
        EXPECT_TRUE(lines[0].isEmpty());
        EXPECT_TRUE(lines[2].startsWith(blanks + "Main")) << lines[2].toStdString();
        EXPECT_TRUE(lines[3].startsWith(blanks)) << lines[3].toStdString();
        EXPECT_TRUE(lines[3].contains("SYERHL00", Qt::CaseInsensitive)) << "the table's file";
    }
    EXPECT_TRUE(first.contains(" _SPRAVCE Klíč už existuje."));
    EXPECT_TRUE(second.contains(" _SPRAVCE Záznam je zamčen."));
    EXPECT_TRUE(second.contains(blanks + "MainRepl"));
}

} // namespace
} // namespace tavelorn
