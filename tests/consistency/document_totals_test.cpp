// The totals of a document header against the sums of its item lines, in the folder of a firm's data.
#include "consistency/planted_rows.h"
#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::ElementsAre;
using testing::IsEmpty;

// Plants headers and item lines that need not agree, so that the test of totals has something to
// find. Both are written past the normal saving, which would work the totals out itself.
class DocumentTotals : public PlantedRows {
protected:
    DocumentTotals() { endsBalanced = false; } // the documents planted here have no postings

    // Headers of any module go through the table opened for FV. The replica context keeps the
    // planted totals as given.
    void addHeader(const DocumentNumber& doklad, Decimal devcastka, Decimal dph, Decimal castka) const {
        openHeaders(books.unit("FV"))
            .insert({{sypohb::doklad, doklad},
                     {sypohb::devcastka, devcastka},
                     {sypohb::dph, dph},
                     {sypohb::castka, castka}},
                    damage);
    }
    // Amounts of one line: in the document's currency, the tax within it, and in home currency.
    // The last two fields are the part of an order already invoiced, amount and tax.
    struct Item {
        Decimal dcena, dcenadph, cena;
        bool receipt = false; ///< of a request: skstr
        bool head = false;    ///< of a request: hlav
        Decimal ucena = 0, ucenadph = 0;
    };
    void addItems(const DocumentNumber& doklad, const std::vector<Item>& items) const {
        // Documents of these modules keep their lines in the table of requests, the others in that
        // of stock movements. The flags and the invoiced part exist only for requests, and for
        // other modules addItems ignores them.
        const bool requests = QStringList{"OP", "OV", "SP", "JM", "VY"}.contains(doklad.module());
        // Lines are numbered from 1, and the number goes into the key that ties a line to its
        // document.
        int number = 0;
        for (const Item& item : items) {
            if (requests)
                plantNew(skpzhb::table, {{skpzhb::cislopz, doklad.itemKey(++number)},
                                         {skpzhb::typ, "SK"},
                                         {skpzhb::dcena, item.dcena},
                                         {skpzhb::dcenadph, item.dcenadph},
                                         {skpzhb::cena, item.cena},
                                         {skpzhb::skstr, item.receipt},
                                         {skpzhb::hlav, item.head},
                                         {skpzhb::ucena, item.ucena},
                                         {skpzhb::ucenadph, item.ucenadph}});
            else
                plantNew(skuchb::table, {{skuchb::cislouc, doklad.itemKey(++number)},
                                         {skuchb::dcena, item.dcena},
                                         {skuchb::dcenadph, item.dcenadph},
                                         {skuchb::cena, item.cena}});
        }
    }
    QString totals(const DocumentNumber& doklad) const {
        const Record header = row(sypohb::table, "doklad", {doklad}).record();
        return header[sypohb::devcastka].toString() + ' ' + header[sypohb::dph].toString() + ' ' +
               header[sypohb::castka].toString();
    }
    // Takes three pairs, each the stored total and the right one: for the document's currency, the
    // tax and the home currency. The result is the line expected in the log.
    static QString difference(const DocumentNumber& doklad, const QStringList& d) {
        return doklad.text() + ' ' + n12(d[0]) + " má být " + n12(d[1]) + " | " + n12(d[2]) + " má být " +
               n12(d[3]) + " | " + n12(d[4]) + " má být " + n12(d[5]);
    }
};

TEST_F(DocumentTotals, EachKindOfModuleSumsItsItemsItsOwnWay) {
    struct Case {
        DocumentNumber doklad;
        std::vector<Item> items;
        QString totals; ///< devcastka, dph, castka
    };
    // Amounts worked by hand. The order gives 968 - 242 + 121 = 847 and tax 168 - 42 + 21 = 147,
    // but at home 968 + 121 = 1089 with nothing taken off. Production gives -300 + 200 + 70 = -30.
    // The second transfer gives 100 - 40 = 60.
    const std::vector<Case> cases{
        // An invoice: the plain sums; in euros at 25.
        {DocumentNumber("FV", "01", 1), {{121, 21, 3025}, {12.1_d, 2.1_d, 302.5_d}}, "133.1 23.1 3327.5"},
        {DocumentNumber("ID", "01", 1), {{-10, 0, -10}}, "-10 0 -10"},
        // An order less what of it is invoiced, but its home total in full.
        {DocumentNumber("OP", "01", 1),
         {{968, 168, 968, false, false, 242, 42}, {121, 21, 121}},
         "847 147 1089"},
        // A transfer: the issue adds, the receipt takes away.
        {DocumentNumber("SP", "01", 1), {{100, 0, 100}, {100, 0, 100, true}}, "0 0 0"},
        {DocumentNumber("SP", "01", 2), {{100, 0, 100}, {40, 0, 40, true}}, "60 0 60"},
        // Production and assembly: the product takes away, the components add.
        {DocumentNumber("VY", "01", 1),
         {{300, 0, 300, false, true}, {200, 0, 200}, {70, 7, 70}},
         "-30 7 -30"},
        {DocumentNumber("JM", "01", 1), {{50, 0, 50, true, true}, {50, 0, 50}}, "0 0 0"},
        // No items: nothing.
        {DocumentNumber("FP", "01", 1), {}, "0 0 0"},
    };
    for (const Case& document : cases) {
        // None of the cases adds up to 1 1 1, so each header is wrong, even that of the document
        // without items.
        addHeader(document.doklad, 1, 1, 1);
        addItems(document.doklad, document.items);
    }
    // One finding for each document, however many of its three totals differ.
    EXPECT_EQ(run(TDCASTKU).findings.size(), cases.size());
    // A run without repair only reports and leaves the header as planted.
    EXPECT_EQ(totals(cases[0].doklad), "1 1 1");
    run(TDCASTKU, {.repair = true});
    for (const Case& document : cases)
        EXPECT_EQ(totals(document.doklad), document.totals) << document.doklad;
    // The repaired totals have to satisfy the test itself, or each later run would report them
    // again.
    EXPECT_THAT(run(TDCASTKU).findings, IsEmpty());
}

TEST_F(DocumentTotals, ADeliveryNoteAndHeadersOfNoTestedUnitAreLeftAlone) {
    // These headers have no items, so a test that covered them would turn 5 1 5 into zeros. The
    // text is split into module and unit: "FV03" is FV in unit 03.
    for (const QString& number : {QString("DL01"), QString("UP01"), QString("FV03")})
        addHeader(DocumentNumber(number.left(2), number.mid(2), 1), 5, 1, 5);
    EXPECT_THAT(run(TDCASTKU, {.repair = true}).findings, IsEmpty());
    EXPECT_EQ(totals(DocumentNumber("DL", "01", 1)), "5 1 5");
}

TEST_F(DocumentTotals, ByItsNameTheTestLogsOneHeaderLineAndMarksEachRepair) {
    // Puts the routines in the registry, without which the call by name below would find nothing.
    registerConsistency(registry());
    const DocumentNumber invoice("FV", "01", 2);
    addHeader(invoice, 120, 21, 121);
    addItems(invoice, {{121, 21, 121}});
    const QString header = "\r\nTest celkové dokladové částky ze dne 16.03.2026 09:30:00";
    // Only the first pair differs, 120 against 121, yet the line lists all three totals.
    const QString line =
        "\r\n" + difference(invoice, {"120,00", "121,00", "21,00", "21,00", "121,00", "121,00"});

    // The first call only reports, so the wrong header is still there for the second, which
    // repairs it.
    registry().call("TDCASTKU", {"DATA\\", false});
    EXPECT_EQ(totals(invoice), "120 21 121");
    registry().call("TDCASTKU", {"DATA\\", true});
    EXPECT_EQ(totals(invoice), "121 21 121");
    // The log is appended to: each run adds its heading and its line, and only the repaired line
    // ends with "@@".
    EXPECT_EQ(readText("DATA\\TDCASTKU.TXT").toStdString(),
              (header + line + header + line + "@@").toStdString());
}

TEST_F(DocumentTotals, TheTestWorksOnTheTablesOfTheFolderItIsGiven) {
    registerConsistency(registry());
    const DocumentNumber invoice("FV", "01", 3);
    addHeader(invoice, 0, 0, 7);
    // The copy is made while both headers hold 7, and then its own is set to 9, so the two folders
    // can be told apart afterwards.
    Database& other = firm.database().copyTo("JINA\\");
    Cursor copied = other.open("SYPOHB01", "doklad");
    ASSERT_TRUE(copied.seekKey({invoice}));
    copied.update({{sypohb::castka, 9}}, damage);

    registry().call("TDCASTKU", {"JINA\\", true});
    EXPECT_EQ(totals(invoice), "0 0 7");
    // Looks the row up again to read what the repair has written. Without items the right total is
    // 0.
    copied.seekKey({invoice});
    EXPECT_EQ(copied[sypohb::castka], 0_d);
    EXPECT_TRUE(readText("JINA\\TDCASTKU.TXT").endsWith("@@"));
    // The log goes to the folder that was tested, and none appears beside the firm's own data.
    EXPECT_FALSE(fileExists("DATA\\TDCASTKU.TXT"));
}

TEST_F(DocumentTotals, AnyValueButAnEmptyOneOrFalseAsksForTheRepair) {
    registerConsistency(registry());
    const DocumentNumber invoice("FV", "01", 4);
    addHeader(invoice, 0, 0, 3);
    // Both values only report. An empty text therefore counts as no, just like false.
    for (const Value& flag : {Value(QString()), Value(false)}) {
        registry().call("TDCASTKU", {"DATA\\", flag});
        EXPECT_EQ(totals(invoice), "0 0 3") << flag.toDisplay().toStdString();
    }
    // A number and a text also count as yes, so the flag need not be a logical value.
    for (const Value& flag : {Value(1), Value(QString("A"))}) {
        registry().call("TDCASTKU", {"DATA\\", flag});
        EXPECT_EQ(totals(invoice), "0 0 0") << flag.toDisplay().toStdString();
        // Puts the wrong 3 back after each repair, so that the next flag has something to repair
        // and the call without a folder has something to leave alone.
        plant(row(sypohb::table, "doklad", {invoice}), {{sypohb::castka, 3}});
    }
    // Without a folder nothing is tested and no log is written.
    registry().call("TDCASTKU", {"", true});
    EXPECT_EQ(totals(invoice), "0 0 3");
    EXPECT_FALSE(fileExists("TDCASTKU.TXT"));
}

// By hand: a folder of the firm's tables without its module table: the test ends at once, the log that an
// earlier run left there gets nothing appended, and the header of 9 against no items keeps its 9.
TEST_F(DocumentTotals, AFolderWithoutItsModuleTableIsNotTestedAndItsLogNotAppendedTo) {
    registerConsistency(registry());
    const DocumentNumber invoice("FV", "01", 5);
    addHeader(invoice, 0, 0, 7);
    Database& other = firm.database().copyTo("JINA\\");
    Cursor copied = other.open("SYPOHB01", "doklad");
    ASSERT_TRUE(copied.seekKey({invoice}));
    copied.update({{sypohb::castka, 9}}, damage);
    // Dropped from the copy only, after the header there was changed. The firm's own tables stay
    // complete.
    other.drop("SYMODS00");
    // The whole text is compared afterwards, so even a lone heading added by the new run would be
    // noticed.
    const QString earlier = "\r\nKontrola částek dokladů ze dne 01.03.2026\r\nFV0100000001 dřívější řádek";
    writeText("JINA\\TDCASTKU.TXT", earlier);

    // Called with the repair on: the 9 would become 0 if the test went as far as the headers.
    registry().call("TDCASTKU", {"JINA\\", true});

    EXPECT_EQ(readText("JINA\\TDCASTKU.TXT"), earlier);
    copied.seekKey({invoice});
    EXPECT_EQ(copied[sypohb::castka], 9_d);
    EXPECT_EQ(totals(invoice), "0 0 7");
}

} // namespace
} // namespace tavelorn
