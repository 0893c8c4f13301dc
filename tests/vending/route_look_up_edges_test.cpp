// Route look-ups as a report layout calls them by name: working days across a public holiday, and a machine
// that the register lacks.

#include "handles/skctab.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "platform/formula/formula.h"
#include "platform/tables/work_areas.h"
#include "route_month.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

TEST(RouteLookUpEdges, AsALayoutCallsThemTheyKeepItsTableAndKnowNoHolidays) {
    TestFirm firm{routeModules()};
    firm.unit("SK")
        .open(skctab::table)
        .insert({{skctab::ckat, "T5"}, {skctab::mnoz, 10}, {skctab::prircena, 90}});
    workAreas::add("zdroj", firm.unit("SK").open(skctab::table));
    workAreas::select("zdroj");
    struct Case {
        const char* formula;
        Decimal value;
    };
    const Case cases[]{
        // Friday 1 May (a public holiday, counted all the same), then 4 to 8 and Monday 11 May.
        {"VRATPRACDNY({30.4.2026}, {11.5.2026})", 7},
        {"VRATKAVAKOMOMN('NIKDE', 'KAVA')", 0},
        {"VRATKAVAKOMOCN('NIKDE', 'KAVA', {2.3.2026})", 0},
        {"VRATCKAT('T5', 10)", 90},
        {"VRATCKAT('T5', 3)", 90}, // below every tier: its largest
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Formula(each.formula).evaluate().as<Decimal>(), each.value) << each.formula;
        EXPECT_EQ(workAreas::selected(), "ZDROJ") << each.formula;
    }
    workAreas::closeAll();
}

// Without dated component prices a sheet valid on the day that lacks the drink passes it to the older sheets
// of the machine: A1's sheets of 1.2. (ESPRESSO 14), 20.3. (16) and 25.3. (beans only, 13); before every
// sheet the walk starts at the newest.
TEST(RouteLookUpEdges, APriceSheetWithoutTheDrinkLeavesItToTheOlderSheets) {
    TestFirm firm{routeModules()};
    RouteMonth month{firm.database()};
    month.addSheet("A1", Date(2026, 3, 25), {{"KAVA+", 13}}, 6);
    workAreas::add("ceny", openPriceLists(firm.database(), 20));
    workAreas::select("ceny");
    struct Case {
        const char* formula;
        Decimal price;
    };
    const Case cases[]{
        {R"(DOLVINACENA("", "ESPRESSO", "ceny", "A1", {26.3.2026}))", 16},
        {R"(DOLVINACENA("KAVA", "NIC", "ceny", "A1", {26.3.2026}))", 13},
        {R"(DOLVINACENA("", "ESPRESSO", "ceny", "A1", {10.3.2026}))", 14},
        {R"(DOLVINACENA("", "ESPRESSO", "ceny", "A1", {15.1.2026}))", 16},
        {R"(DOLVINACENA("", "LUNGO", "ceny", "A1", {26.3.2026}))", 0},
        {R"(DOLVINACENA("", "ESPRESSO", "ceny", "A3", {26.3.2026}))", 0},
        {R"(DOLVINACENA("KAVA", "", "ceny", "A2", {26.3.2026}))", 8},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Formula(each.formula).evaluate().as<Decimal>(), each.price) << each.formula;
        EXPECT_EQ(workAreas::selected(), "CENY") << each.formula;
    }
    workAreas::closeAll();
}

// With dated component prices and no date the item's own latest row counts, else the row of the commodity's
// own code in its full ten characters: A2's "KAVA" row (5), not the "KAVA-X" drink (7) that only begins so.
TEST(RouteLookUpEdges, WithoutADateTheCommodityIsMatchedByItsWholeCode) {
    TestFirm firm{routeModules()};
    RouteMonth month{firm.database()};
    firm.set("NOVECENY", true, {.module = "SZ", .list = "CISL", .unit = "01"});
    Cursor components = openComponents(firm.database());
    for (const auto& [component, price, from] : {std::tuple{"KAVA-X", 7, Date(2026, 1, 1)},
                                                 {"KAVA", 5, Date(2026, 2, 1)},
                                                 {"ZRNA", 9, Date(2026, 4, 1)}})
        components.insert({{szkomp::vcislo, "A2"},
                           {szkomp::typ, "AB"},
                           {szkomp::komp, component},
                           {szkomp::cena, price},
                           {szkomp::platiod, from}});
    EXPECT_EQ(Formula(R"(DOLVINACENA("KAVA", "NIC", "", "A2"))").evaluate().as<Decimal>(), 5);
    EXPECT_EQ(Formula(R"(DOLVINACENA("KAVA", "ZRNA", "", "A2"))").evaluate().as<Decimal>(), 9);
    EXPECT_EQ(Formula(R"(DOLVINACENA("KAKAO", "NIC", "", "A2"))").evaluate().as<Decimal>(), 0);
    workAreas::closeAll();
}

// An older installation's machines with thirty drinks and price sheets of thirty pairs are read to their last
// column. A4 offers ESPRESSO (7 g of beans) in its first slot and LUNGO (9 g) in its thirtieth; its sheet of
// 1.3. prices ESPRESSO 14 in its first column and LUNGO 20 in its thirtieth. Read as twenty slots, LUNGO
// would be missing: the beans of a drink 7, LUNGO 0, the mean price 14.
TEST(RouteLookUpEdges, ThirtyDrinksAndThirtyPricesAreReadToTheLast) {
    TestFirm firm{routeModules()};
    TableDefinition machines = firm.database().definition("SZCISL01");
    for (int field = 21; field <= 30; ++field)
        machines.fields.push_back(FieldDefinition::parse(QString("KOMP%1").arg(field), "C 20"));
    firm.database().alter(machines);
    ensurePriceTable(firm.database(), "SZ", "01", 30);
    RouteMonth month{firm.database()};
    month.addMachine("A4", "ALFA", {{szcisl::komp1, "ESPRESSO"}, Change::named("KOMP30", "LUNGO")});
    openPriceLists(firm.database(), 30)
        .insert({{szceny::vcislo, "A4"},
                 {szceny::datum, Date(2026, 3, 1)},
                 {szceny::cenazet, 5},
                 Change::named("KOMP1", "ESPRESSO"),
                 Change::named("CENA1", 14),
                 Change::named("KOMP30", "LUNGO"),
                 Change::named("CENA30", 20)});

    Cursor& sheets = workAreas::add("ceny", openPriceLists(firm.database(), 30));
    workAreas::select("ceny");
    struct Case {
        const char* formula;
        Decimal value;
    };
    const Case cases[]{
        {"VRATKAVAKOMOMN('A4', 'KAVA')", 8},                            // (7 + 9) / 2
        {R"(DOLVINACENA("", "LUNGO", "ceny", "A4", {10.3.2026}))", 20}, // the thirtieth column
        {"VRATKAVAKOMOCN('A4', 'KAVA', {10.3.2026})", 17},              // (14 + 20) / 2
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Formula(each.formula).evaluate().as<Decimal>(), each.value) << each.formula;
        EXPECT_EQ(workAreas::selected(), "CENY") << each.formula;
    }
    // The mean price of the sheet that the caller stands on: 14 and 20.
    bool found = false;
    for (bool more = sheets.top(); more; more = sheets.next())
        if (sheets.record()[szceny::vcislo].trimmed() == "A4") {
            found = true;
            break;
        }
    ASSERT_TRUE(found);
    EXPECT_EQ(Formula(R"(VRATPRUMCENU("ceny", "A4", {10.3.2026}))").evaluate().as<Decimal>(), 17);
    workAreas::closeAll();
}

} // namespace
} // namespace tavelorn
