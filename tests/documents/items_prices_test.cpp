#include "documents/fields/items/item_identity.h"
#include "documents/fields/items/item_prices.h"
#include "documents/fields/items/price_fields.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "items_fixture.h"

namespace tavelorn {
namespace {

using namespace skuchb;

/// A sale of A1, which was bought at 50.
class ItemPrices : public ItemFields {
protected:
    ItemPrices() {
        books.write("FP", {{"A1", 20, 50}});
        line.set(kod, "A1");
        acceptCode(entry);
        line.set(mnoz, 2);
    }

    bool priced(Decimal price) {
        line.set(djcena, price);
        return acceptUnitPrice(entry, {.fromField = true});
    }
    QString lastNotice() const { return user.notices().isEmpty() ? QString() : user.notices().last(); }
};

TEST_F(ItemPrices, AUnitPriceFillsTheLineAndASaleBelowTheStockPriceIsTold) {
    ASSERT_TRUE(priced(100));
    EXPECT_EQ(line[dcena], 242_d);
    EXPECT_EQ(line[dcenadph], 42_d);
    EXPECT_TRUE(user.notices().isEmpty());

    EXPECT_FALSE(priced(-1));
    EXPECT_TRUE(lastNotice().startsWith("Cena nemůže být záporná"));

    EXPECT_TRUE(priced(40)) << "told only";
    EXPECT_EQ(lastNotice(), "Cena po slevě je nižší než skladová cena zboží.");
    firm.set("NADCENOU", true, {"SK"});
    EXPECT_FALSE(priced(45));
    EXPECT_TRUE(priced(50)) << "the stock price itself is not below it";
}

TEST_F(ItemPrices, AForeignPriceIsComparedWithTheStockPriceInItsCurrency) {
    invoice.header().set({{sypohb::mena, "EUR"}, {sypohb::kurzmn, 25}});
    firm.set("NADCENOU", true, {"SK"});
    EXPECT_TRUE(priced(3)) << "3 EUR are 75 Kč, above the 50 Kč of stock";
    EXPECT_FALSE(priced(1.9_d));
}

TEST_F(ItemPrices, TheVatAndTheTotalKeepTheSignOfTheLine) {
    ASSERT_TRUE(priced(100));
    line.set(dcenadph, -1);
    EXPECT_FALSE(acceptVat(entry));
    EXPECT_EQ(lastNotice(), "DPH nemůže mít jiné znaménko než částka položky.");
    line.set(dcenadph, 40);
    EXPECT_TRUE(acceptVat(entry));
    EXPECT_EQ(line[cenadph], 40_d);

    line.set(dcena, -10);
    EXPECT_FALSE(acceptTotal(entry, true));
}

TEST_F(ItemPrices, TypedNetTheVatChangesTheTotals) {
    ASSERT_TRUE(priced(100));
    const std::shared_ptr<TestItemWindow> window =
        itemWindow(Form{{"DPH", field<poldcenadph>(dcenadph)}, {"Popis", field(popis)}});
    window->control(dcenadph).setFocus();
    window->control(dcenadph).change(Decimal(40));
    EXPECT_TRUE(window->focus().step());
    EXPECT_EQ(window->record()[dcena], 240_d) << "the base of 200 stays";
    EXPECT_EQ(window->record()[cena], 240_d);
}

TEST_F(ItemPrices, TheTotalWithoutVatIsTypedOverAndTheVatFollows) {
    ASSERT_TRUE(priced(100));
    const std::shared_ptr<TestItemWindow> window =
        itemWindow(Form{{"Bez DPH", field<poldcenabez>("dcenabez")}, {"Popis", field(popis)}});
    Control& net = window->control("dcenabez");
    EXPECT_EQ(net.value(), Value(Decimal(200)));
    net.setFocus();
    net.change(Decimal(300));
    EXPECT_TRUE(window->focus().step());
    EXPECT_EQ(window->record()[dcena], 363_d);
    EXPECT_EQ(window->record()[djcena], 150_d);
    EXPECT_EQ(net.value(), Value(Decimal(300)));
}

// Worked by hand: A7 is bought at 100 with a spread of 10 %, A8 at 100 with none. A receipt of A7 at 90 or
// 110 is within it; at 89.99 or 110.01 it is told, and taken all the same. The field makes no test of A8; its
// hook tells of every price but 100.
TEST_F(ItemPrices, AReceiptPriceOutsideThePurchaseSpreadIsToldOnly) {
    books.addItem("A7", {{skcisl::ncrozpt, 10}, {card_fields::acena, 100}});
    books.addItem("A8", {{skcisl::ncrozpt, 0}, {card_fields::acena, 100}});
    const QString told = "Cena se liší od nákupní ceny víc, než dovoluje rozptyl nákupní ceny zboží.";
    struct Case {
        const char* code;
        Decimal price;
        bool fromField;
        bool warned;
    };
    for (const Case& each :
         {Case{"A7", 90, true, false}, Case{"A7", 110, true, false}, Case{"A7", 89.99_d, true, true},
          Case{"A7", 110.01_d, true, true}, Case{"A8", 101, true, false}, Case{"A8", 100, false, false},
          Case{"A8", 101, false, true}}) {
        SCOPED_TRACE(testing::Message() << each.code << " " << each.price.toString(2).toStdString()
                                        << (each.fromField ? " field" : " hook"));
        line = newItem("SK");
        line.set({{skstr, true}, {kod, each.code}});
        ASSERT_TRUE(acceptCode(entry));
        line.set({{mnoz, 1}, {djcena, each.price}});
        entry.puvodni = Decimal(1);
        const qsizetype before = user.notices().size();
        EXPECT_TRUE(acceptUnitPrice(entry, {.fromField = each.fromField}));
        const bool warned = user.notices().size() > before && lastNotice() == told;
        EXPECT_EQ(warned, each.warned);
    }
}

// Worked by hand under DJCDOZEME: 0 → 250 keeps "0.0000"; 250 → 300 leaves it; with letters in it, 300 → 320
// keeps "300.0000".
TEST_F(ItemPrices, TheFirstPriceTypedOverStaysInTheCountryField) {
    firm.set("DJCDOZEME", true, {"FV"});
    line.set(djcena, 0);
    entry.puvodni = Decimal(0);
    for (const auto& [price, kept] :
         {std::pair{Decimal(250), "0.0000"}, {Decimal(300), "0.0000"}, {Decimal(320), "300.0000"}}) {
        if (price == 320)
            line.set(zeme, "CZ");
        ASSERT_TRUE(priced(price));
        EXPECT_EQ(line[zeme].trimmed(), kept) << price.toString(0).toStdString();
    }
}

// Worked by hand: two pieces at 4 EUR, rate 25: 100 Kč a piece. Under NEPREPDJC 120 Kč typed makes the home
// line 240 + 50.40 VAT = 290.40 and leaves the euro amounts; without it the unit price becomes 4.80 EUR, the
// line 9.60 + 2.02 = 11.62 EUR, and that total converted 290.50 Kč with the 50.42 of VAT it holds.
TEST_F(ItemPrices, AHomeUnitPriceOfAForeignLineIsTypedUnderTwoRules) {
    invoice.header().set({{sypohb::mena, "EUR"}, {sypohb::kurzmn, 25}});
    ASSERT_TRUE(priced(4));
    ASSERT_EQ(homeUnitPrice(entry), 100_d);
    const Decimal euros = line[dcena];
    firm.set("NEPREPDJC", true, {"FV"});
    ASSERT_TRUE(acceptHomeUnitPrice(entry, 120));
    EXPECT_EQ(line[cena], 290.4_d);
    EXPECT_EQ(line[cenadph], 50.4_d);
    EXPECT_EQ(line[djcena], 4_d);
    EXPECT_EQ(line[dcena], euros);

    firm.set("NEPREPDJC", false, {"FV"});
    // The unit price's hook finds the item through its window.
    const std::shared_ptr<TestItemWindow> window = itemWindow(Form{{"Popis", field(popis)}});
    ASSERT_TRUE(acceptHomeUnitPrice(window->itemEntry(), 120));
    EXPECT_EQ(window->record()[djcena], 4.8_d);
    EXPECT_EQ(window->record()[dcena], 11.62_d);
    EXPECT_EQ(window->record()[cena], 290.5_d);
    EXPECT_EQ(window->record()[cenadph], 50.42_d);
}

// Worked by hand: a received stock line of 121 with VAT 21 nets 100. Without a stock value the extra cost shows
// 0, not -100; 20 typed gives the stock value 120, and -30, taken without a word, 70.
TEST_F(ItemPrices, TheExtraCostOfAReceiptMovesItsStockValue) {
    line.set(ucstr, true).set(skstr, true).set(cena, 121).set(cenadph, 21).set(skcena, 0);
    ASSERT_TRUE(takesExtraCost(entry));
    EXPECT_EQ(extraCost(entry), 0_d);
    for (const auto& [typed, value] : {std::pair{20_d, 120_d}, std::pair{-30_d, 70_d}}) {
        acceptExtraCost(entry, typed);
        EXPECT_EQ(line[skcena], value) << typed.toString();
        EXPECT_EQ(extraCost(entry), typed);
    }
    EXPECT_TRUE(user.notices().isEmpty());
    line.set(ucstr, false);
    EXPECT_EQ(extraCost(entry), 0_d) << "an issue has no extra cost";
}

} // namespace
} // namespace tavelorn
