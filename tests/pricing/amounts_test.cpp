/*
 * Checks the sums behind prices: rounding, line amounts, VAT from simple and composite codes, the
 * choice of a VAT code, and conversion between currencies. The functions are mostly called
 * directly with the test's unit, and a few cases go through formulas, which get further results
 * back in variables passed with @. Codes and currencies come from table rows that the tests add to
 * those of the fixture. Messages to the user must be announced with user.expect before the call
 * that causes them.
 */
#include "handles/ucdphk.h"
#include "handles/ucmeny.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/values/array.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/rounding.h"
#include "pricing/amounts/vat.h"
#include "pricing/pricing_test.h"

namespace tavelorn {
namespace {

TEST(Rounding, ModesAndStepsTreatBothSignsAlike) {
    const struct {
        Decimal number, places;
        const char* mode;
        Decimal rounded;
    } cases[] = {
        {2.345_d, 2, "R", 2.35_d},     {2.341_d, 2, "N", 2.35_d},    {2.349_d, 2, "D", 2.34_d},
        {2.34567_d, 2, "", 2.3457_d},  {2.5_d, 0, "R", 3},           {1234.5_d, -1, "R", 1230},
        {12.4_d, 0.5_d, "R", 10},      {12.5_d, 0.5_d, "R", 15},     {17.5_d, 0.5_d, "", 20},
        {11, 0.5_d, "N", 15},          {15, -0.5_d, "N", 15},        {19.9_d, 0.5_d, "D", 15},
        {2.345_d, 1.5_d, "R", 2.5_d},  {2.345_d, 2.5_d, "D", 2.3_d}, {1260, -1.5_d, "R", 1250},
        {1275, -1.5_d, "R", 1300},     {17.4_d, 0.5_d, "R", 15},     {1235, -1, "R", 1240},
        {2.345_d, 2.5_d, "R", 2.35_d}, {2.345_d, 1.5_d, "D", 2},     {2.345_d, 2, "X", 2.345_d},
    };
    for (const auto& [number, places, mode, rounded] : cases) {
        EXPECT_EQ(ZAOKR(number, places, mode), rounded) << number << " to " << places << mode;
        EXPECT_EQ(ZAOKR(-number, places, mode), -rounded) << -number << " to " << places << mode;
    }
}

TEST(Rounding, LineAmountAndUnitPrice) {
    EXPECT_EQ(CENA(10.99_d, 3, 10), 29.67_d);
    EXPECT_EQ(CENA(100, 1, -10), 110);
    // The way back from the line amount: 29.67 / (3 × 0.9) = 10.988…, rounded to 10.99.
    EXPECT_EQ(CCENA(29.67_d, 3, 10), 10.99_d);
    // No quantity, or a discount of 100 %, would mean dividing by zero; the price is then 0.
    EXPECT_EQ(CCENA(50, 0, 10), 0);
    EXPECT_EQ(CCENA(50, 3, 100), 0);
    EXPECT_EQ(SLEVACENY(10, true, 33.333_d), 6.6667_d);
}

struct Amounts : PricingTest {
    // Adds one row of a composite code: the given share of the amount, in percent, is taxed at the
    // component's rate. The rows of one code together should describe 100 %.
    void addComponent(const QString& code, const QString& component, Decimal share, Decimal rate) const {
        add(ucdphk::table, {{ucdphk::dphkod, code},
                            {ucdphk::cdphkod, component},
                            {ucdphk::cproc, share},
                            {ucdphk::proc, rate},
                            {ucdphk::plm, 2},
                            {ucdphk::zpzao, "R"}});
    }
};

TEST_F(Amounts, VatOfSimpleAndCompositeCodes) {
    addComponent("A60", "T21", 60, 21);
    addComponent("A60", "T0", 40, 0);
    EXPECT_EQ(ZNDPH(unit, 100, "T21").amount, 21);
    EXPECT_EQ(ZJDPH(unit, -121, "T21").amount, -21);
    EXPECT_EQ(ZNDPH(unit, 10, "T21", {0, "N"}).amount, 3);
    // 60 % of 100.01 is rounded to 60.01 first, and 21 % of that is 12.6021.
    EXPECT_EQ(ZNDPH(unit, 100.01_d, "A60").amount, 12.6_d);
    EXPECT_TRUE(ZNDPH(unit, 100, "").ok);

    // The item's own VAT of 99 is ignored for a composite code, whose parts are computed anew: the
    // document's first part is 2.40 with VAT 0.504, rounded to 0.50.
    const VatSplit split = ZSDPH(unit, {100.01_d, 99}, {4, 99}, "A60");
    ASSERT_EQ(split.parts.size(), 2u);
    EXPECT_EQ(split.parts[0].code, "T21");
    EXPECT_EQ(split.parts[0].home.net, 60.01_d);
    EXPECT_EQ(split.parts[0].document.vat, 0.5_d);
    EXPECT_EQ(split.parts[1].home.net, 40);

    const VatPart whole = ZSDPH(unit, {100, 21.01_d}, {4, 0.85_d}, "T21").parts.at(0);
    EXPECT_EQ(whole.code, "T21");
    EXPECT_EQ(whole.home.vat, 21.01_d) << "the item's own VAT";
}

TEST_F(Amounts, CodesThatCannotBeAppliedAreReported) {
    addComponent("MOC", "T21", 120, 21);
    addComponent("MOC", "T0", 0, 0);
    // Two messages for three failing calls: the split of the unknown code reports its failure only
    // through ok.
    user.expect("„XY“ není v číselníku").expect("více než 100 %");
    EXPECT_FALSE(ZNDPH(unit, 100, "XY").ok);
    EXPECT_FALSE(ZJDPH(unit, -100, "MOC").ok);
    EXPECT_FALSE(ZSDPH(unit, {100}, {100}, "XY").ok) << "silently";
}

TEST_F(Amounts, ASplitNamesTheCodeThatOneRowTakesWholeAndStopsWhereTheSharesRunOut) {
    addComponent("CEL", "T21", 100, 21);
    addComponent("CEL", "T0", 0, 0);
    VatSplit split = ZSDPH(unit, {100}, {4}, "CEL");
    ASSERT_EQ(split.parts.size(), 2u);
    // The first row takes the whole amount, so its part bears the composite code itself and not
    // "T21".
    EXPECT_EQ(split.parts[0].code, "CEL");
    EXPECT_EQ(split.parts[0].home.vat, 21);
    EXPECT_EQ(split.parts[0].document.vat, 0.84_d);
    EXPECT_EQ(split.parts[1].code, "T0");
    EXPECT_EQ(split.parts[1].home.net, 0);

    addComponent("MOC", "T21", 70, 21);
    addComponent("MOC", "T15", 40, 15);
    addComponent("MOC", "T0", 0, 0);
    user.expect("více než 100 %");
    // The last argument lets the split tell the user. The shares reach 110 % at the second row, so
    // that row stays empty and the third is not reached.
    split = ZSDPH(unit, {100}, {100}, "MOC", true);
    EXPECT_FALSE(split.ok);
    ASSERT_EQ(split.parts.size(), 2u);
    EXPECT_EQ(split.parts[0].home.vat, 14.7_d);
    EXPECT_EQ(split.parts[1].code, "T15");
    EXPECT_EQ(split.parts[1].home.net, 0) << "the row where the shares ran out holds its code alone";
}

TEST_F(Amounts, ChoiceOfTheVatCode) {
    EXPECT_EQ(URCIDPH(unit, "T0", false, card().row), "T0");
    // Without a given code the card's own is taken, while with the flag set the card is passed
    // over for the firm's setting or, failing that, the first code of the list.
    EXPECT_EQ(URCIDPH(unit, "", false, card().row), "T21");
    EXPECT_EQ(URCIDPH(unit, "", true, card().row), "N0") << "the first of the list";
    firm.set("DPHNAK", "T12", {"FV"});
    EXPECT_EQ(URCIDPH(unit, "", true, {}), "T12");
    EXPECT_EQ(Formula("URCIDPH('', .F., 'NE', 0)").evaluate(), Value("N0 ")) << "a free line, no setting";

    add(ucdphk::table, {{ucdphk::dphkod, "EU"}, {ucdphk::dphkmd, "EV"}, {ucdphk::dphkdal, "EP"}});
    // Text that is not a document number is replaced by the bound codes, each filled to three
    // characters; a real document number is left alone. A code without bound ones clears the
    // field.
    EXPECT_EQ(OVEREUDPH(unit, "EU", "T21T21"), "EV EP");
    EXPECT_EQ(OVEREUDPH(unit, "EU", "FV0100000001"), "FV0100000001");
    EXPECT_EQ(OVEREUDPH(unit, "T21", "EV EP"), "");
    Scope lent{{"saldo", ""}};
    Formula("URCIDPH('EU', .F., 'NE', 0, @saldo)").evaluate();
    EXPECT_EQ(Formula("saldo").evaluate(), Value("EV EP")) << "the bound codes of the chosen one";
}

TEST_F(Amounts, Currencies) {
    add(ucmeny::table, {{ucmeny::mena, "HUF"}, {ucmeny::jednotka, 100}, {ucmeny::zaokr, 0}});
    // The rate is for 100 forints: 1000 / 100 × 6.345 = 63.45. Without given places the currency's
    // own rounding to whole units applies.
    EXPECT_EQ(VRATCENU(unit, 1000, "HUF", 6.345_d, 2), 63.45_d);
    EXPECT_EQ(VRATCENU(unit, 1000, "HUF", 6.345_d), 63);
    EXPECT_EQ(VRATCENU(unit, 1000, "HUF", 0.06_d, 2, RateFor::One), 60);
    EXPECT_EQ(VRATDCENU(unit, 100, "HUF", 6.345_d), 1576);
    // An unknown currency, like the zero rate below, leaves the amount unconverted and unrounded.
    EXPECT_EQ(VRATCENU(unit, 1.234_d, "XXX", 25, 2), 1.234_d);
    EXPECT_EQ(VRATDCENU(unit, 10, "EUR", 0), 10);
    firm.set("REVERZKURZ", true, {"UC"});
    // With the setting on, the rate counts forints per hundred crowns: 100 × 100 / 2500 = 4, and
    // the next line goes the same way back.
    EXPECT_EQ(VRATCENU(unit, 100, "HUF", 2500, 2), 4);
    EXPECT_EQ(VRATDCENU(unit, 4, "HUF", 2500), 100);
}

TEST_F(Amounts, FormulasGetResultsThroughTheirArguments) {
    Scope lent{{"dph", 0}, {"ok", false}, {"deleni", Array(2)}};
    EXPECT_EQ(Formula("IIF(ZNDPH(100, 'T21', @dph), dph, -1)").evaluate(), Value(21));
    EXPECT_EQ(Formula("VRATDPH(112, 'T12', .T.)").evaluate(), Value(12));
    // The condition is evaluated first, so the array already holds the split when column 8, the
    // document's VAT of 4 × 21 %, is read.
    EXPECT_EQ(Formula("IIF(ZSDPH(100, 4, 'T21', @deleni, @ok) AND ok, deleni[1, 8], -1)").evaluate(),
              Value(0.84_d));
}

} // namespace
} // namespace tavelorn
