// The stock lines of the ledger against what the FIFO rows of each document call for.
#include "consistency/planted_rows.h"
#include "handles/uckohb.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::ElementsAre;
using testing::IsEmpty;

/// 10 pieces of A1 bought at 100 on 2 March: the receipt note debits 1000 to the stock account 132.
class StockPostings : public PlantedRows {
protected:
    StockPostings() {
        books.write("FP", {{"A1", 10, 100}});
        receipt = books.lastSave().deliveryNotes.at(0);
    }
    Cursor stockLine(const DocumentNumber& document) const {
        return row(uckohb::table, "doklad", {document, "C", "132"});
    }
    /// The lines after the header.
    static QStringList body(const TestResult& result) {
        const QStringList all = result.report.split("\r\n");
        return all.mid(all.indexOf(QString(47, '-')) + 1);
    }
    static QString difference(const DocumentNumber& document, const QString& account, const QString& day,
                              const QString& postedDebit, const QString& debit, const QString& postedCredit,
                              const QString& credit) {
        return document.text() + " | " + account.leftJustified(10) + QString(12, ' ') + day + " | " +
               n12(postedDebit) + "!=" + n12(debit) + " | " + n12(postedCredit) + "!=" + n12(credit);
    }
    /// The live stock lines of a document on account 132: date, side and amount.
    QStringList stockLines(const DocumentNumber& document) const {
        QStringList lines;
        for (const Record& line : books.unit("SK").open(uckohb::table).all()) {
            if (line[uckohb::doklad] == document && line[uckohb::ucetno] == "132" && !line[uckohb::zruseno])
                lines << line[uckohb::pricina] + ' ' + line[uckohb::datum].toKey() + ' ' +
                             (line[uckohb::ucstr] ? "T " : "F ") + line[uckohb::castka].toString();
        }
        return lines;
    }
    DocumentNumber receipt;
};

TEST_F(StockPostings, AHundredthTooLittleIsReportedAndWithRepairTheLineIsRewritten) {
    plant(stockLine(receipt), {{uckohb::castka, 999.99_d}, {uckohb::dcastka, 999.99_d}});
    const QString line = difference(receipt, "132", "20260302", "999,99", "1000,00", "0,00", "0,00");

    EXPECT_THAT(body(run(TESTSKUC)), ElementsAre(line));
    EXPECT_EQ(stockLine(receipt).record()[uckohb::castka], 999.99_d);

    EXPECT_THAT(body(run(TESTSKUC, {.repair = true})), ElementsAre(line + "@@"));
    const Record mended = stockLine(receipt).record();
    EXPECT_EQ(mended[uckohb::castka], 1000_d);
    EXPECT_EQ(mended[uckohb::dcastka], 1000_d);
    EXPECT_EQ(mended[uckohb::opravil], "TESTSKUC");
    EXPECT_THAT(run(TESTSKUC).findings, IsEmpty());
}

TEST_F(StockPostings, AStockLineDatedBeforeTheSupplyIsCancelledAndOneIsAddedOnTheSupplyDate) {
    // Reported first as a wrong date, then as two groups: 1 March posted and not computed, 2 March computed
    // and not posted. The repair moves the line, cancels it with the first group (dates do not bind cause C)
    // and adds the computed 1000 on 2 March with the second.
    plant(stockLine(receipt), {{uckohb::datum, Date(2026, 3, 1)}});
    const QStringList lines{receipt.text() + " Chybné datum zaúčtování",
                            difference(receipt, "132", "20260301", "1000,00", "0,00", "0,00", "0,00"),
                            difference(receipt, "132", "20260302", "0,00", "1000,00", "0,00", "0,00")};

    EXPECT_EQ(body(run(TESTSKUC)), lines);
    EXPECT_THAT(stockLines(receipt), ElementsAre("C 20260301 T 1000"));

    EXPECT_EQ(body(run(TESTSKUC, {.repair = true})),
              QStringList({lines[0] + "@@", lines[1] + "@@", lines[2] + "@@"}));
    EXPECT_THAT(stockLines(receipt), ElementsAre("C 20260302 T 1000"));
    Cursor added = stockLine(receipt);
    EXPECT_EQ(added.record()[uckohb::zadaval], "TESTSKUC");
    EXPECT_THAT(run(TESTSKUC).findings, IsEmpty());
}

TEST_F(StockPostings, StockLinesOfADocumentWithoutFifoRowsAreCancelled) {
    books.addWork("W");
    const DocumentNumber service = books.write("FV", {{"W", 1, 10}});
    Cursor model = stockLine(receipt);
    model.insert(Record(model.record())
                     .set(Changes{{uckohb::doklad, service},
                                  {uckohb::ident, "X1"},
                                  {uckohb::castka, 50},
                                  {uckohb::dcastka, 50},
                                  {uckohb::saldo, DocumentNumber()}}),
                 damage);
    const QString line = difference(service, "132", "20260302", "50,00", "0,00", "0,00", "0,00");

    EXPECT_THAT(body(run(TESTSKUC)), ElementsAre(line));
    EXPECT_THAT(body(run(TESTSKUC, {.repair = true})), ElementsAre(line + "@@"));
    EXPECT_THAT(stockLines(service), IsEmpty());
    // Cancelled: under the number in lower case, with the cancelling test's name.
    Cursor cancelled = books.unit("SK").open(uckohb::table, "doklad");
    ASSERT_TRUE(cancelled.seekKey({service.text().toLower()}));
    EXPECT_TRUE(cancelled[uckohb::zruseno]);
    EXPECT_EQ(cancelled[uckohb::opravil], "TESTKOHB");
    EXPECT_THAT(run(TESTSKUC).findings, IsEmpty());
}

} // namespace
} // namespace tavelorn
