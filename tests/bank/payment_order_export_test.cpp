#include "core/context/shared_tables.h"
#include "core/writes/row_writes.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "reader_run.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using bank::linesOf;
using bank::record;

const Date day(2026, 4, 3);

/// A bookkeeper of "Žďár a.s." who sends the payment orders of BP01, from 0-2001234567/2010, to the bank
/// in a file.
class PaymentOrderExport : public testing::Test {
protected:
    PaymentOrderExport() {
        shell.logIn();
        books = std::make_unique<Bookkeeper>(session().firm());
        books->on(Date(2026, 4, 2));
        books->changeUnit("BP", {{syjedn::ucet2, Decimal(2001234567)}, {syjedn::ucet3, 2010}});
        Cursor firms = openTable(symain::table, "fino");
        firms.seek(session().gfino);
        firms.update({{symain::nazev, "Žďár a.s."}});
    }

    /// An order to 2000145399/0800 as its window saves it.
    DocumentNumber order(Decimal amount, const QString& symbol, const Changes& fields = {}) {
        const Unit unit = books->unit("BP");
        Record header = openHeaders(unit).newRecord();
        header.set({{sypohb::mena, "Kč"},
                    {sypohb::vystdat, day},
                    {sypohb::phdat, day},
                    {sypohb::devcastka, amount},
                    {sypohb::castka, amount},
                    {sypohb::cucet2, 2000145399},
                    {sypohb::cucet3, 800},
                    {sypohb::vsymbol, symbol}});
        header.set(fields);
        return openHeaders(unit).insert(header, WriteContext(unit))[sypohb::doklad];
    }

    User& openExport() { return user.choose("Finance", "Bankovní příkazy").click("Export do banky"); }
    User& exportAs(const QString& kind, const QString& path) {
        return openExport().pick("exptyp", kind).click("vyber").picksFile(path).click("Uložit");
    }

    /// The three lines of one order in the ABO file.
    static QByteArray group(const QByteArray& hundredths, const QByteArray& symbol) {
        return linesOf({record(24, {{1, "2"}, {4, hundredths}, {19, "030426"}}),
                        record(81, {{1, "000000-2001234567"},
                                    {19, "000000-2000145399"},
                                    {37, hundredths},
                                    {52, symbol},
                                    {63, "0000"},
                                    {67, "0800"},
                                    {72, "0000000000"}}),
                        "3 +"});
    }
    static QByteArray aboFile(const std::vector<std::pair<QByteArray, QByteArray>>& orders) {
        QByteArray bytes = linesOf(
            {record(58, {{1, "UHL1020426ZDAR A.S.           2001234567001999"}, {47, "000000000000"}}),
             "1 1501 001000 2010"});
        for (const auto& [hundredths, symbol] : orders)
            bytes += group(hundredths, symbol);
        return bytes + linesOf({"5 +"});
    }

    QString path(const QString& name) const { return storedPath(folder.path() + "/" + name); }

    TemporaryFolder folder;
    TestShell shell;
    User& user = shell.user;
    std::unique_ptr<Bookkeeper> books;
};

TEST_F(PaymentOrderExport, TheOrdersOfTheListGoIntoTheChosenFile) {
    order(Decimal::fromScaled(12345, 1), "2026015");
    order(Decimal::fromScaled(9999, 2), "77");
    const QString file = path("prikazy.txt");
    exportAs("ABO – konstantní symbol před kódem banky", file);

    // The note names the file where the user finds it, not as the installation spells it within its folder.
    EXPECT_EQ(user.notice(), "Výstup je uložen do souboru " + folder.path() + "/prikazy.txt.");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Uložení výstupu")));
    EXPECT_EQ(readBytes(file), aboFile({{"00000000123450", "0002026015"}, {"00000000009999", "0000000077"}}));
    EXPECT_EQ(asFolder(userRow()[sylusk::pathexp].trimmed()), folderOf(file));
}

// A file picked within the installation's folder is kept as a path of its own spelling there, with
// backslashes; the note names it as the user's system does.
TEST_F(PaymentOrderExport, TheNoteNamesTheFileAsTheSystemDoes) {
    order(100, "1");
    makeFolder(startFolder() + "/Documents");
    const QString file = storedPath(startFolder() + "/Documents/prikaz.TXT");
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
    EXPECT_EQ(readBytes(file), aboFile({{"00000000010000", "0000000001"}}));
}

TEST_F(PaymentOrderExport, ACancelledOrderStaysOutOfTheFile) {
    order(100, "1");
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
