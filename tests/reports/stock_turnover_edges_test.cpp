#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "reports/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Stock rows written as the saves leave them, at location 01; the working date 31 March 2026, the stock
/// unit closed on 28 February. A1 "Šrouby": 10 received on 1 February for 1 000, 5 issued on 11 March whose
/// stock value is 0 and whose posted value is 500. A9, missing from the code list: 4 received on 15 April.
class StockTurnoverEdges : public testing::Test {
protected:
    StockTurnoverEdges() {
        session().gdatum = Date(2026, 3, 31);
        Cursor units = openTable(syjedn::table, "jednno");
        EXPECT_TRUE(units.seek("SK", session().gskakt));
        units.update({{syjedn::uzdat, Date(2026, 2, 28)}});
        firm.unit("SK").open(skcisl::table).insert({{skcisl::kod, "A1"}, {skcisl::popis, "Šrouby"}});
        firm.unit("SK").open(skcisl::table).insert({{skcisl::kod, "A2"}, {skcisl::popis, "Matice"}});
        row("A1", Date(2026, 2, 1), true, 10, 1000, 0);
        row("A1", Date(2026, 3, 11), false, 5, 0, 500);
        row("A9", Date(2026, 4, 15), true, 4, 40, 0);
    }

    void row(const QString& kod, Date day, bool receipt, int quantity, int value, int posted,
             const QString& layer = {}) {
        firm.unit("SK")
            .open(skrohb::table)
            .insert({{skrohb::cisloro, QString::number(++rows_)},
                     {skrohb::lokace, "01"},
                     {skrohb::kod, kod},
                     {skrohb::datum, day},
                     {skrohb::skstr, receipt},
                     {skrohb::mnoz, quantity},
                     {skrohb::skcena, value},
                     {skrohb::uccena, posted},
                     {skrohb::odkazzb, layer}});
    }

    QStringList result(const QString& generator, const QString& remover, const QString& filter,
                       const QStringList& fields) {
        workAreas::close("pohyby");
        workAreas::add("pohyby", firm.unit("SK").open(skrohb::table))
            .setFilter(filter.isEmpty() ? Formula() : Formula(filter));
        workAreas::select("pohyby");
        registry().call(generator);
        QStringList all;
        for (const Record& each : workAreas::get(workAreas::selected()).clone().all()) {
            QStringList values;
            for (const QString& field : fields) {
                const Value value = each.value(field);
                if (value.is(ValueType::Date))
                    values << czech::date(value.as<Date>());
                else if (value.is(ValueType::Number))
                    values << value.as<Decimal>().toString(3);
                else
                    values << value.as<QString>().trimmed();
            }
            all << values.join(u'|');
        }
        registry().call(remover);
        return all;
    }

    static QStringList structure(const QString& alias) {
        QStringList fields;
        for (const FieldDefinition& field : workAreas::get(alias).shape()->definition().fields)
            fields << field.name + " " + field.typeText();
        return fields;
    }

    int rows_ = 0;
    const TestFirm firm{{registerReports}};
};

/// The period's bounds by the filter: without a date the unit's closing day to the working date; ">=" and
/// ">" move only the start (to the literal itself), "<=" only the end. A1, 10 held from the start to
/// 11 March and 5 from then to the end:
/// - 28.2.–31.3.: 10 × 11 + 5 × 20 = 210, 5 issued, 42 days; in value 1 000 × 11 + 500 × 20 = 21 000;
/// - 1.3.–31.3.: 10 × 10 + 5 × 20 = 200, 40 days; 20 000;
/// - 28.2.–20.3.: 10 × 11 + 5 × 9 = 155, 31 days; 15 500.
/// A9 comes after every period: no state, no turnover, dated with the start.
TEST_F(StockTurnoverEdges, TheFiltersDateMovesTheBoundsItNamesAndTheValueFallsBackToThePostedOne) {
    const QStringList fields{"KOD",    "POPIS",   "DATUM",   "POCSTAV", "DENXPOC",  "VYDEJ",   "DOBA",
                             "UCSTAV", "POCHODN", "KONHODN", "VYDHODN", "DENXHODN", "DOBAHODN"};
    const struct {
        QString filter;
        QStringList rows;
    } cases[] = {
        {"",
         {"A1|Šrouby|11.03.2026|10.000|210.000|5.000|42.000|5.000|1000.000|500.000|500.000|21000.000|42.000",
          "A9||28.02.2026|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000"}},
        {"DATUM >= {1.3.2026}",
         {"A1|Šrouby|11.03.2026|10.000|200.000|5.000|40.000|5.000|1000.000|500.000|500.000|20000.000|40.000",
          "A9||01.03.2026|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000"}},
        {"DATUM > {1.3.2026}",
         {"A1|Šrouby|11.03.2026|10.000|200.000|5.000|40.000|5.000|1000.000|500.000|500.000|20000.000|40.000",
          "A9||01.03.2026|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000"}},
        {"DATUM <= {20.3.2026}",
         {"A1|Šrouby|11.03.2026|10.000|155.000|5.000|31.000|5.000|1000.000|500.000|500.000|15500.000|31.000",
          "A9||28.02.2026|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000"}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(result("GENSKOBRAT", "RMSKOBRAT", each.filter, fields), each.rows)
            << each.filter.toStdString();
}

/// Two issues of A2 from the layer received on 1 March: 3 pieces on 11 March (10 days) and 1 on 3 March
/// (2 days): 3 × 10 + 1 × 2 = 32 piece-days, at least 2 and at most 10 days, 4 pieces.
TEST_F(StockTurnoverEdges, TheTimeInStockSumsTheDaysOfEachIssueByItsQuantity) {
    firm.unit("SK").open(skzbhb::table).insert({{skzbhb::cislozb, "R1"}, {skzbhb::datum, Date(2026, 3, 1)}});
    row("A2", Date(2026, 3, 11), false, 3, 30, 0, "R1");
    row("A2", Date(2026, 3, 3), false, 1, 10, 0, "R1");
    EXPECT_THAT(result("GENDOBUOBR", "RMDOBUOBR", "KOD = \"A2\" .AND. !SKSTR",
                       {"LOKACE", "KOD", "POPIS", "POCETDNU", "MIN", "MAX", "POCETKS"}),
                ElementsAre("01|A2|Matice|32.000|2.000|10.000|4.000"));
}

TEST_F(StockTurnoverEdges, TheResultsHaveTheFieldsOfTheirLayoutsInOrder) {
    workAreas::add("pohyby", firm.unit("SK").open(skrohb::table));
    workAreas::select("pohyby");
    registry().call("GENSKOBRAT");
    EXPECT_THAT(structure("DocSkObr"),
                ElementsAre("LOKACE C 2", "KOD C 15", "POPIS C 50", "CENA N 12,2", "DATUM D",
                            "POCSTAV N 14,3", "DENXPOC N 15,3", "VYDEJ N 12,2", "DOBA N 9,3", "UCSTAV N 14,3",
                            "POCHODN N 14,2", "KONHODN N 14,2", "VYDHODN N 14,2", "DENXHODN N 15,2",
                            "DOBAHODN N 9,3"));
    registry().call("RMSKOBRAT");
    workAreas::select("pohyby");
    registry().call("GENDOBUOBR");
    // The piece-days keep the decimals of the quantities they are made of.
    QString quantity;
    for (const FieldDefinition& field : workAreas::get("pohyby").shape()->definition().fields)
        if (field.name == "MNOZ")
            quantity = field.typeText();
    EXPECT_THAT(structure("DocDobaObr"),
                ElementsAre("LOKACE C 2", "KOD C 15", "POPIS C 50", "POCETDNU " + quantity, "MIN N 4",
                            "MAX N 4", "POCETKS N 12,3"));
    registry().call("RMDOBUOBR");
    registry().call("RMDOBUOBR");
    EXPECT_EQ(workAreas::find("DocDobaObr"), nullptr);
}

/// Without the unit's closing date the period starts on the firm's start date (here 1 March):
/// 10 × 10 + 5 × 20 = 200, 40 days, A9 dated 1 March.
TEST_F(StockTurnoverEdges, WithoutTheUnitsClosingDateThePeriodStartsOnTheFirmsStartDate) {
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    firms.update({{symain::startdat, Date(2026, 3, 1)}});
    const QStringList fields{"KOD", "DATUM", "POCSTAV", "DENXPOC", "VYDEJ", "DOBA"};
    const QStringList rows{"A1|11.03.2026|10.000|200.000|5.000|40.000",
                           "A9|01.03.2026|0.000|0.000|0.000|0.000"};
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("SK", session().gskakt));
    units.update({{syjedn::uzdat, Date()}});
    EXPECT_EQ(result("GENSKOBRAT", "RMSKOBRAT", "", fields), rows);
}

} // namespace
} // namespace tavelorn
