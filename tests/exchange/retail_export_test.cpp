/*
 * Exports listed invoices and delivery notes into a shop's tables and compares the files, read
 * back by Python, with exact text. The first fixture stores invoices, items and a card directly;
 * its export tests may add rows, then run an export over the headers opened under the alias
 * SEZNAM. The second fixture books real documents and exports them through the menus. PH.DBF holds
 * headers, PR.DBF item lines and PRENOS1.DBF cards, and CD ties an item line to its header. One
 * test stands apart and looks up a stock code by its group.
 */
#include "codelists/module.h"
#include "core/context/shared_tables.h"
#include "core/open_tables.h"
#include "core/writes/write_context.h"
#include "exchange/module.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "support/test_shell.h"
#include "ui/module.h"

#include <QDir>
#include <QProcess>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// An outside reader of the table files, which takes the code page from the file's own mark.
constexpr const char* reader = R"(
import sys, dbfread
table = dbfread.DBF(sys.argv[1], char_decode_errors='strict')
print(table.encoding)
for record in table:
    print('|'.join(str(record[name]) for name in sys.argv[2:]))
)";

// The first string returned is the encoding that the reader found, then comes one string per
// record with its fields joined by "|", so a readable table without records still yields one
// entry. Python puts "-c" into argv[0], which makes the path argv[1] and the field names the rest.
// Decoding is strict: a byte that the marked code page lacks ends the script with a nonzero code
// and fails the check.
QStringList readBack(const QString& path, const QStringList& fields) {
    QProcess python;
    python.start("/usr/bin/python3", QStringList{"-c", reader, path} + fields);
    python.waitForFinished();
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// One invoice with lines to export, one without, and a card for just one of the exported codes.
// The members declared at the end are built before the constructor's body runs, so it can already
// use the firm and both document numbers.
struct RetailExport : testing::Test {
    RetailExport() {
        WriteContext asStored;
        asStored.servisni_stav = asStored.replica = true;
        const Unit invoices = firm.unit("FV");
        invoices.open(sypohb::table)
            .insert({{sypohb::doklad, invoice},
                     {sypohb::phdat, Date(2026, 3, 16)},
                     {sypohb::devcastka, 1452_d},
                     {sypohb::cucet2, 123457_d},
                     {sypohb::cucet3, 800_d},
                     {sypohb::popsest, "Česká spořitelna"},
                     {sypohb::zodpoved, "Říha"}},
                    asStored);
        invoices.open(sypohb::table).insert({{sypohb::doklad, textOnly}}, asStored);
        Cursor items = invoices.open(skuchb::table);
        const auto item = [&](int line, const QString& type, const QString& code, Decimal quantity,
                              Decimal price) {
            items.insert({{skuchb::cislouc, invoice.itemKey(line)},
                          {skuchb::typ, type},
                          {skuchb::kod, code},
                          {skuchb::mnoz, quantity},
                          {skuchb::djcena, price}},
                         asStored);
        };
        // Only 1001 gets a card further down. 777 is a stock line without one, so it must reach
        // PR.DBF with 0 for its bar code and stay out of PRENOS1.DBF, while MONTAZ must reach
        // neither because its type is not SK.
        item(1, "SK", "1001", 2_d, 500_d);
        item(2, "VK", "MONTAZ", 1_d, 200_d);
        item(3, "SK", "777", 1.5_d, 100_d);
        // This is the only line of textOnly: the document has an item and still nothing to export,
        // which must keep its header out of PH.DBF.
        items.insert({{skuchb::cislouc, textOnly.itemKey(1)}, {skuchb::typ, "NE"}}, asStored);
        invoices.open(skcisl::table)
            .insert({{skcisl::kod, "1001"},
                     {skcisl::popis, "Šroubovák křížový"},
                     {skcisl::eankod, "8594000000012"},
                     {skcisl::mjedn, "ks"},
                     {skcisl::jkpov, "2205"},
                     {skcisl::dphprod, "T12"}});
        QDir().mkpath(resolvePath("MALOOBCHOD"));
    }

    /// Exports the headers of the set as a register lists them.
    void exportList() {
        // The export finds its documents through this alias, so it has to stay open until the call
        // returns. Ordering by doklad fixes the sequence that the tests compare, with FV01 before
        // FV02.
        const OpenF listed("SEZNAM", firm.unit("FV").open(sypohb::table, "doklad"));
        script.expect("Byl vytvořen exportní soubor MALOOBCHOD");
        // Only the folder of this path shows in the results: the tables land in it under their own
        // names, whatever the file is called.
        registry().call("EXPVIPOR", {QString("MALOOBCHOD\\soubor.txt")});
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerExchange}};
    ScriptedPrompter script;
    const DocumentNumber invoice{"FV", "01", 1234567}, textOnly{"FV", "01", 8};
};

TEST_F(RetailExport, FilesAreReadByAnOutsideReaderInCodePage1250) {
    exportList();
    const QString name = firmRow()[symain::nazev];
    // Number 1234567 is stored as FV0101234567. CD keeps the last six digits, 234567, and CIS_DL
    // drops the module's two letters. The bank code 800 is padded to four digits, which gives
    // 123457/0800.
    EXPECT_THAT(readBack(resolvePath("MALOOBCHOD\\PH.DBF"), {"CD", "DATUM", "CASTKA", "CISFAK", "DODAVATEL",
                                                             "UCET", "BANKA", "CIS_DL", "POZNAMKA"}),
                ElementsAre("cp1250", "234567|2026-03-16|1452.0|FV0101234567|" + name +
                                          "|123457/0800|Česká spořitelna|0101234567|Říha"))
        << "a document with no goods item gives no header";
    EXPECT_THAT(
        readBack(resolvePath("MALOOBCHOD\\PR.DBF"), {"CD", "INT_KOD", "CAR_KOD", "MNOZSTVI", "CENA_MJ"}),
        ElementsAre("cp1250", "234567|1001|8594000000012|2.0|500.0", "234567|777|0|1.5|100.0"))
        << "only stock items go; one missing from the item list has no bar code";
    // The card's T12 comes out as 12.0 in DAN, just as T21 gives 21.0 in the test with two units.
    EXPECT_THAT(readBack(resolvePath("MALOOBCHOD\\PRENOS1.DBF"),
                         {"JKPOV", "NAZEV", "MJ", "INT_KOD", "DAN", "TOLERANCE", "BALENI"}),
                ElementsAre("cp1250", "2205|Šroubovák křížový|ks|1001|12.0|99|1"));
}

// A transfer of payments, of a module that keeps no items, stands in the list between the documents, with a
// stock line stored under its number all the same: it is passed over, and the invoice alone is exported.
TEST_F(RetailExport, ADocumentOfAModuleWithoutItemsIsPassedOver) {
    WriteContext asStored;
    asStored.servisni_stav = asStored.replica = true;
    const DocumentNumber transfer{"UP", "01", 6};
    firm.unit("FV")
        .open(sypohb::table)
        .insert({{sypohb::doklad, transfer}, {sypohb::phdat, Date(2026, 3, 16)}}, asStored);
    // The line is of type SK and its code has a card, so nothing but the document's module can
    // keep it out; exported, it would add a line for CD 6 to PR.DBF.
    firm.unit("FV")
        .open(skuchb::table)
        .insert({{skuchb::cislouc, transfer.itemKey(1)},
                 {skuchb::typ, "SK"},
                 {skuchb::kod, "1001"},
                 {skuchb::mnoz, 9_d},
                 {skuchb::djcena, 1_d}},
                asStored);
    exportList();
    EXPECT_THAT(readBack(resolvePath("MALOOBCHOD\\PH.DBF"), {"CD"}), ElementsAre("cp1250", "234567"));
    EXPECT_THAT(readBack(resolvePath("MALOOBCHOD\\PR.DBF"), {"CD", "INT_KOD"}),
                ElementsAre("cp1250", "234567|1001", "234567|777"));
}

// A second unit of invoices keeps its items and cards in a stock set of its own, where the same code is
// another card; its documents, listed after those of the first unit, are exported from that set.
TEST_F(RetailExport, AUnitOfAnotherStockSetIsExportedFromItsOwnTables) {
    Cursor units = firm.unit("FV").open(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("FV", "01"));
    WriteContext asStored;
    asStored.servisni_stav = asStored.replica = true;
    // The new row copies the first unit's and changes just the unit number and the stock set, so
    // both units share every other setting. It must be stored before the unit 02 is asked for.
    units.insert(Record(units.record()).set({{syjedn::jednno, "02"}, {syjedn::skno, "02"}}), asStored);
    const Unit second = firm.unit("FV", "02");
    // Were the second unit still on set 01, its items and its card would land among those of the
    // first unit and the test would prove nothing.
    ASSERT_EQ(second.row()[syjedn::skno], "02");
    // The stock set 02 is made empty, of the tables of set 01.
    for (const QString table : {"SKUCHB", "SKPZHB", "SKZBHB", "SKCISL"}) {
        firm.database().copyTable(table + "01", firm.database(), table + "02");
        // Each pass goes back to the top, so the cursor never has to step on from a removed row;
        // the loop ends when top() finds none left.
        for (Cursor rows = firm.database().open(table + "02"); rows.top();)
            rows.remove(asStored);
    }
    const DocumentNumber other{"FV", "02", 42};
    second.open(sypohb::table)
        .insert({{sypohb::doklad, other}, {sypohb::phdat, Date(2026, 3, 17)}, {sypohb::devcastka, 300_d}},
                asStored);
    second.open(skuchb::table)
        .insert({{skuchb::cislouc, other.itemKey(1)},
                 {skuchb::typ, "SK"},
                 {skuchb::kod, "1001"},
                 {skuchb::mnoz, 3_d},
                 {skuchb::djcena, 100_d}},
                asStored);
    second.open(skcisl::table)
        .insert({{skcisl::kod, "1001"},
                 {skcisl::popis, "Kladivo"},
                 {skcisl::eankod, "8594000000029"},
                 {skcisl::mjedn, "ks"},
                 {skcisl::jkpov, "3300"},
                 {skcisl::dphprod, "T21"}});
    exportList();
    EXPECT_THAT(readBack(resolvePath("MALOOBCHOD\\PH.DBF"), {"CD", "DATUM", "CASTKA", "CISFAK", "CIS_DL"}),
                ElementsAre("cp1250", "234567|2026-03-16|1452.0|FV0101234567|0101234567",
                            "42|2026-03-17|300.0|FV0200000042|0200000042"));
    EXPECT_THAT(
        readBack(resolvePath("MALOOBCHOD\\PR.DBF"), {"CD", "INT_KOD", "CAR_KOD", "MNOZSTVI", "CENA_MJ"}),
        ElementsAre("cp1250", "234567|1001|8594000000012|2.0|500.0", "234567|777|0|1.5|100.0",
                    "42|1001|8594000000029|3.0|100.0"))
        << "the second unit's item is read from its own set, and its bar code from its own card";
    // Both cards have the code 1001 and each gets its own line: a card already written from one
    // stock set must not suppress the same code from another.
    EXPECT_THAT(readBack(resolvePath("MALOOBCHOD\\PRENOS1.DBF"), {"JKPOV", "NAZEV", "INT_KOD", "DAN"}),
                ElementsAre("cp1250", "2205|Šroubovák křížový|1001|12.0", "3300|Kladivo|1001|21.0"));
}

TEST_F(RetailExport, TheOutsideShopGetsTheSameTablesInCodePage852WithTheWholeCompanyNumber) {
    // The company number is stored as a plain number, 12345, and has to come out as eight
    // characters with leading zeros, 00012345.
    openTable(symain::table).update({{symain::nazev, "Řemesla Žďár s.r.o."}, {symain::ico, 12345_d}});
    const OpenF listed("SEZNAM", firm.unit("FV").open(sypohb::table, "doklad"));
    script.expect("Byly vytvořeny exportní soubory:");
    QDir().mkpath(resolvePath("OBCHOD"));
    registry().call("zexpsip", {QString("OBCHOD\\")});
    EXPECT_THAT(readBack(resolvePath("OBCHOD\\PH.DBF"), {"CD", "DODAVATEL", "ICO", "CIS_DL"}),
                ElementsAre("cp852", "234567|Řemesla Žďár s.r.o.|00012345|0101234567"));
    EXPECT_THAT(readBack(resolvePath("OBCHOD\\PRENOS1.DBF"), {"NAZEV", "INT_KOD"}),
                ElementsAre("cp852", "Šroubovák křížový|1001"));
    // Three entries are the encoding and the two stock lines, 1001 and 777.
    EXPECT_EQ(readBack(resolvePath("OBCHOD\\PR.DBF"), {"INT_KOD"}).size(), 3u);
}

TEST_F(RetailExport, GroupCodeFindsTheLowestItemWithEnoughStock) {
    const Unit stock = firm.unit("SK");
    stock.open(skkomo::table).insert({{skkomo::komodita, "NARADI"}, {skkomo::skupina1, "NAR"}});
    Cursor cards = stock.open(skcisl::table);
    Cursor states = stock.open(skstlo::table);
    // The codes go in out of order, so that taking the first stored row would give B2 where A9 is
    // expected.
    for (const auto& [code, quantity] : {std::pair{"B2", 3_d}, {"A9", 1_d}, {"C1", 2_d}}) {
        cards.insert({{skcisl::kod, code}, {skcisl::komodita, "NARADI"}});
        states.insert({{skstlo::lokace, "01"}, {skstlo::kod, code}, {skstlo::stav, quantity}});
    }
    // Lowest means by code, not by quantity: 001500 passes over A9, which has 1, and takes B2 with
    // 3, although C1 has only 2. With 000000 A9 is enough, and 005000 is more than any of the
    // three holds. Whenever nothing fits, be it the quantity, the place 02 or the unknown group
    // KLI, the text asked for comes back unchanged.
    const struct {
        const char *asked, *found;
    } cases[] = {
        {"01NAR001500", "B2"},          {"01NAR000000", "A9"},          {"01NAR005000", "01NAR005000"},
        {"02NAR000000", "02NAR000000"}, {"01KLI000000", "01KLI000000"}, {"", ""},
    };
    for (const auto& each : cases)
        EXPECT_EQ(registry().call("VRATKODDLESKUP", {QString(each.asked)}).text(), each.found) << each.asked;
}

/// Two delivery notes: the receipt of a received invoice of ten pieces each of 1001 at 200 Kč and of 777 at
/// 50 Kč, and the issue for an order of two pieces of 1001 at 500 Kč and one and a half of 777 at 100 Kč.
class RetailExportOfNotes : public testing::Test {
protected:
    RetailExportOfNotes() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("1001");
        books->addItem("777");
        // The purchase comes first to put stock behind the order, and the order is permitted
        // before it is delivered. The purchase also leaves a receipt note of its own, which is why
        // the register lists two notes.
        books->write("FP", {{"1001", 10, 200}, {"777", 10, 50}});
        const DocumentNumber order = books->write("OP", {{"1001", 2, 500}, {"777", 1.5_d, 100}});
        books->permit(order);
        note = books->deliver(order);
        Cursor users = openTable(sylusk::table, "jmeno");
        users.seek(session().gaktjmeno, session().gfino);
        users.update({{sylusk::pathexp, "MALOOBCHOD\\"}});
        QDir().mkpath(resolvePath("MALOOBCHOD"));
    }

    TestShell shell;
    User& user = shell.user;
    // Filled only after the login, since the session's firm is needed to build it.
    std::optional<Bookkeeper> books;
    DocumentNumber note;
};

TEST_F(RetailExportOfNotes, TheRegisterOfDeliveryNotesExportsThemAtThePricesOfTheOrderedLines) {
    ASSERT_FALSE(note.isEmpty());
    user.choose("Sklad", "Dodací listy").click("Menu sestav").choose("Export pro maloobchodní sklad…");
    user.sees("Byl vytvořen exportní soubor").click("OK");
    // The receipt's lines come first, at the purchase prices 200 and 50, then those of the issue
    // at the order's 500 and 100. Pricing the issue by its stock cost would show as
    // 1001|2.0|200.0.
    EXPECT_THAT(readBack(resolvePath("MALOOBCHOD\\PR.DBF"), {"INT_KOD", "MNOZSTVI", "CENA_MJ"}),
                ElementsAre("cp1250", "1001|10.0|200.0", "777|10.0|50.0", "1001|2.0|500.0", "777|1.5|100.0"))
        << "a delivery is priced by the request that it delivers";
}

} // namespace
} // namespace tavelorn
