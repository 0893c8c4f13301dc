// What a header says is paid and used of it, against the lines of the ledger on its open item.
#include "consistency/held_elsewhere.h"
#include "consistency/planted_rows.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::IsEmpty;

class PaymentTotals : public PlantedRows {
protected:
    PaymentTotals() { endsBalanced = false; } // the documents planted here have no postings of their own

    void addHeader(const DocumentNumber& doklad, bool debit, Decimal devcastka,
                   const Changes& stored = {}) const {
        Changes row{{sypohb::doklad, doklad}, {sypohb::ucstr, debit}, {sypohb::devcastka, devcastka}};
        row.insert(row.end(), stored.begin(), stored.end());
        openHeaders(books.unit("FV")).insert(row, damage);
    }
    struct Posting {
        QString pricina;
        bool debit;
        Decimal castka, scastka;
        bool zruseno = false;
    };
    void addLines(const DocumentNumber& openItem, const std::vector<Posting>& lines) {
        for (const Posting& line : lines)
            plantNew(uckohb::table, {{uckohb::ident, "T" + QString::number(++lineCount)},
                                     {uckohb::doklad, DocumentNumber("BA", "01", lineCount)},
                                     {uckohb::pricina, line.pricina},
                                     {uckohb::ucetno, "311"},
                                     {uckohb::ucstr, line.debit},
                                     {uckohb::saldo, openItem},
                                     {uckohb::castka, line.castka},
                                     {uckohb::scastka, line.scastka},
                                     {uckohb::zruseno, line.zruseno}});
    }
    Record header(const DocumentNumber& doklad) const {
        return row(sypohb::table, "doklad", {doklad}).record();
    }
    /// Paid, used; paid and used in the document's currency.
    static QString sums(const Record& header) {
        return header[sypohb::uhraz].toString() + ' ' + header[sypohb::pouzit].toString() + ' ' +
               header[sypohb::devuhraz].toString() + ' ' + header[sypohb::devpouzit].toString();
    }
    static QStringList body(const TestResult& result) {
        QStringList all = result.report.split("\r\n");
        return all.mid(all.indexOf(QString(47, '-')) + 1);
    }
    int lineCount = 0;
};

TEST_F(PaymentTotals, EachLineOnTheOpenItemIsAPaymentOrAUseByItsSideAndSign) {
    struct Case {
        DocumentNumber doklad;
        bool debit;
        Decimal total;
        std::vector<Posting> lines;
        QString sums; ///< paid, used, and the same in the document's currency
    };
    const std::vector<Case> cases{
        // Paid by a credit line; the causes A, C, G and W, cancelled lines and X count nowhere.
        {DocumentNumber("FV", "01", 1),
         true,
         1000,
         {{"Z", false, 1000, 1000},
          {"A", true, 1000, 1000},
          {"C", false, 50, 50},
          {"G", false, 50, 50},
          {"W", true, 70, 70},
          {"Z", false, 400, 400, true},
          {"X", false, 300, 300}},
         "1000 0 1000 0"},
        // A further debit line of 200 on its open item is a use.
        {DocumentNumber("FV", "01", 2),
         true,
         1000,
         {{"Z", false, 1000, 1000}, {"B", true, 200, 200}},
         "1000 200 1000 200"},
        // A credit note of −500 paid back by a credit line of −500 keeps its sign.
        {DocumentNumber("FV", "01", 3), true, -500, {{"Z", false, -500, -500}}, "-500 0 -500 0"},
        // Without a total each line's own sign decides, and its amount counts as it is, without sign:
        // uses 50 and 30, payments 20 and 10.
        {DocumentNumber("FV", "01", 4),
         true,
         0,
         {{"Z", true, 50, 5}, {"Z", false, -30, -3}, {"Z", false, 20, 2}, {"Z", true, -10, -1}},
         "30 80 3 8"},
        // Total 100: 2500 paid on the other side, −250 on its own side is no use and adds 250 to paid; the
        // last line is a payment of 30 at home but, its −1 against the total, a use of 1 in euros.
        {DocumentNumber("FV", "01", 5),
         true,
         100,
         {{"Z", false, 2500, 100}, {"Z", true, -250, -10}, {"Z", false, 30, -1}},
         "2780 0 110 1"},
        // A received invoice, on the credit side: paid by a debit line, used by a further credit one.
        {DocumentNumber("FP", "01", 1),
         false,
         800,
         {{"Z", true, 800, 800}, {"B", false, 100, 100}},
         "800 100 800 100"},
        // A manual pairing takes every cause, and only the side decides: uses 100 and −20, paid 60.
        {DocumentNumber("RP", "01", 1),
         false,
         0,
         {{"A", false, 100, 4}, {"C", true, 60, 2}, {"G", false, -20, -1}, {"X", false, 1000, 1000}},
         "60 80 2 3"},
    };
    for (const Case& document : cases) {
        addHeader(document.doklad, document.debit, document.total);
        addLines(document.doklad, document.lines);
    }
    EXPECT_EQ(run(TESTUHRA).findings.size(), cases.size());
    run(TESTUHRA, {.repair = true});
    for (const Case& document : cases)
        EXPECT_EQ(sums(header(document.doklad)), document.sums) << document.doklad;
    EXPECT_THAT(run(TESTUHRA).findings, IsEmpty());
}

TEST_F(PaymentTotals, ADifferenceIsOneLineMarkedWhenRepairedAndAHeaderWithoutLinesIsZeroed) {
    const DocumentNumber invoice("FV", "01", 7), bare("FV", "01", 8);
    addHeader(invoice, true, 1000, {{sypohb::uhraz, 1000}});
    addLines(invoice, {{"Z", false, 1000, 1000}, {"B", true, 200, 200}});
    addHeader(bare, true, 300, {{sypohb::devuhraz, 300}, {sypohb::pouzit, -2}});
    const QStringList lines{
        invoice.text() + " | UHR je " + n12("1000,00") + " má být " + n12("1000,00") + "| POU je " +
            n12("0,00") + " má být " + n12("200,00") + " | DUHR je " + n12("0,00") + " má být " +
            n12("1000,00") + " | DPOU je " + n12("0,00") + " má být " + n12("200,00"),
        bare.text() + " | UHR je " + n12("0,00") + " má být " + n12("0,00") + "| POU je " + n12("-2,00") +
            " má být " + n12("0,00") + " | DUHR je " + n12("300,00") + " má být " + n12("0,00") +
            " | DPOU je " + n12("0,00") + " má být " + n12("0,00"),
    };
    EXPECT_EQ(body(run(TESTUHRA)), lines);
    EXPECT_EQ(sums(header(bare)), "0 -2 300 0");
    EXPECT_EQ(body(run(TESTUHRA, {.repair = true})), QStringList({lines[0] + "@@", lines[1] + "@@"}));
    EXPECT_EQ(sums(header(invoice)), "1000 200 1000 200");
    EXPECT_EQ(sums(header(bare)), "0 0 0 0");
}

TEST_F(PaymentTotals, TransfersUnknownModulesAndUnitsAndWhatLiesOutsideTheScopeAreNotTested) {
    for (const DocumentNumber& document :
         {DocumentNumber("UP", "01", 1), DocumentNumber("QQ", "01", 1), DocumentNumber("FV", "03", 1),
          DocumentNumber("FV", "01", 1), DocumentNumber("FP", "01", 1)})
        addHeader(document, true, 10, {{sypohb::uhraz, 5}});
    struct Case {
        QStringList scope;
        QStringList documents;
    };
    for (const Case& scope : {Case{{}, {"FP0100000001", "FV0100000001"}}, Case{{"FV01"}, {"FV0100000001"}},
                              Case{{"UP", "QQ", "FV03"}, {}}}) {
        QStringList documents;
        for (const QString& line : body(run(TESTUHRA, {.scope = scope.scope})))
            documents << line.left(12);
        EXPECT_EQ(documents, scope.documents) << scope.scope.join(',').toStdString();
    }
    run(TESTUHRA, {.repair = true});
    EXPECT_EQ(header(DocumentNumber("UP", "01", 1))[sypohb::uhraz], 5_d);
    EXPECT_EQ(header(DocumentNumber("FV", "03", 1))[sypohb::uhraz], 5_d);
    EXPECT_EQ(header(DocumentNumber("FV", "01", 1))[sypohb::uhraz], 0_d);
}

TEST_F(PaymentTotals, ByItsNameTheTestLogsUnderTheTitleOfTheUnitTests) {
    registerConsistency(registry());
    addHeader(DocumentNumber("FV", "01", 9), true, 10, {{sypohb::devpouzit, 1}});
    EXPECT_EQ(registry().call("TESTUHRA", {"", "", 1, ""}), Value(true));
    const QString log = readText("DATA\\testuhra.txt");
    EXPECT_TRUE(log.startsWith("\r\nTest stavu v jednotce ze dne 16.03.2026 09:30:00\r\nDATA\\\r\n" +
                               QString(47, '-') + "\r\nFV0100000009 | UHR je "))
        << log.toStdString();
    EXPECT_TRUE(log.endsWith(" | DPOU je " + n12("1,00") + " má být " + n12("0,00") + "@@"))
        << log.toStdString();
    EXPECT_EQ(header(DocumentNumber("FV", "01", 9))[sypohb::devpouzit], 0_d);
}

// Another user has the invoice open: the repair locks the header only for its own write, as every write does,
// so it writes the four figures while she has it, and her hold stays. Of the invoice of 1000 on the debit
// side, the credit line of 1000 pays it and the debit line of 200 uses it, at home and in its currency alike.
TEST_F(PaymentTotals, ARepairWritesAHeaderThatAnotherUserHasOpenAndLeavesHerHoldingIt) {
    registerConsistency(registry());
    const DocumentNumber invoice("FV", "01", 10);
    addHeader(invoice, true, 1000, {{sypohb::uhraz, 400}, {sypohb::devpouzit, 50}});
    addLines(invoice, {{"Z", false, 1000, 1000}, {"B", true, 200, 200}});
    HeldElsewhere eva(invoice);
    ASSERT_THAT(eva.opened().toStdString(), testing::StartsWith("editing"));

    EXPECT_EQ(registry().call("TESTUHRA", {"", "", 1, R"("FV01")"}), Value(true));
    EXPECT_EQ(readText("DATA\\testuhra.txt").toStdString(),
              ("\r\nTest stavu v jednotce ze dne 16.03.2026 09:30:00\r\nDATA\\\r\n" + QString(47, '-') +
               "\r\nFV0100000010 | UHR je " + n12("400,00") + " má být " + n12("1000,00") + "| POU je " +
               n12("0,00") + " má být " + n12("200,00") + " | DUHR je " + n12("0,00") + " má být " +
               n12("1000,00") + " | DPOU je " + n12("50,00") + " má být " + n12("200,00") + "@@")
                  .toStdString());
    EXPECT_EQ(sums(header(invoice)), "1000 200 1000 200");
    EXPECT_FALSE(header(invoice)[sypohb::ajmeno].trimmed().isEmpty()) << "she still has it";
    eva.letGo();
    EXPECT_TRUE(header(invoice)[sypohb::ajmeno].trimmed().isEmpty()) << "until she lets it go";
}

} // namespace
} // namespace tavelorn
