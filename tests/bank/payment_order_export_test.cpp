/*
 * Drives the window that exports payment orders to a bank file and compares the bytes written with
 * a file put together by hand. A test first writes orders through the fixture, then exportAs picks
 * the format and the path and saves, and aboFile gives the bytes expected. Where the export is
 * refused, the test answers the message and closes the window itself, since it stays open.
 */
#include "documents/saving/item_kind.h"
#include "handles/sylusk.h"
#include "payment_order_file_fixture.h"
#include "platform/files/files.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using bank::linesOf;
using bank::record;

class PaymentOrderExport : public PaymentOrderFileFixture {
protected:
    User& openExport() { return user.choose("Finance", "Bankovní příkazy").click("Export do banky"); }
    User& exportAs(const QString& kind, const QString& path) {
        return openExport().pick("exptyp", kind).click("vyber").picksFile(path).click("Uložit");
    }

    // Takes each order as it stands in the file: the amount as 14 digits of hundredths and the
    // symbol as 10 digits. Being static, it cannot look at the books, so the expected bytes stay
    // independent of them.
    static QByteArray aboFile(const std::vector<std::pair<QByteArray, QByteArray>>& orders) {
        QByteArray bytes = heads();
        for (const auto& [hundredths, symbol] : orders)
            bytes += group(hundredths, symbol);
        return bytes + linesOf({"5 +"});
    }
};

TEST_F(PaymentOrderExport, TheOrdersOfTheListGoIntoTheChosenFile) {
    // 12345 with one decimal place is 1234.50, which the file must hold as 00000000123450.
    order(Decimal::fromScaled(12345, 1), "2026015");
    order(Decimal::fromScaled(9999, 2), "77");
    const QString file = path("prikazy.txt");
    exportAs("ABO – konstantní symbol před kódem banky", file);

    // The note names the file where the user finds it, not as the installation spells it within its folder.
    EXPECT_EQ(user.notice(), "Výstup je uložen do souboru " + folder.path() + "/prikazy.txt.");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Uložení výstupu")));
    EXPECT_EQ(readBytes(file), aboFile({{"00000000123450", "0002026015"}, {"00000000009999", "0000000077"}}));
    // The export also remembers the folder in the user's row, as the stored path shows.
    EXPECT_EQ(asFolder(userRow()[sylusk::pathexp].trimmed()), folderOf(file));
}

// A file picked within the installation's folder is kept as a path of its own spelling there, with
// backslashes; the note names it as the user's system does.
TEST_F(PaymentOrderExport, TheNoteNamesTheFileAsTheSystemDoes) {
    order(100, "1");
    makeFolder(startFolder() + "/Documents");
    const QString file = storedPath(startFolder() + "/Documents/prikaz.TXT");
    // An assertion that stops the test, because the note checked below proves something only if
    // the stored spelling differs from the system's.
    ASSERT_EQ(file, "Documents\\prikaz.TXT");
    exportAs("ABO – konstantní symbol před kódem banky", file);
    EXPECT_EQ(user.notice(), "Výstup je uložen do souboru " + startFolder() + "/Documents/prikaz.TXT.");
    EXPECT_EQ(readBytes(file), aboFile({{"00000000010000", "0000000001"}}));
}

TEST_F(PaymentOrderExport, AnOrderUnitWithoutAnAccountSendsFromItsBanks) {
    // A new firm enters its account once, at the bank unit that settles the orders.
    books->changeUnit("BP", {{syjedn::ucet2, Decimal(0)}, {syjedn::ucet3, 0}});
    books->changeUnit("BA", {{syjedn::ucet2, Decimal(2001234567)}, {syjedn::ucet3, 2010}});
    order(100, "1");
    const QString file = path("z-banky.txt");
    exportAs("ABO – konstantní symbol před kódem banky", file);
    // The heads expected are the same as when the order unit has its own account.
    EXPECT_EQ(readBytes(file), aboFile({{"00000000010000", "0000000001"}}));
}

TEST_F(PaymentOrderExport, ACancelledOrderStaysOutOfTheFile) {
    order(100, "1");
    // The order for zero is the cancelled one; its neighbours must follow each other without a
    // gap.
    order(0, "2");
    order(300, "3");
    const QString file = path("bez-zrusenych.txt");
    exportAs("ABO – konstantní symbol před kódem banky", file);
    EXPECT_EQ(readBytes(file), aboFile({{"00000000010000", "0000000001"}, {"00000000030000", "0000000003"}}));
}

TEST_F(PaymentOrderExport, AnOrderInEuroKeepsTheFileUnwritten) {
    order(100, "1");
    const DocumentNumber euro = order(50, "2", {{sypohb::mena, "EUR"}});
    const QString file = path("eura.txt");
    exportAs("ABO – kód banky před konstantním symbolem (OK1)", file);
    // One order in another currency holds back the whole file, including the order that could be
    // sent, and the message names the one at fault.
    user.sees("V jiné měně jsou: " + euro.text()).click("OK");
    EXPECT_FALSE(fileExists(file));
    EXPECT_THAT(user.windows(), testing::Contains("Uložení výstupu"));
    user.click("Skončit");
}

TEST_F(PaymentOrderExport, NothingIsWrittenWithoutAName) {
    order(100, "1");
    openExport().click("Uložit");
    user.sees("Není zadán výstupní soubor").click("OK").click("Skončit");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Uložení výstupu")));
}

} // namespace
} // namespace tavelorn
