// The payment-order files of the fixed-width, line-pair, tagged, comma-separated and one-line formats, byte
// for byte against records laid out from the banks' position tables.

#include "bank/export/writers.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/values/code_page.h"
#include "support/firm_particulars.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"

#include <gtest/gtest.h>

namespace tavelorn::bank {
namespace {

/// A record of `length` blanks with each text at its position, counted from 1 as the banks' tables count.
QString record(int length, std::initializer_list<std::pair<int, QString>> pieces) {
    // Pieces are laid in the order given, so a later one overwrites an earlier one it overlaps.
    // Position 1 is index 0, hence the minus one below.
    QString line(length, u' ');
    for (const auto& [from, piece] : pieces)
        line.replace(from - 1, piece.size(), piece);
    // Replacing past the end makes the string longer: four characters at position 349 of 351 would
    // give 352, and the size check reports it.
    EXPECT_EQ(line.size(), length) << "a piece runs past the record's end";
    return line;
}

/// Lines in code page 1250, each ended by CR LF.
QByteArray linesOf(const QStringList& lines) {
    // Encoding here lets the expected lines be written as plain text; a letter such as ß still
    // counts as one byte. An empty list of lines gives no bytes at all.
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += encode(line) + "\r\n";
    return bytes;
}

QString blanks(int count) {
    return QString(count, u' ');
}

// Sets up what a writer needs: a firm with its particulars, a temporary folder for the file, and
// builders for orders and lists. A test builds its orders with order(), wraps them with list(),
// which also stores the unit's account, and passes the list to write(). Dates and symbols are
// fixed, so the expected bytes can be literals.
class BankFiles : public testing::Test {
protected:
    BankFiles() {
        // The particulars come first because firmRow is read from the firm's table right after and
        // goes into each list; read earlier, it would lack the name and address that the foreign
        // and tagged files expect.
        giveTheFirmItsParticulars();
        Cursor firms = openTable(symain::table, "fino");
        firms.seek(session().gfino);
        firmRow = firms.record();
    }

    /// An order of the BP unit's header table as the order window saves one; `changes` say what differs.
    Record order(const Changes& changes = {}) const {
        Record row = firm.unit("BP").open(sypohb::table).newRecord();
        row.set({{sypohb::doklad, DocumentNumber("BP0100000042")},
                 {sypohb::vystdat, Date(2026, 3, 12)},
                 {sypohb::phdat, Date(2026, 3, 13)},
                 {sypohb::devcastka, 1234.50_d},
                 {sypohb::mena, "Kč"},
                 {sypohb::cucet1, 19_d},
                 {sypohb::cucet2, Decimal(2000145399)},
                 {sypohb::cucet3, 800_d},
                 {sypohb::vsymbol, "2026001"},
                 {sypohb::ksymbol, "308"},
                 {sypohb::ssymbol, "77"},
                 {sypohb::nazev, "Dodavatel Říha s.r.o."},
                 {sypohb::popis, "Faktura za září"}});
        return row.set(changes);
    }

    /// The list as the register hands it over, from unit BP01 with its own account set up in the firm's data
    /// and `unitChanges` stored over it.
    PaymentOrderList list(std::vector<Record> orders, const Changes& unitChanges = {}) const {
        // The five account fields are stored anew at each call, so a fob changed by one case does
        // not reach the next. A change to another field, such as mena, stays in the unit for the
        // rest of the test.
        Cursor units = openTable(syjedn::table, "jednno");
        EXPECT_TRUE(units.seek("BP", "01"));
        units.update({{syjedn::ucet1, 35_d},
                      {syjedn::ucet2, Decimal(1234567890)},
                      {syjedn::ucet3, 100_d},
                      {syjedn::fob, "KBPRAHA"},
                      {syjedn::doprava, "KB"}});
        if (!unitChanges.empty())
            units.update(unitChanges);
        // The unit's row is read only now, after both updates, otherwise the list would carry the
        // old account. The two dates differ by a day, so an expected file shows which one is used:
        // the fixed header has 260310, the comma-separated file's name 20260311.
        return {.orders = std::move(orders),
                .unit = firm.unit("BP").row(),
                .firm = firmRow,
                .workingDate = Date(2026, 3, 10),
                .today = Date(2026, 3, 11)};
    }

    WrittenFile write(const char* writer, const PaymentOrderList& orders) const {
        const PaymentOrderWriter found = paymentOrderWriter(writer);
        // An unknown name throws, which ends the test at once, as there is no file to return. The
        // tests ask for names in both lower and upper case, so the lookup must accept either.
        if (!found)
            throw Error(QString("no writer %1").arg(writer));
        return found(given(), orders);
    }

    QString given() const { return folder.path() + "/prikazy.txt"; }
    QString inFolder(const QString& name) const { return folder.path() + "/" + name; }

    TemporaryFolder folder;
    TestFirm firm;
    Record firmRow;
};

// Header and trailer of the fixed-width file, which differ between its two kinds only in their length and
// where the trailer's zeros stand.
QString fixedHeader(int length) {
    // The date is the working date, 10 March, as yymmdd; the number at 48 is the unit's own
    // account without its prefix.
    return record(length, {{1, "HI"}, {3, "000"}, {6, "000000"}, {12, "260310"}, {48, "1234567890"}});
}

// Count and sum are padded with blanks, not zeros: a count of 3 stands at position 23 with blanks
// from 18, and a sum of 35051 ends at 41. The sum is in hundredths.
QString fixedTrailer(int length, int zeros, const char* count, const char* sum) {
    return record(length, {{1, "TI"},
                           {3, "000"},
                           {6, "000000"},
                           {12, "260310"},
                           {18, QString(count).rightJustified(6)},
                           {24, QString(sum).rightJustified(18)},
                           {zeros, "00000"}});
}

// Own bank, prefix and account stand at 200 to 219, the other party's at 273 to 292, each followed
// by the variable symbol, the specific symbol and the name, so those three appear twice. The
// serial is the last five digits of the document number, 00107 for BP0100000107.
QString domesticRecord(const QString& serial, const char* amount15, const char* constant) {
    return record(351, {{1, "01"},           {3, serial},         {8, "20260312"},
                        {16, "20260313"},    {24, "CZK"},         {27, amount15},
                        {42, "0"},           {43, "0000"},        {47, constant},
                        {200, "0100"},       {204, "000035"},     {210, "1234567890"},
                        {220, "0002026001"}, {230, "0000000077"}, {240, "Dodavatel Riha s.r.o."},
                        {273, "0800"},       {277, "000019"},     {283, "2000145399"},
                        {293, "0002026001"}, {303, "0000000077"}, {313, "Dodavatel Riha s.r.o."}});
}

TEST_F(BankFiles, DomesticFixedRecordsCountAndSumTheOrders) {
    // The amounts are 10000, 25050 and 1 hundredths, together the trailer's 35051. The second
    // order's constant symbol starts with a blank, which takes one of five places: it is expected
    // as 0000001234, without the 5.
    const WrittenFile written =
        write("baexpbet", list({order({{sypohb::devcastka, 100_d}}),
                                order({{sypohb::devcastka, 250.50_d},
                                       {sypohb::ksymbol, " 12345"},
                                       {sypohb::doklad, DocumentNumber("BP0100000107")}}),
                                order({{sypohb::devcastka, 0.01_d}})}));
    EXPECT_EQ(written.path, given());
    EXPECT_EQ(readBytes(given()), written.bytes);
    EXPECT_EQ(written.bytes,
              linesOf({fixedHeader(351), domesticRecord("00042", "000000000010000", "0000000308"),
                       domesticRecord("00107", "000000000025050", "0000001234"),
                       domesticRecord("00042", "000000000000001", "0000000308"),
                       fixedTrailer(351, 219, "3", "35051")}));
}

TEST_F(BankFiles, ForeignFixedRecordsNameEachOrdersCurrencyAndBothParties) {
    // One order fills the party's address and bank, the other leaves them out and has an empty
    // description, so the second expected record shows blanks in those places.
    const Record euro = order({{sypohb::mena, "EUR"},
                               {sypohb::znazev, "DE89370400440532013000"},
                               {sypohb::nazev, "Müller GmbH"},
                               {sypohb::ulice, "Hauptstraße 1"},
                               {sypohb::mesto, "Berlin"},
                               {sypohb::stat, "Deutschland"},
                               {sypohb::prnazev, "Commerzbank"},
                               {sypohb::prulice, "Kaiserplatz"},
                               {sypohb::prmesto, "Frankfurt"},
                               {sypohb::prstat, "DE"}});
    const Record crowns = order({{sypohb::devcastka, 10_d}, {sypohb::popis, ""}});
    const WrittenFile written = write("baexpbez", list({euro, crowns}));

    // Holds the places both orders share and takes the currency, the amount and the party's pieces
    // as arguments. The firm's own name and address lose their accents, but the dash in the city
    // stays.
    auto foreignRecord = [](const char* currency, const char* amount14,
                            std::initializer_list<std::pair<int, QString>> party) {
        QString line = record(881, {{1, "01"},
                                    {9, "00042"},
                                    {14, "20260312"},
                                    {22, "20260313"},
                                    {30, currency},
                                    {33, amount14},
                                    {47, "OUR"},
                                    {50, "0000000000000000"},
                                    {69, "X"},
                                    {70, "0002026001"},
                                    {120, "0100"},
                                    {124, "000035"},
                                    {130, "1234567890"},
                                    {140, "CZK"},
                                    {283, "Tavelorn Zkusebni s.r.o."},
                                    {318, "Pricna 1892/4"},
                                    {353, "Praha 1 – Nove Mesto"},
                                    {388, "Ceska republika"},
                                    {563, "/"}});
        for (const auto& [from, piece] : party)
            line.replace(from - 1, piece.size(), piece);
        return line;
    };
    // The order records are 881 characters long, header and trailer 882. The trailer adds the
    // amounts without regard to currency: 123450 hundredths of euros and 1000 of crowns give
    // 124450.
    EXPECT_EQ(written.bytes,
              linesOf({fixedHeader(882),
                       foreignRecord("EUR", "00000000123450",
                                     {{423, "Faktura za zari"},
                                      {564, "DE89370400440532013000"},
                                      {598, "Muller GmbH"},
                                      {633, "Hauptstraße 1"},
                                      {668, "Berlin"},
                                      {703, "Deutschland"},
                                      {738, "Commerzbank"},
                                      {773, "Kaiserplatz"},
                                      {808, "Frankfurt"},
                                      {843, "DE"}}),
                       foreignRecord("CZK", "00000000001000", {{598, "Dodavatel Riha s.r.o."}}),
                       fixedTrailer(882, 750, "2", "124450")}));
}

TEST_F(BankFiles, EmptyListsGiveWhatEachFormatWritesAroundNoOrder) {
    // Three kinds of result: the fixed formats still write header and trailer with zero counts,
    // the tagged and comma-separated ones their closing sums, and the other three an empty file.
    // The file is expected to exist in each case, even with no bytes.
    const struct {
        const char* writer;
        QString file;
        QByteArray bytes;
    } cases[] = {
        {"BAEXPBET", "prikazy.txt", linesOf({fixedHeader(351), fixedTrailer(351, 219, "0", "0")})},
        {"BAEXPBEZ", "prikazy.txt", linesOf({fixedHeader(882), fixedTrailer(882, 750, "0", "0")})},
        {"BAEXPCAT", "prikazy.txt", ""},
        {"BAEXPCAZ", "prikazy.txt", ""},
        {"BAEXPGE", "prikazy.txt", ""},
        {"BAEXPCFD", "prikazy.txt", "S1:0 0\r\nS3:0 0\r\n"},
        {"BAEXPCIZ", "LCY-KBPRAHA-20260311-001.TXT", "9,\"001\",0.00\r\n"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.writer);
        const WrittenFile written = write(expected.writer, list({}));
        EXPECT_EQ(written.path, inFolder(expected.file));
        EXPECT_EQ(written.bytes, expected.bytes);
        EXPECT_TRUE(fileExists(written.path));
        EXPECT_EQ(readBytes(written.path), expected.bytes);
        // Six of the cases use the name prikazy.txt; without removing it, a file left by one case
        // would satisfy the existence check of the next.
        removeFile(written.path);
    }
}

TEST_F(BankFiles, ADomesticFileRefusesOrdersInAnotherCurrencyAndWritesNothing) {
    const PaymentOrderList mixed =
        list({order(), order({{sypohb::mena, "EUR"}, {sypohb::doklad, DocumentNumber("BP0100000043")}})});
    for (const char* writer : {"BAEXPBET", "BAEXPCAT", "BAEXPCFD", "BAEXPCIZ", "BAEXPGE"}) {
        SCOPED_TRACE(writer);
        try {
            write(writer, mixed);
            ADD_FAILURE() << "written";
        } catch (const ForeignCurrencyOrders& refused) {
            EXPECT_EQ(refused.currency, "Kč");
            EXPECT_EQ(refused.documents, QStringList{"BP0100000043"});
        }
        // Order 42 alone would be acceptable and comes first, so an empty folder shows that one
        // foreign order stops the whole list, with no partial file left.
        EXPECT_EQ(listFiles(folder.path()), QStringList());
    }
    // A unit of its own in euros sends its euro orders and names their currency.
    const WrittenFile euros =
        write("BAEXPCAT", list({order({{sypohb::mena, "EUR"}})}, {{syjedn::mena, "EUR"}}));
    EXPECT_TRUE(euros.bytes.startsWith("0\r\nEUR\r\n"));
}

TEST_F(BankFiles, LinePairsOfADomesticOrder) {
    const WrittenFile written =
        write("baexpcat", list({order(), order({{sypohb::devcastka, 0.5_d}, {sypohb::cucet1, 0_d}})}));
    // Each item is a line with a number followed by a line with its value: 13 pairs and the
    // closing -1 make the 27 lines checked below. The date is phdat, 13 March, not vystdat; the
    // name is cut to 20 characters, which drops the last dot of DODAVATEL RIHA S.R.O.
    auto lines = [](const char* amount, const char* prefix) {
        return QStringList{"0",  "CZK",
                           "1",  amount,
                           "2",  "13/03/26",
                           "3",  "2026001",
                           "4",  "KBPRAHA   ",
                           "10", "0800",
                           "11", "2000145399",
                           "12", prefix,
                           "13", "77",
                           "14", "2026001",
                           "15", "DODAVATEL RIHA S.R.O",
                           "16", "11",
                           "17", "308",
                           "-1"};
    };
    EXPECT_EQ(lines("", "").size(), 27);
    EXPECT_EQ(written.bytes, linesOf(lines("1234.50", "000019") + lines("0.50", "000000")));
}

TEST_F(BankFiles, LinePairsOfAForeignOrderCarryTheDescriptionIn35Characters) {
    auto repeated = [](const char* piece, int length) { return QString(piece).repeated(8).left(length); };
    // The repeated piece has 10 characters. Forty split into 35 and 5: the second line starts at
    // the sixth character of the fourth copy, giving "A C8;". Eighty give 35, 35 and 10. An empty
    // description still writes 16 with an empty line after it.
    const struct {
        QString description;
        const char* currency;
        QStringList lines;
    } cases[] = {
        {"", "Kč", {"16", ""}},
        {"  Záloha č8;", "CZK", {"16", "ZALOHA C8;"}},
        {repeated("Záloha č8;", 40), "EUR", {"16", repeated("ZALOHA C8;", 35), "17", "A C8;"}},
        {repeated("Záloha č8;", 80),
         "eur",
         {"16", repeated("ZALOHA C8;", 35), "17", repeated("ZALOHA C8;", 70).mid(35), "18", "ZALOHA C8;"}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.description.toStdString());
        const WrittenFile written = write("baexpcaz", list({order({{sypohb::popis, expected.description},
                                                                   {sypohb::mena, expected.currency},
                                                                   {sypohb::devcastka, 0.5_d}})}));
        const QString bankCurrency = QString(expected.currency).toUpper().replace("KČ", "CZK");
        EXPECT_EQ(written.bytes, linesOf(QStringList{"0",  "CITIBANK PRAGUE",
                                                     "1",  "TT",
                                                     "2",  "3",
                                                     "4",  bankCurrency,
                                                     "5",  "0.50",
                                                     "6",  "13/03/26",
                                                     "7",  "1234567890",
                                                     "8",  "9",
                                                     "10", "11",
                                                     "N",  "12",
                                                     "13", "14",
                                                     "15", "0"} +
                                         expected.lines + QStringList{"-1"}));
    }
}

TEST_F(BankFiles, TaggedLinesOfEachOrderThenTheCountAndSum) {
    // Unlike the first order, this one has no prefix, no symbols and a name of more than 35
    // characters, so it shows the empty form of those lines and the continuation of the name.
    const Record second = order({{sypohb::doklad, DocumentNumber("BP0100000107")},
                                 {sypohb::devcastka, 0.5_d},
                                 {sypohb::cucet1, 0_d},
                                 {sypohb::cucet2, 123_d},
                                 {sypohb::cucet3, 5500_d},
                                 {sypohb::vsymbol, ""},
                                 {sypohb::ksymbol, ""},
                                 {sypohb::ssymbol, ""},
                                 {sypohb::nazev, "Společenství vlastníků jednotek domu Korunní 1234"}});
    // A prefix of 0 is written differently on the two sides: the own account keeps it, as in UD:0
    // 1234567890, while the second order's account has nothing before the blank, UK: 123.
    const WrittenFile written = write("baexpcfd", list({order(), second}, {{syjedn::ucet1, 0_d}}));

    // Gives the 18 lines of one order. An empty symbol still gives its tag and ten blanks, and the
    // variable symbol is written twice, under ZD and ZK.
    auto tagged = [](const char* head, const char* amount, const char* account, const char* specific,
                     const char* constant, const char* variable, const QString& name,
                     const QString& nameRest) {
        return QStringList{QString("HD:11 260313 0100 ") + head,
                           QString("KC:") + amount + " 000000 CZK",
                           "UD:0 1234567890 " + blanks(20),
                           "AD:0" + blanks(9),
                           "DI:" + QString("TAVELORN ZKUSEBNI S.R.O.").leftJustified(35),
                           blanks(35),
                           blanks(35),
                           blanks(35),
                           QString("UK:") + account + " " + blanks(20),
                           "AK:" + QString(specific).leftJustified(10),
                           "KI:" + name.leftJustified(35),
                           nameRest.leftJustified(35),
                           blanks(35),
                           blanks(35),
                           "EC:" + QString(constant).leftJustified(10),
                           "ZD:" + QString(variable).leftJustified(10),
                           "ZK:" + QString(variable).leftJustified(10) + blanks(35),
                           "AV:" + blanks(140)};
    };
    // SPOLECENSTVI VLASTNIKU JEDNOTEK DOM is exactly 35 characters, so the name breaks inside a
    // word. The sum is 123450 + 50 = 123500 hundredths.
    EXPECT_EQ(written.bytes, linesOf(tagged("42 0800", "123450", "19 2000145399", "77", "308", "2026001",
                                            "DODAVATEL RIHA S.R.O.", "") +
                                     tagged("107 5500", "50", " 123", "", "", "",
                                            "SPOLECENSTVI VLASTNIKU JEDNOTEK DOM", "U KORUNNI 1234") +
                                     QStringList{"S1:2 123500", "S3:0 0"}));
}

TEST_F(BankFiles, CommaSeparatedLinesGoToTheNextFreeNameOfTheDay) {
    const PaymentOrderList orders = list({order(), order({{sypohb::devcastka, 0.5_d},
                                                          {sypohb::cucet1, 0_d},
                                                          {sypohb::cucet2, 123_d},
                                                          {sypohb::cucet3, 5500_d},
                                                          {sypohb::vsymbol, ""},
                                                          {sypohb::ksymbol, ""},
                                                          {sypohb::ssymbol, ""}})});
    // The closing line counts on from the orders, 003 after two, and holds 1234.50 + 0.50. Here
    // amounts have a decimal point and no quotes, and the second order's prefix of 0 becomes an
    // empty text.
    const QByteArray expected = linesOf({
        R"(1,"001","1234567890","","13032026",1234.50,"19","2000145399","0800","308","2026001","77","")",
        R"(1,"002","1234567890","","13032026",0.50,"","123","5500","","","","")",
        R"(9,"003",1235.00)",
    });
    // Both files go to the same folder; the second write finds 001 taken and uses 002, and the
    // first file stays unchanged.
    const WrittenFile first = write("baexpciz", orders);
    const WrittenFile second = write("baexpciz", orders);
    EXPECT_EQ(first.path, inFolder("LCY-KBPRAHA-20260311-001.TXT"));
    EXPECT_EQ(second.path, inFolder("LCY-KBPRAHA-20260311-002.TXT"));
    EXPECT_EQ(readBytes(first.path), expected);
    EXPECT_EQ(readBytes(second.path), expected);
    EXPECT_FALSE(fileExists(given()));
}

TEST_F(BankFiles, TheCommaSeparatedFileIsNamedAfterTheTransportWhenTheTermsAreLong) {
    // Blanks around the text are dropped. Ten characters are still used as the code; the last
    // text, 29 characters with its inner blanks, is too long, so doprava, stored as KB by list(),
    // takes its place.
    const struct {
        const char* fob;
        const char* code;
    } cases[] = {
        {"  KB0123456 ", "KB0123456"},
        {"1234567890", "1234567890"},
        {"CZ65 0100 0000 3512 3456 7890", "KB"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.fob);
        const WrittenFile written = write("baexpciz", list({order()}, {{syjedn::fob, expected.fob}}));
        EXPECT_EQ(written.path, inFolder(QString("LCY-%1-20260311-001.TXT").arg(expected.code)));
        EXPECT_TRUE(fileExists(written.path));
    }
}

TEST_F(BankFiles, OneFixedLinePerOrder) {
    const WrittenFile written =
        write("baexpge", list({order({{sypohb::ksymbol, "12345"}}), order({{sypohb::cucet1, 0_d}})}));
    // The variable symbol stands twice, padded with zeros at 70 and as entered at 183. The date at
    // 145 is phdat, the one at 175 vystdat. The name, cut to 20 characters, stands at both 80 and
    // 100.
    auto line = [](const char* prefix, const char* constant) {
        return record(195, {{1, "1234567890"},
                            {11, "000035"},
                            {17, "2000145399"},
                            {27, prefix},
                            {33, "0800"},
                            {37, "000"},
                            {40, "0000000000"},
                            {50, "0000000077"},
                            {60, "0000000000"},
                            {70, "0002026001"},
                            {80, "DODAVATEL RIHA S.R.O"},
                            {100, "DODAVATEL RIHA S.R.O"},
                            {120, constant},
                            {130, "00000000123450"},
                            {145, "20260313"},
                            {153, "CZK"},
                            {156, "1"},
                            {157, "000"},
                            {160, "00"},
                            {167, "00000000"},
                            {175, "20260312"},
                            {183, "2026001"}});
    };
    EXPECT_EQ(written.bytes, linesOf({line("000019", "0000012345"), line("000000", "0000000308")}));
}

} // namespace
} // namespace tavelorn::bank
