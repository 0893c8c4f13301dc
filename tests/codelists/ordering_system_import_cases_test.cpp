// The ordering system's text files taken in through the menu, in the cases that the price levels, the base
// price row, the short layout's serial numbers and the decompositions' log turn on.

#include "code_lists_test.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skvkus.h"
#include "handles/vkcisl.h"
#include "handles/vkcsci.h"
#include "platform/files/files.h"
#include "platform/values/code_page.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

/// A data line whose fields stand at their numbers, the others empty.
QString quoted(const std::map<int, QString>& fields, int count) {
    QStringList texts;
    for (int field = 1; field <= count; ++field)
        texts << '"' + (fields.contains(field) ? fields.at(field) : QString()) + '"';
    return texts.join(';');
}

QString priceLine(const QString& code, const QString& group, const QString& date, const QString& price) {
    return quoted({{1, code}, {2, group}, {4, date}, {5, price}}, 5);
}

QString setLine(const QString& set, const QString& component, const QString& quantity) {
    return quoted({{1, set}, {3, "SK"}, {4, component}, {7, quantity}}, 10);
}

struct OrderingSystemImports : CodeListsTest {
    /// In code page 852, after the two header lines.
    QString file(const QString& path, const QStringList& lines) const {
        writeBytes(path,
                   encode("Export\r\nverze 2\r\n" + lines.join("\r\n") + (lines.isEmpty() ? "" : "\r\n"),
                          CodePage::Cp852));
        return path;
    }
    QString file(const char* name, const QStringList& lines) const {
        return file(firm.path() + "/" + name, lines);
    }
    User& import(const QString& entry, const QString& path) {
        return user.choose("Číselníky", "Skladové", "Import z objednávkového systému", entry).picksFile(path);
    }
    static void addItem(const QString& code) {
        openTable(skcisl::table).insert(Changes{{skcisl::kod, code}, {skcisl::popis, code}});
    }
    static Record item(const QString& code) {
        Cursor items = openTable(skcisl::table, "kod");
        return items.seek(code) ? items.record() : Record();
    }
    /// The live price rows of an item: "mena|unit|date|cena1 cena2 cena3 cena4 cena5 cena8".
    static QStringList prices(const QString& code) {
        QStringList rows;
        for (const Record& row : openTable(skcsci::table, "kod").startingWith(code)) {
            if (row[skcsci::zruseno])
                continue;
            QStringList levels;
            for (const Field<Decimal>& level :
                 {skcsci::cena1, skcsci::cena2, skcsci::cena3, skcsci::cena4, skcsci::cena5, skcsci::cena8})
                levels << row[level].toString();
            rows << row[skcsci::mena] + "|" + row[skcsci::mjedn] + "|" + row[skcsci::platiod].toKey() + "|" +
                        levels.join(' ');
            EXPECT_EQ(row[skcsci::zadaval], "") << "an import stamps no row";
        }
        return rows;
    }
    /// Every row of a set, cancelled ones too: "SK X 2" or "SK X 2 zrušeno".
    static QStringList setRows(const QString& set) {
        QStringList rows;
        for (const Record& row : openTable(skvkus::table, "kod").startingWith(set)) {
            rows << row[skvkus::typ] + " " + row[skvkus::kompkod].trimmed() + " " +
                        row[skvkus::mnoz].toString() + (row[skvkus::zruseno] ? " zrušeno" : "");
            EXPECT_EQ(row[skvkus::zadaval], "") << "an import stamps no row";
        }
        rows.sort();
        return rows;
    }

    const Date today = session().gdatum;
    const QString later = czech::date(today + 40);
    const QString laterKey = (today + 40).toKey();
};

// Each price group fills its level of one new row: blank CENA1, D1 CENA2, D2 CENA3, D3 CENA4, OEM CENA5,
// anything else CENA8.
TEST_F(OrderingSystemImports, EachPriceGroupFillsItsLevel) {
    addItem("P5");
    import("Prodejní ceny…",
           file("skupiny.txt", {priceLine("P5", "", later, "1"), priceLine("P5", "D1", later, "2"),
                                priceLine("P5", "D2", later, "3"), priceLine("P5", "D3", later, "4"),
                                priceLine("P5", "OEM", later, "5"), priceLine("P5", "ZZ", later, "6")}));
    EXPECT_THAT(prices("P5"), ElementsAre("||" + laterKey + "|1 2 3 4 5 6"));
}

// The base row of a blank currency: with no row valid on the working date the latest row of a blank unit
// serves, a future one too; an item whose rows all have a unit has no base row, and the new row holds the
// line's price alone; an empty date makes a row without a valid-from date.
TEST_F(OrderingSystemImports, TheBaseRowIsTheLatestOfABlankUnitOrNone) {
    for (const char* code : {"P1", "P2", "P4"})
        addItem(code);
    Cursor table = openTable(skcsci::table);
    table.insert(Changes{{skcsci::kod, "P1"},
                         {skcsci::platiod, today + 30},
                         {skcsci::cena1, Decimal(70)},
                         {skcsci::cena2, Decimal(60)}});
    table.insert(Changes{{skcsci::kod, "P2"},
                         {skcsci::mjedn, "kg"},
                         {skcsci::platiod, today - 5},
                         {skcsci::cena2, Decimal(7)}});
    import("Prodejní ceny…",
           file("zaklad.txt", {priceLine("P1", "D2", later, "5"), priceLine("P2", "D3", later, "8"),
                               priceLine("P4", "", "", "3"), priceLine("P4", "D1", "", "4")}));
    EXPECT_THAT(prices("P1"), testing::UnorderedElementsAre("||" + (today + 30).toKey() + "|70 60 0 0 0 0",
                                                            "||" + laterKey + "|70 60 5 0 0 0"));
    EXPECT_THAT(prices("P2"), testing::UnorderedElementsAre("|kg|" + (today - 5).toKey() + "|0 7 0 0 0 0",
                                                            "||" + laterKey + "|0 0 0 8 0 0"));
    EXPECT_THAT(prices("P4"), ElementsAre("||" + Date().toKey() + "|3 4 0 0 0 0"));
}

// A line without a currency is a price in the home currency: an item whose rows are all in euros gives it no
// euro row, though such a row is the only one there is to copy, since a home price stored as euros would be
// wrong by the rate.
TEST_F(OrderingSystemImports, AHomePriceNeverBecomesAForeignOne) {
    addItem("P3");
    openTable(skcsci::table)
        .insert(Changes{{skcsci::kod, "P3"},
                        {skcsci::mena, "EUR"},
                        {skcsci::platiod, today - 5},
                        {skcsci::cena1, Decimal(4)}});
    import("Prodejní ceny…", file("eura.txt", {priceLine("P3", "", later, "90")}));
    QStringList homeRows;
    for (const QString& row : prices("P3")) {
        if (row.section('|', 2, 2) == laterKey)
            homeRows << row.section('|', 0, 0) + " " + row.section('|', 3).section(' ', 0, 0);
    }
    EXPECT_THAT(homeRows, ElementsAre(" 90"));
}

// The work items' import takes its base price row the same way: a work item priced only in euros gets a row
// of the home currency that holds the line's price alone, and its euro row stays as it was.
TEST_F(OrderingSystemImports, AWorkItemsHomePriceNeverBecomesAForeignOne) {
    openTable(vkcisl::table).insert(Changes{{vkcisl::kod, "MONTAZ"}, {vkcisl::popis, "Montáž"}});
    openTable(vkcsci::table)
        .insert(Changes{{vkcsci::kod, "MONTAZ"},
                        {vkcsci::mena, "EUR"},
                        {vkcsci::platiod, today - 5},
                        {vkcsci::cena1, Decimal(16)},
                        {vkcsci::cena2, Decimal(14)}});
    import("Výkony…", file("vykony.txt", {quoted({{1, "MONTAZ"}, {3, "Montáž"}, { 23, "450" }}, 35)}));
    QStringList rows;
    for (const Record& row : openTable(vkcsci::table, "kod").startingWith("MONTAZ"))
        rows << row[vkcsci::mena] + "|" + row[vkcsci::platiod].toKey() + "|" + row[vkcsci::cena1].toString() +
                    " " + row[vkcsci::cena2].toString();
    EXPECT_THAT(rows, testing::UnorderedElementsAre("EUR|" + (today - 5).toKey() + "|16 14",
                                                    "|" + today.toKey() + "|450 0"));
}

// A price file is checked from the menu of the imports: the check tells what it found, a clean file, a line
// that the import would pass over, a file of another layout or one without data lines, and writes nothing.
TEST_F(OrderingSystemImports, APriceFileIsCheckedFromTheMenuAndNothingIsWritten) {
    addItem("P6");
    const QString check = "Ověřit soubor s cenami…";
    const QString good = priceLine("P6", "", later, "90");
    import(check, file("kontrola.txt", {good, priceLine("P6", "D1", later, "80")}))
        .sees(messageText("IMPORT", 33))
        .click("OK");
    import(check, file("kontrola.txt", {good, priceLine("P6", "D2", later, "70") + R"("navíc")"}))
        .sees("Řádek 4: počet uvozovek 12 místo 10")
        .click("OK");
    import(check, file("kontrola.txt", {good + R"("navíc")"}))
        .sees("první datový řádek (řádek 3) má 12 uvozovek místo 10")
        .click("OK");
    import(check, file("kontrola.txt", QStringList())).sees(messageText("IMPORT", 34)).click("OK");
    EXPECT_FALSE(user.isAsked(""));
    EXPECT_THAT(prices("P6"), ElementsAre());
    EXPECT_EQ(item("P6")[skcisl::acena], 0);
}

// The short layout reads its serial flags from fields 28 (issue) and 39 (receipt) and never the settings
// file.
TEST_F(OrderingSystemImports, TheShortLayoutsSerialFlagsComeFromTheLineAlone) {
    writeText(firm.path() + "/NAVISC.SET", "K;0\r\n");
    import("Zboží, krátký tvar…", file("kratky.txt", {quoted({{1, "K1"},
                                                              {28, "A"},
                                                              { 39,
                                                                "A" }},
                                                             40),
                                                      quoted({{1, "K2"},
                                                              { 39,
                                                                "A" }},
                                                             40),
                                                      quoted({{1, "K3"},
                                                              { 28,
                                                                "a" }},
                                                             40)}));
    const auto serials = [](const QString& code) {
        const Record row = item(code);
        return QString("%1%2%3")
            .arg(int(row[skcisl::serno]))
            .arg(int(row[skcisl::scprij]))
            .arg(int(row[skcisl::scvyd]));
    };
    EXPECT_EQ(serials("K1"), "100");
    EXPECT_EQ(serials("K2"), "010");
    EXPECT_EQ(serials("K3"), "001");
}

// A component listed twice keeps the later quantity in one live row; a component cancelled before gets a new
// live row beside the cancelled one, and one that the file no longer lists is cancelled.
TEST_F(OrderingSystemImports, AComponentListedAgainOrCancelledBeforeHasOneLiveRow) {
    for (const char* code : {"SADA", "X", "Y"})
        addItem(code);
    Cursor rows = openTable(skvkus::table);
    rows.insert(Changes{{skvkus::kod, "SADA"},
                        {skvkus::typ, "SK"},
                        {skvkus::kompkod, "X"},
                        {skvkus::mnoz, Decimal(9)},
                        {skvkus::zruseno, true}});
    rows.insert(Changes{
        {skvkus::kod, "SADA"}, {skvkus::typ, "SK"}, {skvkus::kompkod, "Y"}, {skvkus::mnoz, Decimal(1)}});
    import("Rozklady sestav…", file("dvakrat.txt", {setLine("SADA", "X", "2"), setLine("SADA", "X", "5")}));
    EXPECT_THAT(setRows("SADA"), ElementsAre("SK X 5", "SK X 9 zrušeno", "SK Y 1 zrušeno"));
}

// The log lies beside the file read: an old one is deleted first, so that a clean file asks nothing and
// leaves none; a refused line writes a new one there, and none beside the program.
TEST_F(OrderingSystemImports, TheLogLiesBesideTheFileAndStartsAnew) {
    addItem("SADA");
    addItem("X");
    const QString folder = firm.path() + "/dodavka";
    makeFolder(folder);
    writeText(folder + "/IMPROZKL.STV", "\r\nstarý záznam");
    import("Rozklady sestav…", file(folder + "/cisty.txt", {setLine("SADA", "X", "1")}));
    EXPECT_FALSE(fileExists(folder + "/IMPROZKL.STV"));

    import("Rozklady sestav…", file(folder + "/chybny.txt", {setLine("NENI", "X", "1")}))
        .sees("prohlédnout")
        .click("Zrušit");
    EXPECT_TRUE(readText(folder + "/IMPROZKL.STV").contains("Sestava NENI"));
    EXPECT_FALSE(fileExists(firm.path() + "/IMPROZKL.STV"));
}

// A file of header lines only, or an empty one, reads nothing and tells nothing.
TEST_F(OrderingSystemImports, AFileOfHeadersOnlyReadsNothing) {
    const int items = openTable(skcisl::table).all().count();
    import("Zboží…", file("hlavicky.txt", {}));
    writeBytes(firm.path() + "/prazdny.txt", "");
    import("Nákupní ceny…", firm.path() + "/prazdny.txt");
    EXPECT_EQ(openTable(skcisl::table).all().count(), items);
}

// A set barred from import keeps its components and writes no log entry, in either import of decompositions.
TEST_F(OrderingSystemImports, ABarredSetKeepsItsComponentsAndIsNotLogged) {
    for (const char* code : {"X", "Y"})
        addItem(code);
    openTable(skcisl::table).insert(Changes{{skcisl::kod, "ZAKAZ"}, {skcisl::export_, true}});
    openTable(skvkus::table)
        .insert(Changes{
            {skvkus::kod, "ZAKAZ"}, {skvkus::typ, "SK"}, {skvkus::kompkod, "Y"}, {skvkus::mnoz, Decimal(1)}});
    for (const char* entry : {"Rozklady sestav…", "Rozklady s rozpuštěním podsestav…"}) {
        SCOPED_TRACE(entry);
        import(entry, file("zakaz.txt", {setLine("ZAKAZ", "X", "4")}));
        EXPECT_THAT(setRows("ZAKAZ"), ElementsAre("SK Y 1"));
        EXPECT_FALSE(fileExists(firm.path() + "/IMPROZKL.STV"));
    }
}

// A work item takes its long description from field 5, its unit from field 17 and both VAT codes from field
// 27, the first character of which becomes T; its description is copied in upper case.
TEST_F(OrderingSystemImports, AWorkItemTakesItsTextsAndVatCodeFromTheirFields) {
    import("Výkony…", file("vykony.txt", {quoted({{1, "SERVIS"},
                                                  {3, "Servis čerpadla"},
                                                  {5, "Dlouhý popis"},
                                                  {17, "hod"},
                                                  { 27,
                                                    "Z21" }},
                                                 35),
                                          quoted({{1, "ODVOZ"},
                                                  {3, "Odvoz"},
                                                  { 27,
                                                    "NON" }},
                                                 35)}));
    Cursor works = openTable(vkcisl::table, "kod");
    ASSERT_TRUE(works.seek("SERVIS"));
    EXPECT_EQ(works[vkcisl::upopis], "SERVIS ČERPADLA");
    EXPECT_EQ(works[vkcisl::dpopis], "Dlouhý popis");
    EXPECT_EQ(works[vkcisl::mjedn], "hod");
    EXPECT_EQ(works[vkcisl::dphnak] + "/" + works[vkcisl::dphprod], "T21/T21");
    ASSERT_TRUE(works.seek("ODVOZ"));
    EXPECT_EQ(works[vkcisl::dphnak] + "/" + works[vkcisl::dphprod], "/");
}

} // namespace
} // namespace tavelorn
