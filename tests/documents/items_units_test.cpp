/*
 * Checks how an item's quantity follows from its distribution unit and the count of such units,
 * and how its price follows from either. The helpers imitate a field entry: they keep the old
 * value in puvodni, put the new one into the line and call the accepting function, which converts
 * through the unit table and reprices the line. The line and entry are shared by all the steps of
 * a test, so each step starts from the result of the one before. A flag passed along decides
 * whether the price is meant per piece or per distribution unit, and accepting a count can switch
 * it on. The last test repeats the conversions in a window.
 */
#include "documents/fields/items/item_identity.h"
#include "documents/fields/items/item_units.h"
#include "documents/fields/items/unit_fields.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/skdjed.h"
#include "items_fixture.h"

namespace tavelorn {
namespace {

using namespace skuchb;

/// Goods A1 sold by the piece, in boxes of 12 and, once, on pallets of 100.
class ItemUnits : public ItemFields {
protected:
    // Besides the box there are two rows that must have no effect on A1: a cancelled pallet and a
    // unit of A2. The line starts in its base unit, where count and quantity are equal, and its
    // values are set directly, without the accepting functions.
    ItemUnits() {
        books.write("FP", {{"A1", 50, 50}});
        Cursor units = invoice.unit().open(skdjed::table);
        units.insert({{skdjed::kod, "A1"}, {skdjed::mjedn, "KRT"}, {skdjed::dmnoz, 12}});
        units.insert(
            {{skdjed::kod, "A1"}, {skdjed::mjedn, "PAL"}, {skdjed::dmnoz, 100}, {skdjed::zruseno, true}});
        units.insert({{skdjed::kod, "A2"}, {skdjed::mjedn, "BAL"}, {skdjed::dmnoz, 6}});
        line.set(kod, "A1");
        acceptCode(entry);
        line.set({{mjedn, "ks"}, {distjedn, "ks"}, {mnoz, 2}, {distmnoz, 2}, {djcena, 100}});
    }

    // The parameter hides the member of the same name, so a unit chosen here goes by the caller's
    // argument, while countTyped passes the member and lets the accepting function change it.
    bool unitChosen(const QString& unit, bool perDistributionUnit = false) {
        entry.puvodni = line[distjedn];
        line.set(distjedn, unit);
        return acceptDistributionUnit(entry, perDistributionUnit);
    }
    bool countTyped(Decimal count) {
        entry.puvodni = line[distmnoz];
        line.set(distmnoz, count);
        return acceptDistributionQuantity(entry, perDistributionUnit);
    }

    bool perDistributionUnit = false;
};

TEST_F(ItemUnits, TheQuantityFollowsTheDistributionUnitAndItsCount) {
    // 2 × 12 = 24 pieces, and 24 × 121 with VAT = 2904.
    ASSERT_TRUE(unitChosen("KRT"));
    EXPECT_EQ(line[mnoz], 24_d) << "two boxes of twelve";
    EXPECT_EQ(line[distmnoz], 2_d) << "the count typed stays";
    EXPECT_EQ(line[dcena], 2904_d) << "priced as 24 pieces with VAT";
    EXPECT_EQ(entry.puvodni, Value("KRT"));

    ASSERT_TRUE(countTyped(3));
    EXPECT_EQ(line[mnoz], 36_d);
    EXPECT_EQ(entry.puvodni, Value(3_d));

    // The unit is written straight into the line, so only the count is accepted. The entry
    // succeeds, but the quantity stays at 36 and does not become 5 × 100.
    line.set(distjedn, "PAL");
    ASSERT_TRUE(countTyped(5)) << "a cancelled unit converts nothing";
    EXPECT_EQ(line[mnoz], 36_d);

    line.set(distjedn, "ks");
    ASSERT_TRUE(countTyped(4)) << "in the base unit the count is the quantity";
    EXPECT_EQ(line[mnoz], 4_d);
    EXPECT_EQ(line[dcena], 484_d);

    ASSERT_TRUE(unitChosen("ks")) << "the unit shown again changes nothing";
    EXPECT_EQ(line[mnoz], 4_d);
}

// Worked by hand: A1's price list says 100 a piece and 1100 a box of twelve. Priced per distribution unit,
// two boxes take the box's price: 2 × 1100 with 21 % = 2662.00 for 24 pieces; back in pieces, two of them
// at 100 = 242.00.
TEST_F(ItemUnits, PricedPerDistributionUnitAChosenUnitTakesItsOwnPrice) {
    Cursor prices = invoice.unit().open(skcsci::table);
    for (const auto& [unit, price] : {std::pair{"", 100}, {"KRT", 1100}}) {
        Changes row{{price_list_fields::kod, "A1"},
                    {price_list_fields::mjedn, unit},
                    {price_list_fields::platiod, Date(2026, 1, 1)}};
        // All eight levels get the same price, so the expected amounts do not depend on the level
        // at which the line is sold.
        for (const Field<Decimal> level :
             {price_list_fields::cena1, price_list_fields::cena2, price_list_fields::cena3,
              price_list_fields::cena4, price_list_fields::cena5, price_list_fields::cena6,
              price_list_fields::cena7, price_list_fields::cena8})
            row.push_back({level, Decimal(price)});
        prices.insert(row);
    }
    // Count and price are both per box here, while the quantity is still kept in pieces. Pricing
    // the 24 pieces at 1100 would give twelve times the right total.
    ASSERT_TRUE(unitChosen("KRT", true));
    EXPECT_EQ(line[djcena], 1100_d);
    EXPECT_EQ(line[mnoz], 24_d);
    EXPECT_EQ(line[dcena], 2662_d);
    // The count of two is kept across the change of unit, so two boxes become two pieces and not
    // 24.
    ASSERT_TRUE(unitChosen("ks", true));
    EXPECT_EQ(line[djcena], 100_d);
    EXPECT_EQ(line[mnoz], 2_d);
    EXPECT_EQ(line[dcena], 242_d);
}

TEST_F(ItemUnits, ARefusedQuantityKeepsWhatTheFieldHadBefore) {
    line.set(distjedn, "KRT");
    entry.aktpol = line[cislouc]; // a stored sale, whose sign cannot change
    // The old count has to be taken before the line is overwritten. One box less than none makes
    // -12 pieces, against the sign of the stored sale.
    entry.puvodni = line[distmnoz];
    line.set(distmnoz, -1);
    EXPECT_FALSE(acceptDistributionQuantity(entry, perDistributionUnit));
    EXPECT_EQ(lastNotice(), "Znaménko množství uložené položky nelze změnit. Zrušte ji a zadejte novou.");
    EXPECT_EQ(entry.puvodni, Value(2_d)) << "the count before the entry";
}

TEST_F(ItemUnits, UnderTheRightsTheCountEitherOnlyPricesOrCannotChange) {
    // 24 is set to agree with two boxes, so that a conversion wrongly made for three would show as
    // 36.
    line.set({{distjedn, "KRT"}, {mnoz, 24}});
    firm.set("NEMENDMNOZ", true, {"FV"});
    EXPECT_FALSE(countTyped(3));
    EXPECT_TRUE(user.notices().isEmpty()) << "refused without a word";
    EXPECT_EQ(line[mnoz], 24_d);

    firm.set("NEMENCENY", true, {"FV"});
    invoice.header().set(sypohb::prikno, "S3");
    // The refused entry left its 3 in the line. Without this, countTyped would take 3 as the old
    // count and the same 3 would be no change.
    line.set(distmnoz, 2); // as the field shows it again
    ASSERT_TRUE(countTyped(3));
    EXPECT_EQ(line[mnoz], 24_d) << "the quantity stays";
    // The accepting function sets the fixture's flag through the argument. From then on the count
    // carries the price: 3 × 100 with 21 % is 363, whereas the 24 pieces would come to 2904.
    EXPECT_TRUE(perDistributionUnit) << "the header prices per distribution unit from now on";
    EXPECT_EQ(line[dcena], 363_d) << "three boxes at the unit price, with VAT";
}

TEST_F(ItemUnits, TheWindowOffersTheLiveUnitsOfTheCodeAndTheBaseUnitTakesTheLineBack) {
    line.set({{distjedn, "KRT"}, {mnoz, 24}});
    const std::shared_ptr<TestItemWindow> window =
        itemWindow(Form{{"Jednotka", field<polmjedn>(mjedn)},
                        {"Distribuční jednotka", field<poldistjedn>(distjedn)},
                        {"Distribuční množství", field<poldistmnoz>(distmnoz)}});
    auto& units = *window->find<ComboBox>("distjedn");
    units.setFocus();
    ASSERT_EQ(units.items().count(), 1) << "neither the cancelled pallet nor another code's box";
    EXPECT_EQ(units.items().indexOf(Value("KRT")), 0);

    // The count is accepted when the focus steps out of the box: 3 × 12 = 36 pieces.
    window->control(distmnoz).setFocus();
    window->control(distmnoz).change(Decimal(3));
    EXPECT_TRUE(window->focus().step());
    EXPECT_EQ(window->record()[mnoz], 36_d);

    // A new base unit also replaces the distribution unit, so the line no longer counts in boxes.
    window->control(mjedn).setFocus();
    window->control(mjedn).change(QString("kg"));
    EXPECT_TRUE(window->focus().step());
    EXPECT_EQ(window->record()[mjedn], "kg");
    EXPECT_EQ(window->record()[distjedn], "kg") << "back in its base unit";
}

} // namespace
} // namespace tavelorn
