#include "core/open_tables.h"
#include "handles/skacen.h"
#include "handles/skctab.h"
#include "handles/skkosl.h"
#include "handles/skrohb.h"
#include "handles/skzcen.h"
#include "handles/vkcisl.h"
#include "handles/vkzcen.h"
#include "platform/formula/formula.h"
#include "platform/formula/source_file.h"
#include "platform/formula/variables.h"
#include "pricing/pricing_test.h"

namespace tavelorn {
namespace {

/// The price routines as formulas stored in data call them: by name, with results handed back through the
/// arguments and through the variables that the calling procedure declares.
struct PriceFormulas : PricingTest {
    static Value run(const QString& text) { return Formula(text).evaluate(); }
};

/// The list price hands back the currency of the row it came from; the home row's is blank.
TEST_F(PriceFormulas, TheListPriceHandsBackItsRowsCurrency) {
    add(skcsci::table,
        {{skcsci::kod, "A1"}, {skcsci::mena, "EUR"}, {skcsci::platiod, on(1, 1)}, {skcsci::cena1, 4}});
    Scope lent{{"ref", "XXX"}};
    EXPECT_EQ(run("VRAT_PR_CENU('SK', 'A1', '1 ', CTOD('15.03.2026'), 'EUR', @ref)"), Value(4));
    EXPECT_EQ(run("ALLTRIM(ref)"), Value("EUR"));
    EXPECT_EQ(run("VRAT_PR_CENU('SK', 'A1', '1 ', CTOD('15.03.2026'), 'USD', @ref)"), Value(4))
        << "the currency handed back is the reference currency of the next call";
    variables::assign("ref", "");
    EXPECT_EQ(run("VRAT_PR_CENU('SK', 'A1', '1 ', CTOD('15.03.2026'), 'USD', @ref)"), Value(100));
    EXPECT_EQ(run("ALLTRIM(ref)"), Value("")) << "the home row's currency is blank";
    EXPECT_EQ(run("VRAT_PR_CENU('SK', 'A1', '2', CTOD('15.03.2026'))"), Value(90))
        << "the optional ones left out";
}

/// A partner's row hands back its currency; without a row the caller's currency stays as it was.
TEST_F(PriceFormulas, APartnersRowHandsBackItsCurrency) {
    add(skzcen::table,
        {{skzcen::kod, "A1"}, {skzcen::prkod, "ALFA"}, {skzcen::mena, "EUR"}, {skzcen::cena, 0}});
    Scope lent{{"mena", "XXX"}};
    EXPECT_EQ(run("VRAT_ZPR_CENU('SK', 'A1', '  ', CTOD('15.03.2026'), '', @mena, 'BETA')"), Value(0));
    EXPECT_EQ(run("mena"), Value("XXX"));
    EXPECT_EQ(run("VRAT_ZPR_CENU('SK', 'A1', '  ', CTOD('15.03.2026'), '', @mena, '')"), Value(0));
    EXPECT_EQ(run("mena"), Value("XXX"));
    EXPECT_EQ(run("VRAT_ZPR_CENU('SK', 'A1', '  ', CTOD('15.03.2026'), '', @mena, 'ALFA')"), Value(0));
    EXPECT_EQ(run("ALLTRIM(mena)"), Value("EUR"));
}

/// A partner's row, also one at 0, says so to a calling procedure that declared the flag, and a work item's
/// row gives it the most that may be invoiced; without a row the caller's variables stay as they were.
TEST_F(PriceFormulas, APartnersRowTellsTheCallerItWasFound) {
    add(skzcen::table, {{skzcen::kod, "A1"}, {skzcen::prkod, "ALFA"}, {skzcen::cena, 0}});
    add(vkcisl::table, {{vkcisl::kod, "MONT"}});
    add(vkzcen::table, {{vkzcen::kod, "MONT"},
                        {vkzcen::prkod, "ALFA"},
                        {vkzcen::platiod, on(1, 1)},
                        {vkzcen::cena, 0},
                        {vkzcen::maxmnoz, 12.5_d}});
    const SourceFile file("CENY.PRG", R"(
        FUNCTION partnerova
            LPARAMETERS typ, kod, partner
            LOCAL cena, mena
            PRIVATE _nalezena_nulova_cena, _max_uc_mnoz
            _nalezena_nulova_cena = .F.
            _max_uc_mnoz = -1
            mena = ""
            cena = VRAT_ZPR_CENU(typ, kod, "  ", CTOD("15.03.2026"), "", @mena, partner)
        RETURN IIF(_nalezena_nulova_cena, "found", "none") + IIF(_max_uc_mnoz = 12.5, " 12.5", IIF(_max_uc_mnoz = -1, "", " ?"))
    )");
    const struct {
        const char *type, *code, *partner, *answer;
    } cases[] = {
        {"SK", "A1", "ALFA", "found"},
        {"VK", "MONT", "ALFA", "found 12.5"},
        {"VK", "MONT", "BETA", "none"},
        {"VK", "MONT", "", "none"},
    };
    for (const auto& [type, code, partner, answer] : cases)
        EXPECT_EQ(run(QString("partnerova('%1', '%2', '%3')").arg(type, code, partner)), Value(answer))
            << type << ' ' << code << ' ' << partner;
    EXPECT_FALSE(variables::exists("_nalezena_nulova_cena"));

    const SourceFile engine("FAKTURA.PRG", R"(
        FUNCTION limit
            PRIVATE _max_uc_mnoz
            _max_uc_mnoz = 0
            URCI_CENU("prace", "VK", " X", .F., 0, CTOD("15.03.2026"), "", 1, 0, "ALFA")
        RETURN _max_uc_mnoz
    )");
    OpenF work{"prace", unit.open(vkcisl::table, "kod")};
    ASSERT_TRUE(work->seek("MONT"));
    EXPECT_EQ(run("limit()"), Value(12.5_d)) << "the engine's look-up of the partner's price";
}

/// Actions, stock prices and tiers by name, each with the arguments that its callers give.
TEST_F(PriceFormulas, ActionsStockPricesAndTiersByName) {
    add(skacen::table, {{skacen::kod, "A1"},
                        {skacen::datumod, on(1, 3)},
                        {skacen::datumdo, on(31, 3)},
                        {skacen::cena, 70},
                        {skacen::sleva, 15}});
    EXPECT_EQ(run("VRATAKCNICENU('A1', '', '', CTOD('31.03.2026'), 'ALFA', '')"), Value(70));
    EXPECT_EQ(run("VRATAKCNISLEVU('A1', '', '', CTOD('31.03.2026'), 'ALFA', '')"), Value(15));
    EXPECT_EQ(run("VRATAKCNICENU('A1', '', '', CTOD('01.04.2026'), 'ALFA', '')"), Value(0));

    for (const auto& [day, price, left] : {std::tuple{1, 10, 4}, {2, 12, 10}})
        add(skrohb::table, {{skrohb::cisloro, QString::number(day)},
                            {skrohb::lokace, "01"},
                            {skrohb::kod, "A1"},
                            {skrohb::skstr, true},
                            {skrohb::datum, on(day, 1)},
                            {skrohb::mnoz, 10},
                            {skrohb::skcena, price * 10},
                            {skrohb::zbyva, left},
                            {skrohb::zbcena, price * left}});
    EXPECT_EQ(run("URCISKLC('01', 'A1')"), Value(10));
    EXPECT_EQ(run("URCISKLC(0, 'A1', 0, 0, .T.)"), Value(12)) << "keys of 0 are none; the newest layer";

    add(skctab::table, {{skctab::ckat, "A"},
                        {skctab::mnoz, 10},
                        {skctab::slevsk, 1},
                        {skctab::slevproc, 5},
                        {skctab::zaokr, 2}});
    OpenF cards{"karta", unit.open(skcisl::table, "kod")};
    ASSERT_TRUE(cards->seek("A1"));
    EXPECT_EQ(run("URCI_MN_CENU('A', 10, 'karta', 'SK', CTOD('15.04.2026'), '', 1)"), Value(95))
        << "the item breakdown's seven, after the action";
    EXPECT_EQ(run("URCI_MN_CENU('A', 10, 'karta', 'SK', CTOD('15.03.2026'), '', 1)"), Value(70))
        << "the action wins the base, and the tier's discount gives way to it";
    EXPECT_EQ(run("URCI_MN_CENU('B', 10, 'karta', 'SK', CTOD('15.04.2026'), '', 1)"), Value(0));
    EXPECT_EQ(run("URCI_CENU('karta', 'SK', '1 ', .F., 0, CTOD('15.03.2026'), 'EUR', 25, 0, 'ALFA')"),
              Value(4))
        << "100 crowns at 25";
}

/// Through formulas the discount that goes with a price is the won action's: its discount after an action
/// discount, 0 after an action price, else the usual one.
TEST_F(PriceFormulas, TheDiscountAfterAPriceIsTheWonActionsOwn) {
    addItem("B2", 50);
    add(skacen::table, {{skacen::kod, "A1"}, {skacen::datumod, on(1, 3)}, {skacen::sleva, 20}});
    add(skacen::table, {{skacen::kod, "B2"}, {skacen::datumod, on(1, 3)}, {skacen::cena, 40}});
    OpenF cards{"karta", unit.open(skcisl::table, "kod")};
    const QString price = "URCI_CENU('karta', 'SK', '1 ', .F., 0, CTOD('15.03.2026'))";
    const QString discount = "URCISLEV('karta', 3, 1, '', 'SK')";
    ASSERT_TRUE(cards->seek("A1"));
    EXPECT_EQ(run(price), Value(100));
    EXPECT_EQ(run(discount), Value(20));
    EXPECT_EQ(run(discount), Value(3)) << "taken once";
    ASSERT_TRUE(cards->seek("B2"));
    EXPECT_EQ(run(price), Value(40));
    EXPECT_EQ(run(discount), Value(0));
    edit(skacen::table, {{skacen::cena, 60}});
    EXPECT_EQ(run(price), Value(50)) << "60 does not beat 50";
    EXPECT_EQ(run(discount), Value(3));
}

/// A procedure that names the line's location for actions gets that location's action first.
TEST_F(PriceFormulas, TheLocationForActionsComesFromTheCaller) {
    add(skacen::table, {{skacen::kod, "A1"}, {skacen::lokace, "02"}, {skacen::cena, 60}});
    add(skacen::table, {{skacen::kod, "A1"}, {skacen::datumod, on(1, 3)}, {skacen::cena, 70}});
    const SourceFile file("AKCE.PRG", R"(
        FUNCTION akce
            LPARAMETERS lokace
            PRIVATE _lokace_akce
            _lokace_akce = lokace
        RETURN VRATAKCNICENU("A1", "", "", CTOD("15.03.2026"), "ALFA", "")
    )");
    EXPECT_EQ(run("akce('02')"), Value(60));
    EXPECT_EQ(run("akce('')"), Value(70));
    const SourceFile engine("CENA.PRG", R"(
        FUNCTION cena
            LPARAMETERS lokace
            PRIVATE _lokace_akce
            _lokace_akce = lokace
        RETURN URCI_CENU("karta", "SK", "1 ", .F., 0, CTOD("15.03.2026"))
    )");
    OpenF cards{"karta", unit.open(skcisl::table, "kod")};
    ASSERT_TRUE(cards->seek("A1"));
    EXPECT_EQ(run("cena('02')"), Value(60)) << "the engine called under the same declaration";
    EXPECT_EQ(run("VRATAKCNICENU('A1', '', '', CTOD('15.03.2026'), 'ALFA', '02')"), Value(70))
        << "the location argument is not used";
}

/// A tier asked by name prices its base under the caller's location for actions, as the engine does.
TEST_F(PriceFormulas, ATiersBaseTakesTheCallersLocationAction) {
    add(skacen::table, {{skacen::kod, "A1"}, {skacen::lokace, "02"}, {skacen::cena, 60}});
    add(skctab::table, {{skctab::ckat, "A"},
                        {skctab::mnoz, 10},
                        {skctab::slevsk, 1},
                        {skctab::slevproc, 5},
                        {skctab::zaokr, 2}});
    OpenF cards{"karta", unit.open(skcisl::table, "kod")};
    ASSERT_TRUE(cards->seek("A1"));
    const QString tier = "URCI_MN_CENU('A', 10, 'karta', 'SK', CTOD('15.04.2026'), '', 1)";
    EXPECT_EQ(run(tier), Value(95)) << "100 less the tier's 5 %; no location, no action";
    Scope lent{{"_lokace_akce", "02"}};
    EXPECT_EQ(run(tier), Value(60)) << "60 beats 100 as the base, and the tier's discount gives way to it";
}

/// The key of the row that applies, asked by name on an open price list, as a relation asks it.
TEST_F(PriceFormulas, TheKeyOfTheRowThatAppliesByName) {
    add(skcsci::table, {{skcsci::kod, "A1"}, {skcsci::platiod, on(1, 3)}, {skcsci::cena1, 110}});
    OpenF list{"cennik", unit.open(skcsci::table, "kod", Direction::Descending)};
    EXPECT_EQ(run("CSCIRELA('A1', '1 ', CTOD('15.03.2026'), '', 'cennik', '')"),
              Value(QString("A1").leftJustified(24) + "20260301"));
    EXPECT_EQ(run("CSCIRELA('A1', '1 ', CTOD('15.02.2026'), '', 'cennik', '')"),
              Value(QString("A1").leftJustified(24) + "20260101"));
}

/// Commodity discounts by name: the whole-list word of the item's own list, none for a free line or without
/// a partner.
TEST_F(PriceFormulas, CommodityDiscountsOfTheWholeListByName) {
    add(skkosl::table, {{skkosl::komosl, "VO"},
                        {skkosl::komodita, "SKCISL"},
                        {skkosl::platiod, on(1, 1)},
                        {skkosl::sleva, 4}});
    const auto discount = [](const char* type, const char* partner) {
        return run(QString("VRATKSLEVU('%1', '%2', 'KOV', CTOD('15.03.2026'))").arg(type, partner));
    };
    EXPECT_EQ(discount("SK", "ALFA"), Value(4)) << "the group's, for the whole list of goods";
    EXPECT_EQ(discount("VK", "ALFA"), Value(0)) << "work is not in the list of goods";
    add(skkosl::table, {{skkosl::komosl, "ALFA"},
                        {skkosl::komodita, "VKCISL"},
                        {skkosl::platiod, on(1, 1)},
                        {skkosl::sleva, 6}});
    EXPECT_EQ(discount("VK", "ALFA"), Value(6));
    EXPECT_EQ(discount("SK", "ALFA"), Value(4));
    EXPECT_EQ(discount("NE", "ALFA"), Value(0));
    EXPECT_EQ(discount("SK", ""), Value(0));
}

} // namespace
} // namespace tavelorn
