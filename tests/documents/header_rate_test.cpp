/*
 * Checks how the rate of a currency is found for a date and how a changed rate is carried into the
 * items of a document, down to the postings after a save. Document cases take an EditedDocument,
 * fresh from newDocument() or loaded from one that books has written, put currency and rate into
 * its header, add items and call recomputeForRate. The header has to be complete before that call,
 * since the rate is read from it. Rights set through firm and rates added through books hold from
 * then on, so their order inside a test matters.
 */
#include "core/hooks.h"
#include "documents/fields/header/exchange_rate.h"
#include "documents/framework/document_save.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/uckohb.h"
#include "handles/ucckur.h"
#include "handles/uccppl.h"
#include "header_test_support.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

class ExchangeRates : public HeaderTest {};

// A date takes the latest rate not after it: 20 February falls between the two euro rates and gets
// 24.8, June still gets 25.1. A date before the first rate gets the newest one, 25.1, not the
// nearest.
TEST_F(ExchangeRates, TheRateInForce) {
    books.addRate("EUR", Date(2026, 2, 1), 24.8_d);
    books.addRate("EUR", Date(2026, 3, 1), 25.1_d);
    // A stored rate of 0 counts as no rate: the dollar comes out at 1, just as the pound does,
    // which has no row at all.
    books.addRate("USD", Date(2026, 3, 1), 0);
    const Unit unit = books.unit("FV");
    const struct {
        QString currency;
        Date date;
        Decimal rate;
    } cases[] = {
        {"EUR", Date(2026, 3, 1), 25.1_d}, {"EUR", Date(2026, 2, 20), 24.8_d},
        {"EUR", Date(2026, 6, 1), 25.1_d}, {"EUR", Date(2026, 1, 5), 25.1_d},
        {"USD", Date(2026, 3, 1), 1},      {"GBP", Date(2026, 3, 1), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rateOn(unit, c.currency, c.date), c.rate) << c.currency.toStdString() << " " << c.date;

    books.unit("UC")
        .open(ucckur::table)
        .insert({{ucckur::mena, "EUR"},
                 {ucckur::datum, Date(2026, 3, 1)},
                 {ucckur::jednotka, 1},
                 {ucckur::stred, 26}});
    // With the right set, the row in ucckur wins over the ordinary rate: 26 instead of 25.1 for 2
    // March. The unit was fetched before the right was set, so the right has to be seen at the
    // moment of the call.
    firm.set("CELNIKURZ", true, {"FV"});
    EXPECT_EQ(rateOn(unit, "EUR", Date(2026, 3, 2)), 26_d);
}

TEST_F(ExchangeRates, ANewDocumentGetsItsRateThroughTheHook) {
    books.addRate("EUR", Date(2026, 3, 1), 25.1_d);
    EditedDocument invoice = newDocument("FV");
    // newDocument() leaves a rate of 1; the 0 makes sure that 25.1 can only have come from
    // takeCurrency.
    invoice.header().set(sypohb::mena, "EUR").set(sypohb::kurzmn, 0);
    takeCurrency(invoice);
    EXPECT_EQ(invoice.header()[sypohb::kurzmn], 25.1_d);
}

TEST_F(ExchangeRates, ANewRateRecomputesTheItems) {
    books.addRate("EUR", Date(2026, 3, 1), 25_d);
    books.write("FP", {{"A1", 10, 100}, {"A2", 10, 100}});
    const DocumentNumber sold = books.write("FV", {{"A1", 2, 10}, {"A2", 1, 20}}, {.currency = "EUR"});
    EditedDocument invoice(books.unit("FV"));
    invoice.setNumber(sold);
    invoice.header() = books.header(sold);
    // The header is copied in first and the items are added only after newCopies(), the order kept
    // wherever a stored document is loaded here.
    invoice.newCopies();
    for (const Record& line : books.lines(sold))
        invoice.addItem(line);
    // 26 differs from the 25 the invoice was written under, so crowns left as they were would fail
    // the comparison below.
    invoice.header().set(sypohb::kurzmn, 26);
    recomputeForRate(invoice);

    std::vector<std::pair<Decimal, Decimal>> amounts;
    for (const Record& item : invoice.items().all())
        amounts.emplace_back(item[skuchb::dcena], item[skuchb::cena]);
    // This has to stop the test: with no items the loop after it would compare nothing and pass.
    ASSERT_EQ(amounts.size(), 2u);
    for (const auto& [foreign, home] : amounts)
        EXPECT_EQ(home, foreign * 26) << "the line in crowns follows the new rate";

    // From here the crowns are the fixed side. A line of 10.00 euros stood at 260.00 crowns after
    // the rate of 26; at 20 it becomes 260 / 20 = 13.00 euros.
    firm.set("PREPDCENY", true, {"FV"});
    invoice.header().set(sypohb::kurzmn, 20);
    recomputeForRate(invoice);
    for (const Record& item : invoice.items().all())
        EXPECT_EQ(item[skuchb::dcena] * 20, item[skuchb::cena]) << "under PREPDCENY the euros follow";
}

TEST_F(ExchangeRates, UnderPrepdcenyTheEurosAndTheUnitPriceFollowTheCrowns) {
    // Two pieces, 2420.00 with 420.00 VAT, at a new rate of 20: a price without VAT gives the base
    // 2000 / 20 = 100.00 + 21 % = 121.00 and 50.00 a piece; a card priced with VAT converts the whole,
    // 2420 / 20 = 121.00, holding 21.00, and 60.50 a piece.
    firm.set("PREPDCENY", true, {"FV"});
    books.addItem("B1", {{skcisl::sdph, true}, {skcisl::dphprod, "T21"}});
    EditedDocument invoice = newDocument("FV");
    invoice.header().set(sypohb::mena, "EUR").set(sypohb::kurzmn, 20);
    invoice.newCopies();
    // Only the crowns are filled in, so the euro amounts and the unit price checked below must
    // come from the recompute. The two items differ in nothing but their card: B1 is priced with
    // VAT.
    for (const QString code : {"A1", "B1"}) {
        Record item = invoice.items().newRecord();
        item.set(skuchb::cislouc, invoice.nextItemKey()).set(skuchb::kod, code).set(skuchb::typ, "SK");
        item.set(skuchb::mnoz, 2)
            .set(skuchb::dphkod, "T21")
            .set(skuchb::cena, 2420)
            .set(skuchb::cenadph, 420);
        invoice.addItem(item);
    }
    recomputeForRate(invoice);

    const struct {
        Decimal dcena, dcenadph, djcena;
    } expected[] = {{121_d, 21_d, 50_d}, {121_d, 21_d, 60.5_d}};
    // The row number advances together with next(), which keeps each item beside its expected
    // figures; the check after the loop catches an empty or shortened list.
    int row = 0;
    for (bool more = invoice.items().top(); more; more = invoice.items().next(), ++row) {
        EXPECT_EQ(invoice.items()[skuchb::dcena], expected[row].dcena) << row;
        EXPECT_EQ(invoice.items()[skuchb::dcenadph], expected[row].dcenadph) << row;
        EXPECT_EQ(invoice.items()[skuchb::djcena], expected[row].djcena) << row;
        EXPECT_EQ(invoice.items()[skuchb::cena], 2420_d) << "the crowns stay";
    }
    EXPECT_EQ(row, 2);
}

TEST_F(ExchangeRates, AReceivedLineKeepsTheCostsAddedToItsStockPrice) {
    // 100.00 + 21.00 EUR received at 20 (2000.00 net) with 100.00 of costs on its stock price (2100.00);
    // at 30: 3000.00 + 630.00, stock price 3000 + 100 = 3100.00. A line without stock price gets the net.
    EditedDocument received = newDocument("FP");
    received.header().set(sypohb::skstr, true).set(sypohb::mena, "EUR").set(sypohb::kurzmn, 30);
    received.newCopies();
    // 0 means that the line has no stock price. Taken as a price it would give costs of 0 − 2000
    // and a result of 1000 instead of 3000.
    for (const Decimal stockPrice : {2100_d, 0_d}) {
        Record item = received.items().newRecord();
        item.set(skuchb::cislouc, received.nextItemKey()).set(skuchb::kod, "A1").set(skuchb::typ, "SK");
        item.set(skuchb::mnoz, 1).set(skuchb::dphkod, "T21").set(skuchb::skstr, true);
        // The header already holds 30, so the old rate of 20 shows only in these amounts. The
        // added costs come out of them as 2100 − (2420 − 420) = 100.
        item.set(skuchb::dcena, 121)
            .set(skuchb::dcenadph, 21)
            .set(skuchb::cena, 2420)
            .set(skuchb::cenadph, 420);
        item.set(skuchb::skcena, stockPrice);
        received.addItem(item);
    }
    recomputeForRate(received);

    const Decimal stockPrices[] = {3100_d, 3000_d};
    int row = 0;
    for (bool more = received.items().top(); more; more = received.items().next(), ++row) {
        EXPECT_EQ(received.items()[skuchb::cena], 3630_d) << row;
        EXPECT_EQ(received.items()[skuchb::cenadph], 630_d) << row;
        EXPECT_EQ(received.items()[skuchb::skcena], stockPrices[row]) << row;
    }
    EXPECT_EQ(row, 2);
}

// Worked by hand: the VAT of each code is its VAT in euros converted once, and the total in crowns the
// total in euros converted once; the base of the largest code is what is left between them.
//   24.001: 10.00 + 2.10 and 3.30 + 0.69 = 16.09 EUR; 16.09 × 24.001 = 386.18, VAT 2.79 × 24.001 = 66.96,
//           base 386.18 − 66.96 = 319.22 (13.30 × 24.001 = 319.21 alone would leave the books a heller short);
//   24.021: T21 10.35 + 2.17, T12 10.00 + 1.20 = 23.72 EUR = 569.78; VAT 52.13 and 28.83; T12's base
//           240.21, and T21's the rest, 248.61 (not 248.62): 488.82 of revenue.
TEST_F(ExchangeRates, AForeignInvoiceIsBookedAtItsFiguresConvertedOnce) {
    books.addItem("B12", {{skcisl::dphprod, "T12"}, {skcisl::dphnak, "T12"}});
    books.write("FP", {{"A1", 10, 100}, {"A2", 10, 100}, {"B12", 10, 100}});
    const struct {
        QString module;
        std::vector<Line> lines;
        Decimal rate, total;
        QStringList vat;   ///< the VAT lines and the revenue, as Bookkeeper::postings() reads them
        QStringList bases; ///< the base that each VAT line gives the VAT return
    } cases[] = {
        {"FV",
         {{"A1", 1, 10}, {"A2", 1, 3.3_d}},
         24.001_d,
         386.18_d,
         {"B Cr 343 66.96", "B Cr 604 319.22"},
         {"T21 319.22"}},
        {"FV",
         {{"A1", 1, 10}, {"A1", 1, 0.35_d}, {"B12", 1, 10}},
         24.021_d,
         569.78_d,
         {"B Cr 343 28.83", "B Cr 343 52.13", "B Cr 604 488.82"},
         {"T12 240.21", "T21 248.61"}},
        {"FP", {{"A1", 1, 10}, {"A2", 1, 3.3_d}}, 24.001_d, 386.18_d, {"B Dr 343 66.96"}, {"T21 319.22"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module.toStdString() + " at " + c.rate.toString(3).toStdString());
        const DocumentNumber written = books.write(c.module, c.lines, {.currency = "EUR", .rate = c.rate});
        EditedDocument invoice(books.unit(c.module));
        invoice.setNumber(written);
        invoice.header() = books.header(written);
        invoice.newCopies();
        for (const Record& line : books.lines(written))
            invoice.addItem(line);
        recomputeForRate(invoice);
        // The invoice was already stored once by books.write, so after a failed save the checks
        // below would read the figures of that first writing.
        ASSERT_TRUE(DocumentSaving::standard().save(invoice).saved());

        EXPECT_EQ(books.header(written)[sypohb::castka], c.total);
        QStringList posted = books.postings(written);
        // Only the VAT and revenue accounts are compared, which is why the FP case expects a
        // single posting.
        posted = posted.filter(QRegularExpression("^B .* (343|604) "));
        QStringList expected = c.vat;
        expected.sort();
        EXPECT_EQ(posted, expected);
        QStringList bases;
        for (const Record& line : books.unit("UC").open(uckohb::table, "doklad").startingWith(written)) {
            // Rows without a code in odkazc and rows marked zruseno are passed over. The others
            // become text such as "T21 319.22", sorted below, so the cases must list their bases
            // in sorted order.
            if (!line[uckohb::odkazc].isEmpty() && !line[uckohb::zruseno])
                bases << line[uckohb::odkazc] + " " + line[uckohb::odkazn].toString(2);
        }
        bases.sort();
        EXPECT_EQ(bases, c.bases);
    }
}

TEST_F(ExchangeRates, ATravelItemIsInCrownsAtItsOwnRate) {
    books.addRate("EUR", Date(2026, 3, 1), 25_d);
    EditedDocument order = newDocument("FV");
    Record item = books.unit("UC").open(uccppl::table).newRecord();
    item.set(uccppl::mena, "EUR").set(uccppl::dcena, 40).set(uccppl::dphkod, "N0");
    // The item needs its rate before it can be recomputed. It has a currency and a rate of its
    // own, apart from those in the order's header.
    takeItemCurrency(order, item);
    EXPECT_EQ(item[uccppl::kurzmn], 25_d);
    recomputeItemForRate(order.unit(), item);
    EXPECT_EQ(item[uccppl::cena], 1000_d);

    // The rate of 25 is still in the item when the recompute starts, so a result of 40 shows that
    // the currency decides; multiplying would give 1000 again.
    item.set(uccppl::mena, "Kč");
    recomputeItemForRate(order.unit(), item);
    EXPECT_EQ(item[uccppl::cena], 40_d) << "in crowns nothing is converted";
}

} // namespace
} // namespace tavelorn
