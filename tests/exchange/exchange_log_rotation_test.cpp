#include "exchange/transport/exchange_log.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

class ExchangeLogRotation : public testing::Test {
protected:
    ExchangeLogRotation() : previous_(startFolder()) { setStartFolder(folder_.path()); }
    ~ExchangeLogRotation() override { setStartFolder(previous_); }

private:
    QTemporaryDir folder_;
    QString previous_;
};

// The client's log past 5 000 000 bytes with every archive name from 001 to 999 taken: it is emptied and
// begun anew, and no archive is touched. Below the bound an entry is only appended.
TEST_F(ExchangeLogRotation, AFullLogWithEveryArchiveTakenBeginsAnew) {
    writeBytes("CLN.TXT", QByteArray(5'000'000, 'x'));
    ZapisText("C", "!! první");
    EXPECT_EQ(fileSize("CLN.TXT"), 5'000'010)
        << "exactly at the bound; CR LF and eight letters of code page 1250";
    EXPECT_FALSE(fileExists("CLN001.TXT"));

    for (int number = 1; number <= 999; ++number)
        writeBytes(QString("CLN%1.TXT").arg(number, 3, 10, QChar('0')), "a");
    ZapisText("C", "!! druhý");
    EXPECT_EQ(readText("CLN.TXT"), "\r\n!! druhý");
    EXPECT_EQ(readBytes("CLN001.TXT"), "a");
    EXPECT_EQ(readBytes("CLN999.TXT"), "a");
    EXPECT_FALSE(fileExists("CLN1000.TXT"));
}

} // namespace
} // namespace tavelorn
