#include "documents/fields/items/item_identity.h"
#include "documents/fields/items/item_prices.h"
#include "documents/fields/items/item_terms.h"
#include "documents/fields/items/term_fields.h"
#include "handles/card_fields.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "items_fixture.h"

namespace tavelorn {
namespace {

using namespace skuchb;

/// Two pieces of A1 at 100 and 21 %.
class ItemTerms : public ItemFields {
protected:
    ItemTerms() {
        line.set(kod, "A1");
        acceptCode(entry);
        line.set(mnoz, 2).set(djcena, 100);
        acceptUnitPrice(entry);
    }
};

TEST_F(ItemTerms, AnyDiscountIsPriced) {
    const struct {
        Decimal discount;
        Decimal total;
    } cases[] = {{10, 217.8_d}, {100, 0}, {110, -24.2_d}};
    for (const auto& each : cases) {
        line.set(sleva, each.discount);
        EXPECT_TRUE(acceptDiscount(entry, {.fromField = true}));
        EXPECT_EQ(line[dcena], each.total) << each.discount;
    }
}

TEST_F(ItemTerms, ANewVatCodeKeepsTheBaseOrInGrossEntryTheTotal) {
    ASSERT_EQ(line[dcena], 242_d);
    const QString usual = line[dphkod];
    entry.puvodni = usual;
    line.set(dphkod, "T0");
    ASSERT_TRUE(acceptVatCode(entry, {.fromField = true}));
    EXPECT_EQ(line[dcena], 200_d);
    EXPECT_EQ(line[dcenadph], 0_d);
    EXPECT_EQ(line[cena], 200_d);

    line.set(dphkod, usual);
    ASSERT_TRUE(acceptUnitPrice(entry));
    entry.puvodni = usual;
    line.set(dphkod, "T0");
    ASSERT_TRUE(acceptVatCode(entry, {.grossEntry = true}));
    EXPECT_EQ(line[dcena], 242_d) << "the total stays";
    EXPECT_EQ(line[dcenadph], 0_d);
}

// Worked by hand: card B9 is priced with VAT, but the window takes its prices without: 1 × 100 at 21 % is
// 121.00 with VAT 21.00. T12 typed in the field keeps the base: 112.00 with VAT 12.00, and the line takes
// T12's account pair. The hook V_DPHKOD, which a hook row binds, goes by the card and keeps the total:
// 121.00 with VAT 121 × 12 / 112 = 12.96, and leaves the account pair alone.
TEST_F(ItemTerms, TheVatCodeHookGoesByTheCardAndLeavesTheAccountPair) {
    books.addItem("B9", {{card_fields::sdph, true}});
    Cursor codes = invoice.unit().open(ucdphk::table, "dphkod");
    ASSERT_TRUE(codes.seek("T12"));
    codes.update({{ucdphk::dphkmd, "P12"}, {ucdphk::dphkdal, "D12"}});
    for (const bool fromField : {true, false}) {
        SCOPED_TRACE(fromField ? "field" : "hook");
        line = newItem("SK");
        line.set(kod, "B9");
        ASSERT_TRUE(acceptCode(entry));
        entry.cenavcdph = false;
        line.set(mnoz, 1).set(djcena, 100);
        ASSERT_TRUE(acceptUnitPrice(entry, {.fromField = true}));
        ASSERT_EQ(line[dcena], 121_d);
        entry.puvodni = line[dphkod];
        line.set(dphkod, "T12").set(saldo, DocumentNumber());
        ASSERT_TRUE(acceptVatCode(entry, {.fromField = fromField}));
        EXPECT_EQ(line[dcena], fromField ? 112_d : 121_d);
        EXPECT_EQ(line[dcenadph], fromField ? 12_d : 12.96_d);
        EXPECT_EQ(line[saldo].text().trimmed(), fromField ? "P12D12" : "");
    }
}

// Worked by hand: T12's account pair is P12 and D12. A line whose pair "311000221000" fills its 12 characters
// keeps it when T12 is typed; a line with the short "311" takes "P12D12" in its place.
TEST_F(ItemTerms, ANewVatCodeReplacesOnlyAShortAccountPair) {
    Cursor codes = invoice.unit().open(ucdphk::table, "dphkod");
    ASSERT_TRUE(codes.seek("T12"));
    codes.update({{ucdphk::dphkmd, "P12"}, {ucdphk::dphkdal, "D12"}});
    const struct {
        QString pair, after;
    } cases[] = {{"311000221000", "311000221000"}, {"311", "P12D12"}};
    const QString usual = line[dphkod];
    for (const auto& each : cases) {
        entry.puvodni = usual;
        line.set(dphkod, "T12").set(saldo, DocumentNumber(each.pair));
        ASSERT_TRUE(acceptVatCode(entry, {.fromField = true})) << each.pair;
        EXPECT_EQ(line[saldo].text().trimmed(), each.after) << each.pair;
    }
}

// Worked by hand: two pieces at 100 EUR, rate 25, at 21 %: 242.00 EUR, 6050.00 Kč. Under T12 the base of
// 200 EUR stays: 5000 Kč, VAT 600 Kč, total 5600 Kč; in euros the VAT is 24.00 and the total 224.00.
TEST_F(ItemTerms, ANewVatCodeOfAForeignLineIsWorkedInTheHomeCurrency) {
    invoice.header().set({{sypohb::mena, "EUR"}, {sypohb::kurzmn, 25}});
    ASSERT_TRUE(acceptUnitPrice(entry));
    ASSERT_EQ(line[dcena], 242_d);
    ASSERT_EQ(line[cena], 6050_d);
    entry.puvodni = line[dphkod];
    line.set(dphkod, "T12");
    ASSERT_TRUE(acceptVatCode(entry, {.fromField = true}));
    EXPECT_EQ(line[cena], 5600_d);
    EXPECT_EQ(line[cenadph], 600_d);
    EXPECT_EQ(line[dcenadph], 24_d);
    EXPECT_EQ(line[dcena], 224_d);
}

TEST_F(ItemTerms, APriceLevelGivesItsPriceAndTakesTheDiscount) {
    firm.set("PRODCENA1", false, {"SK"});
    books.unit("FV")
        .open(skcsci::table)
        .insert({{price_list_fields::kod, "A1"},
                 {price_list_fields::platiod, Date(2026, 1, 1)},
                 {price_list_fields::cena1, 150},
                 {price_list_fields::cena2, 130}});
    const std::vector<PriceLevel> levels = priceLevels(entry);
    ASSERT_EQ(levels.size(), 1u) << "only the level the user may sell at";
    EXPECT_EQ(levels[0].level, "2");
    EXPECT_EQ(levels[0].price, 130_d);
    line.set(sleva, 10);
    ASSERT_TRUE(choosePriceLevel(entry, levels[0]));
    EXPECT_EQ(line[sleva], 0_d);
    EXPECT_EQ(line[dcena], 314.6_d);
}

// Worked by hand: A1's prices of level 2 hold from 1 January (130), 1 March (140) and 1 May (160); A10, whose
// code begins with A1's, has 999. Issued on 2 March the line is offered 140; on 1 December 2025, before all
// of them, the latest, 160.
TEST_F(ItemTerms, ThePriceLevelsComeFromThePriceListRowOfTheIssueDate) {
    firm.set("PRODCENA1", false, {"SK"});
    Cursor prices = books.unit("FV").open(skcsci::table);
    for (const auto& [code, from, price] : {std::tuple{"A1", Date(2026, 1, 1), 130},
                                            {"A1", Date(2026, 3, 1), 140},
                                            {"A1", Date(2026, 5, 1), 160},
                                            {"A10", Date(2026, 1, 1), 999}})
        prices.insert({{price_list_fields::kod, code},
                       {price_list_fields::platiod, from},
                       {price_list_fields::cena1, 1},
                       {price_list_fields::cena2, price}});
    for (const auto& [issued, offered] : {std::pair{Date(2026, 3, 2), Decimal(140)},
                                          {Date(2026, 3, 1), Decimal(140)},
                                          {Date(2025, 12, 1), Decimal(160)}}) {
        invoice.header().set(sypohb::vystdat, issued);
        const std::vector<PriceLevel> levels = priceLevels(entry);
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].price, offered) << issued.toKey().toStdString();
    }
}

TEST_F(ItemTerms, TheUsersWordOnVatInThePriceHoldsUntilTheItemChanges) {
    const std::shared_ptr<TestItemWindow> window =
        itemWindow(Form{{field<polsdph>("sdph")}, {"Kód", field(kod)}});
    auto& gross = window->control<polsdph>("sdph");
    window->refresh();
    EXPECT_EQ(gross.value(), Value(false)) << "as the card says";
    ASSERT_TRUE(gross.choose(true));
    EXPECT_EQ(window->record()[dcena], 200_d) << "100 a piece with VAT";
    window->refresh();
    EXPECT_EQ(gross.value(), Value(true));
    EXPECT_EQ(window->itemEntry().cenavcdph, true);

    window->record().set(kod, "A2");
    window->refresh();
    EXPECT_EQ(gross.value(), Value(false)) << "another item, the card again";
}

} // namespace
} // namespace tavelorn
