/*
 * Runs the text imports from the menu as a user would and compares the rows they leave in the
 * tables of items, work items, prices and set components. A test puts its starting rows straight
 * into the tables, writes a text file into the firm's folder, picks it through the menu, answers
 * the messages and then reads the rows back. Two header lines precede the data, so the line at
 * index i of a test's list is reported as line i + 3. The QuotedLines tests go one level lower and
 * put bytes straight into the line and file readers, without menu or tables.
 */
#include "code_lists_test.h"

#include "codelists/transfer/quoted_lines.h"
#include "codelists/transfer/text_import.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skvkus.h"
#include "handles/syjedn.h"
#include "handles/vkcisl.h"
#include "handles/vkcsci.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/values/code_page.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

using testing::UnorderedElementsAre;

/// A data line whose fields stand at their numbers, the others empty, as the ordering system writes them.
QString quoted(const std::map<int, QString>& fields, int count) {
    // The fields {1: A, 3: B} with a count of 3 give "A";"";"B". Each field adds two quote
    // characters whether it is empty or not, and the imports judge a layout by that number: 5
    // fields are 10 quotes, 40 fields are 80.
    QStringList texts;
    // Fields are numbered from 1. A number above count is not written, and a quote inside a text
    // goes out as it is, without doubling, which some tests use to upset the count of quotes.
    for (int field = 1; field <= count; ++field)
        texts << '"' + (fields.contains(field) ? fields.at(field) : QString()) + '"';
    return texts.join(';');
}

// The helpers that set up rows write to the tables directly, past the imports under test. Those
// that read open the table anew at each call, so they show what is stored at that moment.
struct TextImports : CodeListsTest {
    /// In code page 852, after the two header lines.
    QString file(const QString& name, const QStringList& lines) const {
        const QString path = firm.path() + "/" + name;
        writeBytes(path, encode("Export objednávkového systému\r\nverze 2\r\n" + lines.join("\r\n") + "\r\n",
                                CodePage::Cp852));
        return path;
    }
    // Returns the user, so that a test can go straight on with the message that the import shows:
    // sees() checks its text and click() answers it. Without such a chain the test expects nothing
    // to answer.
    User& import(const QString& entry, const QString& path) {
        return user.choose("Číselníky", "Skladové", "Import z objednávkového systému", entry).picksFile(path);
    }

    // A code that is not in the table gives an empty record, so comparing with Record() is how the
    // tests check that a line stored nothing.
    static Record item(const QString& code) {
        Cursor items = openTable(skcisl::table, "kod");
        return items.seek(code) ? items.record() : Record();
    }
    // The row is inserted with its code and a name beginning with "Původní", by which a test sees
    // that an import left the item alone. Further fields are written by a second step, which has
    // to find the row again by its code.
    static void addItem(const QString& code, const Changes& fields = {}) {
        openTable(skcisl::table).insert(Changes{{skcisl::kod, code}, {skcisl::popis, "Původní " + code}});
        if (!fields.empty()) {
            Cursor items = openTable(skcisl::table, "kod");
            items.seek(code);
            items.update(fields);
        }
    }
    // Tests compare the count from before an import with the one after it, so the result does not
    // depend on how many items the table held at the start.
    static int itemCount() { return openTable(skcisl::table).all().count(); }

    /// The live components of a set: "SK G 3".
    static QStringList components(const QString& set) {
        // The rows come in the order of the table's key, by type and then by component code, not
        // in the order of the file. Tests can therefore expect an exact sequence: the NE rows
        // stand before the VK rows.
        QStringList rows;
        Cursor table = openTable(skvkus::table, "kod");
        for (const Record& row : table.startingWith(set)) {
            // A cancelled component keeps its row with a mark in it, so the rows have to be
            // filtered here; otherwise components that an import dropped would still be listed.
            if (!row[skvkus::zruseno])
                rows << row[skvkus::typ] + " " + row[skvkus::kompkod] + " " + row[skvkus::mnoz].toString();
        }
        return rows;
    }
    // Neither the set nor the component is looked up among the items, so a test can store a
    // component such as STARA that has no item of its own.
    static void addComponent(const QString& set, const QString& type, const QString& code, Decimal quantity) {
        openTable(skvkus::table)
            .insert(Changes{
                {skvkus::kod, set}, {skvkus::typ, type}, {skvkus::kompkod, code}, {skvkus::mnoz, quantity}});
    }

    /// The live price rows of an item: "20260105 CENA1 CENA2 CENA8".
    static QStringList prices(const QString& code, TableStem table = skcsci::table) {
        // A row reads as currency, date and four price levels, with bars after the first two:
        // "|20260101|400 350 0 0" has no currency, starts on 1 January 2026 and holds levels 1, 2,
        // 3 and 8. The table of work prices is read through the same skcsci columns, so its
        // columns have to match them.
        QStringList rows;
        for (const Record& row : openTable(table, "kod").startingWith(code)) {
            if (!row[skcsci::zruseno])
                rows << QString("%1|%2|%3 %4 %5 %6")
                            .arg(row[skcsci::mena], row[skcsci::platiod].toKey(),
                                 row[skcsci::cena1].toString(), row[skcsci::cena2].toString(),
                                 row[skcsci::cena3].toString(), row[skcsci::cena8].toString());
        }
        return rows;
    }
};

// The map is taken by value because fields 1 and 2 are written into it; a code or name that the
// caller put there is overwritten.
QString itemLine(const QString& code, const QString& name, std::map<int, QString> more = {}) {
    more[1] = code;
    more[2] = name;
    // With 54 fields a line has 108 quotes, above the 80 that the item layouts ask for, and
    // reaches field 54, the last one that the tests fill.
    return quoted(more, 54);
}

TEST_F(TextImports, ItemsAreAddedAndUpdatedFromTheLongLayout) {
    // The description and the warranty are there to be overwritten by the import, while the
    // purchase price of 50 is there to survive it.
    addItem("STARY", {{skcisl::dpopis, "Dlouhý popis"}, {skcisl::zardoba, 6}, {skcisl::acena, Decimal(50)}});
    // The export_ mark bars the item from the imports: the file's line for it has to leave the
    // name as it was.
    addItem("ZAKAZ", {{skcisl::export_, true}});
    // The path is kept because the same file is imported a second time at the end of the test.
    const QString path =
        file("zbozi.txt", {
                              itemLine("ŠROUB", "Šroub žárově zinkovaný",
                                       {{4, "M8 × 40"},
                                        {6, "ks"},
                                        {7, "SPOJ"},
                                        {13, "Z21"},
                                        {19, "A"},
                                        {26, "2 ROKY"},
                                        {51, "73 18 15"},
                                        {53, "CZ"},
                                        {54, "0,012"}}),
                              itemLine("STARY", "Nový název", {{13, "non"}, {26, "ROK"}, {27, "A"}}),
                              itemLine("ZAKAZ", "Nesmí se změnit"),
                              itemLine("", "Řádek bez kódu"),
                          });
    import("Zboží…", path);

    const Record screw = item("ŠROUB");
    EXPECT_EQ(screw[skcisl::popis], "Šroub žárově zinkovaný");
    // The import also fills the name in capitals, with the Czech letters raised too, ž to Ž and ě
    // to Ě.
    EXPECT_EQ(screw[skcisl::upopis], "ŠROUB ŽÁROVĚ ZINKOVANÝ");
    EXPECT_EQ(screw[skcisl::dpopis], "M8 × 40");
    EXPECT_EQ(screw[skcisl::mjedn], "ks");
    EXPECT_EQ(screw[skcisl::kodz], "SPOJ");
    // The one code in field 13 goes into both tax columns, and its first letter becomes T: Z21 is
    // stored as T21.
    EXPECT_EQ(screw[skcisl::dphnak], "T21");
    EXPECT_EQ(screw[skcisl::dphprod], "T21");
    EXPECT_TRUE(screw[skcisl::rozklad]);
    // The text "2 ROKY" is turned into months, 2 × 12 = 24.
    EXPECT_EQ(screw[skcisl::zardoba], 24);
    // In the long layout field 27 says that an item is not current: it is empty here, so the item
    // is active, while the A on the line of STARY makes that one inactive. Field 26 of the short
    // layout has the opposite sense.
    EXPECT_TRUE(screw[skcisl::aktivni]);
    // The spaces inside the code are dropped: "73 18 15" becomes 731815.
    EXPECT_EQ(screw[skcisl::jkpov], "731815");
    EXPECT_EQ(screw[skcisl::zemep], "CZ");
    EXPECT_EQ(screw[skcisl::hmotnost], Decimal::parse("0.012"));
    EXPECT_EQ(screw[skcisl::zadaval], "");

    const Record old = item("STARY");
    EXPECT_EQ(old[skcisl::popis], "Nový název");
    EXPECT_EQ(old[skcisl::dpopis], ""); // an empty field empties what the item had
    // The text "non" stands for no tax code and is stored as an empty one, not as a T with a rest
    // behind it.
    EXPECT_EQ(old[skcisl::dphprod], "");
    EXPECT_EQ(old[skcisl::zardoba], 24);
    EXPECT_FALSE(old[skcisl::aktivni]);
    EXPECT_EQ(old[skcisl::acena], 50); // the file does not speak of it
    EXPECT_EQ(item("ZAKAZ")[skcisl::popis], "Původní ZAKAZ");

    // The same file again changes the same rows and adds none.
    const int count = itemCount();
    import("Zboží…", path);
    EXPECT_EQ(itemCount(), count);
}

TEST_F(TextImports, TheShortLayoutMarksCurrentItemsAndSkipsColonCodes) {
    import("Zboží, krátký tvar…", file("kratky.txt", {quoted({{1, "K1"},
                                                              {2, "Krátký"},
                                                              {25, "6"},
                                                              {26, "A"},
                                                              { 51,
                                                                "nečte se" }},
                                                             40),
                                                      quoted({{1, ":SADA"},
                                                              { 2,
                                                                "Skupina" }},
                                                             40)}));
    // Here field 26 is the mark of a current item and A means active. The warranty stands in field
    // 25, a bare number being months, so 6 stays 6.
    EXPECT_TRUE(item("K1")[skcisl::aktivni]);
    EXPECT_EQ(item("K1")[skcisl::zardoba], 6);
    EXPECT_EQ(item("K1")[skcisl::jkpov], "");
    // A code that begins with a colon is a group of the ordering system and not goods, so the line
    // leaves no item behind.
    EXPECT_EQ(item(":SADA"), Record());
}

TEST_F(TextImports, SerialNumbersFollowTheSettingsFileAndTheLine) {
    // A line of the settings file gives the beginning of a code and whether such items have serial
    // numbers. ABCD begins with both ABC and AB and has to take the 0 of ABC; ABX fits only AB and
    // takes its 1.
    writeText(firm.path() + "/NAVISC.SET", "ABC;0\r\nAB;1\r\n");
    // The mark is set beforehand to show that an import which sets scprij leaves scvyd standing.
    addItem("VYDEJ", {{skcisl::scvyd, true}});
    // Gives the three marks as digits in the order serno, scprij, scvyd, so "011" means that serno
    // is off and the other two are on.
    const auto serials = [](const QString& code) {
        const Record row = item(code);
        return QString("%1%2%3")
            .arg(int(row[skcisl::serno]))
            .arg(int(row[skcisl::scprij]))
            .arg(int(row[skcisl::scvyd]));
    };
    const QString path = file("serial.txt", {
                                                itemLine("ABCD", "", {{29, "A"}, {40, "A"}}),
                                                itemLine("ABX", ""),
                                                itemLine("XY", "", {{29, "A"}, {40, "A"}}),
                                                itemLine("VYDEJ", "", {{40, "A"}}),
                                                itemLine("PRIJEM", "", {{40, "A"}}),
                                            });
    import("Zboží…", path);
    // The settings outrank the line: ABC;0 keeps the marks off although fields 29 and 40 both hold
    // A.
    EXPECT_EQ(serials("ABCD"), "000");
    EXPECT_EQ(serials("ABX"), "100");
    // No setting fits XY, so the line decides. With both fields marked, field 29 wins and sets
    // serno alone; field 40 sets scprij only where field 29 is empty, as for PRIJEM.
    EXPECT_EQ(serials("XY"), "100");
    EXPECT_EQ(serials("VYDEJ"), "011");
    EXPECT_EQ(serials("PRIJEM"), "010");

    // Without the file's marks only the settings decide, and nothing is switched off.
    removeFile(firm.path() + "/NAVISC.SET");
    writeText(firm.path() + "/NAVISC.SET", ";1\r\nXY;0\r\n"); // an empty code first: the file is ignored
    import("Zboží bez sériových čísel…", file("serial2.txt", {itemLine("NOVE", "",
                                                                       {{29, "A"},
                                                                        { 40,
                                                                          "A" }}),
                                                              itemLine("XY", "")}));
    // This menu entry does not read fields 29 and 40, so the new item has no marks in spite of
    // both being A.
    EXPECT_EQ(serials("NOVE"), "000");
    // XY keeps the mark from the first import. The settings line XY;0 has no effect, because the
    // file that holds it is ignored as a whole.
    EXPECT_EQ(serials("XY"), "100");
}

TEST_F(TextImports, AFileOfAnotherLayoutChangesNothing) {
    // Gives the file's code an item to be found, so that the price of 0 below is due to the
    // refusal and not to an unknown code.
    addItem("A1");
    import("Nákupní ceny…", file("ceny.txt", {quoted({{1, "A1"},
                                                      { 5,
                                                        "10" }},
                                                     5) +
                                              R"("navíc")"}))
        .sees("řádek 3")
        .click("OK");
    // Five fields are 10 quotes and the text added behind them makes 12, so the first data line
    // gives the file away and its price of 10 is not stored.
    EXPECT_EQ(item("A1")[skcisl::acena], 0);
    // The import is called here by its registered name with the path as its argument, so the path
    // does not pass through the file picker.
    const QString missing = firm.path() + "/chybi.txt";
    user.start([&] { registry().call("ImpNakCeny", {missing}); })
        .sees("chybi.txt se nepodařilo otevřít: neexistuje.")
        .click("OK");
}

// One quote character too many on the first data line of an exact layout refuses the file; a flag is taken in
// either letter case.
TEST_F(TextImports, AStrayQuoteRefusesTheFileAndAFlagTakesEitherCase) {
    addItem("A1");
    import("Nákupní ceny…", file("ceny.txt", {quoted({{1, "A1"},
                                                      { 5,
                                                        "10" }},
                                                     5) +
                                              "\""}))
        .sees("řádek 3")
        .click("OK");
    // The line has 11 quotes where the layout has 10. All five fields could still be read, yet the
    // price is not taken.
    EXPECT_EQ(item("A1")[skcisl::acena], 0);

    import("Zboží, krátký tvar…", file("kratky.txt", {quoted({{1, "K2"},
                                                              { 26,
                                                                "ano" }},
                                                             40),
                                                      quoted({{1, "K3"},
                                                              { 26,
                                                                "N" }},
                                                             40)}));
    // A flag is judged by the beginning of its text, so "ano" in small letters counts as A. N is
    // another letter and leaves the item inactive.
    EXPECT_TRUE(item("K2")[skcisl::aktivni]);
    EXPECT_FALSE(item("K3")[skcisl::aktivni]);
}

// The three lines meet three fates: the first is stored in part and reported, the second is
// refused because its item is unknown, and the third is passed over for its currency. The message
// lists the first two by their numbers, 3 and 4.
TEST_F(TextImports, LinesThatAreNotTakenOverWholeAreToldByNumber) {
    addItem("A1");
    import("Nákupní ceny…", file("ceny.txt", {quoted({{1, "A1"},
                                                      { 5,
                                                        "12.50" }},
                                                     5),
                                              quoted({{1, "NENI"},
                                                      { 5,
                                                        "3" }},
                                                     5),
                                              quoted({{1, "A1"},
                                                      {3, "EUR"},
                                                      { 5,
                                                        "99" }},
                                                     5)}))
        .sees("Řádek 3: pole 5 „12.50“ není celé číslo")
        .sees("Řádek 4: zboží NENI není v číselníku.")
        .click("OK");
    EXPECT_EQ(item("A1")[skcisl::acena], 12); // the point ends the number; a line in euros is passed over

    // A code or text cut to its field would store another item, or half of its name: the line is refused.
    const int items = itemCount();
    import("Zboží…",
           file("dlouhy.txt", {itemLine("A12345678901234567", "Kód delší než pole"),
                               itemLine("B1", QString(81, u'x')), itemLine("C1", QString(80, u'y'))}))
        .sees("Řádek 3: kód A12345678901234567 je delší než 15 znaků; řádek nebyl převzat.")
        .sees("Řádek 4: text pole 2 je delší než 80 znaků; řádek nebyl převzat.")
        .click("OK");
    // This is what the code of 18 characters would be if it were cut to the 15 that the field
    // holds.
    EXPECT_EQ(item("A12345678901234"), Record());
    EXPECT_EQ(item("B1"), Record());
    // A text of exactly 80 characters still fits; the refusal starts at 81, as on the line of B1.
    EXPECT_EQ(item("C1")[skcisl::popis], QString(80, u'y'));
    EXPECT_EQ(itemCount(), items + 1);
}

// A line longer than the reader takes is refused whole, its rest with it; a file of another coding, such as
// UTF-16, is refused line by line, and nothing of those lines is stored.
TEST_F(TextImports, ALineTooLongOrOfAnotherCodingIsRefusedByItsNumber) {
    addItem("A1");
    const int items = itemCount();
    import("Zboží…",
           file("nazev.txt", {itemLine("B1", "Dobrý"), itemLine("C1", QString(10'000, u'x') + "\";\";\""),
                              itemLine("D1", "Také dobrý")}))
        .sees("Řádek 4: řádek je delší než 8192 bajtů; nebyl převzat.")
        .click("OK");
    EXPECT_EQ(item("B1")[skcisl::popis], "Dobrý");
    EXPECT_EQ(item("D1")[skcisl::popis], "Také dobrý");
    EXPECT_EQ(item("C1"), Record());
    // The rest of the long line begins with x's outside quotes, followed by ";" as its first
    // quoted text. Read as a line of its own, it would store an item with the code ";", and this
    // shows that it was not.
    EXPECT_EQ(item(";"), Record());
    // The lines before and after the long one are both taken; the refusal covers that one line and
    // not the file.
    EXPECT_EQ(itemCount(), items + 2);

    const QString text = "Export objednávkového systému\r\nverze 2\r\n" + itemLine("E1", "Zboží") + "\r\n" +
                         itemLine("F1", "Jiné") + "\r\n";
    // The name is needed twice, for writing and for the import. The file cannot go through file(),
    // which would encode the text in code page 852.
    const QString utf16 = firm.path() + "/utf16.txt";
    // The two bytes of the mark announce little-endian UTF-16, and the text follows as it lies in
    // memory, two bytes to a unit, so the host has to be little-endian. A plain letter then
    // carries a zero byte, which the message speaks of, and line feeds remain recognisable, so the
    // line numbers stay right.
    writeBytes(utf16, QByteArray("\xff\xfe") +
                          QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    import("Zboží…", utf16)
        .sees("Řádek 3: řádek má znak s kódem 0, jaký text v kódové stránce 852 nemá")
        .sees("Řádek 4: řádek má znak s kódem 0")
        .click("OK");
    EXPECT_EQ(itemCount(), items + 2);
}

TEST(QuotedLines, FieldsAreConvertedAsTheOrderingSystemWritesThem) {
    ImportReport report;
    // The fields are what stands between pairs of quotes; the text between the pairs is skipped
    // and no semicolon is needed. The word skipped is therefore no field, and where the two
    // literals join, """aBC" reads as the empty field 10 and then field 11, not as a doubled
    // quote.
    const QuotedLine line(
        encode(QString(R"("1 234,50" skipped "12.50";"";"ROK";"2 ROKY";"1 ROK";"6";"non";"X";"")"
                       R"("aBC";"31.12.2026";"32.13.2026")"),
               CodePage::Cp852),
        3, report);
    // The space between the thousands is dropped and the comma is the decimal sign.
    EXPECT_EQ(line.number(1), Decimal::parse("1234.5"));
    // The number ends at the point, so 12.50 gives 12, and the shortened reading goes into the
    // report.
    EXPECT_EQ(line.number(2), 12);
    // An empty field is zero and is not reported, as the count of entries below shows.
    EXPECT_EQ(line.number(3), 0);
    // Pairs of field and months. ROK without a number is 24 months, the same as "2 ROKY", while "1
    // ROK" is 12; a number with no word, as in field 7, is already in months.
    const std::vector<std::pair<int, int>> warranties{{4, 24}, {5, 24}, {6, 12}, {7, 6}};
    for (const auto& [field, months] : warranties)
        EXPECT_EQ(line.warrantyMonths(field), months) << field;
    EXPECT_EQ(line.vatCode(8), "");
    // The first letter is replaced by T whatever follows it, so X alone gives T, while an empty
    // field stays empty and does not become T.
    EXPECT_EQ(line.vatCode(9), "T");
    EXPECT_EQ(line.vatCode(10), "");
    EXPECT_TRUE(line.flag(11));
    EXPECT_FALSE(line.flag(10));
    EXPECT_EQ(line.date(12), Date(2026, 12, 31));
    // The day 32 of month 13 gives an empty date and an entry in the report, and the line can
    // still be read on.
    EXPECT_EQ(line.date(13), Date());
    // The line has 13 fields; asking for one beyond its end gives an empty text rather than an
    // error.
    EXPECT_EQ(line.text(40), "");
    // Two readings of this line lose something, the number with a point and the impossible date.
    // The check is an ASSERT because the next lines index into the entries.
    ASSERT_EQ(report.entries().size(), 2);
    EXPECT_TRUE(report.entries()[0].startsWith("Řádek 3: pole 2 „12.50“")) << report.entries()[0];
    EXPECT_TRUE(report.entries()[1].startsWith("Řádek 3: pole 13 „32.13.2026“")) << report.entries()[1];
}

// A warranty of more months than a whole number holds refuses its line by the field, rather than being cut to
// another.
TEST(QuotedLines, AWarrantyTooLargeToHoldRefusesItsLine) {
    ImportReport report;
    // Eleven nines exceed an integer of 32 bits, and twenty nines exceed one of 64 bits as well,
    // so both ways of overflowing are tried, the second with a word behind the number.
    const QuotedLine line(
        encode(QString(R"("99999999999";"99999999999999999999 ROKY";"1 ROK")"), CodePage::Cp852), 3, report);
    for (const int field : {1, 2}) {
        try {
            line.warrantyMonths(field);
            // Reached only if the reading returned a value instead of throwing.
            ADD_FAILURE() << "field " << field << " was read";
        } catch (const Error& refusal) {
            // The exception names the field and its text but not the line; in the messages of the
            // imports the number of the line stands in front.
            EXPECT_EQ(refusal.message(),
                      QString("pole %1 „%2“ je větší číslo, než jaké program pojme; řádek nebyl "
                              "převzat.")
                          .arg(field)
                          .arg(line.text(field)));
        }
    }
    // A refused field does not spoil the object: the next field can still be read. Nothing goes
    // into the report here, since the refusal travels as the exception.
    EXPECT_EQ(line.warrantyMonths(3), 12);
    EXPECT_TRUE(report.entries().isEmpty());
}

TEST(QuotedLines, ALongLineIsReadAsTwo) {
    TemporaryFolder folder;
    const QString path = folder.path() + "/dlouhy.txt";
    // The third line is two bytes longer than the limit of 8192. The last one ends with a line
    // feed alone, which has to count as a line end just like the pair.
    writeBytes(path, "h1\r\nh2\r\n" + QByteArray(8192, 'a') + "bc\r\nd\n");
    QuotedFile file(path);
    file.nextLine(254);
    file.nextLine(254);
    // The limit cuts the line after 8192 bytes, and the next call returns the two that are left.
    EXPECT_EQ(file.nextLine(8192).size(), 8192);
    EXPECT_EQ(file.nextLine(8192), "bc");
    EXPECT_EQ(file.lineNumber(), 3);
    EXPECT_EQ(file.nextLine(8192), "d");
    EXPECT_EQ(file.lineNumber(), 4);
    // The line end after d closes the last line and does not open an empty fifth one.
    EXPECT_TRUE(file.atEnd());
}

TEST_F(TextImports, SalePricesFillLevelsOfNewRows) {
    const QString home = Unit::current().homeCurrency();
    addItem("A1");
    addItem("B1");
    addItem("ZAKAZ", {{skcisl::export_, true}});
    Cursor table = openTable(skcsci::table);
    const Date today = session().gdatum;
    // Level 3 is 80 in the row valid today and 70 in the row that starts in 30 days, so the new
    // row shows which of the two it was filled from.
    table.insert(Changes{{skcsci::kod, "A1"},
                         {skcsci::platiod, (today - 10)},
                         {skcsci::cena1, Decimal(100)},
                         {skcsci::cena3, Decimal(80)}});
    table.insert(Changes{{skcsci::kod, "A1"}, {skcsci::platiod, (today + 30)}, {skcsci::cena3, Decimal(70)}});
    table.insert(Changes{{skcsci::kod, "B1"}, {skcsci::platiod, (today - 1)}, {skcsci::cena1, Decimal(9)}});
    // The file carries dates in the Czech form, while the rows are compared by the key form made
    // below from the same day.
    const QString day = czech::date(today + 60);
    import("Prodejní ceny…", file("ceny.txt", {
                                                  quoted({{1, "A1"},
                                                          {4, day},
                                                          { 5,
                                                            "110" }},
                                                         5),
                                                  quoted({{1, "A1"},
                                                          {2, "D1"},
                                                          {4, day},
                                                          { 5,
                                                            "105" }},
                                                         5),
                                                  quoted({{1, "A1"},
                                                          {2, "XX"},
                                                          {4, day},
                                                          { 5,
                                                            "1" }},
                                                         5),
                                                  quoted({{1, "A1"},
                                                          {2, "D1"},
                                                          {4, day},
                                                          { 5,
                                                            "104" }},
                                                         5),
                                                  quoted({{1, "A1"},
                                                          {3, "USD"},
                                                          {4, day},
                                                          { 5,
                                                            "5" }},
                                                         5),
                                                  quoted({{1, "B1"},
                                                          {3, home},
                                                          {4, day},
                                                          { 5,
                                                            "10" }},
                                                         5),
                                                  quoted({{1, "B1"},
                                                          {3, home},
                                                          {4, day},
                                                          {2, "D1"},
                                                          { 5,
                                                            "11" }},
                                                         5),
                                                  quoted({{1, "ZAKAZ"},
                                                          { 5,
                                                            "1" }},
                                                         5),
                                              }));
    const QString key = (today + 60).toKey();
    // The other levels come from the row valid today, though the new one begins later.
    EXPECT_THAT(prices("A1"),
                UnorderedElementsAre("|" + (today - 10).toKey() + "|100 0 80 0",
                                     "|" + (today + 30).toKey() + "|0 0 70 0", "|" + key + "|110 104 80 1"));
    // Lines that name the home currency are stored with an empty currency, and here two lines of
    // one day give two rows: 10 in the first, and 11 beside the older 9 in the second. The lines
    // of A1, which name none, meet in one row, where the later 104 replaced 105. The two rows have
    // the same key, so their order is left open.
    EXPECT_THAT(prices("B1"), UnorderedElementsAre("|" + (today - 1).toKey() + "|9 0 0 0",
                                                   "|" + key + "|10 0 0 0", "|" + key + "|9 11 0 0"));
    // The item is barred from import, so its line makes no price row.
    EXPECT_THAT(prices("ZAKAZ"), ElementsAre());
}

// Of the purchase prices, the last line without a currency decides; a currency, the home one too, is passed
// over, and an item barred from import keeps its price.
TEST_F(TextImports, APurchasePriceIsTheLastOneWithoutACurrency) {
    const QString home = Unit::current().homeCurrency();
    addItem("A1");
    addItem("ZAKAZ", {{skcisl::export_, true}});
    import("Nákupní ceny…", file("nakup.txt", {quoted({{1, "A1"}, {5, "10"}}, 5),
                                               quoted({{1, "A1"}, {5, "12,40"}}, 5),
                                               quoted({{1, "A1"}, {3, home}, {5, "99"}}, 5),
                                               quoted({{1, "A1"}, {3, "USD"}, {5, "5"}}, 5),
                                               quoted({{1, "ZAKAZ"}, {5, "7"}}, 5)}));
    // The test rests on this: were the home currency blank, its line would count as one without a
    // currency, and the 99 would be the last price.
    EXPECT_FALSE(home.trimmed().isEmpty());
    // Of 10 and 12,40 the later line wins; the 99 and the 5 behind them name a currency and do not
    // count.
    EXPECT_EQ(item("A1")[skcisl::acena], 12.4_d);
    EXPECT_EQ(item("ZAKAZ")[skcisl::acena], 0);
}

TEST_F(TextImports, APriceListOfTenThousandItemsIsTakenOverOnceAndACutLineIsToldByItsNumber) {
    const Date today = session().gdatum;
    // Zeros pad the number to five digits, so item 7 is C00007 and the codes sort in the order of
    // their numbers.
    const auto code = [](int item) { return "C" + QString::number(item).rightJustified(5, u'0'); };
    // The 20 000 inserts, an item and an older price for each code, run as one transaction.
    inTransaction([&] {
        Cursor items = openTable(skcisl::table);
        Cursor prices = openTable(skcsci::table);
        for (int item = 0; item < 10'000; ++item) {
            items.insert({{skcisl::kod, code(item)}, {skcisl::popis, "Zboží " + QString::number(item)}});
            prices.insert(
                {{skcsci::kod, code(item)}, {skcsci::platiod, today - 30}, {skcsci::cena1, Decimal(100)}});
        }
    });
    // The broken line has to stand away from the start: a wrong count of quotes on the first data
    // line refuses the whole file, further down it refuses that line alone.
    const int cut = 4321;
    std::map<QString, Decimal> expected;
    QStringList lines;
    for (int item = 0; item < 10'000; ++item) {
        // Prices run from 100.50 to 149.50 and repeat after 50 items; item 7 costs 107.50 and is
        // written as 107,50.
        const Decimal price = Decimal(100 + item % 50) + Decimal::parse("0.5").value();
        if (item == cut) {
            // Four fields are 8 quotes instead of 10. The item stays out of the expected prices,
            // and with the two header lines its line is number 4321 + 3 = 4324.
            lines << quoted({{1, code(item)}, {4, czech::date(today)}}, 4);
            continue;
        }
        lines << quoted({{1, code(item)}, {4, czech::date(today)}, {5, price.toString(2).replace('.', ',')}},
                        5);
        expected[code(item)] = price;
    }
    const QString path = file("cenik.txt", lines);
    const QString told = QString("Řádek %1: počet uvozovek 8 místo 10; řádek nebyl převzat.").arg(cut + 3);
    // Reads whole rows in the order of the key, so two readings can be compared as vectors and a
    // change in any column shows.
    const auto priceList = [] { return openTable(skcsci::table, "kod").all().records(); };

    import("Prodejní ceny…", path).sees(told).click("OK");
    const std::vector<Record> once = priceList();
    // 10 000 older rows and 9 999 new ones. The map below would hide a second row of the same code
    // and day, and this count would not.
    ASSERT_EQ(once.size(), 10'000u + expected.size());
    std::map<QString, Decimal> imported;
    for (const Record& row : once) {
        if (row[skcsci::platiod] == today)
            imported[row[skcsci::kod]] = row[skcsci::cena1];
        else
            EXPECT_EQ(row[skcsci::cena1], 100) << "the older rows stay as they were";
    }
    EXPECT_EQ(imported, expected);
    // The item of the cut line has its older price and no row for today.
    EXPECT_THAT(prices(code(cut)), ElementsAre("|" + (today - 30).toKey() + "|100 0 0 0"));

    import("Prodejní ceny…", path).sees(told).click("OK");
    EXPECT_EQ(priceList(), once) << "the same file again changes nothing";

    // A price of the same day that the supplier has changed since is written into that day's row.
    import("Prodejní ceny…", file("zmena.txt", {quoted({{1, code(7)},
                                                        {4, czech::date(today)},
                                                        { 5,
                                                          "120" }},
                                                       5)}));
    // The 107.50 of the first import gives way to 120 within the row of that day, so the number of
    // rows does not grow.
    EXPECT_THAT(prices(code(7)),
                ElementsAre("|" + (today - 30).toKey() + "|100 0 0 0", "|" + today.toKey() + "|120 0 0 0"));
    EXPECT_EQ(priceList().size(), once.size());
}

TEST_F(TextImports, WorkItemsGetAPriceFromTheWorkingDate) {
    // The work item exists with an old name and a price valid since January, while DOPRAVA is
    // unknown to the table and has to be added.
    openTable(vkcisl::table).insert(Changes{{vkcisl::kod, "MONTAZ"}, {vkcisl::popis, "Stará"}});
    openTable(vkcsci::table)
        .insert(Changes{{vkcsci::kod, "MONTAZ"},
                        {vkcsci::platiod, Date(2026, 1, 1)},
                        {vkcsci::cena1, Decimal(400)},
                        {vkcsci::cena2, Decimal(350)}});
    // In this layout the name is field 3, the unit field 17 and the price field 23, on lines of 35
    // fields.
    const QString path =
        file("vykony.txt", {quoted({{1, "MONTAZ"}, {3, "Montáž"}, {17, "hod"}, {23, "450"}}, 35),
                            quoted({{1, "DOPRAVA"}, {3, "Doprava"}, {23, "0"}}, 35)});
    import("Výkony…", path);
    Cursor items = openTable(vkcisl::table, "kod");
    ASSERT_TRUE(items.seek("MONTAZ"));
    EXPECT_EQ(items[vkcisl::popis], "Montáž");
    EXPECT_EQ(items[vkcisl::mjedn], "hod");
    EXPECT_TRUE(items.seek("DOPRAVA"));
    const QString today = session().gdatum.toKey();
    // The new row starts on the working date, takes level 1 from the file and the 350 of level 2
    // from the earlier row, which has to be valid on that date.
    EXPECT_THAT(prices("MONTAZ", vkcsci::table),
                UnorderedElementsAre("|20260101|400 350 0 0", "|" + today + "|450 350 0 0"));
    // A price of 0 adds the work item but no price row.
    EXPECT_THAT(prices("DOPRAVA", vkcsci::table), ElementsAre());
    import("Výkony…", path);
    // Unlike the sale prices, a second import of the same file adds another row for the same day:
    // the two rows become three.
    EXPECT_EQ(prices("MONTAZ", vkcsci::table).size(), 3);
}

// The item layouts ask for at least 80 quote characters on the first data line, the work items for exactly 70.
TEST_F(TextImports, TheFirstLineNeedsAtLeastOrExactlyItsLayoutsQuotes) {
    struct Case {
        const char* entry;
        int fields;
        bool refused;
    };
    // The cases stand on both sides of the limits: 39 fields are 78 quotes and 40 are 80, 34 to 36
    // fields are 68, 70 and 72. The 45 fields show that an item line may be longer.
    const Case cases[]{{"Zboží…", 39, true}, {"Zboží…", 40, false}, {"Zboží…", 45, false},
                       {"Zboží, krátký tvar…", 39, true}, {"Výkony…", 36, true}, {"Výkony…", 34, true},
                       {"Výkony…", 35, false}};
    int number = 0;
    for (const Case& c : cases) {
        // Each case has its own code, so a row stored by an earlier case cannot pass for its
        // result. Fields 2 and 3 both hold a name because the items take it from the one and the
        // work items from the other.
        const QString code = QString("K%1").arg(++number);
        import(c.entry, file(code + ".txt", {quoted({{1, code}, {2, "Popis"}, {3, "Popis"}}, c.fields)}));
        if (c.refused)
            user.sees("řádek 3").click("OK");
        // The menu entry decides which table is filled, so the code is looked for in both.
        const bool added = item(code) != Record() || openTable(vkcisl::table, "kod").seek(code);
        EXPECT_EQ(added, !c.refused) << c.entry << ' ' << c.fields;
    }
}

// A line of a set has 10 fields, 20 quotes: the set in 1, the type in 3, the component in 4 and
// the quantity in 7.
QString setLine(const QString& set, const QString& type, const QString& component, const QString& quantity) {
    return quoted({{1, set}, {3, type}, {4, component}, {7, quantity}}, 10);
}

TEST_F(TextImports, ASetGetsTheComponentsThatTheFileLists) {
    for (const QString code : {"SADA", "X", "Y", "Z", "JINA"})
        addItem(code);
    addItem("ZAKAZ", {{skcisl::export_, true}});
    // Z is in the stored set but not in the file, so it has to be cancelled, while the same
    // component in JINA stays because the file does not name that set.
    addComponent("SADA", "SK", "X", 1);
    addComponent("SADA", "SK", "Y", 1);
    addComponent("SADA", "SK", "Z", 1);
    addComponent("JINA", "SK", "Z", 4);
    addComponent("ZAKAZ", "SK", "Z", 1);
    import("Rozklady sestav…",
           file("rozklady.txt", {setLine("SADA", "1", "X", "2"), setLine("SADA", "SK", "Y", "3"),
                                 setLine("SADA", "V", "PRACE", "1,5"), setLine("NENI", "SK", "X", "1"),
                                 setLine("SADA", "", "CHYBI", "1"), setLine("SADA", "Q", "X", "1"),
                                 setLine("ZAKAZ", "SK", "X", "1")}))
        .sees("Chcete si jej prohlédnout?")
        .click("OK");
    // The report pads a code to 15 characters and a space follows, hence the gaps in the expected
    // texts.
    EXPECT_TRUE(
        user.text("text").contains("Řádek 6: Sestava NENI            nebyla nalezena v číselníku zboží."));
    // The empty type on this line counts as SK, so CHYBI is looked up among the items and found
    // missing.
    EXPECT_TRUE(user.text("text").contains("Řádek 7: Komponenta CHYBI           sestavy SADA"));
    EXPECT_TRUE(user.text("text").contains("Řádek 8: typ složky „Q“"));
    // The report opened by OK is a window of its own and has to be closed before the test goes on.
    user.closeWindow();
    // Type 1 is stored as SK and V as VK, existing rows take the new quantities, and Z is gone.
    // PRACE is stored without being an item.
    EXPECT_THAT(components("SADA"), ElementsAre("SK X 2", "SK Y 3", "VK PRACE 1.5"));
    EXPECT_THAT(components("JINA"), ElementsAre("SK Z 4"));
    EXPECT_THAT(components("ZAKAZ"), ElementsAre("SK Z 1"));
}

// A component's type is the first of SK, 1, VK, 2, NE, 3, 4 and 0 that begins with the field's text; work and
// outside components are stored without being looked up.
TEST_F(TextImports, AComponentsTypeIsTheFirstThatBeginsWithItsText) {
    addItem("SADA");
    QStringList lines;
    // None of these component codes is added as an item, so a type wrongly read as SK would be
    // reported and its row would be missing below.
    for (const auto& [type, code] : {std::pair{"2", "W1"}, {"VK", "W2"}, {"3", "N3"}, {"4", "N4"}, {"0", "N0"},
                                     {"N", "NN"}, {"NE", "NE"}})
        lines << setLine("SADA", type, code, "1");
    import("Rozklady sestav…", file("typy.txt", lines));
    // 2 is stored as VK, and 3, 4, 0 and N as NE. The rows follow the key and not the lines of the
    // file.
    EXPECT_THAT(components("SADA"),
                ElementsAre("NE N0 1", "NE N3 1", "NE N4 1", "NE NE 1", "NE NN 1", "VK W1 1", "VK W2 1"));
}

TEST_F(TextImports, ARefusedFileCancelsNoComponent) {
    addItem("SADA");
    addItem("X");
    addComponent("SADA", "SK", "X", 1);
    import("Rozklady sestav…", file("rozklady.txt", {quoted({{ 1,
                                                               "SADA" }},
                                                            9)}))
        .sees("řádek 3")
        .click("OK");
    // The line of 9 fields names SADA without X. Had the import begun to cancel what the file does
    // not list, X would be gone, so the refusal has to come before the first change.
    EXPECT_THAT(components("SADA"), ElementsAre("SK X 1"));
}

TEST_F(TextImports, EachFileWritesOnlyTheRowsThatTheListsButtonsWouldLetTheUserWrite) {
    addItem("STARY");
    addItem("A1", {{skcisl::acena, Decimal(50)}});
    const QString day = czech::date(session().gdatum + 5);
    // Adding items but not changing them: the stored item and its prices, which its card changes, stay.
    firm.set("EDIT", false, {"SK", "CISL"});
    import("Zboží…", file("zbozi.txt", {itemLine("STARY", "Nový název"), itemLine("NOVY", "Nové zboží")}))
        .sees("Řádek 3: zboží STARY: větu číselníku nemáte právo opravit.")
        .click("OK");
    EXPECT_EQ(item("STARY")[skcisl::popis], "Původní STARY");
    EXPECT_EQ(item("NOVY")[skcisl::popis], "Nové zboží");
    import("Nákupní ceny…", file("nakup.txt", {quoted({{1, "A1"},
                                                       { 5,
                                                         "10" }},
                                                      5)}))
        .sees("Řádek 3: zboží A1: větu číselníku nemáte právo opravit.")
        .click("OK");
    EXPECT_EQ(item("A1")[skcisl::acena], 50);
    import("Prodejní ceny…", file("ceny.txt", {quoted({{1, "A1"},
                                                       {4, day},
                                                       { 5,
                                                         "110" }},
                                                      5)}))
        .sees("Řádek 3: ceník zboží A1: větu do číselníku nemáte právo přidat.")
        .click("OK");
    // A price belongs to the item's card, so even a first price row needs the right to change
    // items; the right to add them is not enough.
    EXPECT_THAT(prices("A1"), ElementsAre());

    // The components of a set are written on its card too.
    for (const QString code : {"SADA", "X", "Y", "Z"})
        addItem(code);
    // The file will raise X to 2, add Y and leave out Z, so a change, an addition and a
    // cancellation are each held against the missing right.
    addComponent("SADA", "SK", "X", 1);
    addComponent("SADA", "SK", "Z", 1);
    import("Rozklady sestav…",
           file("rozklady.txt", {setLine("SADA", "SK", "X", "2"), setLine("SADA", "SK", "Y", "3")}))
        .sees("Chcete si jej prohlédnout?")
        .click("OK");
    // The text is read before the window is closed, and printed if a check on it fails.
    const QString told = user.text("text");
    EXPECT_TRUE(told.contains("Řádek 4: sestava SADA: větu číselníku nemáte právo opravit.")) << told;
    EXPECT_TRUE(
        told.contains("Řádek 3: sestava SADA: komponenty, které soubor neuvádí, nemáte právo zrušit."));
    user.closeWindow();
    // No half of the import gets through: X keeps its quantity, Y is not added and Z is not
    // cancelled.
    EXPECT_THAT(components("SADA"), ElementsAre("SK X 1", "SK Z 1"));

    // Changing work items but not adding them.
    openTable(vkcisl::table).insert(Changes{{vkcisl::kod, "MONTAZ"}, {vkcisl::popis, "Stará"}});
    firm.set("INS", false, {"VK", "CISL"});
    import("Výkony…", file("vykony.txt", {quoted({{1, "MONTAZ"},
                                                  { 3,
                                                    "Montáž" }},
                                                 35),
                                          quoted({{1, "DOPRAVA"},
                                                  {3, "Doprava"},
                                                  { 23,
                                                    "90" }},
                                                 35)}))
        .sees("Řádek 4: výkon DOPRAVA: větu do číselníku nemáte právo přidat.")
        .click("OK");
    // MONTAZ is changed although adding is forbidden; the right to change that was taken away
    // above concerned the items and not the work items.
    Cursor works = openTable(vkcisl::table, "kod");
    ASSERT_TRUE(works.seek("MONTAZ"));
    EXPECT_EQ(works[vkcisl::popis], "Montáž");
    EXPECT_FALSE(works.seek("DOPRAVA"));
    // The refused work item leaves no price behind either, though its line has one of 90.
    EXPECT_THAT(prices("DOPRAVA", vkcsci::table), ElementsAre());
}

TEST_F(TextImports, SubSetsOfTheFileAreDissolvedInTheirQuantities) {
    for (const QString code : {"A", "B", "G", "H", "E", "C", "D"})
        addItem(code);
    // STARA is in no line of the file, so it has to disappear from B and H when their lists are
    // replaced.
    addComponent("B", "SK", "STARA", 1);
    addComponent("H", "SK", "STARA", 1);
    import("Rozklady s rozpuštěním podsestav…", file("rozklady.txt",
                                                     {
                                                         setLine("A", "SK", "B", "2"),
                                                         setLine("A", "SK", "G", "1"),
                                                         setLine("B", "SK", "G", "3"),
                                                         setLine("B", "VK", "W", "1"),
                                                         setLine("B", "SK", "H", "4"),
                                                         setLine("H", "SK", "E", "5"),
                                                         setLine(":SK", "SK", "E", "2"),
                                                         setLine("A", "SK", ":SK", "1"),
                                                         setLine("C", "SK", "D", "1"),
                                                         setLine("D", "SK", "C", "1"),
                                                     }))
        .sees("prohlédnout")
        .click("Zrušit");
    // A's own G and the six that its two B bring are one need of seven.
    EXPECT_THAT(components("A"), ElementsAre("SK E 42", "SK G 7"));
    // The four H in B bring 4 × 5 = 20 E. In A the two B bring 40 of them and the group :SK
    // another 2, which makes the 42 above. The work W stays with B and is not carried up into A.
    EXPECT_THAT(components("B"), ElementsAre("SK E 20", "SK G 3", "VK W 1"));
    EXPECT_THAT(components("H"), ElementsAre("SK E 5"));
    // The group :SK passes its contents on to A but is not stored as a set itself.
    EXPECT_THAT(components(":SK"), ElementsAre());
    // C contains D and D contains C, so dissolving them would never end; C is left without
    // components and the loop is reported.
    EXPECT_THAT(components("C"), ElementsAre());
    // The report was declined with Zrušit, yet it lies in a file in the firm's folder, where it
    // can still be read.
    EXPECT_TRUE(
        readText(firm.path() + "/IMPROZKL.STV").contains("Sestava C obsahuje přes sestavu D sama sebe"));
}

} // namespace
} // namespace tavelorn
