#include "core/context/session.h"
#include "core/open_tables.h"
#include "handles/syspol.h"
#include "output/generator/condition_builder.h"
#include "platform/formula/registry.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The criteria as the generator's copy of the definition holds them, ticked unless said otherwise.
class ConditionBuilderEdges : public testing::Test {
protected:
    static Record criterion(const QString& field, const QString& type, const QString& kind,
                            const QString& value, const Changes& more = {}) {
        Record row = openTable(syspol::table).newRecord();
        row.set({{syspol::sestkod, "TEST"},
                 {syspol::sestpol, field},
                 {syspol::typvyber, type},
                 {syspol::typzprac, kind},
                 {syspol::vyber, value},
                 {syspol::nazev, field.toLower()},
                 {syspol::zpracovat, true}});
        return row.set(more);
    }

    static QString condition(const std::vector<Record>& criteria, const QString& base = {}) {
        return genpodm(criteria, {.zaklpodm = base, .rela1 = "R1", .rela2 = "R2"});
    }

    TestFirm firm;
};

// The key holds each ticked row's field, kind and value trimmed and its negation; the lines say "NE " before
// a negated criterion, never before the level of detail, and show a split range by its first part alone.
TEST_F(ConditionBuilderEdges, TheKeyAndTheLinesTellNegationAndSplitCriteria) {
    const std::vector<Record> criteria{
        criterion("KOD", "C", "=", " A ", {{syspol::negace, true}}),
        criterion("_UROVENDET", "N", "=", "3", {{syspol::negace, true}}),
        criterion("UCETNO", "N", "OD,DO", "10,20", {{syspol::dilci, 1}, {syspol::poradi, 3}}),
        criterion("UCETNO", "N", "=", "99", {{syspol::dilci, 2}, {syspol::poradi, 3}}),
        criterion("CENA", "N", ">", "5", {{syspol::zpracovat, false}, {syspol::poradi, 4}}),
    };
    EXPECT_EQ(genklic(criteria), "KOD=AT"
                                 "_UROVENDET=3T"
                                 "UCETNOOD,DO10,20F"
                                 "UCETNO=99F");
    EXPECT_EQ(genvyberpodm(criteria), "NE kod = A|_urovendet = 3|ucetno OD,DO 10,20|");
}

// A ticked level of detail takes its number; a negated split criterion is negated whole; the joining of parts
// ends at a part that is a list; a range on a field of a related table names that table's alias.
TEST_F(ConditionBuilderEdges, SplitCriteriaAndTheLevelOfDetailAsTheirRowsSay) {
    const std::vector<Record> criteria{
        criterion("_UROVENDET", "N", "=", "3"),
        criterion("UCETNO", "C", "=", "AB",
                  {{syspol::dilci, 1}, {syspol::poradi, 1}, {syspol::negace, true}}),
        criterion("UCETNO", "C", "=", "CD", {{syspol::dilci, 2}, {syspol::poradi, 1}}),
        criterion("UCETNO", "C", "SEZNAM", "E,F", {{syspol::dilci, 3}, {syspol::poradi, 1}}),
        criterion("UCETNO", "C", "=", "GH", {{syspol::dilci, 4}, {syspol::poradi, 1}}),
        criterion("X", "C", "OD,DO", "A,M", {{syspol::poradi, 2}, {syspol::ivyraz, "@.NAZEV"}}),
    };
    EXPECT_EQ(condition(criteria), R"(!(UCETNO="ABCD").AND.BETWEEN(R1.NAZEV,"A","M"))");
    EXPECT_EQ(session()._urovendetailu, 3);
}

// The VAT report moves a date criterion to the VAT date when its limit is 31.3.2011 or later: the second date
// of a range, the day before a "<" date; the date term is found after the criteria before it; a part that
// already names the VAT date is left alone.
TEST_F(ConditionBuilderEdges, TheVatReportTakesTheVatDateByTheLimitOfTheDateTerm) {
    registry().routine("KLICDPH", [] { return QString("!EMPTY(ODKAZC)"); });
    const auto built = [this](const std::vector<Record>& criteria) {
        return condition(criteria, " =klicdph() ");
    };
    EXPECT_EQ(built({criterion("DATUM", "D", "OD,DO", "1.3.2011,1.4.2011")}),
              "!EMPTY(ODKAZC).AND.BETWEEN(ODKAZD,{1.3.2011},{1.4.2011})");
    EXPECT_EQ(built({criterion("DATUM", "D", "<", "1.4.2011")}), "!EMPTY(ODKAZC).AND.ODKAZD<{1.4.2011}");
    EXPECT_EQ(built({criterion("KOD", "C", "=", "A"),
                     criterion("DATUM", "D", "<=", "31.3.2011", {{syspol::poradi, 2}})}),
              R"(!EMPTY(ODKAZC).AND.KOD="A".AND.ODKAZD<={31.3.2011})");
    EXPECT_EQ(built({criterion("DATUM", "D", "<=", "31.3.2011"),
                     criterion("ODKAZD", "D", ">=", "1.1.2011", {{syspol::poradi, 2}})}),
              "!EMPTY(ODKAZC).AND.DATUM<={31.3.2011}.AND.ODKAZD>={1.1.2011}");
}

} // namespace
} // namespace tavelorn
