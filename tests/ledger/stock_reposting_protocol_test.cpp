#include "core/writes/write_context.h"
#include "handles/douct.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/storage/store.h"
#include "platform/values/clock.h"
#include "stock_repost.h"
#include "support/books_test.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

using testing::ElementsAre;

const QString pendingWarning = "neproběhlo kompletní doúčtování skladu";

/// An amount of the text protocol: right-aligned in twelve places, two decimals, a decimal comma.
QString amount(Decimal value) {
    return value.toString(2).replace('.', ',').rightJustified(12);
}

/// The three keys of a FIFO row at their stored widths, each followed by a blank, as a protocol line starts.
QString keysOf(const Record& row) {
    return row[skrohb::cislopz].leftJustified(20) + ' ' + row[skrohb::cislouc].leftJustified(20) + ' ' +
           row[skrohb::cislozb].leftJustified(20) + ' ';
}

/// What the re-posting of stock unit 01 leaves behind: the FIFO rows, its two protocols and the unit's stamp.
struct StockRepostingProtocol : BooksTest {
    Cursor fifo() const { return books.unit("SK").open(skrohb::table, "cislozb"); }
    /// The FIFO row of the document that is a receipt (or an issue) of the goods.
    Record rowOf(const DocumentNumber& document, bool receipt) const {
        for (const Record& row : fifo().all()) {
            const bool ofIt = row[skrohb::cislozb].startsWith(document.text()) ||
                              row[skrohb::cislouc].startsWith(document.text());
            if (ofIt && row[skrohb::skstr] == receipt)
                return row;
        }
        throw Error("No FIFO row of " + document.text());
    }
    void change(const Record& row, const Changes& changes) {
        Cursor rows = books.unit("SK").open(skrohb::table, "cisloro");
        ASSERT_TRUE(rows.seek(row[skrohb::cisloro]));
        rows.update(changes);
    }
    /// Sets a receipt's value as a corrected purchase price does, leaving what its issues drew as it was.
    void revalue(const Record& layer, Decimal value) {
        change(layer, {{skrohb::skcena, value},
                       {skrohb::zbcena, layer[skrohb::zbcena] + value - layer[skrohb::skcena]}});
    }
    DocumentNumber delivered(const QString& module, const std::vector<Line>& lines) {
        const DocumentNumber order = books.write(module, lines);
        books.permit(order);
        return books.deliver(order);
    }
    QStringList textLog() const {
        return readText(asFolder(firm.database().folder()) + "DOUCT.TXT").split("\r\n", Qt::SkipEmptyParts);
    }
    std::vector<Record> priceLog() const {
        std::vector<Record> rows;
        for (const Record& row : firm.database().open(douct::table.inSet("00")).all())
            rows.push_back(row);
        return rows;
    }
    int stamp() const {
        Cursor units = firm.database().open(syjedn::table.inSet("00"), "jednno");
        units.seek("SK", "01");
        return units[syjedn::priorita];
    }
};

// Worked by hand: ten pieces bought on a received invoice at 100 are worth 1 000 without VAT; their layer was
// lowered to 900 behind the invoice's back. The purchase-value rule gives it back 1 000 and logs the change:
// one row of the price log (900 → 1 000) and one protocol line "skcena je 900,00 má být 1000,00".
TEST_F(StockRepostingProtocol, AReceiptBroughtBackToItsInvoiceIsLoggedInBothProtocols) {
    const DocumentNumber purchase = books.write("FP", {{"A1", 10, 100}});
    const Record layer = rowOf(purchase, true);
    revalue(layer, 900);

    EXPECT_TRUE(repostStock(firm.database(), user));
    EXPECT_THAT(books.layers("A1"), ElementsAre("10 / 1000.00"));

    const std::vector<Record> logged = priceLog();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0][douct::cisloro], layer[skrohb::cisloro]);
    EXPECT_EQ(logged[0][douct::oskcena], 900_d);
    EXPECT_EQ(logged[0][douct::nskcena], 1000_d);
    EXPECT_EQ(logged[0][douct::cas].date(), Clock::today());

    const QStringList text = textLog();
    ASSERT_EQ(text.size(), 3);
    EXPECT_TRUE(
        QRegularExpression("^Doúčtování skladu ze dne \\d{1,2}\\.\\d{1,2}\\.\\d{4} \\d{2}:\\d{2}:\\d{2}$")
            .match(text[0])
            .hasMatch())
        << text[0].toStdString();
    EXPECT_EQ(text[1], QString(45, u'-'));
    EXPECT_EQ(text[2].toStdString(),
              (keysOf(layer) + "skcena je " + amount(900) + " má být " + amount(1000)).toStdString());
}

// Worked by hand: five pieces received at 20 (100), two of them sold on an invoice that delivers, drawing 40
// posted at 40. The receipt is revalued to 150: the two pieces are worth 60, and the posted value follows
// from 40 to 60, logged once with the old posted value ("uccena je 40,00 má být 60,00"). The issue rule
// itself logs nothing, nor does the plain receipt that keeps its own value.
TEST_F(StockRepostingProtocol, TheValuePostedForAnInvoicedIssueFollowsItsStockValueAndIsLogged) {
    const DocumentNumber received = delivered("OV", {{"A1", 5, 20}});
    books.changeUnit("FV", {{syjedn::dlvyd, true}});
    const DocumentNumber sale = books.write("FV", {{"A1", 2, 50}});
    const Record issueBefore = rowOf(sale, false);
    ASSERT_EQ(issueBefore[skrohb::uccena].abs(), 40_d);
    revalue(rowOf(received, true), 150);

    EXPECT_TRUE(repostStock(firm.database(), user));
    const Record issue = rowOf(sale, false);
    EXPECT_EQ(issue[skrohb::skcena].abs(), 60_d);
    EXPECT_EQ(issue[skrohb::uccena], issue[skrohb::skcena]);
    EXPECT_THAT(books.layers("A1"), ElementsAre("3 / 90.00"));

    const std::vector<Record> logged = priceLog();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0][douct::cisloro], issue[skrohb::cisloro]);
    EXPECT_EQ(logged[0][douct::oskcena], issueBefore[skrohb::uccena]);
    EXPECT_EQ(logged[0][douct::nskcena], issue[skrohb::uccena]);
    const QStringList text = textLog();
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text[2].toStdString(), (keysOf(issue) + "uccena je " + amount(issueBefore[skrohb::uccena]) +
                                      " má být " + amount(issue[skrohb::uccena]))
                                         .toStdString());
}

// In the normal mode every layer starts again from its whole quantity and is drawn on anew: a layer of five
// at 20 from which two left keeps three worth 60, whatever it said it had left.
TEST_F(StockRepostingProtocol, ALayerIsDrawnOnAnewFromItsWholeQuantity) {
    const DocumentNumber received = delivered("OV", {{"A1", 5, 20}});
    const DocumentNumber sold = delivered("OP", {{"A1", 2, 50}});
    struct Left {
        Decimal zbyva, zbcena;
    };
    for (const Left left : {Left{5, 100}, Left{0, 0}, Left{1, 20}}) {
        SCOPED_TRACE(left.zbyva.toString(0));
        change(rowOf(received, true), {{skrohb::zbyva, left.zbyva}, {skrohb::zbcena, left.zbcena}});
        EXPECT_TRUE(repostStock(firm.database(), user));
        EXPECT_THAT(books.layers("A1"), ElementsAre("3 / 60.00"));
        EXPECT_EQ(rowOf(sold, false)[skrohb::skcena].abs(), 40_d);
    }
}

// Worked by hand: a layer of three worth 10 revalued to 20; the note with the lower key takes its one piece
// first (6.67) and the other its two (13.33, what is left), though the first is dated a week later.
TEST_F(StockRepostingProtocol, IssuesDrawOnALayerInTheOrderOfTheirKeysWhateverTheirDates) {
    const DocumentNumber received = delivered("OV", {{"A1", 3, 0, "01", {}, 10_d}});
    const DocumentNumber first = delivered("OP", {{"A1", 1, 50}});
    const DocumentNumber second = delivered("OP", {{"A1", 2, 50}});
    books.redate(first, Date(2026, 3, 9));
    revalue(rowOf(received, true), 20);

    EXPECT_TRUE(repostStock(firm.database(), user));
    EXPECT_EQ(rowOf(first, false)[skrohb::skcena].abs(), 6.67_d);
    EXPECT_EQ(rowOf(second, false)[skrohb::skcena].abs(), 13.33_d);
    EXPECT_THAT(books.layers("A1"), testing::IsEmpty());
}

// An issue whose receipt key names a row that is no layer (here another issue, already priced) takes that
// row's whole value: the first sale draws a piece of the layer revalued from 100 to 150 for five, 30, and
// the second takes those 30 too.
TEST_F(StockRepostingProtocol, AnIssueNamingAnotherIssueTakesItsWholeValue) {
    const DocumentNumber received = delivered("OV", {{"A1", 5, 20}});
    const DocumentNumber first = delivered("OP", {{"A1", 1, 50}});
    const DocumentNumber second = delivered("OP", {{"A1", 1, 50}});
    change(rowOf(second, false), {{skrohb::odkazzb, rowOf(first, false)[skrohb::cislozb]}});
    revalue(rowOf(received, true), 150);
    endsBalanced = false; // the layer no longer knows of the second sale's draw

    EXPECT_TRUE(repostStock(firm.database(), user));
    EXPECT_EQ(rowOf(first, false)[skrohb::skcena].abs(), 30_d);
    EXPECT_EQ(rowOf(second, false)[skrohb::skcena], rowOf(first, false)[skrohb::skcena]);
}

// Worked by hand: three numbered pieces on one invoice line worth 10.00 without VAT, a FIFO row each, all set
// to 5.00 behind the invoice's back. Each but the last gets its share 10 × 1 / 3 = 3.33, and the last what is
// left, 3.34; each change is logged.
TEST_F(StockRepostingProtocol, ThePiecesOfAnInvoiceLineShareItsValueAndTheLastTakesTheRest) {
    books.addItem("S", {{skcisl::serno, true}});
    const DocumentNumber purchase = books.write("FP", {{"S", 3, 3.33_d, "01", {"N1", "N2", "N3"}, 10_d}});
    QStringList pieces;
    for (const Record& row : fifo().all()) {
        if (row[skrohb::cislouc].startsWith(purchase.text())) {
            change(row, {{skrohb::skcena, 5_d}, {skrohb::zbcena, 5_d}});
            pieces << row[skrohb::cisloro];
        }
    }
    ASSERT_EQ(pieces.size(), 3);

    EXPECT_TRUE(repostStock(firm.database(), user));
    QList<Decimal> values;
    for (const Record& row : fifo().all()) {
        if (row[skrohb::cislouc].startsWith(purchase.text()))
            values << row[skrohb::skcena];
    }
    EXPECT_THAT(values, ElementsAre(3.33_d, 3.33_d, 3.34_d));
    EXPECT_EQ(priceLog().size(), 3u);
    EXPECT_EQ(textLog().size(), 5);
}

// A row that is no stock movement (no delivery item) is only stamped: it keeps its value and is not pending.
TEST_F(StockRepostingProtocol, ARowOfNoStockMovementIsOnlyStamped) {
    const DocumentNumber received = delivered("OV", {{"A1", 5, 20}});
    change(rowOf(received, true), {{skrohb::cislozb, QString()}, {skrohb::skcena, 70_d}});
    endsBalanced = false; // a row out of its delivery

    EXPECT_TRUE(repostStock(firm.database(), user));
    for (const Record& row : fifo().all()) {
        EXPECT_EQ(row[skrohb::skcena], 70_d);
        EXPECT_EQ(row[skrohb::pricina].trimmed(), QString::number(stamp()));
    }
    EXPECT_TRUE(priceLog().empty());
}

// Worked by hand: three pieces received at 10, two of them invoiced at 40, make two layers of one delivery
// item, 1 at 10 and 2 at 80 (90 together); a sale of two drew one piece of each, a later sale the last. In
// the value-only mode the run keeps one remainder per delivery item: the sale's first piece takes 90 × 1 / 3
// = 30, its second 60 × 1 / 2 = 30, and the last sale the 30 left.
TEST_F(StockRepostingProtocol, TheValueOnlyModeSharesADeliveryItemsValueOverAllItsPieces) {
    const DocumentNumber order = books.write("OV", {{"A1", 3, 10}});
    books.permit(order);
    books.deliver(order);
    books.invoice(order, {{.line = 0, .mnoz = 2, .price = 40}});
    const DocumentNumber first = delivered("OP", {{"A1", 2, 50}});
    const DocumentNumber last = delivered("OP", {{"A1", 1, 50}});
    const auto valueOf = [&](const DocumentNumber& note) {
        Decimal value;
        for (const Record& row : fifo().startingWith(note))
            value += row[skrohb::skcena];
        return value.abs();
    };
    ASSERT_EQ(valueOf(first), 50_d);

    EXPECT_TRUE(repostStock(firm.database(), user, {.indocrohb = true}));
    EXPECT_EQ(valueOf(first), 60_d);
    EXPECT_EQ(valueOf(last), 30_d);
    EXPECT_THAT(books.layers("A1"), testing::IsEmpty());
}

// Worked by hand: numbered pieces N1 (revalued to 15) and N2 (10) received on one note; the sale of N2 has
// come to carry a number that the note never received, N9. In the value-only mode no remainder of the note
// has that number, so the sale waits until the passes stall; past the thirtieth it takes the note's first
// remainder, N1's 15, and nothing stays pending.
TEST_F(StockRepostingProtocol, AnIssueOfANumberNeverReceivedTakesTheFirstPieceOnceThePassesStall) {
    books.addItem("S", {{skcisl::serno, true}});
    const DocumentNumber received = delivered("OV", {{"S", 2, 10, "01", {"N1", "N2"}}});
    const DocumentNumber sold = delivered("OP", {{"S", 1, 50, "01", {"N2"}}});
    for (const Record& row : fifo().startingWith(received)) {
        if (row[skrohb::scislo] == "N1")
            change(row, {{skrohb::skcena, 15_d}, {skrohb::zbcena, 15_d}});
    }
    change(rowOf(sold, false), {{skrohb::scislo, "N9"}});
    endsBalanced = false; // a number that the stock never held

    EXPECT_TRUE(repostStock(firm.database(), user, {.indocrohb = true}));
    EXPECT_EQ(rowOf(sold, false)[skrohb::skcena].abs(), 15_d);
    EXPECT_EQ(rowOf(sold, false)[skrohb::pricina].trimmed(), QString::number(stamp()));
}

// Worked by hand: four pieces received at 10, two of them invoiced at 40, make two layers of one delivery
// item, 2 at 20 and 2 at 80 (100 for 4); a sale of one drew from the first. In the value-only mode the sale
// takes 100 × 1 / 4 = 25, and the 75 left is spread over the layers by the pieces they still hold: 1 of 3
// gets 75 × 1 / 3 = 25, the other two the 50 left.
TEST_F(StockRepostingProtocol, TheValueOnlyModeSpreadsWhatIsLeftOverTheLayersByThePiecesTheyHold) {
    const DocumentNumber order = books.write("OV", {{"A1", 4, 10}});
    books.permit(order);
    books.deliver(order);
    books.invoice(order, {{.line = 0, .mnoz = 2, .price = 40}});
    const DocumentNumber sold = delivered("OP", {{"A1", 1, 50}});
    ASSERT_THAT(books.layers("A1"), testing::UnorderedElementsAre("1 / 10.00", "2 / 80.00"));

    EXPECT_TRUE(repostStock(firm.database(), user, {.indocrohb = true}));
    EXPECT_EQ(rowOf(sold, false)[skrohb::skcena].abs(), 25_d);
    EXPECT_THAT(books.layers("A1"), testing::UnorderedElementsAre("1 / 25.00", "2 / 50.00"));
}

// The stamp counts 1 to 9 and starts again at 1; every row that the run priced carries it.
TEST_F(StockRepostingProtocol, TheRunAfterTheNinthIsTheFirstAgain) {
    const DocumentNumber received = delivered("OV", {{"A1", 5, 20}});
    books.changeUnit("SK", {{syjedn::priorita, 9}});
    EXPECT_TRUE(repostStock(firm.database(), user));
    EXPECT_EQ(stamp(), 1);
    EXPECT_EQ(rowOf(received, true)[skrohb::pricina].trimmed(), "1");
    EXPECT_TRUE(repostStock(firm.database(), user));
    EXPECT_EQ(stamp(), 2);
}

// A unit without FIFO rows runs no pass: the protocol holds its header alone, the price log nothing, and the
// question whether to show the protocol still comes.
TEST_F(StockRepostingProtocol, AUnitWithoutStockRowsLogsOnlyTheHeader) {
    EXPECT_TRUE(repostStock(firm.database(), user));
    EXPECT_EQ(stamp(), 1);
    EXPECT_EQ(textLog().size(), 2);
    EXPECT_TRUE(priceLog().empty());
    // Each line is written after a line break of its own.
    const QString text = readText(asFolder(firm.database().folder()) + "DOUCT.TXT");
    EXPECT_TRUE(text.startsWith("\r\nDoúčtování skladu ze dne ")) << text.left(40).toStdString();
    EXPECT_TRUE(text.endsWith("\r\n" + QString(45, u'-'))) << text.right(10).toStdString();
}

// Another user deleted the invoice line of a receipt meanwhile: the row cannot be priced, stays as it was and
// pending, is copied to VYROBANOUZE after the second stall, and the run ends with its warning.
TEST_F(StockRepostingProtocol, AReceiptWhoseInvoiceLineIsGoneStaysPendingWithTheWarning) {
    const DocumentNumber purchase = books.write("FP", {{"A1", 10, 100}});
    const Record layer = rowOf(purchase, true);
    revalue(layer, 900);
    Cursor items = books.unit("SK").open(skuchb::table, "cislouc");
    ASSERT_TRUE(items.seek(layer[skrohb::cislouc]));
    items.remove(asSupplied());
    endsBalanced = false; // the invoice line is gone from under its postings

    user.expect(pendingWarning);
    repostStock(firm.database(), user);
    const Record after = rowOf(purchase, true);
    EXPECT_EQ(after[skrohb::skcena], 900_d);
    EXPECT_NE(after[skrohb::pricina].trimmed(), QString::number(stamp()));
    EXPECT_TRUE(priceLog().empty());
    const QString folder = session().gpatht;
    const auto copied = [&] {
        return (folder.isEmpty() ? Database::temporary() : Database::at(folder))
            .open("VYROBANOUZE")
            .rowCount();
    };
    EXPECT_EQ(copied(), 1);

    // The next run replaces the copy.
    user.expect(pendingWarning);
    repostStock(firm.database(), user);
    EXPECT_EQ(copied(), 1);
}

} // namespace
} // namespace tavelorn
