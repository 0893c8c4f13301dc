#pragma once

// An August of route statements written straight into the store, for the reports that give a row per
// placement (a machine at one customer): machines moved between customers, visits marked as fillings, visits
// without a reading, a machine missing from the register and statements of a VENDO machine. The commodities:
// beans KAVA (10 g a drink), cups KELIMKY, sugar CUKR (a drink ingredient without a quantity per drink) and
// bars TYCINKY (one a sale).

#include "handles/skcisl.h"
#include "handles/skctab.h"
#include "handles/skkomo.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "platform/formula/formula.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "service/devices/device_tables.h"
#include "support/test_firm.h"
#include "vending/module.h"
#include "support/work_area_rows.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// One item of a statement: the code, the quantity as entered (negative when taken back) and what the VENDO
/// machine holds of it after the visit.
struct Goods {
    QString code;
    Decimal quantity;
    Decimal left = 0;
    QString typ = "SK";
};

/// One visit as its statement's header has it.
struct Call {
    QString machine;
    QString partner;
    Date day;
    int reading = 0;
    int tests = 0;
    int tokens = 0;
    Decimal takings = 0;
    std::vector<Goods> goods = {};
    bool marked = false;
};

/// The result's fields with their types, as the layouts read them.
inline QString shapeOf(const QString& alias) {
    QStringList fields;
    for (const FieldDefinition& field : workAreas::get(alias).shape()->structure()->fields())
        fields << field.name.toUpper() + u' ' + field.typeText();
    return fields.join("; ");
}

inline Date august(int day) {
    return Date(2026, 8, day);
}
inline Date july(int day) {
    return Date(2026, 7, day);
}

class PlacementFigures : public testing::Test {
protected:
    PlacementFigures() {
        firm.set("NOVECENY", false, {"SZ"});
        const Unit stock = firm.unit("SK");
        Cursor commodities = stock.open(skkomo::table);
        for (bool more = commodities.top(); more; more = commodities.next())
            commodities.remove();
        for (const auto& [code, group, reference] : {std::tuple{"KAVA", "Z", Decimal::fromScaled(1, 2)},
                                                     {"KELIMKY", "K", Decimal(1)},
                                                     {"CUKR", "Z", Decimal(0)},
                                                     {"TYCINKY", "Z", Decimal(1)}})
            stock.open(skkomo::table)
                .insert({{skkomo::komodita, code}, {skkomo::skupina, group}, {skkomo::refmn, reference}});
        for (const auto& [code, commodity] :
             {std::pair{"ZRNA", "KAVA"}, {"KEL", "KELIMKY"}, {"CUKR1", "CUKR"}, {"TATRANKA", "TYCINKY"}})
            stock.open(skcisl::table).insert({{skcisl::kod, code}, {skcisl::komodita, commodity}});
        for (const auto& [category, from, price] :
             {std::tuple{"T1", 0, 100}, {"T1", 20, 80}, {"T1", 50, 60}, {"T2", 10, 90}})
            stock.open(skctab::table)
                .insert({{skctab::ckat, category}, {skctab::mnoz, from}, {skctab::prircena, price}});
    }
    ~PlacementFigures() override { workAreas::closeAll(); }

    void machine(const QString& serial, const Changes& more = {}) {
        Record row = firm.unit("SZ").open(szcisl::table).newRecord();
        row.set({{szcisl::vcislo, serial}, {szcisl::popis, "Kávovar " + serial}});
        firm.unit("SZ").open(szcisl::table).insert(row.set(more));
    }

    /// A price sheet of the machine from the day: its columns' components and prices, and the token's price.
    void sheet(const QString& serial, Date from, const std::vector<std::pair<QString, Decimal>>& prices,
               Decimal token) {
        Cursor sheets = openPriceLists(firm.database(), 20);
        Changes row{{szceny::vcislo, serial}, {szceny::datum, from}, {szceny::cenazet, token}};
        for (std::size_t k = 0; k < prices.size(); ++k) {
            row.push_back(Change::named(QString("KOMP%1").arg(k + 1), prices[k].first));
            row.push_back(Change::named(QString("CENA%1").arg(k + 1), prices[k].second));
        }
        sheets.insert(row);
    }

    void save(const Call& call) {
        const Unit stock = firm.unit("SK");
        const DocumentNumber number("ID", "01", ++serial_);
        stock.open(sypohb::table)
            .insert({{sypohb::doklad, number},
                     {sypohb::vcislo, call.machine},
                     {sypohb::prkod, call.partner},
                     {sypohb::phdat, call.day},
                     {sypohb::vypno, call.reading},
                     {sypohb::lident, call.tests},
                     {sypohb::porident, call.tokens},
                     {sypohb::fdevcastka, call.takings},
                     {sypohb::ukonceno, call.marked}});
        for (const Goods& goods : call.goods)
            stock.open(skuchb::table)
                .insert({{skuchb::cislouc, number.text() + QString::number(++lines_).rightJustified(8, u'0')},
                         {skuchb::typ, goods.typ},
                         {skuchb::kod, goods.code},
                         {skuchb::lokace, "01"},
                         {skuchb::mnoz, goods.quantity.abs()},
                         {skuchb::skstr, goods.quantity < 0},
                         {skuchb::distmnoz, goods.left}});
    }

    /// M1 (its beans at 10 a drink and a token at 5, from 12.8. at 12 and 6; the mean drink 15, then 18) read
    /// at OMEGA in July, then at ALFA from Monday 3.8. to Friday 14.8. (on 7.8. without a reading; on 3.8.
    /// sugar of no quantity per drink, a kilogram of beans on a line that is not of stock and an item missing
    /// from the item list, none of which counts), moved to BETA on Monday 17.8. (5 cups taken back), a
    /// filling there on 28.8. and its last visit on 31.8.; M2, missing from the register, at ALFA; M3 (beans
    /// at 30) at GAMA on Tuesdays 4.8. and 11.8., both fillings.
    void saveAugust() {
        machine("M1", {{szcisl::kod, "KAVOVAR1"}, {szcisl::instdat, Date(2026, 1, 15)}});
        machine("M3", {{szcisl::kod, "KAVOVAR3"}, {szcisl::instdat, Date(2026, 3, 1)}});
        sheet("M1", Date(2026, 1, 1), {{"KAVA+", 10}, {"ESPRESSO", 20}}, 5);
        sheet("M1", august(12), {{"KAVA+", 12}, {"ESPRESSO", 24}}, 6);
        sheet("M3", Date(2026, 1, 1), {{"KAVA+", 30}}, 0);
        const Decimal half = Decimal::fromScaled(5, 1), fifth = Decimal::fromScaled(2, 1);
        for (const Call& call : std::vector<Call>{
                 {"M1", "OMEGA", july(20), 800, 0, 0, 999, {{"ZRNA", 1}}},
                 {"M1",
                  "ALFA",
                  august(3),
                  1000,
                  0,
                  2,
                  100,
                  {{"ZRNA", half}, {"CUKR1", 2}, {"ZRNA", 1, 0, "VK"}, {"NEZNAME", 1}}},
                 {"M3", "GAMA", august(4), 100, 0, 0, 40, {{"ZRNA", 1}}, true},
                 {"M1", "ALFA", august(7), 0, 0, 0, 50, {{"ZRNA", fifth}}},
                 {"M2", "ALFA", august(10), 50, 0, 0, 10, {{"ZRNA", 1}}},
                 {"M3", "GAMA", august(11), 180, 1, 1, 60, {}, true},
                 {"M1", "ALFA", august(14), 1200, 3, 0, 200},
                 {"M1", "BETA", august(17), 1300, 2, 4, 300, {{"KEL", 40}, {"KEL", -5}}},
                 {"M1", "BETA", august(28), 1500, 0, 9, 999, {{"ZRNA", 5}}, true},
                 {"M1", "BETA", august(31), 1550, 0, 0, 80, {{"ZRNA", Decimal::fromScaled(3, 1)}}},
             })
            save(call);
    }

    /// The statements under the source's alias with the report's filter, selected.
    Cursor& select(const QString& dateClause) {
        if (!workAreas::find("zdroj"))
            workAreas::add("zdroj", firm.unit("SK").open(sypohb::table));
        Cursor& source = workAreas::get("zdroj");
        source.setFilter(Formula("LEFT(DOKLAD, 4) == \"ID01\" .AND. " + dateClause));
        workAreas::select("zdroj");
        return source;
    }

    /// The result's rows, each the values of the fields asked for, separated by blanks.
    static QStringList rows(const QString& alias, const QStringList& fields) {
        return workAreaRows(alias, fields);
    }

    static Value run(const QString& formula) { return Formula(formula).evaluate(); }

    TestFirm firm{{registerVending}};

private:
    int serial_ = 0;
    int lines_ = 0;
};

} // namespace tavelorn
