#pragma once

// A vending operator's March of 2026: three coffee machines on the route TR, their statements saved as the
// statement window saves them, their price sheets, the recipes of their drinks and the fee tiers. The figures
// that the route reports give of it are worked by hand in the tests.

#include "codelists/module.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skctab.h"
#include "handles/skkomo.h"
#include "handles/skvkus.h"
#include "handles/sypohb.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "output/module.h"
#include "platform/tables/work_areas.h"
#include "rules/module.h"
#include "service/devices/device_tables.h"
#include "service/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "ui/module.h"
#include "vending/module.h"
#include "vending/statements/statement_lines.h"
#include "workflow/module.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// One visit of a machine as its statement line has it.
struct Visit {
    QString machine;
    QString partner;
    Date day;
    int counter = 0;
    int tests = 0;
    int tokens = 0;
    Decimal takings;
    std::vector<std::pair<QString, Decimal>> goods;
    bool refill = false;
    /// What a VENDO machine holds after the visit, by code, as its twin line has it.
    std::vector<std::pair<QString, Decimal>> left = {};
};

class RouteMonth {
public:
    /// Coffee beans ZRNA (the ingredient KAVA, 10 g a drink), cups KELIMEK and biscuits SUSENKA (other goods),
    /// received on the route TR; the machines A1 at ALFA (the drinks ESPRESSO of 7 g and LUNGO of 9 g, tier T1),
    /// A2 at BETA (tier T1, no drinks of its own) and A3 at GAMA (tier T1 and its own surcharge of 150, no
    /// price sheet), and the VENDO machine V1 of bars TATRANKA (TYCINKY, one a sale) at DELTA; the sheets of A1 from 1.2.
    /// and 20.3., of A2 and V1 from 1.1.
    explicit RouteMonth(Database& firm) : books_(firm), firm_(firm) {
        books_.on(Date(2026, 2, 2));
        books_.addLocation("TR", {});
        for (const char* partner : {"BETA", "GAMA", "DELTA"})
            books_.addPartner(partner);
        const Unit stock(firm, "SK", "01");
        Cursor commodities = stock.open(skkomo::table);
        for (const auto& [code, group, reference] :
             {std::tuple{"KAVA", "Z", Decimal::fromScaled(1, 2)}, {"KELIMKY", "K", 1}, {"SUSENKY", "J", 1},
              {"TYCINKY", "Z", 1}})
            commodities.insert({{skkomo::komodita, code}, {skkomo::skupina, group}, {skkomo::refmn, reference}});
        for (const auto& [code, commodity] : {std::pair{"ZRNA", "KAVA"}, {"KELIMEK", "KELIMKY"}, {"SUSENKA", "SUSENKY"},
                                               {"TATRANKA", "TYCINKY"}, {"ESPRESSO", ""}, {"LUNGO", ""}})
            books_.addItem(code, {{skcisl::komodita, QString(commodity)}});
        books_.write("FP", {{"ZRNA", 20, 400, "TR"}, {"KELIMEK", 1000, 1, "TR"}, {"SUSENKA", 100, 8, "TR"},
                            {"SUSENKA", 10, 8, "01"}, {"TATRANKA", 100, 6, "TR"}});
        Cursor recipes = stock.open(skvkus::table);
        for (const auto& [drink, grams] : {std::pair{"ESPRESSO", 7}, {"LUNGO", 9}})
            recipes.insert({{skvkus::kod, drink}, {skvkus::kompkod, "ZRNA"}, {skvkus::mnoz, grams}});
        Cursor tiers = stock.open(skctab::table);
        for (const auto& [category, from, price] :
             {std::tuple{"T1", 0, 100}, {"T1", 20, 80}, {"T1", 50, 60}, {"T2", 10, 90}, {"T2", 30, 70}})
            tiers.insert({{skctab::ckat, category}, {skctab::mnoz, from}, {skctab::prircena, price}});

        addMachine("A1", "ALFA", {{szcisl::ckat, "T1"}, {szcisl::komp1, "ESPRESSO"}, {szcisl::komp2, "LUNGO"}});
        addMachine("A2", "BETA", {{szcisl::ckat, "T1"}});
        addMachine("A3", "GAMA", {{szcisl::ckat, "T1"}, {szcisl::doplatek, 150}});
        addMachine("V1", "DELTA", {{szcisl::popis, "Automat VENDO 3000"}});
        addSheet("A1", Date(2026, 2, 1), {{"KAVA+", 10}, {"ESPRESSO", 14}}, 5);
        addSheet("A1", Date(2026, 3, 20), {{"KAVA+", 12}, {"ESPRESSO", 16}}, 6);
        addSheet("A2", Date(2026, 1, 1), {{"KAVA+", 8}}, 4);
        addSheet("V1", Date(2026, 1, 1), {{"TYCINKY+", 15}}, 0);
    }

    void addMachine(const QString& serial, const QString& partner, const Changes& more) {
        Record machine = Unit(firm_, "SZ", "01").open(szcisl::table).newRecord();
        machine.set({{szcisl::vcislo, serial},
                     {szcisl::popis, "Kávovar " + serial},
                     {szcisl::prno, "01"},
                     {szcisl::prkod, partner}});
        Unit(firm_, "SZ", "01").open(szcisl::table).insert(machine.set(more));
    }

    void addSheet(const QString& serial, Date from, const std::vector<std::pair<QString, Decimal>>& prices,
                  Decimal token) {
        Cursor sheets = openPriceLists(firm_, 20);
        Changes row{{szceny::vcislo, serial}, {szceny::datum, from}, {szceny::cenazet, token}};
        for (std::size_t k = 0; k < prices.size(); ++k) {
            row.push_back(Change::named(QString("KOMP%1").arg(k + 1), prices[k].first));
            row.push_back(Change::named(QString("CENA%1").arg(k + 1), prices[k].second));
        }
        sheets.insert(row);
    }

    /// Saves the visit as a statement of its own, as the statement window saves a machine's line.
    DocumentNumber save(const Visit& visit) {
        const StatementUnits units = StatementUnits::of(firm_);
        const int statement = nextStatementNumber(units);
        Cursor lines = makeStatementLines();
        Changes line{Change::named("DOKLAD", sequenceNumber("ID01", statement, 1)),
                     Change::named("AUTOMAT", visit.machine),
                     Change::named("PRKOD", visit.partner),
                     Change::named("POCITADLO", visit.counter),
                     Change::named("OPRAVNE", visit.tests),
                     Change::named("ZETONY", visit.tokens),
                     Change::named("TRZBA", visit.takings),
                     Change::named("PLNENI", visit.refill),
                     Change::named("DATUM", visit.day),
                     Change::named("ZLOKACE", "TR"),
                     Change::named("ZMENA", true)};
        for (std::size_t k = 0; k < visit.goods.size(); ++k) {
            line.push_back(Change::named(kodField(int(k) + 1), visit.goods[k].first));
            line.push_back(Change::named(mnozField(int(k) + 1), visit.goods[k].second));
        }
        lines.insert(line);
        if (!visit.left.empty()) {
            Changes twin{Change::named("DOKLAD", sequenceNumber("ID99", statement, 1)),
                         Change::named("AUTOMAT", visit.machine), Change::named("PRKOD", visit.partner),
                         Change::named("ZLOKACE", "TR"), Change::named("ZMENA", true)};
            for (std::size_t k = 0; k < visit.left.size(); ++k) {
                twin.push_back(Change::named(kodField(int(k) + 1), visit.left[k].first));
                twin.push_back(Change::named(mnozField(int(k) + 1), visit.left[k].second));
            }
            lines.insert(twin);
        }
        books_.on(visit.day);
        const StatementSave saved = saveStatement(units, lines);
        EXPECT_EQ(saved.failed, QStringList()) << visit.machine.toStdString();
        lines.top();
        return DocumentNumber(lines.record().value("ULOZENO").text());
    }

    /// V1 in April: 40 bars put in with takings, 5 more without, then 10 with takings and 25 left before them.
    void saveVendoApril() {
        const auto d = [](int day) { return Date(2026, 4, day); };
        for (const Visit& visit : std::vector<Visit>{
                 {.machine = "V1", .partner = "DELTA", .day = d(1), .takings = 300, .goods = {{"TATRANKA", 40}},
                  .left = {{"TATRANKA", 0}}},
                 {.machine = "V1", .partner = "DELTA", .day = d(8), .goods = {{"TATRANKA", 5}},
                  .left = {{"TATRANKA", 30}}},
                 {.machine = "V1", .partner = "DELTA", .day = d(15), .takings = 225, .goods = {{"TATRANKA", 10}},
                  .left = {{"TATRANKA", 25}}},
             })
            save(visit);
    }

    /// The month: A1 read on Friday 27.2., then every week or two; its visit of 13.3. without a reading and
    /// that of 31.3. taking 0.1 kg of beans back. A2 read on Friday 6.3. and on Sunday 8.3. A3 without a reading on 30.3.
    void saveMonth() {
        const auto d = [](int day, int month = 3) { return Date(2026, month, day); };
        const Decimal half = Decimal::fromScaled(5, 1), fifth = Decimal::fromScaled(2, 1),
                      tenth = Decimal::fromScaled(1, 1);
        std::vector<Visit> visits{
            {"A1", "ALFA", d(27, 2), 1000, 0, 0, 700, {}},
            {"A1", "ALFA", d(2), 1100, 3, 2, 900, {{"ZRNA", half}, {"KELIMEK", 50}}},
            {"A1", "ALFA", d(13), 0, 0, 0, 0, {{"ZRNA", fifth}}},
            {"A1", "ALFA", d(16), 1400, 1, 4, 2500, {{"ZRNA", 1}, {"KELIMEK", 100}, {"SUSENKA", 5}}},
            {"A1", "ALFA", d(31), 1600, 2, 0, 1800, {}},
            {"A2", "BETA", d(6), 500, 0, 0, 100, {}},
            {"A2", "BETA", d(8), 620, 0, 0, 300, {{"ZRNA", Decimal::fromScaled(3, 1)}}},
            {"A3", "GAMA", d(2), 200, 0, 1, 50, {}},
            {"A3", "GAMA", d(20), 450, 0, 2, 400, {{"ZRNA", Decimal::fromScaled(4, 1)}, {"KELIMEK", 30}}},
            {"A3", "GAMA", d(30), 0, 0, 0, 120, {}},
        };
        // A unit's documents are dated in the order they are written.
        std::ranges::stable_sort(visits, {}, &Visit::day);
        for (const Visit& visit : visits) {
            const DocumentNumber saved = save(visit);
            // On its last visit A1 gives back beans that went stale, a receipt of its statement.
            if (visit.machine == u"A1" && visit.day == d(31)) {
                EXPECT_TRUE(books_.add(saved, {{.kod = "ZRNA", .mnoz = tenth, .price = 400, .lokace = "TR", .receipt = true}}));
            }
        }
    }

    /// The statements under the alias a report generator gives its source, with the filter it writes, selected.
    Cursor& select(const QString& dateClause) {
        if (!workAreas::find("vykazy"))
            workAreas::add("vykazy", openHeaders(StatementUnits::of(firm_).statements));
        QString filter = "LEFT(DOKLAD, 4) == \"ID02\"";
        if (!dateClause.isEmpty())
            filter += " .AND. " + dateClause;
        Cursor& source = workAreas::get("vykazy");
        source.setFilter(Formula(filter));
        workAreas::select("vykazy");
        return source;
    }

    Bookkeeper& books() { return books_; }

private:
    Bookkeeper books_;
    Database& firm_;
};

/// The modules that the route reports and the statements' save need.
inline Modules routeModules() {
    return {registerRules,  registerUi,    registerCodeLists, registerDocuments, registerService,
            registerTrade,  registerStock, registerOutput,    registerWorkflow,  registerVending};
}

} // namespace tavelorn
