#include "handles/skacen.h"
#include "handles/skctab.h"
#include "handles/skjelo.h"
#include "handles/skkosl.h"
#include "handles/skrohb.h"
#include "handles/skslci.h"
#include "handles/skzcen.h"
#include "handles/ucdphk.h"
#include "handles/uckurz.h"
#include "handles/ucmeny.h"
#include "handles/vkzcen.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "pricing/amounts/rounding.h"
#include "pricing/amounts/vat.h"
#include "pricing/prices/price_engine.h"
#include "pricing/prices/price_lists.h"
#include "pricing/prices/stock_prices.h"
#include "pricing/prices/tiers.h"
#include "pricing/pricing_test.h"

namespace tavelorn {
namespace {

/// Prices at the edges: the first and last day of an action, a quantity at a tier's threshold and just
/// below it, a price row in a third currency, and VAT to the haléř.
struct PriceBoundaries : PricingTest {
    Decimal price(const QString& priceType = {}, const PriceRequest& request = {},
                  const QString& code = "A1") {
        return URCI_CENU(unit, card(code), termsOf(header.set(sypohb::cena, priceType)), request).amount;
    }
    void addLayer(Date date, Decimal unitPrice, Decimal left, const QString& location = "01") {
        add(skrohb::table, {{skrohb::cisloro, QString::number(++layers)},
                            {skrohb::lokace, location},
                            {skrohb::kod, "A1"},
                            {skrohb::skstr, true},
                            {skrohb::datum, date},
                            {skrohb::mnoz, 10},
                            {skrohb::skcena, unitPrice * 10},
                            {skrohb::zbyva, left},
                            {skrohb::zbcena, unitPrice * left}});
    }
    /// "code net vat | ..." of a split's rows in the home currency.
    static std::string figures3(const VatSplit& split) {
        QStringList rows;
        for (const VatPart& part : split.parts)
            rows << QString("%1 %2 %3")
                        .arg(part.code.trimmed(), part.home.net.toString(), part.home.vat.toString());
        return rows.join(" | ").toStdString();
    }
    int layers = 0;
};

/// An action from 1 to 31 March holds on both of those days and on neither side of them; one with only its
/// first day begins the day after, one with only its last day ends the day before.
TEST_F(PriceBoundaries, AnActionHoldsFromItsFirstThroughItsLastDay) {
    add(skacen::table, {{skacen::kod, "A1"}, {skacen::cena, 70}});
    const struct {
        Date from, to, day;
        Decimal price;
    } cases[] = {
        {on(1, 3), on(31, 3), on(28, 2), 100}, {on(1, 3), on(31, 3), on(1, 3), 70},
        {on(1, 3), on(31, 3), on(31, 3), 70},  {on(1, 3), on(31, 3), on(1, 4), 100},
        {on(1, 3), {}, on(1, 3), 100},         {on(1, 3), {}, on(2, 3), 70},
        {{}, on(31, 3), on(31, 3), 100},       {{}, on(31, 3), on(30, 3), 70},
    };
    for (const auto& [from, to, day, amount] : cases) {
        edit(skacen::table, {{skacen::datumod, from}, {skacen::datumdo, to}});
        header.set(sypohb::vystdat, day);
        EXPECT_EQ(price(), amount) << from << " to " << to << " on " << day;
    }
}

/// Tiers at 0, 10, 100 and 1 000: a quantity at a threshold takes that tier, a thousandth below it the tier
/// before; each tier's discount and rounding apply to the haléř.
TEST_F(PriceBoundaries, ATierBeginsExactlyAtItsThreshold) {
    edit(skcsci::table, {{skcsci::cena1, 99.99_d}});
    edit(skcisl::table, {{skcisl::ckat, "A"}});
    for (const auto& [threshold, discount, places] :
         {std::tuple{0, 0, 2}, {10, 5, 2}, {100, 10, 2}, {1000, 15, -1}})
        add(skctab::table, {{skctab::ckat, "A"},
                            {skctab::mnoz, threshold},
                            {skctab::slevsk, 1},
                            {skctab::slevproc, discount},
                            {skctab::zaokr, places}});
    const std::pair<Decimal, Decimal> cases[] = {
        {9.999_d, 99.99_d},   {10, 94.99_d},  // 99.99 × 0.95 = 94.9905
        {99.999_d, 94.99_d},  {100, 89.99_d}, // 99.99 × 0.90 = 89.991
        {999.999_d, 89.99_d}, {1000, 80},     // 99.99 × 0.85 = 84.9915, to tens
    };
    for (const auto& [quantity, amount] : cases)
        EXPECT_EQ(price("", {.quantity = quantity}), amount) << quantity;
    EXPECT_EQ(URCI_MN_CENU(unit, card(), termsOf(header), {.category = "B", .quantity = 10}), 0)
        << "a category without rows";
}

/// A price row in dollars for a document in euro: into crowns at the dollar's central rate of the day,
/// rounded as dollars are, and then into euro at the document's rate.
TEST_F(PriceBoundaries, APriceOfAThirdCurrencyGoesThroughTheHomeCurrency) {
    add(ucmeny::table, {{ucmeny::mena, "USD"}, {ucmeny::jednotka, 1}, {ucmeny::zaokr, 2}});
    add(uckurz::table,
        {{uckurz::mena, "USD"}, {uckurz::datum, on(1, 1)}, {uckurz::jednotka, 1}, {uckurz::stred, 22.15_d}});
    add(uckurz::table,
        {{uckurz::mena, "USD"}, {uckurz::datum, on(1, 4)}, {uckurz::jednotka, 1}, {uckurz::stred, 30}});
    addItem("U", 10.37_d);
    edit(skcsci::table, {{skcsci::mena, "USD"}});

    EXPECT_EQ(price("", {}, "U"), 229.7_d) << "10.37 × 22.15 = 229.6955";
    header.set(sypohb::mena, "EUR").set(sypohb::kurzmn, 25);
    EXPECT_EQ(price("", {}, "U"), 9.19_d) << "229.70 / 25 = 9.188";
}

/// A receipt of an item without a purchase price takes the newest layer's price, less the extra cost that the
/// stock price holds, to the haléř.
TEST_F(PriceBoundaries, AReceiptWithoutAPurchasePriceTakesTheNewestLayerLessItsExtraCost) {
    addLayer(on(1, 1), 100, 5);
    addLayer(on(1, 2), 111, 10);
    edit(skcisl::table, {{skcisl::dn, 2}, {skcisl::dnproc, 10}});
    EXPECT_EQ(price("", {.receipt = true}), 100.91_d) << "111 × 100 / 110 = 100.909";
    edit(skcisl::table, {{skcisl::dn, 3}, {skcisl::dncena, 2.5_d}});
    EXPECT_EQ(price("", {.receipt = true}), 108.5_d);
    edit(skcisl::table, {{skcisl::dn, 1}});
    EXPECT_EQ(price("", {.receipt = true}), 111) << "no extra cost";
}

/// A free line is priced at nothing, whatever the document says.
TEST_F(PriceBoundaries, AFreeLineIsPricedAtNothing) {
    header.set(sypohb::slevproc, 10);
    add(skacen::table, {{skacen::kod, "A1"}, {skacen::datumod, on(1, 3)}, {skacen::cena, 70}});
    const Card free = cardOf(unit, "NE", "A1");
    for (const char* type : {"", "1X", "12"})
        EXPECT_EQ(URCI_CENU(unit, free, termsOf(header.set(sypohb::cena, type)), {.quantity = 10}).amount, 0)
            << type;
}

/// VAT of 21 % added to a net amount and taken out of a gross one, each to the haléř, halves away from zero.
TEST_F(PriceBoundaries, VatToTheHaler) {
    const struct {
        Decimal amount;
        bool gross;
        Decimal vat;
    } cases[] = {
        {100, true, 17.36_d},                          // 100 × 21 / 121 = 17.3553
        {99.99_d, true, 17.35_d},                      // 17.3537
        {-121.01_d, true, -21},                        // -21.0017
        {0.05_d, false, 0.01_d},                       // 0.0105
        {-0.05_d, false, -0.01_d}, {0.02_d, false, 0}, // 0.0042
        {2.5_d, false, 0.53_d},                        // 0.525, half away from zero
        {-2.5_d, false, -0.53_d},
    };
    for (const auto& [amount, gross, vat] : cases) {
        const Vat found = gross ? ZJDPH(unit, amount, "T21") : ZNDPH(unit, amount, "T21");
        EXPECT_TRUE(found.ok);
        EXPECT_EQ(found.amount, vat) << amount << (gross ? " gross" : " net");
    }
}

/// The key of the price row that applies, for a seek on the list ordered by its key descending: the given
/// currency only in its unit or the base unit, then the home currency in the unit, the base unit or any;
/// without a row in force yet, the group's key alone.
TEST_F(PriceBoundaries, TheKeyOfTheRowThatAppliesForARelation) {
    add(skcsci::table,
        {{skcsci::kod, "A1"}, {skcsci::mena, "EUR"}, {skcsci::mjedn, "BAL"}, {skcsci::platiod, on(1, 3)}});
    add(skcsci::table, {{skcsci::kod, "A1"}, {skcsci::mjedn, "KAR"}, {skcsci::platiod, on(1, 6)}});
    addItem("B2", 5);
    edit(skcsci::table, {{skcsci::mjedn, "KAR"}});
    addItem("C3", 5);
    edit(skcsci::table, {{skcsci::mena, "EUR"}});
    const auto key = [](const char* code, const char* currency = "", const char* measure = "",
                        const char* from = "") {
        return QString(code).leftJustified(15) + QString(currency).leftJustified(3) +
               QString(measure).leftJustified(6) + from;
    };
    const struct {
        const char *code, *currency, *measure;
        Date date;
        QString found;
    } cases[] = {
        {"A1", "EUR", "", on(15, 3), key("A1", "", "", "20260101")}, // the euro rows are of another unit
        {"A1", "EUR", "BAL", on(15, 3), key("A1", "EUR", "BAL", "20260301")},
        {"A1", "EUR", "BAL", on(28, 2), key("A1", "EUR", "BAL")}, // none in force yet
        {"A1", "", "KAR", on(31, 5), key("A1", "", "KAR")},
        {"A1", "", "KAR", on(1, 6), key("A1", "", "KAR", "20260601")},
        {"B2", "", "", on(15, 3), QString("B2").leftJustified(15) + "   "}, // any unit of the home currency
        {"C3", "", "", on(15, 3), "C3"},                                    // no home row at all
        {"C3", "EUR", "", on(15, 3), key("C3", "EUR", "", "20260101")},
    };
    for (const auto& [code, currency, measure, date, found] : cases) {
        Cursor list = unit.open(skcsci::table, "kod", Direction::Descending);
        const QString relation = CSCIRELA(list, code, date, currency, measure);
        // The code alone may come padded to its width or not; any other key is exact to the character.
        EXPECT_EQ(found.size() == 2 ? relation.trimmed() : relation, found)
            << code << " '" << currency << "' '" << measure << "' " << date;
    }
}

/// No partner, no partner price; a work item's partner row tells how much may be invoiced at it.
TEST_F(PriceBoundaries, APartnerPriceNeedsAPartnerAndCarriesTheMostThatMayBeInvoiced) {
    add(skzcen::table, {{skzcen::kod, "A1"}, {skzcen::prkod, ""}, {skzcen::cena, 70}});
    EXPECT_FALSE(VRAT_ZPR_CENU(unit, {"SK", "A1", on(15, 3)}, "")) << "a row of no partner is nobody's";
    add(vkzcen::table,
        {{vkzcen::kod, "MONT"}, {vkzcen::prkod, "ALFA"}, {vkzcen::cena, 300}, {vkzcen::maxmnoz, 12.5_d}});
    const std::optional<PartnerPrice> own =
        VRAT_ZPR_CENU(unit, {"VK", "MONT", on(15, 3), "", "", "hod"}, "ALFA");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->price.amount, 300) << "the base unit's row for the unit wanted";
    EXPECT_EQ(own->maxInvoiced, 12.5_d);
}

/// The last columns of the price list and of the discount list answer to their letters, and a column left
/// empty falls back to the first.
TEST_F(PriceBoundaries, TheLetteredColumnsAnswerToTheirLetters) {
    edit(skcsci::table, {{skcsci::cena9, 9.09_d}, {skcsci::cenaa, 10.1_d}, {skcsci::cenak, 20.2_d}});
    for (const auto& [column, amount] :
         {std::pair{"9", 9.09_d}, {"A", 10.1_d}, {"K", 20.2_d}, {"J", 100_d}, {"0", 100_d}})
        EXPECT_EQ(price(QString(column) + " "), amount) << column;

    add(skslci::table, {{skslci::kod, "A1"},
                        {skslci::platiod, on(1, 1)},
                        {skslci::sleva9, 9},
                        {skslci::slevaa, 10},
                        {skslci::slevak, 20}});
    for (const auto& [level, discount] : {std::pair{"9", 9}, {"A", 10}, {"K", 20}, {"J", 0}})
        EXPECT_EQ(VRATPSLEVU(unit, "SK", "A1", level, on(15, 3)), discount) << level;
}

/// A mark-up that the commodity discounts give as 0 is asked once more as the document's own percentage.
TEST_F(PriceBoundaries, AMarkUpOfNoneFromTheCommodityFallsBackToTheDocumentsPercentage) {
    edit(skcisl::table, {{skcisl::acena, 50}});
    header.set(sypohb::slevproc, 10).set(sypohb::slevsk, 4);
    add(skkosl::table, {{skkosl::komosl, "VO"}, {skkosl::komodita, "KOV"}, {skkosl::sleva, 0}});
    EXPECT_EQ(price("12"), 55) << "50 + 10 %";
    edit(skkosl::table, {{skkosl::sleva, 20}});
    EXPECT_EQ(price("12"), 60) << "50 + 20 %";
}

/// An action of the line's location holds whatever its days and its partner.
TEST_F(PriceBoundaries, AnActionOfTheLocationHoldsWhateverItsDays) {
    add(skacen::table, {{skacen::kod, "A1"},
                        {skacen::lokace, "02"},
                        {skacen::prkod, "BETA"},
                        {skacen::datumod, on(1, 4)},
                        {skacen::datumdo, on(30, 4)},
                        {skacen::cena, 60}});
    EXPECT_EQ(price("", {.actionLocation = "02"}), 60);
    EXPECT_EQ(price("", {.actionLocation = "03"}), 100) << "another location's action is not the line's";
}

/// An invoice line's stock price never comes from another location: without a delivery, an open layer or a
/// receipt at its own location it is 0.
TEST_F(PriceBoundaries, ALinesStockPriceStaysAtItsLocation) {
    add(skjelo::table, {{skjelo::lokace, "02"}});
    addLayer(on(1, 1), 8, 0, "02");
    const LineKeys line{.cislouc = "FV010000000100000001"};
    EXPECT_EQ(URCISKLC(unit, "01", "A1"), 8) << "without a line, the other location's receipt";
    EXPECT_EQ(URCISKLC(unit, "01", "A1", line), 0);
    addLayer(on(1, 2), 12.5_d, 4);
    addLayer(on(1, 3), 13, 10);
    EXPECT_EQ(URCISKLC(unit, "01", "A1", line), 12.5_d) << "the oldest open layer";
    EXPECT_EQ(URCISKLC(unit, "01", "A1", Layer::Newest), 13);
}

/// A code of three rows: the first and the middle take their shares to the haléř, the last the remainder;
/// each row's VAT is rounded before the sum, on either sign.
TEST_F(PriceBoundaries, AThreeRowCodeSharesTheAmountToTheHaler) {
    for (const auto& [component, share, rate] : {std::tuple{"T21", 50, 21}, {"T15", 30, 15}, {"T0", 20, 0}})
        add(ucdphk::table, {{ucdphk::dphkod, "TRI"},
                            {ucdphk::cdphkod, component},
                            {ucdphk::cproc, share},
                            {ucdphk::proc, rate},
                            {ucdphk::plm, 2},
                            {ucdphk::zpzao, "R"}});
    // 100.01: 50.01 (50.005), 30.00 (30.003) and the 20.00 left; VAT 10.50 (10.5021) + 4.50.
    EXPECT_EQ(ZNDPH(unit, 100.01_d, "TRI").amount, 15);
    EXPECT_EQ(ZNDPH(unit, -100.01_d, "TRI").amount, -15);
    // 121.03: 60.52 (60.515) and 36.31 (36.309); VAT 10.50 (10.5033) + 4.74 (4.7361).
    EXPECT_EQ(ZJDPH(unit, 121.03_d, "TRI").amount, 15.24_d);
    const VatSplit split = ZSDPH(unit, {100.01_d, 0}, {4, 0}, "TRI");
    ASSERT_EQ(split.parts.size(), 3u);
    EXPECT_EQ(figures3(split), "T21 50.01 10.5 | T15 30 4.5 | T0 20 0");
}

/// Steps of whole hundreds and of thousandths.
TEST(RoundingSteps, HundredsAndThousandths) {
    const struct {
        Decimal number, places;
        const char* mode;
        Decimal rounded;
    } cases[] = {
        {101, -2, "N", 200},         {199, -2, "D", 100},         {150, -2, "R", 200},
        {149.99_d, -2, "R", 100},    {2.0005_d, 3, "R", 2.001_d}, {2.0004_d, 3, "R", 2},
        {2.0001_d, 3, "N", 2.001_d}, {0, 0.5_d, "N", 0},
    };
    for (const auto& [number, places, mode, rounded] : cases) {
        EXPECT_EQ(ZAOKR(number, places, mode), rounded) << number << " to " << places << mode;
        EXPECT_EQ(ZAOKR(-number, places, mode), -rounded) << -number << " to " << places << mode;
    }
}

/// A tier in a document in euro: the base price converted, the surcharge added in euro as it stands.
TEST_F(PriceBoundaries, ATierInAForeignCurrencyAddsItsSurchargeInThatCurrency) {
    edit(skcisl::table, {{skcisl::ckat, "A"}});
    add(skctab::table, {{skctab::ckat, "A"},
                        {skctab::mnoz, 1},
                        {skctab::prircena, 1},
                        {skctab::slevsk, 1},
                        {skctab::zaokr, 2}});
    header.set(sypohb::mena, "EUR").set(sypohb::kurzmn, 25);
    EXPECT_EQ(price("", {.quantity = 3}), 5) << "100 crowns are 4 euro, and 1 euro more";
}

/// An action for a unit of measure holds for lines in that unit only.
TEST_F(PriceBoundaries, AnActionForAUnitHoldsForThatUnit) {
    add(skacen::table,
        {{skacen::kod, "A1"}, {skacen::mjedn, "KAR"}, {skacen::datumod, on(1, 3)}, {skacen::cena, 70}});
    EXPECT_EQ(price("", {.measure = "KAR"}), 70);
    EXPECT_EQ(price(), 100);
}

/// The short price routine: nothing for a free line, the card's purchase price on a receipt as it stands in
/// its own currency, the stock price at a location, else the list price in exactly the column asked for.
TEST_F(PriceBoundaries, TheShortPriceRoutine) {
    edit(skcisl::table, {{skcisl::acena, 3}, {skcisl::mena, "EUR"}});
    addLayer(on(1, 1), 62, 5);
    add(skcsci::table, {{skcsci::kod, "A1"}, {skcsci::platiod, on(1, 4)}, {skcsci::cena1, 150}});
    add(skcsci::table,
        {{skcsci::kod, "A1"}, {skcsci::mena, "EUR"}, {skcsci::platiod, on(1, 3)}, {skcsci::cena1, 7}});
    const auto shortPrice = [&](const Card& line, const char* type, const PriceRequest& request = {}) {
        return URCICENU(unit, line, termsOf(header.set(sypohb::cena, type)), request);
    };
    EXPECT_EQ(shortPrice(cardOf(unit, "NE", "A1"), "1 ", {.receipt = true, .location = "01"}), 0);
    EXPECT_EQ(shortPrice(card(), "1 ", {.receipt = true}), 3) << "three euro, not converted";
    EXPECT_EQ(shortPrice(card(), "1 ", {.location = "01"}), 62);
    EXPECT_EQ(shortPrice(card(), "1 "), 100) << "the home row in force on 15 March";
    EXPECT_EQ(shortPrice(card(), "2 "), 90);
    firm.set("NAPROCENA", true, {"SK"});
    EXPECT_EQ(shortPrice(card(), "0 ", {.receipt = true}), 100) << "a receipt priced as a sale";

    const struct {
        const char* column;
        Date date;
        Decimal price;
    } cases[] = {
        {"1", on(15, 3), 100},       {"1", on(1, 4), 150},
        {"1", on(1, 12, 2025), 150}, // none in force yet: the latest
        {"", on(15, 3), 100},        {"0", on(15, 3), 100},
        {"2", on(15, 3), 90},        {"2", on(1, 4), 0}, // exactly the column asked for
    };
    for (const auto& [column, date, amount] : cases)
        EXPECT_EQ(VRATPRCENU(unit, "SK", "A1", column, date), amount) << "'" << column << "' " << date;
}

/// The partner's own row of price group names no column: the price type passed stands, the group's column
/// is not consulted.
TEST_F(PriceBoundaries, APartnersRowWithoutAColumnLeavesThePriceTypeAsPassed) {
    add(skkosl::table, {{skkosl::komosl, "VO"}, {skkosl::komodita, "KOV"}, {skkosl::cena, "2"}});
    EXPECT_EQ(price(), 90) << "the group's column 2";
    add(skkosl::table, {{skkosl::komosl, "ALFA"}, {skkosl::komodita, "KOV"}, {skkosl::cena, " "}});
    EXPECT_EQ(price(), 100);
}

/// The setting that replaces the look-up names a function, trimmed; its text is never run as a formula.
TEST_F(PriceBoundaries, TheReplacingFunctionIsANameAndNeverCode) {
    registry().routine("MOJECENA", [](std::span<Value> given) { return Value(given[5].as<Decimal>() + 1); });
    firm.set("JINAPRCENA", "  MOJECENA  ", {"SK"});
    EXPECT_EQ(price("", {.quantity = 7}), 8);
    firm.set("JINAPRCENA", "MOJECENA(1,2,3,4,5,6)+1000", {"SK"});
    try {
        EXPECT_NE(price("", {.quantity = 7}), 1008) << "the setting's text was run";
    } catch (const std::exception&) {
        SUCCEED() << "refused as no function's name";
    }
}

} // namespace
} // namespace tavelorn
