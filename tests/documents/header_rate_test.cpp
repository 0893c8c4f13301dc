#include "core/hooks.h"
#include "documents/fields/header/exchange_rate.h"
#include "handles/skuchb.h"
#include "handles/ucckur.h"
#include "handles/uccppl.h"
#include "header_test_support.h"

namespace tavelorn {
namespace {

class ExchangeRates : public HeaderTest {};

TEST_F(ExchangeRates, TheRateInForce) {
    books.addRate("EUR", Date(2026, 2, 1), 24.8_d);
    books.addRate("EUR", Date(2026, 3, 1), 25.1_d);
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
    firm.set("CELNIKURZ", true, {"FV"});
    EXPECT_EQ(rateOn(unit, "EUR", Date(2026, 3, 2)), 26_d);
}

TEST_F(ExchangeRates, ANewDocumentGetsItsRateThroughTheHook) {
    books.addRate("EUR", Date(2026, 3, 1), 25.1_d);
    EditedDocument invoice = newDocument("FV");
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
    invoice.newCopies();
    for (const Record& line : books.lines(sold))
        invoice.addItem(line);
    invoice.header().set(sypohb::kurzmn, 26);
    recomputeForRate(invoice);

    std::vector<std::pair<Decimal, Decimal>> amounts;
    for (const Record& item : invoice.items().all())
        amounts.emplace_back(item[skuchb::dcena], item[skuchb::cena]);
    ASSERT_EQ(amounts.size(), 2u);
    for (const auto& [foreign, home] : amounts)
        EXPECT_EQ(home, foreign * 26) << "the line in crowns follows the new rate";

    firm.set("PREPDCENY", true, {"FV"});
    invoice.header().set(sypohb::kurzmn, 20);
    recomputeForRate(invoice);
    for (const Record& item : invoice.items().all())
        EXPECT_EQ(item[skuchb::dcena] * 20, item[skuchb::cena]) << "under PREPDCENY the euros follow";
}

TEST_F(ExchangeRates, ATravelItemIsInCrownsAtItsOwnRate) {
    books.addRate("EUR", Date(2026, 3, 1), 25_d);
    EditedDocument order = newDocument("FV");
    Record item = books.unit("UC").open(uccppl::table).newRecord();
    item.set(uccppl::mena, "EUR").set(uccppl::dcena, 40).set(uccppl::dphkod, "N0");
    takeItemCurrency(order, item);
    EXPECT_EQ(item[uccppl::kurzmn], 25_d);
    recomputeItemForRate(order.unit(), item);
    EXPECT_EQ(item[uccppl::cena], 1000_d);

    item.set(uccppl::mena, "Kč");
    recomputeItemForRate(order.unit(), item);
    EXPECT_EQ(item[uccppl::cena], 40_d) << "in crowns nothing is converted";
}

} // namespace
} // namespace tavelorn
