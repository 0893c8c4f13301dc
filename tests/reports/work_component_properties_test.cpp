// The work components of an item's breakdown with the values of their additional properties, as a report
// layout asks for them, over code-list rows written straight into the store.

#include "core/context/unit.h"
#include "handles/skvkus.h"
#include "handles/sypres.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "handles/vkcisl.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "reports/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// One item, SADA, has two components, and the formula leaves its answer in the variable _vkprop,
// which the test reads back cell by cell and compares as joined text. Each component should give a
// row of twenty columns, where property n stands in column n + 4: P01 in column 5 and P16 in
// column 20. P17 would need column 21, so its value must vanish.
TEST(WorkComponentProperties, CancelledComponentsCountAndOnlySixteenPropertiesFindAColumn) {
    const TestFirm firm{{registerReports}};
    const Unit stock = firm.unit("SK");
    stock.open(skvkus::table)
        .insert(
            {{skvkus::kod, "SADA"}, {skvkus::typ, "VK"}, {skvkus::kompkod, "MONT"}, {skvkus::zruseno, true}});
    stock.open(skvkus::table)
        .insert({{skvkus::kod, "SADA"}, {skvkus::typ, "VK"}, {skvkus::kompkod, "REVIZE"}});
    // Only MONT gets a name in the code list, so the second cell of REVIZE stays blank.
    stock.open(vkcisl::table).insert({{vkcisl::kod, "MONT"}, {vkcisl::popis, "Montáž"}});
    // The zero keeps the text order equal to the numeric one, as "P10" would sort before "P2".
    for (int property = 1; property <= 17; ++property)
        stock.open(syprop::table)
            .insert({{syprop::cisel, "VKCISL"},
                     {syprop::vlastn, "P" + QString::number(property).rightJustified(2, u'0')}});
    // A value with its description, one without, and one of the seventeenth property, which has no column.
    for (const auto& [property, value] : {std::pair{"P01", "A"}, {"P16", "X"}, {"P17", "Z"}})
        stock.open(sypres::table)
            .insert({{sypres::cisel, "VKCISL"},
                     {sypres::klic, "REVIZE"},
                     {sypres::vlastn, property},
                     {sypres::vkod, value}});
    // P01 is shown as "Alfa" through this row, while P16 has none and shows its bare value "X".
    stock.open(sypval::table)
        .insert({{sypval::cisel, "VKCISL"},
                 {sypval::vlastn, "P01"},
                 {sypval::vkod, "A"},
                 {sypval::popis, "Alfa"}});
    workAreas::add("zdroj", stock.open(skvkus::table));
    workAreas::select("zdroj");

    EXPECT_EQ(Formula("VRATROZKLPROP('SADA')").evaluate(), Value(true));
    // The evaluation must leave the caller's work area selected.
    EXPECT_EQ(workAreas::selected(), "ZDROJ");
    const Array& cells = variables::find("_vkprop")->array();
    ASSERT_EQ(cells.columns(), 20);
    QStringList rows;
    for (int row = 1; row <= cells.rows(); ++row) {
        QStringList line;
        for (int column = 1; column <= cells.columns(); ++column)
            line << cells.at(row, column).text();
        rows << line.join(u'|');
    }
    // The list counts from 0, the array from 1, so index 4 is column 5.
    QStringList revize(20);
    revize[0] = "REVIZE";
    revize[4] = "Alfa";
    revize[19] = "X";
    QStringList mont(20);
    mont[0] = "MONT";
    mont[1] = "Montáž";
    EXPECT_THAT(rows, ElementsAre(mont.join(u'|'), revize.join(u'|')));
    variables::release("_vkprop");
}

} // namespace
} // namespace tavelorn
