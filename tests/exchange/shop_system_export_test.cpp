// The three tables that an outside shop system takes in as goods received from this firm, written from the
// selected document headers: their structure as the outside reader finds it, their rows, the folder they go
// to and what the user is told.

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/open_tables.h"
#include "core/writes/write_context.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sydesc.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/syuexp.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "support/test_shell.h"
#include "ui/menus/menus.h"

#include <QDir>
#include <QProcess>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// An outside reader of the table files, which takes the code page from the file's own mark.
constexpr const char* reader = R"(
import sys, dbfread
table = dbfread.DBF(sys.argv[1], char_decode_errors='strict')
print(table.encoding)
for record in table:
    print('|'.join(str(record[name]) for name in sys.argv[2:]))
)";

// The script gets the path as its first argument and the field names after it. The first line of
// the result is the code page and the rest are the rows, which is why the tests expect "cp852"
// first or skip it with mid(1).
QStringList readBack(const QString& path, const QStringList& fields) {
    QProcess python;
    python.start("/usr/bin/python3", QStringList{"-c", reader, path} + fields);
    python.waitForFinished();
    // Decoding is strict, so a byte that the marked code page does not know ends the script with
    // an error, and its message is shown here.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The line break after the last row would otherwise leave an empty entry at the end of the
    // list.
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

/// Name, type, width and decimals of each field, as the table file's header declares them.
std::vector<std::string> structureOf(const QString& path) {
    // The header is read byte by byte and not through the program's own table code, so an error
    // shared by its writer and its reader cannot hide here.
    const QByteArray file = readBytes(path);
    std::vector<std::string> fields;
    // The fixed part of the header takes 32 bytes; a shorter file gives an empty list, which fails
    // against any expected structure.
    if (file.size() < 32)
        return fields;
    // Byte 0 is the version and byte 29 the code page mark. The cast to an unsigned type keeps
    // values above 127 from turning negative.
    fields.push_back("version " + std::to_string(quint8(file[0])) + " code page " +
                     std::to_string(quint8(file[29])));
    // One field takes 32 bytes and a carriage return closes the list. The length check ends the
    // loop in a file that breaks off before it.
    for (int at = 32; at + 32 <= file.size() && file[at] != '\r'; at += 32) {
        // The name fills eleven bytes, padded with zero bytes that are cut off here. The type
        // stands at offset 11, the width at 16 and the decimals at 17, so the first field of PH
        // reads "CD N 6 0".
        const QByteArray name = file.mid(at, 11);
        fields.push_back(QString::fromLatin1(name.left(name.indexOf('\0'))).toStdString() + " " +
                         file[at + 11] + " " + std::to_string(quint8(file[at + 16])) + " " +
                         std::to_string(quint8(file[at + 17])));
    }
    return fields;
}

/// A firm of a long name, whose selected headers hold a delivery note, an invoice, an order of work only,
/// an order of goods and a bank statement, with the stock items 1001 and 2002 behind their lines.
class ShopSystemExport : public testing::Test {
protected:
    ShopSystemExport() {
        WriteContext asStored;
        asStored.servisni_stav = asStored.replica = true;
        openTable(symain::table)
            .update({{symain::nazev, firmName},
                     {symain::ulice, "Nádražní 1234/56"},
                     {symain::psc, "59101"},
                     {symain::mesto, "Žďár nad Sázavou"},
                     {symain::telfax, "+420 566 123 456"},
                     {symain::dic, "CZ12345678"},
                     {symain::ico, 12345678_d}});
        // One unit's cursors take documents of four kinds; the kind is part of the document number
        // itself. The export has to find the lines of each document by that number.
        const Unit invoices = Unit(session().firm(), "FV", "01");
        Cursor headers = invoices.open(sypohb::table);
        // The delivery note has a date and nothing else, so its exported header shows what an
        // empty amount, account, bank and note turn into.
        headers.insert({{sypohb::doklad, note}, {sypohb::phdat, Date(2026, 3, 17)}}, asStored);
        // The three account parts come out as 19-123/0800: prefix, number and the bank code filled
        // up to four digits. The bank's name and the person's name are both longer than the fields
        // that take them.
        headers.insert({{sypohb::doklad, invoice},
                        {sypohb::phdat, Date(2026, 3, 16)},
                        {sypohb::devcastka, 1452.5_d},
                        {sypohb::cucet1, 19_d},
                        {sypohb::cucet2, 123_d},
                        {sypohb::cucet3, 800_d},
                        {sypohb::popsest, "Komerční banka Žďár nad Sázavou"},
                        {sypohb::zodpoved, "Novotná Jana"}},
                       asStored);
        // This order's single line is of type VK, so the export must leave the whole document out
        // and not write a header without lines.
        headers.insert({{sypohb::doklad, work}, {sypohb::phdat, Date(2026, 3, 18)}}, asStored);
        // The account has no prefix here, which must give 123/0800 without a leading dash.
        headers.insert({{sypohb::doklad, goods},
                        {sypohb::phdat, Date(2026, 3, 19)},
                        {sypohb::devcastka, 121_d},
                        {sypohb::cucet2, 123_d},
                        {sypohb::cucet3, 800_d}},
                       asStored);
        // The statement gets no lines in any table; it stands in the selection to be passed over.
        headers.insert({{sypohb::doklad, statement}, {sypohb::phdat, Date(2026, 3, 20)}}, asStored);

        Cursor noteItems = invoices.open(skzbhb::table);
        // A line of a delivery note is stored here without a type and without a price. The export
        // cannot ask it for SK, and the test of the lines leaves its unit price out of the
        // comparison.
        noteItems.insert({{skzbhb::cislozb, note.itemKey(1)}, {skzbhb::kod, "2002"}, {skzbhb::mnoz, 3_d}},
                         asStored);
        Cursor invoiceItems = invoices.open(skuchb::table);
        const auto invoiceItem = [&](int line, const QString& type, const QString& code, Decimal quantity,
                                     Decimal price) {
            invoiceItems.insert({{skuchb::cislouc, invoice.itemKey(line)},
                                 {skuchb::typ, type},
                                 {skuchb::kod, code},
                                 {skuchb::mnoz, quantity},
                                 {skuchb::djcena, price}},
                                asStored);
        };
        // The lines are chosen one for each case: a stock item, a service that is not exported,
        // three codes without a stock card that test how text is read as a number, and the first
        // item again at another price.
        invoiceItem(1, "SK", "1001", 2.5_d, 499.99_d);
        invoiceItem(2, "VK", "MONTAZ", 1_d, 200_d);
        invoiceItem(3, "SK", "12AB", 1_d, 5_d);
        invoiceItem(4, "SK", "1001", 1_d, 450_d);
        invoiceItem(5, "SK", "AB12", 1_d, 1_d);
        invoiceItem(6, "SK", "  0042X", 1_d, 2_d);
        Cursor orderItems = invoices.open(skpzhb::table);
        orderItems.insert({{skpzhb::cislopz, work.itemKey(1)},
                           {skpzhb::typ, "VK"},
                           {skpzhb::kod, "MONTAZ"},
                           {skpzhb::mnoz, 1_d},
                           {skpzhb::djcena, 200_d}},
                          asStored);
        // The second order differs from the first in its line type, SK instead of VK, and that
        // alone brings it into the export.
        orderItems.insert({{skpzhb::cislopz, goods.itemKey(1)},
                           {skpzhb::typ, "SK"},
                           {skpzhb::kod, "1001"},
                           {skpzhb::mnoz, 1_d},
                           {skpzhb::djcena, 100_d}},
                          asStored);

        Cursor cards = invoices.open(skcisl::table);
        // The description is longer than the forty characters of NAZEV, and the unit "kus" is
        // longer than the two of MJ, so both cuts can be seen in the item row.
        cards.insert({{skcisl::kod, "1001"},
                      {skcisl::popis, "Šroubovák křížový PH2 s izolovanou rukojetí do 1000 V"},
                      {skcisl::eankod, "8594000000012"},
                      {skcisl::mjedn, "kus"},
                      {skcisl::jkpov, "2205"},
                      {skcisl::dphprod, "T12"}});
        // This card has no bar code and no jkpov, and its VAT code is one that the firm's codes
        // lack; the export must still write the item, with zeros and an empty text.
        cards.insert({{skcisl::kod, "2002"},
                      {skcisl::popis, "Kladivo"},
                      {skcisl::mjedn, "ks"},
                      {skcisl::dphprod, "X9"}});
        makeFolder("OBCHOD");
    }

    /// Runs the export by name with the headers selected; a message or dialog is the user's to answer.
    void start(const QString& file) {
        // The file name is captured by value, as the function may go on after start() has
        // returned. It stops at the message or dialog, so result and selectedAfter hold this run's
        // values only after the test has answered it.
        user.start([this, file] {
            // The list is in the order of the document numbers, so the documents with goods come
            // as DL 77, FV 1234 and OP 56, whatever order they were inserted in.
            OpenF listed("SEZNAM", Unit(session().firm(), "FV", "01").open(sypohb::table, "doklad"));
            if (bySerial) {
                // The key puts the eight digits of the serial in front of kind and unit:
                // FV0100001234 becomes 00001234FV01. Sorted so, the kinds mix instead of coming in
                // blocks.
                listed->addIndex("serial", Formula("RIGHT(DOKLAD, 8) + LEFT(DOKLAD, 4)"));
                listed->orderBy("serial");
            }
            // The number is copied into the test, so the list keeps its own even if the member
            // changes afterwards.
            if (only)
                listed->setTest(
                    [number = *only](const Record& row) { return row[sypohb::doklad] == number; });
            result = registry().call("zexpsip", {file});
            // The selected area is noted right after the call; the export opens tables of its own
            // and must leave the caller's list selected.
            selectedAfter = workAreas::selected();
        });
    }
    // The folder must come with its closing backslash, because the file names are put straight
    // behind it.
    QString told(const QString& folder) const {
        return "Export byl dokončen.\n\nByly vytvořeny exportní soubory:\n" + folder + "PH.DBF\n" + folder +
               "PR.DBF\n" + folder + "PRENOS1.DBF";
    }

    // The name has 65 characters. The first thirty end inside a word, "železářs", and the next
    // thirty begin with "kým" and end with the "s" of "s.r.o.", so both the split and the final
    // cut fall where they can be seen.
    const QString firmName = "Velkoobchod nářadím a železářským zbožím Žďár nad Sázavou, s.r.o.";
    // The serials run against the order of the kinds: by document number the note comes before the
    // orders, by serial it comes after them.
    const DocumentNumber note{"DL", "01", 77}, invoice{"FV", "01", 1234}, work{"OP", "01", 55},
        goods{"OP", "01", 56}, statement{"BA", "01", 1};
    TestShell shell;
    // The login happens while the members are built, so the constructor's body already works in
    // the session of this user. The reference comes from the shell, which must stay declared
    // before it.
    User& user = shell.logIn();
    // Left empty, the whole list is exported; set, the list shows just the document of this
    // number.
    std::optional<DocumentNumber> only;
    bool bySerial = false;
    Value result;
    QString selectedAfter;
};

TEST_F(ShopSystemExport, TheTablesAreOfTheOlderLevelInCodePage852WithTheirFieldsAsTheShopReadsThem) {
    start("OBCHOD\\");
    user.sees(told("OBCHOD\\")).click("OK");
    // Version 3 is the table format without a memo file, and 100 is its mark for code page 852.
    // The lists are compared in full and in order, so a field added, left out or moved fails the
    // test too.
    const std::vector<std::string> ph{"version 3 code page 100",
                                      "CD N 6 0",
                                      "DP N 2 0",
                                      "DATUM D 8 0",
                                      "CASTKA N 12 2",
                                      "CISFAK C 12 0",
                                      "DODAVATEL C 30 0",
                                      "NAZEV2 C 30 0",
                                      "ICO C 8 0",
                                      "UCET C 22 0",
                                      "ULICE C 30 0",
                                      "PSC C 5 0",
                                      "MESTO C 25 0",
                                      "BANKA C 20 0",
                                      "TELEFON C 12 0",
                                      "FAX C 12 0",
                                      "DRC C 13 0",
                                      "CIS_DL C 10 0",
                                      "POZNAMKA C 10 0"};
    EXPECT_THAT(structureOf(resolvePath("OBCHOD\\PH.DBF")), ElementsAreArray(ph));
    const std::vector<std::string> pr{"version 3 code page 100", "CD N 6 0",        "INT_KOD N 15 0",
                                      "CAR_KOD N 13 0",          "MNOZSTVI N 10 3", "DRUH C 1 0",
                                      "CENA_MJ N 10 2"};
    EXPECT_THAT(structureOf(resolvePath("OBCHOD\\PR.DBF")), ElementsAreArray(pr));
    // The outside reader expects the complete structure, although the export fills only some of
    // these fields; the test of the rows checks that the others stay empty.
    const std::vector<std::string> prenos{"version 3 code page 100",
                                          "JKPOV C 13 0",
                                          "NAZEV C 40 0",
                                          "REZ_MN N 10 3",
                                          "OZ_MN N 10 3",
                                          "OBJEDN N 10 3",
                                          "PRO_CENA N 13 5",
                                          "POS_CENA N 10 2",
                                          "ZASOB N 10 3",
                                          "MAX_ZAS N 10 3",
                                          "TOLERANCE N 2 0",
                                          "PRIRAZKA N 3 0",
                                          "PRO_CEN1 N 10 2",
                                          "MJ C 2 0",
                                          "INT_KOD N 15 0",
                                          "CAR_KOD N 13 0",
                                          "SKUP N 4 0",
                                          "DAT_PP D 8 0",
                                          "DAN N 4 1",
                                          "PS_CENA N 12 4",
                                          "PS_MNOZ N 10 3",
                                          "INV_MNOZ N 10 3",
                                          "PRIRAZK2 N 3 0",
                                          "PRO_CEN2 N 10 2",
                                          "PRIRAZK3 N 3 0",
                                          "PRO_CEN3 N 10 2",
                                          "PRIRAZK4 N 3 0",
                                          "PRO_CEN4 N 10 2",
                                          "PRIRAZK5 N 3 0",
                                          "PRO_CEN5 N 10 2",
                                          "HR2 N 7 0",
                                          "HR3 N 7 0",
                                          "HR4 N 7 0",
                                          "HR5 N 7 0",
                                          "DEN_OBR N 10 2",
                                          "DRUH C 1 0",
                                          "BALENI N 5 0",
                                          "HMOTNOST N 8 3",
                                          "DODAV N 6 0",
                                          "POS_DODAV N 6 0",
                                          "VOLNA1 C 30 0",
                                          "VOLNA2 C 30 0"};
    EXPECT_THAT(structureOf(resolvePath("OBCHOD\\PRENOS1.DBF")), ElementsAreArray(prenos));
    EXPECT_FALSE(fileExists("OBCHOD\\PH.DBT") || fileExists("OBCHOD\\PH.FPT")) << "no memo file";
}

TEST_F(ShopSystemExport, EachDocumentWithGoodsGivesAHeaderRowOfTheFirmAsSupplier) {
    // A file name is given here, but the message and the tables show that just its folder is used.
    start("OBCHOD\\vyber.txt");
    user.sees(told("OBCHOD\\")).click("OK");
    // The export's result reports success once the message has been answered.
    EXPECT_TRUE(result.logical());
    EXPECT_EQ(selectedAfter.toUpper(), "SEZNAM");

    // The order of work and the bank statement give no row; the firm's name runs on from DODAVATEL into
    // NAZEV2 and is cut at sixty characters; the telephone at twelve, the bank at twenty, the note at ten.
    const QString supplier = firmName.left(30).trimmed() + "|" + firmName.mid(30, 30).trimmed() +
                             "|12345678|Nádražní 1234/56|59101|Žďár nad Sázavou|+420 566 123|CZ12345678";
    // CISFAK is filled for the invoice alone, with the full number; CIS_DL takes the number
    // without its two letters, so FV0100001234 gives 0100001234. A document without an account
    // leaves UCET empty.
    EXPECT_THAT(readBack(resolvePath("OBCHOD\\PH.DBF"),
                         {"CD", "DATUM", "CASTKA", "CISFAK", "DODAVATEL", "NAZEV2", "ICO", "ULICE", "PSC",
                          "MESTO", "TELEFON", "DRC", "UCET", "BANKA", "CIS_DL", "POZNAMKA"}),
                ElementsAre("cp852", "77|2026-03-17|0.0||" + supplier + "|||0100000077|",
                            "1234|2026-03-16|1452.5|FV0100001234|" + supplier +
                                "|19-123/0800|Komerční banka Žďár|0100001234|Novotná Ja",
                            "56|2026-03-19|121.0||" + supplier + "|123/0800||0100000056|"));
    // An empty number may be stored as zero or as blanks, which the reader gives as None; both
    // count as empty. The first line is the code page and is skipped.
    for (const QString& row : readBack(resolvePath("OBCHOD\\PH.DBF"), {"DP", "FAX"}).mid(1))
        EXPECT_THAT(row.toStdString(), testing::MatchesRegex("(0|None)\\|")) << "left empty";
}

TEST_F(ShopSystemExport, GoodsLinesGiveLineRowsAndStockItemsGiveItemRows) {
    start("OBCHOD\\");
    user.sees(told("OBCHOD\\")).click("OK");

    // The delivery note's every line is goods; of the invoice only its SK lines, 12AB read as 12, AB12 as 0
    // and "  0042X" as 42, none a stock item; 1001 twice gives two rows of each table.
    EXPECT_THAT(readBack(resolvePath("OBCHOD\\PR.DBF"), {"CD", "INT_KOD", "CAR_KOD", "MNOZSTVI", "DRUH"}),
                ElementsAre("cp852", "77|2002|0|3.0|", "1234|1001|8594000000012|2.5|", "1234|12|0|1.0|",
                            "1234|1001|8594000000012|1.0|", "1234|0|0|1.0|", "1234|42|0|1.0|",
                            "56|1001|8594000000012|1.0|"));
    // A delivery's line keeps no unit price of its own; the others take theirs.
    EXPECT_THAT(readBack(resolvePath("OBCHOD\\PR.DBF"), {"CENA_MJ"}).mid(2),
                ElementsAre("499.99", "5.0", "450.0", "1.0", "2.0", "100.0"));
    const QString screwdriver =
        "2205|Šroubovák křížový PH2 s izolovanou rukoj|ku|1001|8594000000012|12.0|99|1";
    // Four of the seven goods lines have a stock card, and an item row is written for each such
    // line, not once for each item. The rate 12.0 is found through the card's code T12, while 99
    // and 1 are the same for both items.
    EXPECT_THAT(readBack(resolvePath("OBCHOD\\PRENOS1.DBF"),
                         {"JKPOV", "NAZEV", "MJ", "INT_KOD", "CAR_KOD", "DAN", "TOLERANCE", "BALENI"}),
                ElementsAre("cp852", "|Kladivo|ks|2002|0|0.0|99|1", screwdriver, screwdriver, screwdriver))
        << "a sales VAT code that the VAT codes lack gives no rate";
    const QStringList empty{"REZ_MN",   "OZ_MN",    "OBJEDN",   "PRO_CENA", "POS_CENA", "ZASOB",
                            "MAX_ZAS",  "PRIRAZKA", "PRO_CEN1", "SKUP",     "PS_CENA",  "PS_MNOZ",
                            "INV_MNOZ", "PRIRAZK2", "PRO_CEN2", "PRIRAZK3", "PRO_CEN3", "PRIRAZK4",
                            "PRO_CEN4", "PRIRAZK5", "PRO_CEN5", "HR2",      "HR3",      "HR4",
                            "HR5",      "DEN_OBR",  "HMOTNOST", "DODAV",    "POS_DODAV"};
    // Every value of every row is looked at one by one, so a single field filled by mistake is
    // reported with its row.
    for (const QString& row : readBack(resolvePath("OBCHOD\\PRENOS1.DBF"), empty).mid(1))
        for (const QString& value : row.split(u'|'))
            EXPECT_TRUE(value == "None" || value.toDouble() == 0) << row.toStdString();
    for (const QString& row :
         readBack(resolvePath("OBCHOD\\PRENOS1.DBF"), {"DAT_PP", "DRUH", "VOLNA1", "VOLNA2"}).mid(1))
        EXPECT_THAT(row.toStdString(), testing::MatchesRegex("None\\|\\|\\|")) << "left empty";
}

TEST_F(ShopSystemExport, ASecondRunIntoTheFolderLeavesOnlyItsOwnRows) {
    start("OBCHOD\\");
    user.sees(told("OBCHOD\\")).click("OK");
    // The second run selects one document and goes into the folder that already holds the tables
    // of three, so any row left over from the first run would be seen.
    only = goods;
    start("OBCHOD\\");
    user.sees(told("OBCHOD\\")).click("OK");
    EXPECT_THAT(readBack(resolvePath("OBCHOD\\PH.DBF"), {"CD"}), ElementsAre("cp852", "56"));
    EXPECT_THAT(readBack(resolvePath("OBCHOD\\PR.DBF"), {"CD", "INT_KOD"}), ElementsAre("cp852", "56|1001"));
    EXPECT_THAT(readBack(resolvePath("OBCHOD\\PRENOS1.DBF"), {"INT_KOD"}), ElementsAre("cp852", "1001"));
}

TEST_F(ShopSystemExport, WithoutAFileTheUsersExportFolderOrTheFolderChosenTakesTheTables) {
    Cursor users = openTable(sylusk::table, "jmeno");
    // The user's row is found by name and firm together. The cursor stays on it, so the later
    // updates in this test change the same row.
    ASSERT_TRUE(users.seek(session().gaktjmeno, session().gfino));
    users.update({{sylusk::pathexp, "EXPORTY\\"}});
    makeFolder("EXPORTY");
    // An empty name leaves the choice of the folder to the user's settings.
    start("");
    user.sees(told("EXPORTY\\")).click("OK");
    EXPECT_TRUE(fileExists("EXPORTY\\PH.DBF") && fileExists("EXPORTY\\PR.DBF") &&
                fileExists("EXPORTY\\PRENOS1.DBF"));

    // An export folder that is not there: the user is asked for one.
    users.update({{sylusk::pathexp, "CHYBI\\"}});
    makeFolder("VYBRANY");
    start("");
    EXPECT_EQ(user.title(), "Adresář pro export");
    user.picksFile(resolvePath("VYBRANY"));
    // Just the fixed part of the message is checked here, since the folder was picked by its full
    // path.
    EXPECT_TRUE(user.isAsked("Byly vytvořeny exportní soubory:"));
    user.click("OK");
    EXPECT_TRUE(fileExists("VYBRANY\\PH.DBF") && fileExists("VYBRANY\\PR.DBF") &&
                fileExists("VYBRANY\\PRENOS1.DBF"));
    // The folder missing from disk must not be made on the way; the user's choice replaces it.
    EXPECT_FALSE(folderExists("CHYBI"));

    // No export folder, and the dialog cancelled: nothing is written and nothing said.
    users.update({{sylusk::pathexp, ""}});
    // The first run left its tables in this folder. They have to go, or the check below could not
    // tell old files from new ones.
    removeFolder("EXPORTY");
    start("");
    EXPECT_EQ(user.title(), "Adresář pro export");
    user.cancelsFile();
    EXPECT_FALSE(user.isAsked("Export byl dokončen."));
    EXPECT_FALSE(fileExists("EXPORTY\\PH.DBF"));
    EXPECT_EQ(selectedAfter.toUpper(), "SEZNAM");
}

TEST_F(ShopSystemExport, RowsFollowTheSelectionsOrderAcrossItsUnitsAndTheLongestAccountFillsItsField) {
    // By serial: the statement 1, the orders 55 and 56, the note 77, the invoice 1234: units change at every
    // step but between the two orders.
    bySerial = true;
    WriteContext asStored;
    asStored.servisni_stav = asStored.replica = true;
    Cursor headers = Unit(session().firm(), "FV", "01").open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(goods));
    // The three parts fill the field exactly: six digits, a dash, ten digits, a slash and four
    // digits make the 22 characters of UCET. One character less in the field would cut the bank
    // code.
    headers.update(
        Record(headers.record())
            .set({{sypohb::cucet1, 123456_d}, {sypohb::cucet2, 1234567890_d}, {sypohb::cucet3, 5500_d}}),
        asStored);
    start("OBCHOD\\");
    user.sees(told("OBCHOD\\")).click("OK");
    // In the list's usual order the rows would be 77, 1234, 56. The order 55 and the statement
    // stand in the list too but have no goods, so they leave no trace.
    EXPECT_THAT(readBack(resolvePath("OBCHOD\\PH.DBF"), {"CD", "UCET"}),
                ElementsAre("cp852", "56|123456-1234567890/5500", "77|", "1234|19-123/0800"));
    // The line rows follow the order of their headers, and the invoice's five goods lines stay
    // together.
    EXPECT_THAT(readBack(resolvePath("OBCHOD\\PR.DBF"), {"CD"}),
                ElementsAre("cp852", "56", "77", "1234", "1234", "1234", "1234", "1234"));
}

TEST_F(ShopSystemExport, ASelectedNumberWithoutItsHeaderIsLeftOut) {
    // A selection of the documents' texts: of the invoice, and of a document whose header is not there
    // although an item of it is.
    const Unit unit(session().firm(), "FV", "01");
    const DocumentNumber missing{"FV", "01", 4321};
    WriteContext asStored;
    asStored.servisni_stav = asStored.replica = true;
    // The item is there so that the document would have goods to export; what keeps it out can
    // then only be its missing header.
    unit.open(skuchb::table)
        .insert({{skuchb::cislouc, missing.itemKey(1)},
                 {skuchb::typ, "SK"},
                 {skuchb::kod, "1001"},
                 {skuchb::mnoz, 1_d}},
                asStored);
    // This list is not the table of headers. It shares with it the field doklad, from which the
    // export learns the number of each document.
    Cursor texts = unit.open(sydesc::table, "doklad");
    texts.insert({{sydesc::doklad, invoice}, {sydesc::typ, "A1"}, {sydesc::popis, "Faktura"}});
    texts.insert({{sydesc::doklad, missing}, {sydesc::typ, "A1"}, {sydesc::popis, "Bez hlavičky"}});
    user.start([&] {
        // The cursor gets the name before the selection asks for it. Both end with the function,
        // in reverse order, so the selection is undone while the name still exists.
        const Alias alias("SEZNAM", texts);
        const Selection chosen("SEZNAM");
        registry().call("zexpsip", {QString("OBCHOD\\")});
    });
    user.sees(told("OBCHOD\\")).click("OK");
    EXPECT_THAT(readBack(resolvePath("OBCHOD\\PH.DBF"), {"CD"}), ElementsAre("cp852", "1234"));
    // All five rows belong to the invoice; the line stored for 4321 must not come out without a
    // header row to belong to.
    EXPECT_THAT(readBack(resolvePath("OBCHOD\\PR.DBF"), {"CD"}),
                ElementsAre("cp852", "1234", "1234", "1234", "1234", "1234"));
}

// Each register of documents with goods offers the export in its menu of reports, for the documents that it
// lists, into the user's export folder.
TEST_F(ShopSystemExport, TheMenuOfReportsOfARegisterWritesTheTablesOfItsList) {
    Cursor users = openTable(sylusk::table, "jmeno");
    ASSERT_TRUE(users.seek(session().gaktjmeno, session().gfino));
    // The menu gives the export no folder, so the user's own setting decides where the tables go.
    users.update({{sylusk::pathexp, "OBCHOD\\"}});
    // Each register lists a single document with goods. The register of received orders lists 55
    // as well, which has none, so 56 alone is expected.
    const struct {
        const char *pad, *registry, *document;
    } registers[] = {{"Prodej", "Faktury vydané", "1234"},
                     {"Sklad", "Dodací listy", "77"},
                     {"Prodej", "Objednávky přijaté", "56"}};
    for (const auto& each : registers) {
        user.choose(each.pad, each.registry).click("Menu sestav").choose("Export pro obchodní systém…");
        user.sees(told("OBCHOD\\")).click("OK");
        // The three runs share a folder, and each must find just its own document there, which
        // also shows that the run before it was replaced.
        EXPECT_THAT(readBack(resolvePath("OBCHOD\\PH.DBF"), {"CD"}), ElementsAre("cp852", each.document))
            << each.registry;
        user.closeWindow();
    }
}

// The export hands the firm's documents to an outside system, as the export settings do, whose window only
// the administration opens: a user without it finds the row closed in every register, as the settings' own
// row is, and choosing it writes nothing; with it, both are open.
TEST_F(ShopSystemExport, TheRowIsOpenInTheRegistersOnlyToWhomTheExportSettingsAreOpen) {
    const std::pair<const char*, const char*> registers[] = {
        {"Prodej", "Faktury vydané"}, {"Sklad", "Dodací listy"}, {"Prodej", "Objednávky přijaté"}};
    // The test user's view of a menu puts a closed row in brackets, so the same prompt is looked
    // for with or without them.
    const auto shown = [](const QString& prompt, bool open) { return open ? prompt : "(" + prompt + ")"; };
    // The user without the right comes last on purpose: the checks behind the loop need the row
    // closed.
    for (const bool administers : {true, false}) {
        shell.set("SPRAVA", administers, {"SY"});
        user.start([] { PRISMENU("MAIN ", true); }); // as a new login builds it
        EXPECT_THAT(user.menu("Systém", "Přenosy dat"),
                    testing::Contains(shown("Nastavení výběrového exportu", administers)));
        for (const auto& [pad, registry] : registers) {
            user.choose(pad, registry).click("Menu sestav");
            EXPECT_THAT(user.menu(), testing::Contains(shown("Export pro obchodní systém…", administers)))
                << registry;
            user.press("ESCAPE").closeWindow();
        }
    }
    // Nothing has been exported up to here, as the loop only looks into the menus; a table found
    // below could come from this choice alone.
    user.choose("Prodej", "Faktury vydané").click("Menu sestav");
    EXPECT_THROW(user.choose("Export pro obchodní systém…"), UserFailure);
    EXPECT_FALSE(fileExists(resolvePath("OBCHOD\\PH.DBF")));
}

TEST_F(ShopSystemExport, AnExportSettingsPostCommandWritesTheTablesOfTheSettingsSelection) {
    // A selective export of every document whose command after the file hands the same documents on.
    Cursor settings = Unit(session().firm(), "FV", "01").open(syuexp::table, "expkod");
    // The condition .T. holds for every document, so the settings select the whole table. The
    // file's name is put together from OB, a number of four digits and the extension EXP, which
    // gives OB0001.EXP.
    settings.insert({{syuexp::expkod, "OBCHOD"},
                     {syuexp::exppodm, ".T."},
                     {syuexp::expadr, "EXPORTY\\"},
                     {syuexp::exppred, "OB"},
                     {syuexp::expprip, "EXP"},
                     {syuexp::exppostfce, "zexpsip('OBCHOD\\')"}});
    makeFolder("EXPORTY");
    // The list is in the order of the codes: MAINEXPORT, OBCHOD, counted from 0.
    user.choose("Systém", "Přenosy dat", "Nastavení výběrového exportu");
    user.pickRow("polozky", 1).click("Exportovat");
    // The order of the three messages is the order of the work: the file is written, then the
    // command runs and reports its own tables, and the question about the mail comes last.
    user.sees("Byl vytvořen exportní soubor \nEXPORTY\\OB0001.EXP").click("OK");
    user.sees(told("OBCHOD\\")).click("OK");
    user.sees("Chcete soubor odeslat e-mailem?").click("Zrušit");
    // The command takes its documents from the selection that the settings made, in the order of
    // their numbers; of the five documents the three with goods are written.
    EXPECT_THAT(readBack(resolvePath("OBCHOD\\PH.DBF"), {"CD"}), ElementsAre("cp852", "77", "1234", "56"));
}

} // namespace
} // namespace tavelorn
