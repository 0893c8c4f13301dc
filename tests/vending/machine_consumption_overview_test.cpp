// The consumption overview of the machines over route statements of price sheets, called as its report's
// formula calls it, over statements, items and code lists written straight into the store; each figure
// worked by hand.

#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "platform/formula/formula.h"
#include "platform/tables/work_areas.h"
#include "route_month.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// The overview's rows over the machines' statements, with or without a marked (filling) visit between them;
/// priced by the sheets, or by dated component rows of the same prices for A1 with A2 visited once without a
/// reading.
QStringList overview(bool withMarkedVisit, bool components = false) {
    TestFirm firm{{registerVending}};
    if (components)
        firm.set("NOVECENY", true, {.module = "SZ", .list = "CISL", .unit = "01"});
    else
        firm.set("NOVECENY", false, {"SZ"});
    const Unit stock = firm.unit("SK");
    Cursor commodities = stock.open(skkomo::table);
    for (bool more = commodities.top(); more; more = commodities.next())
        commodities.remove();
    // Beans at 10 g a drink, cups, and sugar without a quantity per drink.
    stock.open(skkomo::table)
        .insert(
            {{skkomo::komodita, "KAVA"}, {skkomo::skupina, "Z"}, {skkomo::refmn, Decimal::fromScaled(1, 2)}});
    stock.open(skkomo::table).insert({{skkomo::komodita, "KELIMKY"}, {skkomo::skupina, "K"}});
    stock.open(skkomo::table).insert({{skkomo::komodita, "CUKR"}, {skkomo::skupina, "Z"}});
    for (const auto& [code, commodity] : {std::pair{"ZRNA", "KAVA"}, {"KEL", "KELIMKY"}, {"CUKR1", "CUKR"}})
        stock.open(skcisl::table).insert({{skcisl::kod, code}, {skcisl::komodita, commodity}});
    const Unit service = firm.unit("SZ");
    for (const char* machine : {"A1", "A2"})
        service.open(szcisl::table).insert({{szcisl::vcislo, machine}, {szcisl::popis, "Kávovar"}});
    Cursor sheets = openPriceLists(firm.database(), 20);
    sheets.insert({{szceny::vcislo, "A1"},
                   {szceny::datum, Date(2026, 3, 1)},
                   {szceny::cenazet, 10},
                   {szceny::komp1, "KAVA+"},
                   {szceny::cena1, 12}});
    sheets.insert({{szceny::vcislo, "A1"},
                   {szceny::datum, Date(2026, 3, 10)},
                   {szceny::cenazet, 12},
                   {szceny::komp1, "KAVA+"},
                   {szceny::cena1, 15}});
    if (components) {
        Cursor rows = openComponents(firm.database());
        for (const auto& [type, component, price, from] : {std::tuple{"AZ", "ZET", 10, Date(2026, 3, 1)},
                                                           {"AZ", "ZET", 12, Date(2026, 3, 10)},
                                                           {"AB", "ZRNA", 12, Date(2026, 3, 1)},
                                                           {"AB", "ZRNA", 15, Date(2026, 3, 10)}})
            rows.insert({{szkomp::vcislo, "A1"},
                         {szkomp::typ, type},
                         {szkomp::komp, component},
                         {szkomp::cena, price},
                         {szkomp::platiod, from}});
    }

    Cursor headers = stock.open(sypohb::table);
    int serial = 0;
    int lines = 0;
    const auto statement = [&](const QString& machine, Date day, int reading, int tokens, int takings,
                               const std::vector<std::tuple<QString, Decimal, bool>>& items,
                               bool marked = false) {
        const DocumentNumber number("ID", "01", ++serial);
        headers.insert({{sypohb::doklad, number},
                        {sypohb::vcislo, machine},
                        {sypohb::phdat, day},
                        {sypohb::vypno, reading},
                        {sypohb::porident, tokens},
                        {sypohb::fdevcastka, takings},
                        {sypohb::ukonceno, marked}});
        for (const auto& [code, quantity, returned] : items)
            stock.open(skuchb::table)
                .insert({{skuchb::cislouc, number.text() + QString::number(++lines).rightJustified(8, u'0')},
                         {skuchb::typ, "SK"},
                         {skuchb::kod, code},
                         {skuchb::lokace, "01"},
                         {skuchb::mnoz, quantity},
                         {skuchb::skstr, returned}});
    };
    statement("A1", Date(2026, 3, 2), 1000, 5, 100,
              {{"ZRNA", Decimal::fromScaled(5, 1), false}, {"KEL", 40, false}});
    if (withMarkedVisit)
        statement("A1", Date(2026, 3, 5), 1100, 7, 999, {{"ZRNA", 9, false}},
                  true); // marked: its reading only
    statement("A1", Date(2026, 3, 12), 1250, 3, 200,
              {{"ZRNA", Decimal::fromScaled(2, 1), false},
               {"ZRNA", Decimal::fromScaled(5, 2), true}, // returned into stock
               {"CUKR1", 1, false}});
    statement("A2", Date(2026, 3, 3), 500, 2, 50, {{"ZRNA", 1, false}}); // a machine without a sheet
    if (components)
        statement("A2", Date(2026, 3, 10), 0, 0, 0, {}); // no reading entered
    statement("A2", Date(2026, 3, 20), 600, 0, 60, {});
    statement("A9", Date(2026, 3, 4), 10, 1, 10, {{"ZRNA", 1, false}}); // not a machine of the register

    workAreas::add("zdroj", stock.open(sypohb::table));
    workAreas::get("zdroj").setFilter(Formula("BETWEEN(PHDAT, {1.3.2026}, {31.3.2026})"));
    workAreas::select("zdroj");
    EXPECT_EQ(Formula("VRATAUTOINF('A2')").evaluate(), Value(true));
    EXPECT_EQ(workAreas::selected(), "DOCDOLVINAPERHLEDODBERU");
    QStringList rows;
    for (const Record& row : workAreas::get("DocDolvinaPerhledOdberu").clone().all()) {
        QStringList values;
        for (const char* field : {"STAVNAP", "POCITADLO", "KELNAP", "KELIMKY", "TRZNAP", "TRZBA"})
            values << row.value(field).as<Decimal>().toString();
        rows << values.join(u' ');
    }
    EXPECT_EQ(Formula("DELAUTOINF()").evaluate(), Value(true));
    EXPECT_FALSE(workAreas::find("DocDolvinaPerhledOdberu"));
    workAreas::closeAll();
    return rows;
}

TEST(MachineConsumptionOverview, PulsesTakingsTokensAndDrinksOfEachMachineFromItsSheets) {
    // A1: pulses 1 250 − 1 000; drinks 50 + 20 − 5; cups 40; ingredients 50 × 12 + 20 × 15 − 5 × 15; takings
    // 100 + 200 and tokens 5 × 10 + 3 × 12. A2, without a sheet: pulses and takings only.
    EXPECT_THAT(overview(false), ElementsAre("65 250 65 40 825 386", "0 100 0 0 0 110"));
}

TEST(MachineConsumptionOverview, AMarkedVisitPassesOnItsReadingAndAddsNothing) {
    // The visit of 5 March, marked: pulses 1 250 − 1 100, and none of its takings, tokens or beans.
    EXPECT_THAT(overview(true), ElementsAre("65 150 65 40 825 386", "0 100 0 0 0 110"));
}

TEST(MachineConsumptionOverview, DatedComponentPricesPriceTheDrinksAndTokensOfEveryMachine) {
    // A1 as by its sheets: tokens 5 × 10 + 3 × 12, beans 50 × 12 + 20 × 15 − 5 × 15. A2 has no component
    // rows: its beans still make 1 / 0,01 = 100 drinks, at price 0, and its tokens are worth 0; the visit
    // without a reading gives 0 − 500 and then 600 − 0, so 100 pulses in all.
    EXPECT_THAT(overview(false, true), ElementsAre("65 250 65 40 825 386", "100 100 100 0 0 110"));
}

} // namespace
} // namespace tavelorn
