#include "core/open_tables.h"
#include "handles/skctab.h"
#include "handles/ucmeny.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/values/array.h"
#include "pricing/pricing_test.h"

namespace tavelorn {
namespace {

/// The arithmetic of amounts as formulas stored in data call it, with the optional arguments given, given as
/// 0 or left out.
struct AmountFormulas : PricingTest {
    static Value run(const QString& text) { return Formula(text).evaluate(); }
};

TEST_F(AmountFormulas, OptionalPlacesTellZeroFromNone) {
    add(ucmeny::table, {{ucmeny::mena, "HUF"}, {ucmeny::jednotka, 100}, {ucmeny::zaokr, 0}});
    Scope lent{{"dph", 0}};
    const struct {
        const char* formula;
        Value result;
    } cases[] = {
        // 10.01 × 21 % = 2.1021: the row's two places, none, or the mode given
        {"IIF(ZNDPH(10.01, 'T21', @dph), dph, -1)", Value(2.1_d)},
        {"IIF(ZNDPH(10.01, 'T21', @dph, 0), dph, -1)", Value(2)},
        {"IIF(ZNDPH(10.01, 'T21', @dph, 0, 'N'), dph, -1)", Value(3)},
        {"IIF(ZNDPH(10.01, 'T21', @dph, 1, ''), dph, -1)", Value(2.1_d)},
        // 12.11 × 21 / 121 = 2.1017
        {"IIF(ZJDPH(12.11, 'T21', @dph), dph, -1)", Value(2.1_d)},
        {"IIF(ZJDPH(12.11, 'T21', @dph, 0, 'D'), dph, -1)", Value(2)},
        // 1 000 forints at 6.345 per hundred = 63.45: the forint's whole units, two places, or none
        {"VRATCENU(1000, 'HUF', 6.345)", Value(63)},
        {"VRATCENU(1000, 'HUF', 6.345, 2)", Value(63.45_d)},
        {"VRATCENU(1000, 'HUF', 6.345, 0)", Value(63)},
        {"VRATCENU(1000, 'HUF', 0.06345, 4, .T.)", Value(63.45_d)},
        // 10.37 euro at 25.123 = 260.52551
        {"VRATCENU(10.37, 'EUR', 25.123)", Value(260.53_d)},
        {"VRATCENU(10.37, 'EUR', 25.123, 0)", Value(261)},
        // 100 crowns into euro at 24.6 = 4.0650: a given 0 is the euro's own two places
        {"VRATDCENU(100, 'EUR', 24.6, 0)", Value(4.07_d)},
        {"VRATDCENU(100, 'EUR', 24.6, 3)", Value(4.065_d)},
        {"VRATDCENU(100, 'EUR', 0)", Value(100)},
    };
    for (const auto& [formula, result] : cases)
        EXPECT_EQ(run(formula), result) << formula;
}

TEST_F(AmountFormulas, LineAndComponentAmounts) {
    const struct {
        const char* formula;
        Value result;
    } cases[] = {
        {"CENA(10.99, 3, 10, 2)", Value(29.67_d)},
        {"CENA(100, 1, -10, 2)", Value(110)},
        {"CENA(2.345, 1, 0, 2)", Value(2.35_d)},
        {"CENA(-2.345, 1, 0, 2)", Value(-2.35_d)},
        {"CENA(99.99, 1, 15, -1)", Value(80)},
        {"CENA(99.99, 1, 15, 0.5)", Value(85)},
        {"CCENA(29.67, 3, 10, 2)", Value(10.99_d)},
        {"CCENA(29.67, 0, 10, 2)", Value(0)},
        {"ZAOKR(-2.341, 2, 'N')", Value(-2.35_d)},
        {"ZAOKR(1275, -1.5, 'R')", Value(1300)},
        {"SLEVACENY(200, .F., 10)", Value(200)},
        {"SLEVACENY(200, .T., 10)", Value(180)},
        {"SLEVACENY(10, .T., 33.333)", Value(6.6667_d)},
        {"KOMPCENA(3, 10.01, .T., 33.333)", Value(20.0201001_d)},
        {"KOMPCENA(3, 10.01, .F., 33.333)", Value(30.03_d)},
    };
    for (const auto& [formula, result] : cases)
        EXPECT_EQ(run(formula), result) << formula;
}

/// A tier asked by name for a variant of its category: the category with its last character replaced.
TEST_F(AmountFormulas, ATierOfAVariantByName) {
    edit(skcisl::table, {{skcisl::ckat, "AA"}});
    for (const auto& [category, discount] : {std::pair{"AA", 5}, {"AB", 10}})
        add(skctab::table, {{skctab::ckat, category},
                            {skctab::mnoz, 10},
                            {skctab::slevsk, 1},
                            {skctab::slevproc, discount},
                            {skctab::zaokr, 2}});
    OpenF cards{"karta", unit.open(skcisl::table, "kod")};
    ASSERT_TRUE(cards->seek("A1"));
    EXPECT_EQ(run("URCI_MN_CENU('AA', 10, 'karta', 'SK', CTOD('15.03.2026'), '', 1, 'B')"), Value(90));
    EXPECT_EQ(run("URCI_MN_CENU('AA', 10, 'karta', 'SK', CTOD('15.03.2026'), '', 1, 'C')"), Value(95))
        << "no such variant";
    EXPECT_EQ(run("URCI_MN_CENU('AA', 10, 'karta', 'SK', CTOD('15.03.2026'), '', 1, 0)"), Value(95))
        << "no variant given";
}

/// A split asked by a formula: a single row shows the item's own VAT that the table brought in; an unknown
/// code, asked silently, leaves one row of the code and zeros and says it failed.
TEST_F(AmountFormulas, ASplitTableInAndOut) {
    Scope lent{{"deleni", Array(std::vector<Value>{Value(21.01_d), Value(0.85_d)})}, {"ok", false}};
    run("ZSDPH(100, 4, 'T21', @deleni, @ok)");
    EXPECT_EQ(run("ok"), Value(true));
    EXPECT_EQ(run("ALEN(deleni, 1)"), Value(1));
    EXPECT_EQ(run("deleni[1, 2]"), Value(100));
    EXPECT_EQ(run("deleni[1, 3]"), Value(21.01_d)) << "the item's own, not the 21.00 recomputed";
    EXPECT_EQ(run("deleni[1, 7]"), Value(4));
    EXPECT_EQ(run("deleni[1, 8]"), Value(0.85_d));

    run("ZSDPH(100, 4, 'XY', @deleni, @ok, .F.)");
    EXPECT_EQ(run("ok"), Value(false));
    EXPECT_EQ(run("ALEN(deleni, 1)"), Value(1));
    EXPECT_EQ(run("ALLTRIM(deleni[1, 1])"), Value("XY"));
    for (const int column : {2, 3, 5, 7, 8})
        EXPECT_EQ(run(QString("deleni[1, %1]").arg(column)), Value(0)) << column;
    EXPECT_EQ(run("ALLTRIM(deleni[1, 6])"), Value("")) << "no description";
}

} // namespace
} // namespace tavelorn
