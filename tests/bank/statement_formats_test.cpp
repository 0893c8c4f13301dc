/*
 * Runs one import scenario over a table of bank readers. The functions at the top build the
 * statement bytes, the table joins them to the unit settings that each reader needs, and the
 * fixture writes the invoice, the unit and the files before the test presses Import twice. The
 * first import must save two documents and move the balance, the second must change nothing. The
 * test body holds the amounts itself, so a new format has to carry the same credit of 1,000 and
 * debit of 300, in that order.
 */
#include "bank/comma_lines.h"
#include "bank/fixed_layouts.h"
#include "bank/paired_lines.h"
#include "bank/printed_statement.h"
#include "bank/reader_run.h"
#include "bank/xml_statement.h"
#include "core/context/shared_tables.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <variant>

namespace tavelorn {
namespace {

using namespace bank;

// One statement of each bank's format imported into a new bank unit through its register: a credit of 1,000
// that pays the open issued invoice with the format's variable symbol and a debit of 300, from the opening
// balance 0. The files are built from each format's byte layout with the builders of the readers' own tests.

using comma::line;

// Two readers share this layout and differ in the account key, which stands in field 2 of the head
// row and field 4 of the item rows. It has to equal the key given to the unit in the table, in FOB
// or, beside an IBAN, in DOPRAVA.
QByteArray keyedCommaSeparated(const QByteArray& key) {
    return line(8, {{1, "01"}, {2, key}, {4, "15/01/26"}, {5, "7"}, {6, "0.00"}, {7, "+"}}) +
           line(25, {{1, "02"},
                     {4, key},
                     {5, "190000123456"},
                     {8, "1000.00"},
                     {15, "0200"},
                     {20, "TX-1"},
                     {22, "2026001"},
                     {23, "0308"},
                     {25, "\"Alfa, s.r.o.\""}}) +
           line(16, {{1, "02"}, {4, key}, {8, "300.00"}, {15, "0100"}, {16, "Beta"}}) +
           line(8, {{1, "03"}, {3, "700.00"}, {4, "+"}, {7, "300.00"}, {8, "1000.00"}});
}

QByteArray numberedCommaSeparated() {
    // The amounts are unsigned, so the side alone tells the direction: "2" is the credit of
    // 1000.00 and "1" the debit of 300.00.
    const auto item = [](QByteArray amount, QByteArray side, QByteArray symbol, QByteArray transaction) {
        return comma::numberedItem(
            {.amount = amount, .side = side, .transaction = transaction, .symbol = symbol, .specific = ""});
    };
    return "10,2000145399,,,15012026,6\r\n" +
           line(14, {{1, "1"},
                     {2, "2000145399"},
                     {5, "15012026"},
                     {6, "7"},
                     {7, "0.00"},
                     {8, "+"},
                     {9, "700.00"},
                     {11, "300.00"},
                     {13, "1000.00"}}) +
           item("1000.00", "2", "2026001", "TX-1") + item("300.00", "1", "", "TX-2") + "3,end\r\n";
}

// The first :61: has the value date 260115 followed by the entry date 0115, the second has the
// value date alone, so both forms of the field are read. The :60F: balance is dated 31 December
// 2025, the day that the table puts in LDAT.
QByteArray turnoverMessages() {
    return linesOf({":20:STMT", ":21:NONREF", ":25:0800/2000145399", ":28C:7/1", ":60F:C251231CZK0,00",
                    ":61:2601150115C1000,00NTRFNONREF//1", ":86:Platba", ":61:260115D300,00NTRF",
                    ":62F:C260115CZK700,00", "-"});
}

// Here the messages lie inside a block envelope, and the account is written as one run of 16
// digits: 000019 is the prefix and 2000145399 the number, matching UCET1 and UCET2 of the unit.
// The variable symbol comes from the ?21 part, on the continuation line of :86:.
QByteArray informationMessages() {
    return "{1:F01BANKCZPPAXXX0000000000}{2:I940BANKCZPPXXXXN}{4:\r\n" +
           linesOf({":20:STMT", ":25:0800/0000192000145399", ":28C:00007/001", ":60F:C251231CZK0,00",
                    ":61:2601150115C1000,00NTRF", ":86:?00ALFA S.R.O.?20000019-0000123456/0300",
                    "?21VS:2026001?22SS:?23KS:0308", ":61:2601150115D300,00NTRF", ":86:?00BETA",
                    ":62F:C260115CZK700,00"}) +
           "-}\r\n";
}

// Amounts are 15 digits of hundredths, so 000000000100000 is 1,000.00; code "1" is the credit and
// "0" the debit. The symbol is padded to ten digits, and the test expects it saved as 2026001,
// without the zeros.
QByteArray fixedRecords() {
    const auto item = [](QByteArray code, QByteArray amount, QByteArray symbol, QByteArray name) {
        return kbeItem({.code = code,
                        .amount = amount,
                        .name = name,
                        .symbol = symbol,
                        .specific = "",
                        .date = "20260115"});
    };
    // Both head lines carry the same totals and differ in statement number and dates. The second
    // one's previous date, 20251231, agrees with the unit's LDAT; the first one's, 20251201, does
    // not.
    const auto head = [](QByteArray statement, QByteArray date, QByteArray previous) {
        return record475({{1, "51"},
                          {3, "000019"},
                          {9, "2000145399"},
                          {19, date},
                          {27, statement},
                          {30, previous},
                          {43, "000000000000000+"},
                          {59, "000000000070000+"},
                          {75, "000000000030000 "},
                          {91, "000000000100000+"}});
    };
    // The file's own first line is passed over.
    return head("099", "20260101", "20251201") + head("041", "20260115", "20251231") +
           item("1", "000000000100000", "0002026001", "Alfa") +
           item("0", "000000000030000", "0000000000", "Beta");
}

// The third value is the balance after the line: 1000.00, then 1000.00 - 300.00 = 700.00. A
// changed amount has to be carried through the balances below it.
QByteArray accountKeyedLines() {
    return linesOf({RfgLine{"CR", "1000.00", "1000.00", "Alfa", "0000351234567890", "2026001", ""},
                    RfgLine{"D", "300.00", "700.00", "Beta", "", "", ""}});
}

// The four amounts are opening, debit, credit and closing: 0.00 - 300.00 + 1000.00 = 700.00. The
// statement number 042 has to be the same in the turnover file.
QByteArray cobBalance() {
    return linesOf(
        {cob::balanceLine("\"0800\"", "\"192000145399\"", "042", {"0.00", "300.00", "1000.00", "700.00"})});
}

// This layout has no side field: the minus of -300.00 makes the debit. The comma inside the quoted
// name must not split the field.
QByteArray cobTurnovers() {
    return linesOf(
        {cob::turnoverLine("042", "\"000000-1234567890/0100\"", "\"Alfa, s.r.o.\"", "1000.00",
                           {"\"VS:2026001\"", "", ""}),
         cob::turnoverLine("042", "\"35-0987654321/0300\"", "\"Beta\"", "-300.00", {"\"VS:\"", "", ""})});
}

// No opening balance is given, only the closing 700.00, the debit 300.00 and the credit 1,000.00,
// all in hundredths.
QByteArray gecBalance() {
    return linesOf({record(96, {{1, "00000042"},
                                {9, "2000145399"},
                                {19, "000019"},
                                {43, "00000000000070000"},
                                {60, " "},
                                {61, "00000000000030000"},
                                {79, "00000000000100000"}})});
}

QByteArray gecTurnovers() {
    // Side "0" is the credit and "1" the debit, the reverse of the codes in fixedRecords. It is
    // written twice, at the end of the text at 20 and again at 189, and both places must agree.
    const auto turnover = [](QByteArray amount, QByteArray side, QByteArray symbol, QByteArray name) {
        return record(197, {{1, "00000042"},
                            {12, "20260115"},
                            {20, "BANKA0000000" + side},
                            {33, "2000145399"},
                            {43, "000019"},
                            {49, "1234567890"},
                            {59, "000035"},
                            {65, "0100"},
                            {102, symbol},
                            {132, name},
                            {152, "0000000308"},
                            {162, amount},
                            {176, " "},
                            {189, side},
                            {190, "20260115"}});
    };
    return linesOf({turnover("00000000100000", "0", "0002026001", "Alfa s.r.o."),
                    turnover("00000000030000", "1", "0000000000", "Beta")});
}

QByteArray printedText() {
    using namespace printed;
    // Each item takes two printed lines, one with the amount and one with the symbols. The text
    // tests what print brings along: spaces within amounts and account numbers, the minus behind
    // 300,00-, and a second item with neither name nor variable symbol.
    return head("15", "0,00") + itemLine("ALFA s.r.o.", "000000-0001234 567/0100", "1 000,00") +
           symbolLine("2026001", "A1", "0308", "(77)") + itemLine(nullptr, "-0012345 678/0300", "300,00-") +
           symbolLine(nullptr, "B2", "0558", "") + totals("1 000,00", "300,00-", "700,00");
}

QByteArray xmlStatement() {
    using namespace xml;
    // Amounts of transactions are in hundredths, 100000 for 1,000.00, while the balances at the
    // end are written with a decimal point. The debit leaves out the name, the bank and the
    // symbol, so the reader has to manage without them.
    return document(statementOf(transaction({{"TRNTYPE", "CREDIT"},
                                             {"DTPOSTED", "20260115"},
                                             {"TRNAMT", "100000"},
                                             {"NAME", "ALFA"},
                                             {"BANKID", "0100"},
                                             {"ACCTID", "1234567"},
                                             {"TRNVASYM", "2026001"}}) +
                                    transaction({{"TRNTYPE", "DEBIT"},
                                                 {"DTPOSTED", "20260115"},
                                                 {"TRNAMT", "30000"},
                                                 {"ACCTID", "0000430000987654"}}),
                                accountBlock(), "0.00", "700.00"));
}

/// What a second import of the same file shows.
constexpr char allKnown[] = "už byly importovány";
constexpr char totalsDiffer[] = "nesouhlasí se součty";

// Members that a row leaves out keep their defaults and are still written to the unit, so an empty
// lastStatement makes a unit without any statement yet. Designated initialisers must follow the
// order of declaration, so moving a member here means reordering the rows too.
struct Format {
    const char* reader = "";
    QString fob;         ///< the bank's text key of the account, for the readers keyed by it
    QString doprava;     ///< the key where FOB holds the IBAN, longer than a key
    qint64 bankCode = 0; ///< UCET3
    Date lastStatement;  ///< LDAT of the new unit, as the reader's previous-statement rule needs it
    std::vector<std::pair<QString, QByteArray>> files; ///< the first is the one chosen
    QString paidSymbol; ///< the variable symbol of the paying line, empty where the format has none
    const char* again = allKnown;
};

// The builders run while the program's static objects are being initialised, before any test has
// logged in, so they must not use the session or tables.
const Format formats[] = {
    {.reader = "BAIMPCIE",
     .fob = "CZ6508000000192000145399",
     .doprava = "2000145399",
     .bankCode = 800,
     .files = {{"vypis.csv", keyedCommaSeparated("2000145399")}},
     .paidSymbol = "2026001"},
    {.reader = "BAIMPOCI",
     .fob = "KB2000145",
     .bankCode = 800,
     .files = {{"vypis.csv", keyedCommaSeparated("KB2000145")}},
     .paidSymbol = "2026001"},
    {.reader = "BAIMPCII",
     .bankCode = 800,
     .files = {{"vypis.csv", numberedCommaSeparated()}},
     .paidSymbol = "2026001"},
    // Its lines are the turnover lines alone, which carry no variable symbol: nothing is paid.
    {.reader = "BAIMPCSO",
     .bankCode = 800,
     .lastStatement = Date(2025, 12, 31),
     .files = {{"vypis.sta", turnoverMessages()}}},
    {.reader = "BAIMPSTA",
     .bankCode = 800,
     .lastStatement = Date(2025, 12, 31),
     .files = {{"vypis.sta", informationMessages()}},
     .paidSymbol = "2026001"},
    {.reader = "BAIMPCOB",
     .bankCode = 800,
     .files = {{"AUSZUG.TXT", cobBalance()}, {"UMSATZ.TXT", cobTurnovers()}},
     .paidSymbol = "2026001"},
    // The balance file's turnovers run from the start of the period and the reader takes off what the unit
    // holds: once the lines are saved, the statement's totals are 0 against the rows' 1,000 and 300, so the
    // check refuses the totals before it could tell that every row is known.
    {.reader = "BAIMPGEC",
     .bankCode = 100,
     .files = {{"VYPIS.SAL", gecBalance()}, {"VYPIS.VYP", gecTurnovers()}},
     .paidSymbol = "2026001",
     .again = totalsDiffer},
    {.reader = "BAIMPKBE",
     .bankCode = 100,
     .lastStatement = Date(2025, 12, 31),
     .files = {{"vypis.txt", fixedRecords()}},
     .paidSymbol = "2026001"},
    {.reader = "BAIMPRFG",
     .fob = "CZK4410",
     .bankCode = 100,
     .files = {{"vypis.txt", accountKeyedLines()}},
     .paidSymbol = "2026001"},
    {.reader = "BAIMPOBM",
     .bankCode = 800,
     .lastStatement = Date(2025, 12, 31),
     .files = {{"vypis.txt", printedText()}},
     .paidSymbol = "2026001"},
    {.reader = "BAIMRFXML",
     .bankCode = 800,
     .files = {{"vypis.xml", xmlStatement()}},
     .paidSymbol = "2026001"},
};

// googletest constructs this anew for each row of the table, so every format starts with its own
// folder, shell, unit and invoice.
class StatementFormats : public testing::TestWithParam<Format> {
protected:
    // The login comes first because the Bookkeeper is built from the session's firm.
    StatementFormats() {
        shell.logIn();
        books = std::make_unique<Bookkeeper>(session().firm());
        books->on(Date(2026, 1, 20));
        const Format& format = GetParam();
        // As the administrator sets up a new unit for the bank's account: no statement yet, balance 0.
        books->changeUnit("BA", {{syjedn::import, QString(format.reader)},
                                 {syjedn::ucet1, 19_d},
                                 {syjedn::ucet2, Decimal(2000145399)},
                                 {syjedn::ucet3, Decimal(format.bankCode)},
                                 {syjedn::fob, format.fob},
                                 {syjedn::doprava, format.doprava},
                                 {syjedn::ldat, format.lastStatement}});
        // With N0 on both sides no tax is added: one piece at 1,000 leaves exactly 1,000 open,
        // which the credit can pay in full.
        books->addWork("W", {{skcisl::dphprod, "N0"}, {skcisl::dphnak, "N0"}});
        // For a format without a symbol the invoice gets 55, which the statement does not mention,
        // so it has to stay open.
        sale = books->write(
            "FV", {{"W", 1, 1000}},
            {.fields = {{sypohb::vsymbol, format.paidSymbol.isEmpty() ? "55" : format.paidSymbol}}});
        for (const auto& [name, bytes] : format.files)
            writeBytes(folder.path() + "/" + name, bytes);
    }

    // Only the first file is picked in the dialog. Where a format has two, the reader has to find
    // the turnover file beside the chosen balance file.
    QString chosen() const { return folder.path() + "/" + GetParam().files.front().first; }

    // Compares the files on disk with the table's bytes, so a reader that rewrites, moves or
    // deletes its input fails.
    void expectFilesUnchanged() const {
        for (const auto& [name, bytes] : GetParam().files)
            EXPECT_EQ(readBytes(folder.path() + "/" + name), bytes) << name.toStdString();
    }

    // Reads the headers afresh at each call, limited to unit 01 of BA and in the order of their
    // keys. The test relies on that order: saved[0] is the credit and saved[1] the debit.
    std::vector<Record> bankDocuments() const {
        std::vector<Record> found;
        for (const Record& header : openHeaders(books->unit("BA")).startingWith(Prefix{"BA01"}))
            found.push_back(header);
        return found;
    }

    Decimal balance() const {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("BA", "01");
        return units.record()[syjedn::devstav];
    }

    TemporaryFolder folder;
    TestShell shell;
    // Refers into the shell, which must therefore be declared above it. Destruction runs in
    // reverse, so the books go before the shell and the folder last.
    User& user = shell.user;
    std::unique_ptr<Bookkeeper> books;
    DocumentNumber sale;
};

TEST_P(StatementFormats, AStatementIsSavedPairedAndNotImportedTwice) {
    const Format& format = GetParam();
    user.choose("Finance", "Banka").click("Import").picksFile(chosen());
    // The debit matches no open document in any format, so the counts are 1 paired and 1 not, or 0
    // and 2 where the credit has no symbol.
    const bool pairs = !format.paidSymbol.isEmpty();
    user.sees(QString("Uloženo řádků výpisu: 2, spárováno: %1, nespárováno: %2.")
                  .arg(pairs ? 1 : 0)
                  .arg(pairs ? 1 : 2))
        .click("OK");
    // A reader may save both lines and still complain about something; this catches such a
    // message.
    const QStringList notices = user.notices();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(" | ").toStdString();

    const std::vector<Record> saved = bankDocuments();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(std::tuple(saved[0][sypohb::devcastka], saved[0][sypohb::ucstr]), std::tuple(1000_d, true));
    EXPECT_EQ(std::tuple(saved[1][sypohb::devcastka], saved[1][sypohb::ucstr]), std::tuple(300_d, false));
    // An unpaired credit must leave the whole 1,000 open. A paired one brings the rest to 0 and
    // posts against 311 with the invoice's number.
    if (format.paidSymbol.isEmpty()) {
        EXPECT_EQ(books->openRest(sale), 1000_d);
    } else {
        EXPECT_EQ(saved[0][sypohb::vsymbol], format.paidSymbol);
        EXPECT_EQ(books->openRest(sale), 0_d);
        EXPECT_THAT(
            books->postings(saved[0][sypohb::doklad]),
            testing::UnorderedElementsAre("A Dr 221 1000.00", "Z Cr 311 1000.00 {" + sale.text() + "}"));
    }
    // Without a paired document there is only the bank's side of the entry, with no counter
    // account.
    EXPECT_THAT(books->postings(saved[1][sypohb::doklad]), testing::ElementsAre("A Cr 221 300.00"));
    // 0 + 1,000 - 300, reached from the saved rows and not merely copied from the file.
    EXPECT_EQ(balance(), 700_d);
    expectFilesUnchanged();

    // The register is still open, so the second import needs no menu choice. After the refusal the
    // user is offered a look at the statement and cancels; neither documents nor balance may have
    // moved.
    user.click("Import").picksFile(chosen());
    user.sees(format.again).click("OK").sees("prohlédnout").click("Zrušit");
    EXPECT_EQ(bankDocuments().size(), 2u);
    EXPECT_EQ(balance(), 700_d);
    expectFilesUnchanged();
}

INSTANTIATE_TEST_SUITE_P(EveryReader, StatementFormats, testing::ValuesIn(formats),
                         [](const testing::TestParamInfo<Format>& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names and requires them to differ, so a reader code may appear once
                             // in the table.
                             return std::string(info.param.reader);
                         });

} // namespace
} // namespace tavelorn
