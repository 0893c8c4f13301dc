// The stock laid out across the locations and the overview of stock movements with their prices, called as a
// report definition's formulas call them, over rows written straight into the store, each worked by hand.

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skjelo.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "platform/values/structure.h"
#include "reports/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class StockOverviewGenerators : public testing::Test {
protected:
    StockOverviewGenerators() {
        session().gdatum = Date(2026, 3, 16);
        const Unit stock = firm.unit("SK");
        Cursor locations = stock.open(skjelo::table);
        for (bool more = locations.top(); more; more = locations.next())
            locations.remove();
        // Inserted out of order: the columns follow the locations' own order.
        for (const auto& [code, name] :
             {std::pair{"03", "Výdejna"}, {"01", "Hlavní sklad"}, {"02", "Sklad Brno"}})
            stock.open(skjelo::table).insert({{skjelo::lokace, code}, {skjelo::loknazev, name}});
        item("A", "Alfa", false);
        item("B", "Beta", true);
        item("D", "Delta", false);
    }

    ~StockOverviewGenerators() override {
        registry().call("RMLOKSTAV");
        registry().call("RMZBPREHL");
    }

    void item(const QString& code, const QString& name, bool withVat) const {
        firm.unit("SK")
            .open(skcisl::table)
            .insert({{skcisl::kod, code},
                     {skcisl::popis, name},
                     {skcisl::dphprod, "T21"},
                     {skcisl::sdph, withVat}});
    }

    void state(const QString& location, const QString& code, Decimal quantity, Decimal permitted = 0,
               Decimal blocked = 0) const {
        firm.unit("SK")
            .open(skstlo::table)
            .insert({{skstlo::lokace, location},
                     {skstlo::kod, code},
                     {skstlo::stav, quantity},
                     {skstlo::povvyd, permitted},
                     {skstlo::blkvyd, blocked}});
    }

    void price(const QString& code, Date from, Decimal first, const QString& currency = {},
               const QString& unit = {}) const {
        firm.unit("SK")
            .open(skcsci::table)
            .insert({{skcsci::kod, code},
                     {skcsci::platiod, from},
                     {skcsci::cena1, first},
                     {skcsci::mena, currency},
                     {skcsci::mjedn, unit}});
    }

    void movement(const QString& code, const QString& location, bool receipt, const QString& delivery,
                  const QString& invoiceItem, Decimal stockPrice, Decimal postedPrice) {
        firm.unit("SK")
            .open(skrohb::table)
            .insert({{skrohb::cisloro, QString::number(++movements_)},
                     {skrohb::cislozb, delivery},
                     {skrohb::cislouc, invoiceItem},
                     {skrohb::cislopz, "PZ" + QString::number(movements_)},
                     {skrohb::lokace, location},
                     {skrohb::kod, code},
                     {skrohb::skstr, receipt},
                     {skrohb::mnoz, movements_},
                     {skrohb::skcena, stockPrice},
                     {skrohb::uccena, postedPrice}});
    }

    int movements_ = 0;

    Value run(Cursor source, const QString& filter, const QString& formula) const {
        workAreas::close("zdroj");
        workAreas::add("zdroj", std::move(source)).setFilter(filter.isEmpty() ? Formula() : Formula(filter));
        workAreas::select("zdroj");
        return Formula(formula).evaluate();
    }

    static QString shown(const Value& value) {
        if (value.is(ValueType::Date))
            return czech::date(value.as<Date>());
        if (value.is(ValueType::Logical))
            return value.logical() ? "T" : "F";
        if (value.is(ValueType::Number))
            return czech::number(value.as<Decimal>(), 2);
        const QString text = value.as<QString>().trimmed();
        return text.isEmpty() ? "-" : text;
    }

    static QStringList result(const QString& alias, const QStringList& fields) {
        QStringList all;
        if (!workAreas::find(alias))
            return {"not open"};
        Cursor rows = workAreas::get(alias).clone();
        for (const Record& row : rows.all()) {
            QStringList values;
            for (const QString& field : fields)
                values << shown(row.value(field));
            all << values.join(u' ');
        }
        return all;
    }

    static QString structure(const QString& alias) {
        QStringList fields;
        for (const FieldDefinition& field : workAreas::get(alias).shape()->structure()->fields())
            fields << (field.name.toUpper() + u' ' + field.typeText());
        return fields.join("; ");
    }

    const TestFirm firm{{registerReports}};
};

TEST_F(StockOverviewGenerators, TheStockOfEachItemIsLaidOutAcrossTheLocations) {
    state("02", "A", 10, 3, 2);
    state("01", "B", 5, 1, Decimal(1) / 2);
    state("01", "A", 2);
    state("03", "A", Decimal(3) / 2);
    state("09", "C", 4); // a location that the locations lack, of an item that the items lack
    state("02", "B", 7);
    EXPECT_EQ(run(firm.unit("SK").open(skstlo::table), "", "GENLOKSTAV(\"\")"), Value(true));
    EXPECT_EQ(workAreas::selected(), "DOCLOKSTAV");
    EXPECT_EQ(structure("DocLokStav"), "KOD C 15; POPIS C 50; STAV01 N 12,3; KDISP01 N 12,3; STAV02 N 12,3; "
                                       "KDISP02 N 12,3; STAV03 N 12,3; KDISP03 N 12,3");
    // Read by location and item: A first met in 01, then B, then C in 09.
    EXPECT_THAT(
        result("DocLokStav", {"KOD", "POPIS", "STAV01", "KDISP01", "STAV02", "KDISP02", "STAV03", "KDISP03"}),
        ElementsAre("A Alfa 2,00 2,00 10,00 5,00 1,50 1,50", "B Beta 5,00 3,50 7,00 7,00 0,00 0,00",
                    "C - 0,00 0,00 0,00 0,00 0,00 0,00"));

    // Open already: only selected, whatever has changed.
    state("03", "D", 1);
    run(firm.unit("SK").open(skstlo::table), "", "GENLOKSTAV(\"\")");
    EXPECT_EQ(workAreas::selected(), "DOCLOKSTAV");
    EXPECT_EQ(workAreas::get("DocLokStav").rowCount(), 3);

    EXPECT_EQ(Formula("RMLOKSTAV()").evaluate(), Value(true));
    EXPECT_FALSE(workAreas::find("DocLokStav"));
    EXPECT_EQ(Formula("RMLOKSTAV()").evaluate(), Value(true));

    // Within the filter that the criterion of the item sets.
    run(firm.unit("SK").open(skstlo::table), "KOD = \"B\"", "GENLOKSTAV(\"\")");
    EXPECT_THAT(result("DocLokStav", {"KOD", "STAV01", "STAV02", "STAV03"}), ElementsAre("B 5,00 7,00 0,00"));
}

/// The stock across the locations reads its source by item and leaves it without an order, not in the order
/// it was given.
TEST_F(StockOverviewGenerators, TheStockAcrossTheLocationsLeavesItsSourceWithoutAnOrder) {
    state("01", "B", 5);
    state("01", "A", 2);
    Cursor source = firm.unit("SK").open(skstlo::table);
    source.orderBy("kod", Direction::Descending);
    run(std::move(source), "", "GENLOKSTAV(\"\")");
    EXPECT_THAT(result("DocLokStav", {"KOD", "STAV01"}), ElementsAre("A 2,00", "B 5,00"));
    EXPECT_EQ(workAreas::get("zdroj").order().tag, "");
    registry().call("RMLOKSTAV");
}

TEST_F(StockOverviewGenerators, EachMovementShowsItsPurchaseAndSalePrices) {
    const Unit stock = firm.unit("SK");
    stock.open(skzbhb::table).insert({{skzbhb::cislozb, "ZB1"}, {skzbhb::datusk, Date(2026, 3, 2)}});
    stock.open(skzbhb::table).insert({{skzbhb::cislozb, "ZB2"}, {skzbhb::datusk, Date(2026, 3, 5)}});
    stock.open(skuchb::table)
        .insert({{skuchb::cislouc, "UC1"},
                 {skuchb::dcena, 25},
                 {skuchb::dcenadph, 4},
                 {skuchb::cena, 605},
                 {skuchb::cenadph, 105}});
    // An item of an invoice in euros: 25 EUR of which 4 VAT, 605 Kč of which 105 VAT.
    // A: the row in force on 16.3. is the one from 1.3.; the later one and those of a currency or unit are
    // not.
    price("A", Date(2026, 1, 1), 100);
    price("A", Date(2026, 3, 1), 120);
    price("A", Date(2026, 4, 1), 999);
    price("A", Date(2026, 3, 1), 5, "EUR");
    price("A", Date(2026, 3, 1), 7, "", "kar");
    price("B", Date(2026, 5, 1), 242); // only a later row, taken all the same
    price("D", Date(2026, 3, 1), 9, "EUR");

    movement("A", "01", true, "ZB1", "", 150, 160);
    movement("B", "02", true, "ZB2", "", 80, 0);
    movement("A", "01", false, "ZB2", "UC1", 90, 500);
    movement("B", "01", false, "ZB1", "", Decimal::fromScaled(3333, 2), 40);
    movement("C", "09", true, "ZB1", "", 10, 0);
    movement("D", "02", false, "ZB2", "", 50, 0);

    EXPECT_EQ(run(stock.open(skrohb::table), "", "GENZBPREHL()"), Value(true));
    EXPECT_EQ(workAreas::selected(), "DOCZBPREHL");
    EXPECT_EQ(
        structure("DocZbPrehl"),
        "CISLOUC C 20; CISLOPZ C 20; CISLOZB C 20; LOKACE C 2; LOKNAZEV C 35; KOD C 15; POPIS C 50; SKSTR L; "
        "DATUM D; MNOZ N 12,3; NAKCENA N 12,2; NAKCDPH N 12,2; PROCENA N 12,2; PROCDPH N 12,2; DPH C 3");
    const QStringList fields{"CISLOUC", "CISLOPZ", "CISLOZB", "LOKACE",  "LOKNAZEV",
                             "KOD",     "POPIS",   "SKSTR",   "DATUM",   "MNOZ",
                             "NAKCENA", "NAKCDPH", "PROCENA", "PROCDPH", "DPH"};
    // VAT 21 %, rounded to hundredths. A without VAT in its price: 120 and 120 × 1,21; B with: 242 ÷ 1,21 and
    // 242. The receipt of A shows its posted 160, that of B its stock price as nothing is posted; issues
    // their stock price; the invoiced issue its line, 605 − 105 and 605; 33,33 × 1,21 = 40,3293.
    EXPECT_THAT(
        result("DocZbPrehl", fields),
        ElementsAre("- PZ1 ZB1 01 Hlavní sklad A Alfa T 02.03.2026 1,00 160,00 193,60 120,00 145,20 T21",
                    "- PZ2 ZB2 02 Sklad Brno B Beta T 05.03.2026 2,00 80,00 96,80 200,00 242,00 T21",
                    "UC1 PZ3 ZB2 01 Hlavní sklad A Alfa F 05.03.2026 3,00 90,00 108,90 500,00 605,00 T21",
                    "- PZ4 ZB1 01 Hlavní sklad B Beta F 02.03.2026 4,00 33,33 40,33 200,00 242,00 T21",
                    "- PZ5 ZB1 09 - C - T 02.03.2026 5,00 10,00 10,00 0,00 0,00 -",
                    "- PZ6 ZB2 02 Sklad Brno D Delta F 05.03.2026 6,00 50,00 60,50 0,00 0,00 T21"));

    EXPECT_EQ(Formula("RMZBPREHL()").evaluate(), Value(true));
    EXPECT_FALSE(workAreas::find("DocZbPrehl"));
    // Within the filter of the criteria: receipts only.
    run(stock.open(skrohb::table), "SKSTR", "GENZBPREHL()");
    EXPECT_THAT(result("DocZbPrehl", {"CISLOPZ"}), ElementsAre("PZ1", "PZ2", "PZ5"));
    movement("A", "01", true, "ZB1", "", 1, 1);
    run(stock.open(skrohb::table), "", "GENZBPREHL()");
    EXPECT_EQ(workAreas::selected(), "DOCZBPREHL");
    EXPECT_THAT(result("DocZbPrehl", {"CISLOPZ"}), ElementsAre("PZ1", "PZ2", "PZ5"))
        << "open already: only selected";
}

} // namespace
} // namespace tavelorn
