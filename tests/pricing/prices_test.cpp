/*
 * Checks how a price, a discount and a stock price are chosen, by writing rows into a test firm's
 * tables and comparing what the look-ups return. The helpers of `Prices` insert those rows, while
 * `find` and `price` combine the shared invoice header, a fresh card and a request into one call
 * of URCI_CENU. State builds up within a test: rows, settings and header fields stay as the
 * previous step left them, so the expected numbers depend on the order of the steps. `edit`
 * changes the row added last, which ties it to the `add` before it. Later tests call the discount
 * and stock functions directly, or through formulas.
 */
#include "core/open_tables.h"
#include "handles/skacen.h"
#include "handles/skctab.h"
#include "handles/skjelo.h"
#include "handles/skkosl.h"
#include "handles/skpkod.h"
#include "handles/skrohb.h"
#include "handles/skslci.h"
#include "handles/skuchb.h"
#include "handles/skzcen.h"
#include "handles/skzsle.h"
#include "handles/uckurz.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/source_file.h"
#include "platform/formula/variables.h"
#include "pricing/prices/actions.h"
#include "pricing/prices/price_engine.h"
#include "pricing/prices/price_lists.h"
#include "pricing/prices/stock_prices.h"
#include "pricing/prices/tiers.h"
#include "pricing/pricing_test.h"

namespace tavelorn {
namespace {

struct Prices : PricingTest {
    // Each call writes the price type into the header, so leaving it out clears the type of the
    // call before. Other header fields keep what the test gave them, and the card is fetched
    // again, so an edit of the item shows at once.
    Price find(const QString& priceType = {}, const PriceRequest& request = {}) {
        return URCI_CENU(unit, card(), termsOf(header.set(sypohb::cena, priceType)), request);
    }
    Decimal price(const QString& priceType = {}, const PriceRequest& request = {}) {
        return find(priceType, request).amount;
    }
    // At 25 crowns to the euro the list price of 100 becomes 4.
    void inEuros() { header.set(sypohb::mena, "EUR").set(sypohb::kurzmn, 25); }

    // Fills column 1 alone. An empty currency or measure makes a general row, on which queries for
    // a currency or measure without a row of its own can fall back.
    void addListRow(const QString& currency, const QString& measure, Date from, Decimal amount) const {
        add(skcsci::table, {{skcsci::kod, "A1"},
                            {skcsci::mena, currency},
                            {skcsci::mjedn, measure},
                            {skcsci::platiod, from},
                            {skcsci::cena1, amount}});
    }
    void addPartnerPrice(Decimal amount) const {
        add(skzcen::table, {{skzcen::kod, "A1"}, {skzcen::prkod, "ALFA"}, {skzcen::cena, amount}});
    }
    // The dates go in first and `values` are written over them, so a test may replace the dates as
    // well. With empty `values` the row lies in March with neither a price nor a discount.
    void addAction(const Changes& values) const {
        add(skacen::table, {{skacen::kod, "A1"}, {skacen::datumod, on(1, 3)}, {skacen::datumdo, on(31, 3)}});
        edit(skacen::table, values);
    }
    /// A receipt of ten pieces, of which `left` remain.
    void addLayer(const QString& location, Date date, Decimal unitPrice, Decimal left) {
        // skcena and zbcena hold values of the whole quantity, not unit prices: 62 a piece with 5
        // left is stored as 620 received and 310 remaining.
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

    // Numbers the receipts in the order they are added, which may differ from the order of their
    // dates.
    int layers = 0;
};

TEST_F(Prices, TheNearestRowOfThePriceListServes) {
    addListRow("", "", on(1, 3), 110);
    addListRow("", "", on(10, 3), 999);
    // Cancels the row of 999 just added. Without this it would be the nearest one on 15 March, in
    // place of the 110 from 1 March.
    edit(skcsci::table, {{skcsci::zruseno, true}});
    addListRow("", "KAR", on(1, 1), 1000);
    addListRow("EUR", "BAL", on(1, 1), 40);
    // A date before every row still gets the latest one, hence 110 in December 2025. The currency
    // weighs more than the measure: EUR with KAR finds the euro row for BAL at 40, not the KAR row
    // at 1000. USD has no row, so the reference currency is tried, then the rows without a
    // currency; `found` tells which currency the amount is in.
    const struct {
        Date date;
        const char *currency, *reference, *measure;
        Decimal amount;
        const char* found;
    } cases[] = {
        {on(15, 2), "", "", "", 100, ""},     {on(1, 3), "", "", "", 110, ""},
        {on(15, 3), "", "", "", 110, ""},     {on(1, 12, 2025), "", "", "", 110, ""},
        {on(15, 3), "", "", "KAR", 1000, ""}, {on(1, 12, 2025), "", "", "KAR", 1000, ""},
        {on(15, 3), "", "", "PAL", 110, ""},  {on(15, 3), "EUR", "", "KAR", 40, "EUR"},
        {on(15, 3), "USD", "", "", 110, ""},  {on(15, 3), "USD", "EUR", "", 40, "EUR"},
    };
    for (const auto& [date, currency, reference, measure, amount, found] : cases) {
        const Money listed = VRAT_PR_CENU(unit, {"SK", "A1", date, currency, reference, measure}, "");
        EXPECT_EQ(listed.amount, amount) << date << ' ' << currency << ' ' << measure;
        EXPECT_EQ(listed.currency, found);
    }
    // "A" is the beginning of "A1", yet the whole code has to match, so nothing is found.
    EXPECT_EQ(VRAT_PR_CENU(unit, {"SK", "A", on(15, 3)}, "").amount, 0);

    Cursor list = unit.open(skcsci::table, "kod", Direction::Descending);
    // The result is a key rather than a price: the code padded to 24 characters, then the starting
    // date of the row in force on 15 February.
    EXPECT_EQ(CSCIRELA(list, "A1", on(15, 2), "EUR", ""), QString("A1").leftJustified(24) + "20260101");
}

TEST_F(Prices, AnEmptyColumnFallsBack) {
    EXPECT_EQ(price("2"), 90);
    EXPECT_EQ(price("3"), 100);
    // The partner ALFA belongs to the group VO and the item to the commodity KOV, so this row
    // names the column when the header gives no price type.
    add(skkosl::table, {{skkosl::komosl, "VO"}, {skkosl::komodita, "KOV"}, {skkosl::cena, "2"}});
    EXPECT_EQ(price(""), 90) << "the column of the partner's group";
    EXPECT_EQ(price("1"), 100);
    // From here the group's row and the firm's default both name column 2, so 90 may come by
    // either way. "0" still insists on the first column.
    firm.set("DEFPRCENA", "2", {"SK"});
    EXPECT_EQ(price("3"), 90);
    EXPECT_EQ(price("0"), 100);
    // With this setting even an explicit "1" yields the 90 of column 2, although column 1 holds
    // 100.
    firm.set("PRESNACENA", true, {"SK"});
    EXPECT_EQ(price("1"), 90);
}

TEST_F(Prices, TheDefaultColumnStandsInForAnEmptyOne) {
    const ListQuery query{"SK", "A1", on(15, 3)};
    // Rewrites both columns of A1's single row before each look-up, so the cases don't affect each
    // other. No partner takes part here.
    const auto listed = [&](Decimal first, Decimal second, const char* column) {
        edit(skcsci::table, {{skcsci::cena1, first}, {skcsci::cena2, second}});
        return VRAT_PR_CENU(unit, query, column).amount;
    };
    EXPECT_EQ(listed(0, 90, ""), 0) << "no default column, so the first";
    firm.set("DEFPRCENA", "2", {"SK"});
    // An empty column name asks for the default and returns to the first if that is empty, as with
    // 100 and 0. A named column that is empty tries the default and stops there: "3" gives 0
    // although the first column holds 100.
    const struct {
        Decimal first, second;
        const char* column;
        Decimal price;
    } cases[] = {{100, 90, "", 90},  {100, 90, "0", 100}, {0, 90, "0", 90},
                 {100, 90, "3", 90}, {100, 0, "", 100},   {100, 0, "3", 0}};
    for (const auto& [first, second, column, price] : cases)
        EXPECT_EQ(listed(first, second, column), price) << first << ' ' << second << " '" << column << "'";
}

TEST_F(Prices, APartnersRowIsFoundInAnyCurrencyAndAtZero) {
    const ListQuery query{"SK", "A1", on(15, 3)};
    add(skzcen::table,
        {{skzcen::kod, "A1"}, {skzcen::prkod, "ALFA"}, {skzcen::mena, "EUR"}, {skzcen::cena, 4}});
    // The query names no currency, yet the euro row is found and returned in its own currency,
    // unconverted. The caller has to look at `currency` before using the amount.
    std::optional<PartnerPrice> own = VRAT_ZPR_CENU(unit, query, "ALFA");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->price.amount, 4);
    EXPECT_EQ(own->price.currency, "EUR");
    EXPECT_FALSE(VRAT_ZPR_CENU(unit, query, "ALF")) << "another partner";

    // The row without a currency fits the query better than the euro one and wins even at 0. The
    // optional separates a partner's price of zero from no row at all.
    add(skzcen::table, {{skzcen::kod, "A1"}, {skzcen::prkod, "ALFA"}, {skzcen::cena, 0}});
    own = VRAT_ZPR_CENU(unit, query, "ALFA");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->price.amount, 0);
    EXPECT_EQ(own->price.currency, "");
}

TEST_F(Prices, MarkUpsAndPartnerPrices) {
    edit(skcisl::table, {{skcisl::acena, 50}});
    addLayer("01", on(1, 1), 60, 5);
    addLayer("01", on(1, 2), 70, 10);
    EXPECT_EQ(price("12"), 100) << "no mark-up, so the list price";
    header.set(sypohb::slevproc, 10);
    // The first character of the type picks the list column, the second the base of the mark-up,
    // and the header's 10 % is added to that base. "12" marks up the purchase price of 50, "23"
    // the 90 of column 2, "14" the older layer at 60 and "15" the newer at 70. "1X" asks for the
    // partner's price and, there being none, gets the list's 100.
    for (const auto& [type, amount] : {std::pair{"12", 55}, {"23", 99}, {"14", 66}, {"15", 77}, {"1X", 100}})
        EXPECT_EQ(price(type), amount) << type;

    addPartnerPrice(80);
    for (const auto& [type, amount] : {std::pair{"1", 100}, {"1X", 80}, {"12", 80}})
        EXPECT_EQ(price(type), amount) << type;
    // At 0 the partner's row still counts for "1X", whereas the mark-up type passes over it and
    // returns to 50 plus 10 %.
    edit(skzcen::table, {{skzcen::cena, 0}});
    EXPECT_EQ(price("1X"), 0);
    EXPECT_EQ(price("12"), 55);
}

TEST_F(Prices, PurchasesAndCurrencies) {
    add(uckurz::table,
        {{uckurz::mena, "EUR"}, {uckurz::datum, on(1, 1)}, {uckurz::jednotka, 1}, {uckurz::stred, 24}});
    edit(skcisl::table, {{skcisl::dn, 3}, {skcisl::dncena, 2}});
    // A receipt doesn't fall back on the sales list: with no purchase price and no stock layer the
    // result is 0.
    EXPECT_EQ(price("", {.receipt = true}), 0);
    // The layer's 62 includes the incidental costs of 2 a piece, which are taken off again to
    // reach the purchase price of 60.
    addLayer("01", on(1, 1), 62, 5);
    EXPECT_EQ(price("", {.receipt = true}), 60);
    // A purchase price on the card comes before the layer and is used without deducting costs: 3
    // euros at 24 make 72 crowns.
    edit(skcisl::table, {{skcisl::acena, 3}, {skcisl::mena, "EUR"}});
    EXPECT_EQ(price("", {.receipt = true}), 72);

    inEuros();
    EXPECT_EQ(price("", {.receipt = true}), 3);
    // The partner's 50 has no currency and counts as crowns, so at the header's rate it is 50 / 25
    // = 2. It takes precedence over the card's 3 euros.
    add(skpkod::table, {{skpkod::kod, "A1"}, {skpkod::prkod, "ALFA"}, {skpkod::acena, 50}});
    EXPECT_EQ(price("", {.receipt = true}), 2);
    EXPECT_EQ(price(), 4);
    EXPECT_EQ(price("", {.location = "01"}), 62) << "a stock price is not converted";
    addAction({{skacen::mena, "EUR"}, {skacen::cena, 5}});
    EXPECT_EQ(price(), 4) << "5 euros are more than 100 crowns";
}

TEST_F(Prices, APurchaseTakesThePartnersLiveRowEvenAtZero) {
    edit(skcisl::table, {{skcisl::dn, 2}, {skcisl::dnproc, 3}});
    addLayer("01", on(1, 1), 62, 5);
    EXPECT_EQ(price("", {.receipt = true}), 60.19_d) << "62 × 100 / 103 without the costs";

    edit(skcisl::table, {{skcisl::acena, 40}});
    add(skpkod::table,
        {{skpkod::kod, "A1"}, {skpkod::prkod, "ALFA"}, {skpkod::acena, 30}, {skpkod::zruseno, true}});
    add(skpkod::table, {{skpkod::kod, "A1"}, {skpkod::acena, 35}});
    EXPECT_EQ(price("", {.receipt = true}), 40) << "a cancelled row, and one of no partner";
    // A live row of the partner ends the search even at 0, so neither the 35 nor the card's 40 is
    // reached.
    add(skpkod::table,
        {{skpkod::kod, "A1"}, {skpkod::prkod, "ALFA"}, {skpkod::pkod, "Z"}, {skpkod::acena, 0}});
    EXPECT_EQ(price("", {.receipt = true}), 0);
    // Without a partner on the header the row of no partner matches, and its 35 comes before the
    // card's 40.
    header.set(sypohb::prkod, "");
    EXPECT_EQ(price("", {.receipt = true}), 35);
}

TEST_F(Prices, AFunctionsPriceStandsEvenAtZero) {
    registry().routine("NULOVACENA", [](std::span<Value>) { return Value(0); });
    edit(skcisl::table, {{skcisl::ckat, "A"}});
    add(skctab::table, {{skctab::ckat, "A"}, {skctab::mnoz, 1}, {skctab::slevproc, 5}, {skctab::zaokr, 2}});
    addPartnerPrice(80);
    addAction({{skacen::cena, 70}});
    firm.set("JINAPRCENA", "NULOVACENA", {"VK"});
    EXPECT_EQ(price(" X", {.quantity = 10}), 70) << "the setting of work items; the action beats the partner";
    // The setting now covers goods, so the function's 0 is final: the partner's 80, the tier and
    // the action at 70 all leave it alone.
    firm.set("JINAPRCENA", "NULOVACENA", {"SK"});
    const Price found = find(" X", {.quantity = 10});
    EXPECT_EQ(found.amount, 0);
    EXPECT_FALSE(found.actionDiscount);
}

TEST_F(Prices, ThePartnersOwnColumnComesBeforeItsGroups) {
    add(skkosl::table, {{skkosl::komosl, "VO"}, {skkosl::komodita, "KOV"}, {skkosl::cena, "1"}});
    // This row starts after the invoice of 15 March. It is used all the same, because a row of the
    // partner's own, even a future one, keeps the group's column 1 from being consulted.
    add(skkosl::table, {{skkosl::komosl, "ALFA"},
                        {skkosl::komodita, "KOV"},
                        {skkosl::platiod, on(1, 4)},
                        {skkosl::cena, "2"}});
    EXPECT_EQ(price(), 90) << "not in force yet, and still the partner's";
    // ALFA's row remains in the table, but an empty group switches the look-up off for the partner
    // altogether.
    edit(obprtn::table, {{obprtn::komosl, ""}});
    EXPECT_EQ(price(), 100) << "no group, so no column of the partner's";
}

TEST_F(Prices, AnActionDiscountIsTakenFromTheDefaultColumn) {
    header.set(sypohb::slevproc, 10);
    addAction({{skacen::sleva, 20}});
    EXPECT_EQ(price("1"), 100) << "80 beats 90";
    // The action discount is now reckoned from column 2, and the amount returned changes with it
    // to 90. The discount travels separately in `actionDiscount`, so the amount is still the price
    // before it.
    firm.set("DEFPRCENA", "2", {"SK"});
    const Price found = find("1");
    EXPECT_EQ(found.amount, 90) << "72 beats 90";
    EXPECT_EQ(found.actionDiscount, 20);
}

TEST_F(Prices, AFunctionCanReplaceTheLookUp) {
    registry().routine("MOJECENA", [](std::span<Value> given) {
        // The first argument is the alias of the item table, through which the routine reads the
        // current card, and the sixth is the quantity: 50 + 7 = 57.
        return Value(Formula(given[0].text() + ".acena").evaluate().as<Decimal>() + given[5].as<Decimal>());
    });
    edit(skcisl::table, {{skcisl::acena, 50}});
    firm.set("JINAPRCENA", "MOJECENA", {"SK"});
    EXPECT_EQ(price("", {.quantity = 7}), 57);
}

TEST_F(Prices, Tiers) {
    edit(skcisl::table, {{skcisl::ckat, "A"}});
    EXPECT_EQ(price("", {.quantity = 10}), 100) << "a category without tiers";
    for (const Changes& tier :
         {Changes{{skctab::mnoz, 10}, {skctab::slevproc, 5}}, Changes{{skctab::mnoz, 100},
                                                                      {skctab::cena, "2"},
                                                                      {skctab::prircena, 0.4_d},
                                                                      {skctab::mnskok, 50},
                                                                      {skctab::cnskok, -1},
                                                                      {skctab::zaokr, 1.5_d}}}) {
        add(skctab::table, {{skctab::ckat, "A"}, {skctab::zaokr, 2}});
        // Runs after the insert, so the second tier's rounding of 1.5 replaces the common 2.
        edit(skctab::table, tier);
    }
    // From 100 pieces the price is column 2 plus 0.4, so 90.4, rounded to 90.5; 230 pieces are two
    // whole steps of 50 further, hence 88.4 and 88.5. The size of a negative quantity counts, so
    // -20 takes the tier from 10. Five pieces lie below every tier and are reckoned from the one
    // at 100: -95 / 50 is one whole step back, which gives 91.4 and 91.5.
    const std::pair<Decimal, Decimal> cases[] = {{0, 100},      {10, 95},      {99.5_d, 95}, {-20, 95},
                                                 {100, 90.5_d}, {230, 88.5_d}, {5, 91.5_d}};
    for (const auto& [quantity, amount] : cases)
        EXPECT_EQ(price("", {.quantity = quantity}), amount) << quantity;

    // The partner's 80 replaces column 2 as the tier's base, 80.4 rounded to 80.5, while " X" asks
    // for the partner's price as it stands.
    addPartnerPrice(80);
    EXPECT_EQ(price("", {.quantity = 100}), 80.5_d);
    EXPECT_EQ(price(" X", {.quantity = 100}), 80);
    addAction({{skacen::cena, 70}});
    const Price inAction = find("", {.quantity = 10});
    EXPECT_EQ(inAction.amount, 70) << "without the tier's discount";
    EXPECT_FALSE(inAction.actionDiscount);
}

TEST_F(Prices, WhichActionApplies) {
    addAction({{skacen::cena, 70}});
    // Both end days count, but an action without an end does not yet apply on its first day, and
    // one without a start does not apply at all. `length` is the number of leading characters
    // compared: 3 lets ALFONS match ALFA through "ALF", while 0 compares the whole code.
    const struct {
        Date from, to;
        const char* partner;
        int length;
        bool applies;
    } cases[] = {
        {on(15, 3), on(15, 3), "", 0, true}, {on(15, 3), {}, "", 0, false}, {on(14, 3), {}, "", 0, true},
        {{}, on(15, 3), "", 0, false},       {{}, {}, "", 0, false},        {on(1, 3), {}, "ALFONS", 3, true},
        {on(1, 3), {}, "ALFONS", 0, false},
    };
    for (const auto& [from, to, partner, length, applies] : cases) {
        edit(skacen::table, {{skacen::datumod, from},
                             {skacen::datumdo, to},
                             {skacen::prkod, partner},
                             {skacen::uroven, length}});
        EXPECT_EQ(price(), applies ? 70 : 100) << from << ' ' << to << ' ' << partner;
    }
    // The row still has the partner ALFONS with length 0, which has just failed for ALFA. Asked
    // for by its location it applies nevertheless.
    edit(skacen::table, {{skacen::lokace, "02"}});
    EXPECT_EQ(price("", {.actionLocation = "02"}), 70);
}

TEST_F(Prices, TheFirstActionThatAppliesCountsAtZeroToo) {
    addAction({{skacen::prkod, "BETA"}, {skacen::cena, 70}});
    EXPECT_EQ(price(), 100) << "another partner's";
    header.set(sypohb::prkod, "");
    EXPECT_EQ(price(), 70) << "no partner, so every row";
    header.set(sypohb::prkod, "ALFA");
    addAction({{skacen::lokace, "02"}, {skacen::datumod, on(1, 4)}, {skacen::datumdo, on(30, 4)}});
    addAction({{skacen::cena, 60}});
    EXPECT_EQ(price("", {.actionLocation = "02"}), 60) << "the location's row at 0 leaves it to the others";
    // Empties the action that gave 60, the row added last. The one at 50 comes after it and is not
    // reached.
    edit(skacen::table, {{skacen::cena, 0}});
    addAction({{skacen::cena, 50}});
    EXPECT_EQ(price(), 100) << "the first that applies ends the search at 0";
}

TEST_F(Prices, ATierTakesTheActionDiscountOfItsBaseAndMayBeAVariant) {
    edit(skcisl::table, {{skcisl::ckat, "AA"}});
    for (const auto& [category, discount] : {std::pair{"AA", 5}, {"AB", 10}})
        add(skctab::table, {{skctab::ckat, category},
                            {skctab::mnoz, 10},
                            {skctab::slevsk, 1},
                            {skctab::slevproc, discount},
                            {skctab::zaokr, 2}});
    const auto tier = [&](const char* variant) {
        // The variant replaces the last letter of the category: "B" turns AA into AB with its 10
        // %, and "C" leads to AC, which has no tiers, so AA serves again.
        return URCI_MN_CENU(unit, card(), termsOf(header),
                            {.category = "AA", .quantity = 10, .variant = variant});
    };
    EXPECT_EQ(tier(""), 95);
    EXPECT_EQ(tier("B"), 90);
    EXPECT_EQ(tier("C"), 95) << "no such category";

    addAction({{skacen::sleva, 20}});
    EXPECT_EQ(tier(""), 80) << "the action's 20 % in place of the tier's 5 %";
    // The amount already has the 20 % taken off, so no action discount is handed on that could be
    // deducted a second time.
    const Price line = find("", {.quantity = 10});
    EXPECT_EQ(line.amount, 80);
    EXPECT_FALSE(line.actionDiscount) << "the tier has taken it";
}

TEST_F(Prices, AnActionMustBeatThePriceWithItsDiscount) {
    header.set(sypohb::slevproc, 10);
    addAction({});
    // Column 2 less the header's 10 % is 81, and an action has to be strictly lower. 80 wins and
    // 81 doesn't; 20 % off column 1 gives 80 and wins, 19 % gives 81 and doesn't. In the last case
    // the action has a price, so its 50 % is left out of account and 85 loses.
    const struct {
        Decimal actionPrice, actionDiscount, amount, discount;
    } cases[] = {{80, 0, 80, 0}, {81, 0, 90, 10}, {0, 20, 100, 20}, {0, 19, 90, 10}, {85, 50, 90, 10}};
    for (const auto& [actionPrice, actionDiscount, amount, discount] : cases) {
        edit(skacen::table, {{skacen::cena, actionPrice}, {skacen::sleva, actionDiscount}});
        const Price found = find("2");
        EXPECT_EQ(found.amount, amount) << actionPrice << ' ' << actionDiscount;
        EXPECT_EQ(URCISLEV(unit, card(), termsOf(header), found), discount);
    }
}

TEST_F(Prices, InFormulasAnActionDiscountNeverReachesAnotherItem) {
    addItem("B2", 50);
    addAction({{skacen::sleva, 20}});
    OpenF cards{"karta", unit.open(skcisl::table, "kod")};
    const Formula priceIt("URCI_CENU('karta', 'SK', '  ', .F., 0, CTOD('15.03.2026'))");
    const Formula discount("URCISLEV('karta', 3, 1, '', 'SK')");
    EXPECT_EQ(priceIt.evaluate(), Value(100));
    EXPECT_EQ(discount.evaluate(), Value(20));
    // Prices A1 again, so that a discount of 20 is waiting when the cursor moves. The 3 that
    // follows is the discount passed in the formula, and it shows that the change of item discards
    // the waiting one.
    priceIt.evaluate();
    cards->seek("B2");
    EXPECT_EQ(discount.evaluate(), Value(3));
}

TEST_F(Prices, SourcesOfDiscounts) {
    add(skslci::table, {{skslci::kod, "A1"}, {skslci::sleva1, 11}, {skslci::sleva2, 12}});
    add(skkosl::table, {{skkosl::komosl, "ALFA"}, {skkosl::komodita, "SKCISL"}, {skkosl::sleva, 7}});
    // The 5 is the line's own percentage, the answer wherever the chosen source has nothing to
    // offer.
    const auto discount = [&](DiscountKind kind, const char* type, const char* priceType = "") {
        return URCISLEV(unit, card(), {PriceType::of(priceType), on(15, 3), {}, "ALFA", {5, kind, type}});
    };
    using enum DiscountKind;
    EXPECT_EQ(discount(Percent, "2"), 5);
    // Type "12" has already used the percentage as a mark-up, so it must not be deducted as well.
    EXPECT_EQ(discount(Percent, "", "12"), 0);
    EXPECT_EQ(discount(ItemList, " X"), 11);
    EXPECT_EQ(discount(ItemList, "2"), 12);
    EXPECT_EQ(discount(ItemList, "3"), 5);
    // A1 belongs to KOV, which has no row yet, so the partner's general row under SKCISL answers
    // with 7.
    EXPECT_EQ(discount(Commodity, ""), 7);
    // A row for the item's own commodity, though it is the group's and at 0, comes before the
    // partner's general row at 7.
    add(skkosl::table, {{skkosl::komosl, "VO"}, {skkosl::komodita, "KOV"}});
    EXPECT_EQ(discount(Commodity, ""), 0);
    // The partner's own discount for the item stands at 0 too, ahead of the 11 in the discount
    // list.
    add(skzsle::table, {{skzsle::kod, "A1"}, {skzsle::prkod, "ALFA"}});
    EXPECT_EQ(discount(ItemList, "1X"), 0);
    edit(obprtn::table, {{obprtn::komosl, ""}});
    EXPECT_EQ(discount(Commodity, ""), 5);
}

// A formula that declares the flag learns whether a commodity row stood behind a discount of 0; one that does
// not is left without a variable it never asked for.
TEST_F(Prices, AFormulaTellsACommodityRowOfZeroFromNone) {
    add(skkosl::table, {{skkosl::komosl, "VO"}, {skkosl::komodita, "KOV"}, {skkosl::platiod, on(1, 1)}});
    // PRIVATE makes the flag visible to whatever the function calls, so VRATKSLEVU can set it; a
    // LOCAL would stay hidden from it. The flag starts at .F., and a "T" can therefore come from
    // this look-up alone.
    const SourceFile file("SLEVY.PRG", R"(
        FUNCTION nalezena
            LPARAMETERS partner, komodita
            LOCAL sleva
            PRIVATE _nalezena_nulova_sleva
            _nalezena_nulova_sleva = .F.
            sleva = VRATKSLEVU("SK", partner, komodita, CTOD("15.03.2026"))
        RETURN STR(sleva, 1) + IIF(_nalezena_nulova_sleva, "T", "F")
    )");
    // ALFA reaches the row at 0 through its group, the second case has no row for its commodity,
    // and the third partner is not known.
    for (const auto& [partner, commodity, answer] :
         {std::tuple{"ALFA", "KOV", "0T"}, {"ALFA", "DREVO", "0F"}, {"NIKDO", "KOV", "0F"}}) {
        EXPECT_EQ(Formula(QString("nalezena('%1', '%2')").arg(partner, commodity)).evaluate(), Value(answer))
            << partner << " " << commodity;
    }
    EXPECT_EQ(Formula("VRATKSLEVU('SK', 'ALFA', 'KOV', CTOD('15.03.2026'))").evaluate(), Value(0));
    EXPECT_FALSE(variables::exists("_nalezena_nulova_sleva"));
}

TEST_F(Prices, TheDiscountListRowInForce) {
    for (const auto& [from, discount] : {std::pair{on(1, 1), 11}, {on(1, 7), 13}})
        add(skslci::table, {{skslci::kod, "A1"}, {skslci::platiod, from}, {skslci::sleva1, discount}});
    EXPECT_EQ(VRATPSLEVU(unit, "SK", "A1", "", on(15, 3)), 11);
    // Column "0" reads sleva1 just as "" and "1" do.
    EXPECT_EQ(VRATPSLEVU(unit, "SK", "A1", "0", on(15, 8)), 13);
    EXPECT_EQ(VRATPSLEVU(unit, "SK", "A1", "1", on(15, 12, 2025)), 13) << "none in force yet: the latest";
    EXPECT_EQ(VRATPSLEVU(unit, "VK", "A1", "1", on(15, 3)), 0) << "the list of services";
}

TEST_F(Prices, StockPrices) {
    add(skjelo::table, {{skjelo::lokace, "02"}});
    addLayer("02", on(1, 1), 8, 0);
    EXPECT_EQ(URCISKLC(unit, "01", "A1"), 8) << "another location's";
    addLayer("01", on(1, 1), 9, 0);
    addLayer("01", on(2, 1), 0, 0);
    EXPECT_EQ(URCISKLC(unit, "01", "A1"), 9) << "the last receipt with a value";
    // The later receipt is added first, so the answers show that layers are ordered by date: the
    // default takes the older at 10, `Newest` the one at 12.
    addLayer("01", on(4, 1), 12, 10);
    addLayer("01", on(3, 1), 10, 4);
    EXPECT_EQ(URCISKLC(unit, "", "A1"), 10);
    EXPECT_EQ(URCISKLC(unit, "01", "A1", Layer::Newest), 12);

    const LineKeys line{.cislouc = "FV010000000100000001"};
    EXPECT_EQ(URCISKLC(unit, "01", "A1", line), 10);
    // Once an issue is recorded for the line, its own value counts in place of the layers: 14 / 2
    // = 7.
    add(skrohb::table, {{skrohb::cislouc, line.cislouc},
                        {skrohb::cislozb, "DL010000000100000001"},
                        {skrohb::mnoz, 2},
                        {skrohb::skcena, 14}});
    EXPECT_EQ(URCISKLC(unit, "01", "A1", line), 7);
}

TEST_F(Prices, ADeliveredLineAndOtherLocationsGiveTheirStockPrices) {
    // Location 05 is added before 02, so finding 02 first shows that locations are tried by their
    // code, not in the order of the table.
    add(skjelo::table, {{skjelo::lokace, "05"}});
    add(skjelo::table, {{skjelo::lokace, "02"}});
    addLayer("05", on(1, 1), 20, 0);
    addLayer("02", on(1, 1), 8, 0);
    EXPECT_EQ(URCISKLC(unit, "01", "A1"), 8) << "02 before 05";
    addLayer("01", on(1, 1), 9, 0);
    addLayer("01", on(2, 1), 0, 0);
    EXPECT_EQ(URCISKLC(unit, "01", "A1"), 9);
    EXPECT_EQ(URCISKLC(unit, "01", "A1", LineKeys{.cislouc = "FV010000000100000001"}), 0)
        << "an undelivered line takes the location's last receipt as it stands";

    const LineKeys order{.cislopz = "OP010000000100000001"};
    // The notes work out at 14 / 2 = 7 and 30 / 3 = 10 a piece; the result is taken from one note
    // and is not an average.
    for (const auto& [note, value, quantity] :
         {std::tuple{"DL010000000100000001", 14, 2}, {"DL010000000200000001", 30, 3}})
        add(skrohb::table, {{skrohb::cisloro, QString::number(++layers)},
                            {skrohb::cislopz, order.cislopz},
                            {skrohb::cislozb, note},
                            {skrohb::mnoz, quantity},
                            {skrohb::skcena, value}});
    EXPECT_EQ(URCISKLC(unit, "01", "A1", order), 10) << "the later of two delivery notes";
}

TEST_F(Prices, TheStockValueOfAReceiptCarriesTheIncidentalCosts) {
    edit(skcisl::table, {{skcisl::dn, 3}, {skcisl::dncena, 2.5_d}});
    // The value without tax is -121 + 21 = -100, and the costs are -4 × 2.5 = -10, so a negative
    // quantity lowers the value further, to -110. A line that isn't both a receipt and a debit
    // gives 0.
    const struct {
        bool receipt, debit;
        Decimal value;
    } cases[] = {{true, true, -110}, {false, true, 0}, {true, false, 0}};
    for (const auto& [receipt, debit, value] : cases) {
        const Record line = newLine(skuchb::table, {{skuchb::skstr, receipt},
                                                    {skuchb::ucstr, debit},
                                                    {skuchb::mnoz, -4},
                                                    {skuchb::cena, -121},
                                                    {skuchb::cenadph, -21}});
        EXPECT_EQ(URCI_POR_CENU(card(), line), value) << receipt << debit;
    }
    // The formula takes the value already without tax, and the item's code instead of a card.
    EXPECT_EQ(Formula("URCI_POR_CENU('SK', .T., .T., 'A1', '', -100, -4)").evaluate(), Value(-110));
    EXPECT_EQ(Formula("URCI_POR_CENU('VK', .T., .T., 'A1', '', 100, 1)").evaluate(), Value(0));
    EXPECT_EQ(Formula("URCI_POR_CENU('SK', .T., .T., 'NIC', '', 100, 1)").evaluate(), Value(100))
        << "an item that is not in the list";
}

} // namespace
} // namespace tavelorn
