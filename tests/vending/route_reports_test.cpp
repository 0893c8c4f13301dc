// The route reports over a month of statements of three machines, each figure worked by hand from the visits
// of RouteMonth: the filter's date clause in its range and one-sided forms, a visit without a reading, goods
// taken back, readings a weekend apart, the machine's own surcharge and a machine without a price sheet.

#include "route_month.h"
#include "support/work_area_rows.h"

#include "handles/obprtn.h"
#include "handles/szcen2.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "platform/tables/definitions.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "platform/values/czech.h"
#include "support/source_folder.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "vending/reports/route_data.h"
#include "vending/reports/route_reports.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

const QString march = "BETWEEN(PHDAT, {1.3.2026}, {31.3.2026})";

class RouteReports : public testing::Test {
protected:
    RouteReports() { month.saveMonth(); }
    ~RouteReports() override { workAreas::closeAll(); }

    /// The result's rows, each the values of the fields asked for, separated by blanks.
    static QStringList rows(const QString& alias, const QStringList& fields) { return workAreaRows(alias, fields); }

    TestFirm firm{routeModules()};
    RouteMonth month{firm.database()};
};

// A1 over March: the visit of 13.3. without a reading adds no pulses and leaves 1 100 the reading before 16.3.;
// A3 has no price sheet, so it shows pulses and takings only, and its last visit without a reading takes
// nothing off its 250 pulses. Beans at 10 g a drink: 0.5 kg at 10 a drink on 2.3. make 50 drinks worth 500.
TEST_F(RouteReports, TheConsumptionOverviewCountsPulsesDrinksCupsAndTakingsPerMachine) {
    month.select(march);
    ASSERT_TRUE(VRATAUTOINF(Value()));
    EXPECT_EQ(workAreas::selected(), consumptionOverviewAlias.toUpper());
    // A1: pulses 300 + 200; drinks 50 + 20 + 100 − 10; value 500 + 200 + 1 000 + 5 × 8 − 0.1 × 12 / 0.01;
    // takings 900 + 2 500 + 1 800 with tokens 2 × 5 + 4 × 5.
    EXPECT_THAT(rows(consumptionOverviewAlias, {"VCISLO", "POCITADLO", "STAVNAP", "KELNAP", "KELIMKY", "TRZNAP", "TRZBA"}),
                ElementsAre("A1 500 160 160 150 1620 5230", "A2 120 30 30 0 240 400", "A3 250 0 0 0 0 570"));
    ASSERT_TRUE(VRATAUTOINF(Value("A1")));
    EXPECT_EQ(workAreas::get(consumptionOverviewAlias).rowCount(), 3) << "built once, then only selected";
    DELAUTOINF();
    EXPECT_FALSE(workAreas::find(consumptionOverviewAlias));
}

// The placements over March: A1 has no reading before 2.3. within the period, so its first visit adds no
// pulses. Its drinks hold 7 and 9 g of beans, 8 g on average, at 10 a drink (12 from 20.3.); A2 has no drinks
// of its own and takes 10 g a drink at its sheet's 8.
TEST_F(RouteReports, TheDailyAveragesCountEachPlacementFromItsFirstVisitToItsLast) {
    month.select(march);
    ASSERT_TRUE(GENNOVYDENIPRUMER());
    // A1: drinks 0.5 × 1000 / 8 + 25 + 125 − 12.5; value 625 + 250 + 1 250 + 40 − 150.
    EXPECT_THAT(rows(dailyAveragesAlias, {"VCISLO", "PRKOD", "STAV", "KELIMKY", "TRZBA", "SPOTPOC", "SPOTTRZ",
                                          "POCDNU", "POCKDNU", "TESTIMP", "ZETONY", "CENAZET"}),
                ElementsAre("A1 ALFA 500 150 5200 200 2015 21 29 6 6 30",
                            "A2 BETA 120 0 400 30 240 0 2 0 0 0",
                            "A3 GAMA 250 30 570 40 0 20 28 0 3 0"));
    EXPECT_EQ(month.select("").filter().text(), "LEFT(DOKLAD, 4) == \"ID02\"");
    DELNOVYDENIPRUMER();
    EXPECT_FALSE(workAreas::find(dailyAveragesAlias));
}

// The opening and closing readings of each placement by the period's bounds: with the range the paid visit of
// 27.2. opens A1's period; from 15.3. on (>=) the paid visit of 16.3. lies inside it and 2.3. opens; after 15.3.
// (>) the period starts on 16.3., whose visit opens it. A2 was read on Friday and on Sunday, no working day
// apart: its fee is the tier of the whole 120 pulses. A3 pays its own surcharge and has no price sheet; its
// visit of 30.3. without a reading closes nothing.
TEST_F(RouteReports, TheCounterFeesTakeTheReadingsAtTheBoundsOfThePeriod) {
    struct Case {
        QString clause;
        std::vector<const char*> rows;
    };
    const Case cases[]{
        {march,
         {"A1 ALFA 27.02.2026 1000 31.03.2026 1600 12 80 22 6 6 5",
          "A2 BETA 06.03.2026 500 08.03.2026 620 8 60 0 0 0 4",
          "A3 GAMA 02.03.2026 200 20.03.2026 450 0 150 14 3 0 0"}},
        {"PHDAT >= {15.3.2026}",
         {"A1 ALFA 02.03.2026 1100 31.03.2026 1600 12 80 21 4 3 5",
          "A3 GAMA 02.03.2026 200 20.03.2026 450 0 150 14 2 0 0"}},
        {"PHDAT > {15.3.2026}",
         {"A1 ALFA 16.03.2026 1400 31.03.2026 1600 12 100 11 0 2 5",
          "A3 GAMA 02.03.2026 200 20.03.2026 450 0 150 14 2 0 0"}},
        {"PHDAT <= {16.3.2026}", {"A1 ALFA 27.02.2026 1000 16.03.2026 1400 12 80 11 6 4 5",
                                  "A2 BETA 06.03.2026 500 08.03.2026 620 8 60 0 0 0 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clause.toStdString());
        Cursor& source = month.select(c.clause);
        ASSERT_TRUE(GENIMPSPOTR());
        QStringList expected;
        for (const char* row : c.rows)
            expected << row;
        EXPECT_EQ(rows(counterFeesAlias, {"VCISLO", "PRKOD", "PDAT", "PSTAV", "KDAT", "KSTAV", "ZCENA", "KCENA",
                                          "POCDNU", "ZETONY", "TESTIMP", "CENAZET"}),
                  expected);
        EXPECT_FALSE(source.filter().text().contains("PHDAT")) << "the source keeps the other clauses";
        DELIMPSPOTR();
    }
}

// Consumption against counter and takings: A1's beans at 8 g a drink make 200 drinks against 494 by the counter
// (500 pulses less 6 test ones), worth 2 015 against takings of 5 230 with 6 tokens at 5 each, or 5 272 at the
// mean price of 12 a drink. V1 sells bars: 55 put in during April less the 35 in it after its last visit with
// takings, worth 15 each; the 5 put in on 8.4. without takings wait for the next visit with them.
TEST_F(RouteReports, TheConsumptionIsCheckedAgainstTheCounterAndTheTakings) {
    month.saveVendoApril();
    const QStringList fields{"VCISLO", "PRKOD", "PNAPOJE", "SNAPOJE", "PKELIMKY", "SKELIMKY", "PCENY",
                             "SCENY",  "RCENY", "PRUMCENA", "DATUM"};
    month.select(march);
    ASSERT_TRUE(GENSPOTREBU());
    EXPECT_THAT(rows(consumptionCheckAlias, fields),
                ElementsAre("A1 ALFA 200 494 200 150 2015 5230 5272 12 31.03.2026",
                            "A2 BETA 30 120 30 0 240 400 400 8 08.03.2026",
                            "A3 GAMA 40 250 40 30 0 570 570 0 30.03.2026", "V1 DELTA 0 0 0 0 0 0 0 0 "))
        << "a placement without a statement in the period has its row of zeros";
    DELSPOTREBU();
    month.select("BETWEEN(PHDAT, {1.4.2026}, {30.4.2026})");
    ASSERT_TRUE(GENSPOTREBU());
    EXPECT_EQ(rows(consumptionCheckAlias, fields).last(), "V1 DELTA 20 0 20 0 300 525 525 15 15.04.2026");
    DELSPOTREBU();
    EXPECT_FALSE(workAreas::find(consumptionCheckAlias));
}

// A VENDO machine of coffee beans (10 g a drink, 20 a drink) in May: 2 kg put in on 1.5. with takings, 1 kg
// on 15.5. with takings and 1.5 kg left in it. What went through it up to its last visit with takings is the
// 2 kg less the 1.5 kg left, 0.5 kg or 50 drinks worth 1 000: what is left is valued by the drink as what is
// put in (by the kilogram, 1.5 × 20 = 30, it came to 3 970).
TEST_F(RouteReports, AVendoMachinesCoffeeLeftIsValuedByTheDrinkAsWhatWasPutIn) {
    month.addMachine("V2", "DELTA", {{szcisl::popis, "VENDO kávovar"}});
    month.addSheet("V2", Date(2026, 1, 1), {{"KAVA+", 20}}, 0);
    const auto d = [](int day) { return Date(2026, 5, day); };
    month.save({.machine = "V2",
                .partner = "DELTA",
                .day = d(1),
                .takings = 100,
                .goods = {{"ZRNA", 2}},
                .left = {{"ZRNA", 0}}});
    month.save({.machine = "V2",
                .partner = "DELTA",
                .day = d(15),
                .takings = 200,
                .goods = {{"ZRNA", 1}},
                .left = {{"ZRNA", Decimal::fromScaled(15, 1)}}});
    month.select("BETWEEN(PHDAT, {1.5.2026}, {31.5.2026})");
    ASSERT_TRUE(GENSPOTREBU());
    EXPECT_THAT(rows(consumptionCheckAlias, {"VCISLO", "PNAPOJE", "PCENY", "SCENY"}),
                testing::Contains("V2 0.5 1000 300"));
    DELSPOTREBU();
}

// A row per statement with a column per commodity: beans taken back count as they went through the machine.
// A customer without a name of its own in the partner list shows the name that the statement was saved with.
TEST_F(RouteReports, TheListByCommodityHasAColumnForEachCommodity) {
    Cursor partners = firm.unit("OB").open(obprtn::table, "PRKOD");
    ASSERT_TRUE(partners.seek(QString("ALFA")));
    partners.update({{obprtn::prnazev, "Jídelna Alfa"}});
    month.select(march);
    ASSERT_TRUE(INITDOCDOLVINA());
    EXPECT_EQ(workAreas::selected(), "VYKAZY") << "the caller's table stays selected";
    ASSERT_TRUE(GENDOCDOLVINA());
    EXPECT_THAT(rows(commodityListAlias, {"VCISLO", "DATUM", "STAV", "TRZBA", "LOKACE", "PRNAZEV", "KAVA", "KELIMKY", "SUSENKY"}),
                ElementsAre("A1 02.03.2026 1100 900 TR Jídelna Alfa 0.5 50 0", "A3 02.03.2026 200 50  GAMA 0 0 0",
                            "A2 06.03.2026 500 100  BETA 0 0 0", "A2 08.03.2026 620 300 TR BETA 0.3 0 0",
                            "A1 13.03.2026 0 0 TR Jídelna Alfa 0.2 0 0", "A1 16.03.2026 1400 2500 TR Jídelna Alfa 1 100 5",
                            "A3 20.03.2026 450 400 TR GAMA 0.4 30 0", "A3 30.03.2026 0 120  GAMA 0 0 0",
                            "A1 31.03.2026 1600 1800 TR Jídelna Alfa 0.1 0 0"))
        << "in the source's order; the customer's own name where the partner list has one";
    month.select("VCISLO = \"A2\"");
    ASSERT_TRUE(GENDOCDOLVINA());
    EXPECT_EQ(workAreas::get(commodityListAlias).rowCount(), 2) << "each run shows only its own source";
    DELDOCDOLVINA();
    EXPECT_FALSE(workAreas::find(commodityListAlias));
}

/// The stock of the route TR for the layout of a statement: A1's visit of 16.3. takes 1 kg of beans, 100 cups
/// and 5 biscuits; before it the route had 20 kg of beans less the 0.5, 0.3 and 0.2 that A1 and A2 took on 2.3.,
/// 8.3. and 13.3., 1 000 cups less 50, 100 biscuits and 100 bars.
TEST_F(RouteReports, TheLocationsStockStandsBeforeTheStatementAndAfterIt) {
    Cursor headers = openHeaders(StatementUnits::of(firm.database()).statements);
    ASSERT_TRUE(headers.locate([](const Record& header) {
        return DocumentNumber(header[sypohb::doklad]).text().startsWith("ID02") && header[sypohb::vcislo] == u"A1" &&
               header[sypohb::phdat] == Date(2026, 3, 16);
    }));
    const QString statement = DocumentNumber(headers[sypohb::doklad]).text();
    const auto stock = [] {
        QStringList rows;
        const Array array = variables::find(locationStockName)->array();
        for (int row = 1; row <= array.rows(); ++row) {
            if (array.at(row, 1).text().isEmpty())
                continue;
            QStringList cells{array.at(row, 1).text()};
            for (int column = 2; column <= 4; ++column)
                cells << array.at(row, column).as<Decimal>().toString();
            rows << cells.join(' ');
        }
        return rows;
    };
    // On the statement's day, and a day later, when its own movements lie before the day.
    for (const Date day : {Date(2026, 3, 16), Date(2026, 3, 17)}) {
        SCOPED_TRACE(czech::date(day).toStdString());
        ASSERT_TRUE(GENKAVAVYKAZKOMO("TR", day, statement));
        EXPECT_THAT(stock(), ElementsAre("KAVA 19 -1 18", "KELIMKY 950 -100 850", "SUSENKY 100 -5 95",
                                         "TYCINKY 100 0 100"));
    }
    ASSERT_TRUE(GENKAVAVYKAZ("TR", Date(2026, 3, 17), statement));
    EXPECT_THAT(stock(), ElementsAre("KELIMEK 950 -100 850", "SUSENKA 100 -5 95", "TATRANKA 100 0 100"))
        << "by item, of the commodities counted by the piece";
    ASSERT_TRUE(GENKAVAVYKAZKOMO("NIC", Date(2026, 3, 17), statement));
    EXPECT_THAT(stock(), ElementsAre("KAVA 0 0 0", "KELIMKY 0 0 0", "SUSENKY 0 0 0", "TYCINKY 0 0 0"))
        << "a location that nothing moved at";
    DELKAVAVYKAZ();
    EXPECT_FALSE(variables::exists(locationStockName));
}

// With NOVECENY the prices are the machine's component rows, each valid from its day: an item's own rows all
// later than the day give no price even where its commodity has one, and a day before every row gives none.
TEST_F(RouteReports, ComponentRowsPriceByTheirValidity) {
    firm.set("NOVECENY", true, {.module = "SZ", .list = "CISL", .unit = "01"});
    Cursor components = openComponents(firm.database());
    for (const auto& [type, component, price, from] :
         {std::tuple{"AB", "ZRNA", 9, Date(2026, 4, 1)}, {"AB", "KAVA-X", 7, Date(2026, 1, 1)},
          {"AZ", "ZET", 3, Date(2026, 1, 1)}})
        components.insert({{szkomp::vcislo, "A2"}, {szkomp::typ, type}, {szkomp::komp, component},
                           {szkomp::cena, price}, {szkomp::platiod, from}});
    struct Priced {
        const char* formula;
        Decimal price;
    };
    const Priced priced[]{
        {R"(DOLVINACENA("KAVA", "ZRNA", "", "A2", {10.3.2026}))", 0},
        {R"(DOLVINACENA("KAVA", "ZRNA", "", "A2", {10.4.2026}))", 9},
        {R"(DOLVINACENA("KAVA", "CUKR", "", "A2", {10.3.2026}))", 7},
        {R"(DOLVINACENA("KAVA", "CUKR", "", "A2", {31.12.2025}))", 0},
        {R"(DOLVINACENA("KAVA", "ZRNA", "", "A2"))", 9},
        {R"(VRATPRUMCENU("", "A2", {10.3.2026}))", 7},
        // The drink of the commodity before the item's own.
        {R"(DOLVINACENA1("KAVA", "ZRNA", "", "A2", {10.4.2026}))", 7},
        {R"(DOLVINACENA1("", "ZRNA", "", "A2", {10.4.2026}))", 9},
        {R"(DOLVINACENA1("", "ZRNA", "", "A2", {10.3.2026}))", 0},
    };
    for (const Priced& p : priced) {
        SCOPED_TRACE(p.formula);
        EXPECT_EQ(Formula(p.formula).evaluate().as<Decimal>(), p.price);
    }
    // A2 over March at the component prices: its beans' own row is valid only from April.
    month.select(march);
    ASSERT_TRUE(VRATAUTOINF(Value()));
    EXPECT_THAT(rows(consumptionOverviewAlias, {"VCISLO", "STAVNAP", "TRZNAP", "TRZBA"})[1], "A2 30 0 400")
        << "the overview takes the item's own row, of which there is none on the day";
    DELAUTOINF();
    month.select(march);
    ASSERT_TRUE(GENNOVYDENIPRUMER());
    EXPECT_EQ(rows(dailyAveragesAlias, {"VCISLO", "SPOTPOC", "SPOTTRZ"})[1], "A2 30 0")
        << "the beans' own row comes later, so the commodity's does not stand in for it";
    DELNOVYDENIPRUMER();
}

// A firm that keeps dated drink prices (SZCEN201) prices an ingredient that no recipe covers by them, in the
// daily averages and the consumption check: A2's 30 drinks of beans on 8.3. at the 9 of 1.3., not at its
// sheet's 8; a price from a later day and a cancelled one do not count. Drinks that recipes cover, and the
// consumption overview, keep their prices.
TEST_F(RouteReports, AFirmWithDatedDrinkPricesPricesAnUncoveredIngredientByThem) {
    for (const TableTemplate& table : readTableTemplates(sourceFolder() + "/data/tables")) {
        if (table.stem == "SZCEN2") {
            TableDefinition definition = table.definition;
            definition.name = szcen2::table.inSet("01");
            firm.database().create(definition);
        }
    }
    Cursor prices = firm.database().open(szcen2::table.inSet("01"));
    for (const auto& [kod, price, from, cancelled] :
         {std::tuple{"KAVA", 9, Date(2026, 3, 1), false}, {"KAVA", 20, Date(2026, 3, 10), false},
          {"KAVA", 50, Date(2026, 3, 5), true}, {"ZRNA", 30, Date(2026, 1, 1), false}})
        prices.insert({{szcen2::vcislo, "A2"}, {szcen2::kod, kod}, {szcen2::cena, price}, {szcen2::datum, from},
                       {szcen2::zruseno, cancelled}});
    EXPECT_EQ(Formula(R"(DOLVINACENA1("KAVA", "ZRNA", "", "A2", {8.3.2026}))").evaluate().as<Decimal>(), 9);
    EXPECT_EQ(Formula(R"(DOLVINACENA1("", "ZRNA", "", "A2", {8.3.2026}))").evaluate().as<Decimal>(), 30);
    EXPECT_EQ(Formula(R"(DOLVINACENA1("KAVA", "ZRNA", "", "A2", {28.2.2026}))").evaluate().as<Decimal>(), 0);

    month.select(march);
    ASSERT_TRUE(GENNOVYDENIPRUMER());
    EXPECT_THAT(rows(dailyAveragesAlias, {"VCISLO", "SPOTPOC", "SPOTTRZ"}),
                ElementsAre("A1 200 2015", "A2 30 270", "A3 40 0"));
    DELNOVYDENIPRUMER();
    month.select(march);
    ASSERT_TRUE(GENSPOTREBU());
    EXPECT_EQ(rows(consumptionCheckAlias, {"VCISLO", "PNAPOJE", "PCENY"})[1], "A2 30 270");
    DELSPOTREBU();
    month.select(march);
    ASSERT_TRUE(VRATAUTOINF(Value()));
    EXPECT_EQ(rows(consumptionOverviewAlias, {"VCISLO", "TRZNAP"})[1], "A2 240");
    DELAUTOINF();
}

TEST(RouteLookUps, WorkingDaysAndFeeTiers) {
    EXPECT_EQ(VRATPRACDNY(Date(2026, 3, 6), Date(2026, 3, 9)), 1) << "Friday to Monday";
    EXPECT_EQ(VRATPRACDNY(Date(2026, 3, 7), Date(2026, 3, 8)), 0) << "Saturday to Sunday";
    EXPECT_EQ(VRATPRACDNY(Date(2026, 3, 2), Date(2026, 3, 2)), 0);
    EXPECT_EQ(VRATPRACDNY(Date(2026, 3, 2), Date(2026, 3, 13)), 9) << "Monday 2nd to Friday 13th";
    EXPECT_EQ(VRATPRACDNY(Date(2026, 3, 9), Date(2026, 3, 2)), 0);
}

TEST_F(RouteReports, ATierIsTheLargestNotAboveTheQuantity) {
    struct Case {
        const char* category;
        Decimal quantity;
        Decimal price;
    };
    const Case cases[]{
        {"T2", 5, 70},  {"T2", 10, 90}, {"T2", Decimal::fromScaled(299, 1), 90}, {"T2", 30, 70},
        {"T2", 100, 70}, {"T1", 0, 100}, {"T9", 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.quantity.toString().toStdString());
        EXPECT_EQ(VRATCKAT(c.category, c.quantity), c.price);
    }
    EXPECT_EQ(VRATKAVAKOMOMN("A1", "KAVA"), 8) << "7 and 9 g";
    EXPECT_EQ(VRATKAVAKOMOMN("A2", "KAVA"), 0) << "no drinks";
    EXPECT_EQ(VRATKAVAKOMOCN("A1", "KAVA", Date(2026, 3, 25)), 12);

    // As a layout calls them: by the day, a day before the first sheet taking the newest one, or without a day
    // on the sheet that the layout's table stands on.
    Cursor sheets = openPriceLists(firm.database(), 20);
    ASSERT_TRUE(sheets.seek(QString("A2")));
    workAreas::add("tiskceny", std::move(sheets));
    struct Priced {
        const char* formula;
        Decimal price;
    };
    const Priced priced[]{
        {R"(DOLVINACENA("KAVA", "ZRNA", "", "A1", {25.3.2026}))", 12},
        {R"(DOLVINACENA("KAVA", "ZRNA", "", "A1", {2.3.2026}))", 10},
        {R"(DOLVINACENA("KAVA", "ZRNA", "", "A1", {1.1.2026}))", 12},
        {R"(DOLVINACENA("KAVA", "ZRNA", "tiskceny", "A2"))", 8},
        {R"(DOLVINACENA("CUKR", "CUKR", "tiskceny", "A2"))", 0},
        {R"(VRATPRUMCENU("tiskceny", "A2"))", 8},
        {R"(VRATPRACDNY({6.3.2026}, {9.3.2026}))", 1},
    };
    for (const Priced& p : priced) {
        SCOPED_TRACE(p.formula);
        EXPECT_EQ(Formula(p.formula).evaluate().as<Decimal>(), p.price);
    }
}

} // namespace
} // namespace tavelorn
