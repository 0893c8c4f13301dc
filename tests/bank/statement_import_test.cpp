/*
 * Runs the bank statement import the way a user does: a file is built in memory, written to disk
 * and picked in the Import command. The tests then read the messages, the saved bank documents,
 * their postings and the state of unit BA. That unit carries the chain from statement to
 * statement: syjedn::devstav holds its balance and syjedn::ldat the date of its last statement,
 * and once started it takes only a statement that opens with both. Most refusals are therefore
 * checked twice, by the message shown and by what stayed unchanged. The GPC format comes first,
 * then MT940 and XML, for which the unit's syjedn::import is changed before the window is opened.
 */
#include "bank/xml_statement.h"
#include "documents/registers/document_import.h"
#include "documents/saving/item_kind.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "reader_run.h"
#include "statement_import_fixture.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace bank::gpc;

class StatementImport : public StatementImportFixture {};

// The default statement has three lines: 1,000 in that pays the sale, 400 out that pays the
// purchase, and 250 in that matches no document. Every later test that uses statement() relies on
// these amounts, which sum to 850.
TEST_F(StatementImport, LinesAreSavedPairedAndPosted) {
    const QString path = file(statement());
    importFile(path);
    user.sees("Uloženo řádků výpisu: 3, spárováno: 2, nespárováno: 1.").click("OK");
    const std::vector<Record> saved = bankDocuments();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0][sypohb::devcastka], 1000_d);
    EXPECT_TRUE(saved[0][sypohb::ucstr]);
    EXPECT_EQ(saved[0][sypohb::cucet3], 2010_d) << "the counter-account's bank code, positions 5-8";
    EXPECT_EQ(saved[1][sypohb::devcastka], 400_d);
    EXPECT_FALSE(saved[1][sypohb::ucstr]);
    for (const Record& document : saved) {
        EXPECT_EQ(document[sypohb::vystdat], Date(2026, 4, 1));
        EXPECT_TRUE(document[sypohb::ajmeno].isEmpty()) << "an imported document is left unlocked";
    }

    // Both payments are of the full open amount, so nothing is left to pay on either document.
    EXPECT_EQ(books->openRest(sale), 0_d);
    EXPECT_EQ(books->openRest(purchase), 0_d);
    // Each string is one posting. The A entry comes from the line's header on account 221; the Z
    // entry is the counter side and names the paid document in braces. The order of the two is not
    // part of the check.
    EXPECT_THAT(books->postings(saved[0][sypohb::doklad]),
                testing::UnorderedElementsAre("A Dr 221 1000.00", "Z Cr 311 1000.00 {" + sale.text() + "}"));
    EXPECT_THAT(
        books->postings(saved[1][sypohb::doklad]),
        testing::UnorderedElementsAre("A Cr 221 400.00", "Z Dr 321 400.00 {" + purchase.text() + "}"));
    // The unpaired line posts its bank side alone, so 250 has no counter entry until somebody
    // supplies one.
    EXPECT_THAT(books->postings(saved[2][sypohb::doklad]), testing::ElementsAre("A Dr 221 250.00"));
    EXPECT_EQ(books->balance("221"), 1000_d - 400_d + 250_d);
    EXPECT_EQ(books->balance("311"), 0_d);
    EXPECT_EQ(books->balance("321"), 0_d);
    // The unit's own balance has to agree with account 221: 1,000 - 400 + 250 = 850. The date is
    // the statement's, and the next statement is compared with both.
    EXPECT_EQ(bankUnit()[syjedn::devstav], 850_d);
    EXPECT_EQ(bankUnit()[syjedn::ldat], Date(2026, 4, 1));
    EXPECT_EQ(readBytes(path), statement()) << "the bank's file is only read";
    EXPECT_EQ(user.column("doklady", "Hrazený doklad"), QStringList({sale.text(), purchase.text(), ""}));

    // The same file again: every line is known, so nothing is saved twice.
    user.click("Import").picksFile(path);
    // Two messages follow each other: the first says that the lines are known, the second offers
    // to show the statement. OK on the second opens its window, whose title and rows are read
    // next; tests that don't need the window answer Zrušit.
    user.sees("už byly importovány").click("OK").sees("prohlédnout").click("OK");
    EXPECT_EQ(user.title(), "Bankovní výpis č. 7 ze dne 01.04.2026");
    EXPECT_EQ(user.column("radky", "Stav"), QStringList(3, "Importováno"));
    user.closeWindow();
    EXPECT_EQ(bankDocuments().size(), 3u);
    EXPECT_EQ(books->openRest(sale), 0_d);
    EXPECT_EQ(bankUnit()[syjedn::devstav], 850_d);
}

TEST_F(StatementImport, ALineOfNoAmountIsCountedButNeverSaved) {
    // A fourth record with a symbol and a name like a real payment, but 0 cents. It adds nothing
    // to either total, so the header's sums of 1,250 in and 400 out still hold and the file passes
    // its checks. The message must go on saying 3 lines.
    const QByteArray empty = crlf({line({.ownNumber = ownAccount,
                                         .transaction = "0000000000009",
                                         .cents = 0,
                                         .code = '2',
                                         .symbol = "0020260001",
                                         .name = "ALFA"},
                                        false)});
    importFile(file(statement() + empty));
    user.sees("Uloženo řádků výpisu: 3, spárováno: 2, nespárováno: 1.").click("OK");
    EXPECT_EQ(bankDocuments().size(), 3u);
    EXPECT_EQ(bankUnit()[syjedn::devstav], 850_d);
}

TEST_F(StatementImport, TheFirstStatementStartsANewUnitFromItsPreviousDateAndOpeningBalance) {
    // The account had 5,000 before the firm's first statement, which follows on one of 31 March.
    importFile(file(statement(ownAccount, 125000, "310326", 500000)));
    user.sees("Uloženo řádků výpisu: 3, spárováno: 2, nespárováno: 1. Počáteční zůstatek účtu 5 000,00")
        .click("OK");
    const std::vector<Record> saved = bankDocuments();
    // The message counts the 3 lines of the statement, yet 4 documents are stored: the opening
    // balance gets a document of its own, saved ahead of the lines and dated like them.
    ASSERT_EQ(saved.size(), 4u);
    const Record& opening = saved[0];
    EXPECT_EQ(opening[sypohb::nazev], "Počáteční zůstatek účtu");
    EXPECT_EQ(opening[sypohb::vystdat], Date(2026, 4, 1));
    EXPECT_THAT(books->postings(opening[sypohb::doklad]), testing::ElementsAre("A Dr 221 5000.00"))
        << "its counter side is the accountant's opening entry";
    EXPECT_EQ(books->openRest(sale), 0_d);
    EXPECT_EQ(bankUnit()[syjedn::devstav], 5850_d);
    EXPECT_EQ(bankUnit()[syjedn::ldat], Date(2026, 4, 1));
    EXPECT_EQ(user.column("doklady", "Hrazený doklad"), QStringList({"", sale.text(), purchase.text(), ""}));

    // The unit has started: the next statement follows on it as the bank says, and another is refused.
    user.click("Import").picksFile(file(nextStatement("010426", 585000), "druhy.gpc"));
    user.sees("Uloženo řádků výpisu: 1, spárováno: 0, nespárováno: 1.").click("OK");
    EXPECT_EQ(bankUnit()[syjedn::devstav], 5950_d);
    // Neither the previous date of 30 March nor the opening of 0 agrees with the unit's 1 April
    // and 5,950. The freedom of a first statement is gone, and the count stays at 4 + 1 = 5.
    user.click("Import").picksFile(file(statement(ownAccount, 125000, "300326", 0), "jiny.gpc"));
    user.sees("nenavazuje").click("OK").sees("prohlédnout").click("Zrušit");
    EXPECT_EQ(bankDocuments().size(), 5u);
}

TEST_F(StatementImport, AStatementThatDoesNotFollowNamesWhatTheUnitExpectsAndWhatItSays) {
    // Only the date is set and the balance stays 0, so the unit expects 01.04.2026 and 0,00 in all
    // the cases below.
    books->changeUnit("BA", {{syjedn::ldat, Date(2026, 4, 1)}});
    // Each case breaks the date, the balance or both, and the message lists just the parts that
    // differ, joined by a semicolon. A previous date of 000000 is reported as empty, 120050 cents
    // as 1 200,50 and a negative opening keeps its sign.
    const struct {
        const char* what;
        QByteArray previous;
        qint64 openingCents;
        QString told;
    } cases[] = {
        {"another previous date", "310326", 0,
         "datum předchozího výpisu má být 01.04.2026, výpis uvádí 31.03.2026. Nic nebylo uloženo."},
        {"another opening balance", "010426", 120050,
         "počáteční zůstatek má být 0,00, výpis uvádí 1 200,50. Nic nebylo uloženo."},
        {"both", "000000", -5000,
         "datum předchozího výpisu má být 01.04.2026, výpis uvádí prázdné; počáteční zůstatek má být 0,00, "
         "výpis uvádí -50,00."},
    };
    user.choose("Finance", "Banka");
    // A refused statement must leave the unit as it was, or the next case would be measured
    // against other expectations. That is why one open window can serve all of them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.click("Import").picksFile(file(nextStatement(c.previous, c.openingCents)));
        user.sees(c.told).click("OK").sees("prohlédnout").click("Zrušit");
        EXPECT_TRUE(bankDocuments().empty());
    }
}

TEST_F(StatementImport, AStatementOfAnotherAccountIsRefused) {
    // Account 999 is not the unit's own. The message box says only that the file has no statement
    // lines; the reason, that it belongs to another account, is given in a notice, so the notices
    // are searched as well.
    importFile(file(statement(999)));
    user.sees("Importovaný soubor neobsahuje žádné řádky výpisu.").click("OK");
    const QStringList notices = user.notices();
    EXPECT_TRUE(std::ranges::any_of(notices, [](const QString& notice) {
        return notice.contains("jinému účtu");
    })) << notices.join(" | ").toStdString();
    EXPECT_TRUE(bankDocuments().empty());
}

TEST_F(StatementImport, AFileThatFailsItsCheckSavesNothingAndStays) {
    // The bank's total of credits says 1,300, its lines make 1,250.
    const QString path = file(statement(ownAccount, 130000));
    importFile(path);
    user.sees("nesouhlasí se součty").click("OK").sees("prohlédnout").click("Zrušit");
    EXPECT_TRUE(bankDocuments().empty());
    EXPECT_EQ(books->openRest(sale), 1000_d);
    EXPECT_EQ(readBytes(path), statement(ownAccount, 130000));

    // A statement that does not follow on the unit's last one.
    books->changeUnit("BA", {{syjedn::ldat, Date(2026, 3, 15)}});
    user.click("Import").picksFile(file(statement()));
    user.sees("nenavazuje").click("OK").sees("prohlédnout").click("Zrušit");
    EXPECT_TRUE(bankDocuments().empty());
}

TEST_F(StatementImport, ADamagedFileIsRefusedByNameWithWhatIsWrongAndSavesNothing) {
    // The damaged copies below all start from this one. A record is 128 characters and a line end,
    // 130 bytes together, so the header begins at 0 and the first line at 130. The four records
    // make 520 bytes.
    const QByteArray sound = statement();
    QByteArray overlong = sound;
    // Five characters put 60 bytes into the second record make it 133 long. Its line end moves
    // along, so the length is what gives the damage away.
    overlong.insert(130 + 60, "12345");
    QByteArray wrongCodePage = sound;
    // Three of the letters take two bytes each in UTF-8, so the nine bytes become twelve and the
    // third record grows from 128 to 131.
    wrongCodePage.replace("DODAVATEL", QString("DODÁVÁTEŘ").toUtf8());
    // The header promises 1,250.00 in and 400.00 out.
    QByteArray zeroedLine = sound;
    // Only the 128 characters are overwritten and the line end stays. The length is still right,
    // so the record has to be refused by its type.
    zeroedLine.replace(130, 128, QByteArray(128, '\0'));
    const QString latin = QString::fromLatin1(sound);
    // Every byte of the statement becomes one two-byte unit, so the file doubles to 1,040 bytes.
    // That is still a whole number of 130-byte records, and the refusal comes from the type of the
    // first one.
    const QByteArray utf16(reinterpret_cast<const char*>(latin.utf16()), latin.size() * 2);
    constexpr char notGpc[] = "není záznam výpisu GPC (začíná typem 074 až 079)";
    // The refusal names the first record that fails. Cut by 70 bytes, the file keeps 450: three
    // whole records of 390 bytes and 60 characters of the fourth. The 777 random bytes are no
    // multiple of 130, while 1,300 are, so the two random files are refused for different reasons.
    const struct {
        const char* what;
        QByteArray bytes;
        QString refusal;
    } cases[] = {
        {"truncated", sound.left(sound.size() - 70), "záznam 4: má 60 znaků místo 128"},
        {"wrong code page", wrongCodePage, "záznam 3: má 131 znaků místo 128"},
        {"random bytes", bank::randomBytes(777, 7),
         "má 777 bajtů, což nejsou celé záznamy po 130 bajtech, a nezačíná hlavičkou 074"},
        {"random records", bank::randomBytes(1300, 7), QString("záznam 1: ") + notGpc},
        {"UTF-16", utf16, QString("záznam 1: ") + notGpc},
        {"zeroed line", zeroedLine, QString("záznam 2: ") + notGpc},
        {"overlong line", overlong, "záznam 2: má 133 znaků místo 128"},
        {"empty", "", "v souboru není hlavička výpisu (záznam 074)"},
    };
    user.choose("Finance", "Banka");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file(c.bytes, QString(c.what) + ".gpc");
        user.click("Import").picksFile(path);
        user.sees("Soubor " + path + " není ve formátu, který tato jednotka banky čte, nebo je poškozený: " +
                  c.refusal + ". Nic nebylo importováno.")
            .click("OK");
        EXPECT_TRUE(bankDocuments().empty());
        EXPECT_EQ(bankUnit()[syjedn::ldat], Date());
    }

    // A file that is gone by the time it is read is told apart from a damaged one. The file dialog offers
    // only what is there, so the routine that the register calls is given the name.
    DocumentImport import(books->unit("BA"));
    const Scope current{{"ImpPohb", import.rows().tableName()}};
    // Both calls return 8, so the number does not tell the causes apart. The text left in
    // import.refusal does: first a file that does not exist, then the path of the folder itself.
    EXPECT_EQ(registry().call("BAIMPABO", {folder.path() + "/smazany.gpc", Value(&import)}).as<int>(), 8);
    EXPECT_EQ(import.refusal, "soubor neexistuje");
    EXPECT_EQ(registry().call("BAIMPABO", {folder.path(), Value(&import)}).as<int>(), 8);
    EXPECT_EQ(import.refusal, "je to složka, ne soubor");
}

TEST_F(StatementImport, LinesThatDoNotLeadToTheBanksClosingBalanceSaveNothing) {
    // The lines' totals agree with the header's, but 0 + 1,250 - 400 is 850, where the bank says 900.
    const QString path = file(statement(ownAccount, 125000, "000000", 0, 90000));
    importFile(path);
    user.sees("Řádky souboru " + path +
              " nevedou ke konečnému zůstatku banky: počáteční zůstatek + příjmy - výdaje = 0,00 + "
              "1\u00A0250,00 - "
              "400,00 = 850,00, banka uvádí 900,00. Nic nebylo importováno.")
        .click("OK");
    EXPECT_TRUE(bankDocuments().empty());
    EXPECT_EQ(books->openRest(sale), 1000_d);
    EXPECT_EQ(bankUnit()[syjedn::devstav], 0_d);
    EXPECT_EQ(bankUnit()[syjedn::ldat], Date());
}

TEST_F(StatementImport, AHeaderWithoutItsLinesIsRefused) {
    // Its line records lost: the header promises 1,250.00 in and 400.00 out, closing 850.00.
    importFile(file(statement().left(130)));
    // Both texts are looked for in the same message, as no button is clicked between them. The
    // zeros show that the sum is made from the lines read, not from the totals that the header
    // promises.
    user.sees("Řádky souboru").sees("= 0,00 + 0,00 - 0,00 = 0,00, banka uvádí 850,00").click("OK");
    EXPECT_TRUE(bankDocuments().empty());
}

/// A day's statement of BA01 in MT940: its opening and closing balance lines, with their dates.
QByteArray mt940Day(const QByteArray& number, const QByteArray& opening, const QList<QByteArray>& turnovers,
                    const QByteArray& closing) {
    // The balances arrive ready-made as mark, date as yymmdd, currency and amount with a decimal
    // comma: C260331CZK0,00 is a credit balance of 0 on 31 March 2026. A turnover such as
    // 260401D400,00 has its date, its direction and its amount.
    QByteArray text = ":20:STMT\r\n:25:2010/2001234567\r\n:28C:" + number + "/1\r\n:60F:" + opening + "\r\n";
    for (const QByteArray& turnover : turnovers)
        text += ":61:" + turnover + "NTRF\r\n";
    // The closing dash ends the statement, so the texts of several days can be joined into one
    // file. With no turnovers the closing balance follows the opening one directly.
    return text + ":62F:" + closing + "\r\n-\r\n";
}

TEST_F(StatementImport, DayAfterDayOfMt940StatementsFollowOnEachOther) {
    // The unit must stand at 31 March, the date in the first opening balance. From here on each
    // file starts from the state that the one before it left, so the order of the steps matters.
    books->changeUnit("BA", {{syjedn::import, "BAIMPCSO"}, {syjedn::ldat, Date(2026, 3, 31)}});
    user.choose("Finance", "Banka");

    // Two days in one file: 0 + 1,000 - 400 = 600 on 1 April, + 100 = 700 on 2 April.
    user.click("Import").picksFile(
        file(mt940Day("7", "C260331CZK0,00", {"260401C1000,00", "260401D400,00"}, "C260401CZK600,00") +
                 mt940Day("8", "C260401CZK600,00", {"260402C100,00"}, "C260402CZK700,00"),
             "dva.sta"));
    user.sees("Uloženo řádků výpisu: 3, spárováno: 0, nespárováno: 3.").click("OK");
    EXPECT_EQ(bankDocuments().size(), 3u);
    EXPECT_EQ(bankUnit()[syjedn::devstav], 700_d);
    EXPECT_EQ(bankUnit()[syjedn::ldat], Date(2026, 4, 2));

    // A statement of 3 April whose only line is value-dated 1 April moves the unit to its own date.
    user.click("Import").picksFile(
        file(mt940Day("9", "C260402CZK700,00", {"260401C50,00"}, "C260403CZK750,00"), "tri.sta"));
    user.sees("Uloženo řádků výpisu: 1").click("OK");
    EXPECT_EQ(bankUnit()[syjedn::ldat], Date(2026, 4, 3));
    // The same statement again is known as the one imported on its own date.
    user.click("Import").picksFile(folder.path() + "/tri.sta");
    user.sees("už byly importovány").click("OK").sees("prohlédnout").click("Zrušit");
    EXPECT_EQ(bankDocuments().size(), 4u);

    // A day without turnovers brings no line, but the unit follows it.
    user.click("Import").picksFile(
        file(mt940Day("10", "C260403CZK750,00", {}, "C260406CZK750,00"), "nic.sta"));
    // The user is told that there are no lines, but the date still has to move to 6 April.
    // Otherwise the next statement, which opens on that day, would be refused.
    user.sees("Importovaný soubor neobsahuje žádné řádky výpisu.").click("OK");
    EXPECT_EQ(bankUnit()[syjedn::ldat], Date(2026, 4, 6));

    user.click("Import").picksFile(
        file(mt940Day("11", "C260406CZK750,00", {"260407D50,00"}, "C260407CZK700,00"), "dalsi.sta"));
    user.sees("Uloženo řádků výpisu: 1").click("OK");
    EXPECT_EQ(bankDocuments().size(), 5u);
    EXPECT_EQ(bankUnit()[syjedn::devstav], 700_d);
    EXPECT_EQ(bankUnit()[syjedn::ldat], Date(2026, 4, 7));

    // A file in which a day is missing between two statements saves neither.
    const QString gap = file(mt940Day("12", "C260407CZK700,00", {"260408C1,00"}, "C260408CZK701,00") +
                                 mt940Day("14", "C260409CZK900,00", {"260410C1,00"}, "C260410CZK901,00"),
                             "mezera.sta");
    user.click("Import").picksFile(gap);
    user.sees("Soubor " + gap +
              " není ve formátu, který tato jednotka banky čte, nebo je poškozený: řádek 11: počáteční "
              "zůstatek "
              "2. výpisu v souboru (900,00) nenavazuje na konečný zůstatek výpisu před ním (701,00). Nic "
              "nebylo importováno.")
        .click("OK");
    EXPECT_EQ(bankDocuments().size(), 5u);
    EXPECT_EQ(bankUnit()[syjedn::ldat], Date(2026, 4, 7));
}

TEST_F(StatementImport, XmlAmountsWithADecimalPointAndTwoStatementsInAFile) {
    books->changeUnit("BA", {{syjedn::import, "BAIMRFXML"}, {syjedn::ldat, Date(2026, 3, 31)}});
    using namespace bank::xml;
    const QByteArray own = accountBlock("0000002001234567", "2010");
    // The date is fixed, so a case states only the amount and the symbol that pairing goes by.
    const auto credit = [](const QByteArray& amount, const QByteArray& symbol) {
        return transaction(
            {{"TRNTYPE", "CREDIT"}, {"DTPOSTED", "20260401"}, {"TRNAMT", amount}, {"TRNVASYM", symbol}});
    };
    // 0 + 123.45 = 123.45, then + 1,000.00 for the issued invoice = 1,123.45.
    const QString path = file(document(statementOf(credit("123.45", "1"), own, "0.00", "123.45") +
                                       statementOf(credit("1000.00", "20260001"), own, "123.45", "1123.45")),
                              "vypis.xml");
    user.choose("Finance", "Banka").click("Import").picksFile(path);
    // Symbol 1 belongs to no open document, while 20260001 is the sale's, hence one line paired
    // and one not.
    user.sees("Uloženo řádků výpisu: 2, spárováno: 1, nespárováno: 1.").click("OK");
    const std::vector<Record> saved = bankDocuments();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0][sypohb::devcastka], 123.45_d);
    EXPECT_EQ(saved[1][sypohb::devcastka], 1000_d);
    EXPECT_EQ(books->openRest(sale), 0_d);
    EXPECT_EQ(bankUnit()[syjedn::devstav], 1123.45_d);
}

TEST_F(StatementImport, AStatementWithoutLinesStillMovesTheDateOfTheLastStatement) {
    // This bank closes every statement with a row of nothing, so that its date reaches the unit.
    books->changeUnit("BA", {{syjedn::import, "BAIMPOKB"}});
    importFile(file(
        crlf({header({.number = ownAccount, .previous = "000000", .date = "030426", .opening = 0}, true)})));
    // This is the message that a repeated file gets as well. No document is saved, yet the unit's
    // date moves from empty to 3 April.
    user.sees("už byly importovány").click("OK").sees("prohlédnout").click("Zrušit");
    EXPECT_TRUE(bankDocuments().empty());
    EXPECT_EQ(bankUnit()[syjedn::ldat], Date(2026, 4, 3));
}

TEST_F(StatementImport, TheCommandIsOfferedOnlyWhereTheUnitNamesItsBanksFormat) {
    user.choose("Finance", "Banka");
    EXPECT_TRUE(user.isVisible("Import"));
    user.closeWindow();
    // An empty name and one that stands for no statement format must both hide the command. The
    // unit is changed while the window is closed, and the window is opened anew for each value.
    for (const QString& routine : {QString(), QString("ANO")}) {
        books->changeUnit("BA", {{syjedn::import, routine}});
        user.choose("Finance", "Banka");
        EXPECT_FALSE(user.isVisible("Import")) << routine.toStdString();
        user.closeWindow();
    }
    // The posting import of accounting documents has a name too, but it reads no statements.
    user.start([] { GENMODUL("UD"); });
    EXPECT_FALSE(user.isVisible("Import"));
}

} // namespace
} // namespace tavelorn
