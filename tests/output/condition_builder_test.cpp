/*
 * Turns rows of selection criteria into filter text and checks that text, in places by running it
 * as a formula on a scratch row. The rows are built in memory and handed to genpodm for the
 * condition, to genklic for a key and to genvyberpodm for the lines a reader sees. Building a
 * condition also has side effects: it sets public variables and the session's level of detail,
 * which one test reads back. The last tests go the other way, from a finished filter to its
 * period, and on to the work areas that hold built results.
 */
#include "core/context/session.h"
#include "core/open_tables.h"
#include "handles/syspol.h"
#include "output/generator/condition_builder.h"
#include "output/generator/criteria.h"
#include "output/generator/report_data.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The criteria as the generator's copy of the definition holds them.
class ConditionBuilder : public testing::Test {
protected:
    // Gives a ticked row that is not negated unless told so. The name is the field in lower case,
    // which is how a test can tell the readable lines (kod) from the condition (KOD).
    Record criterion(const QString& field, const QString& type, const QString& kind, const QString& value,
                     const Changes& more = {}) const {
        Record row = openTable(syspol::table).newRecord();
        row.set({{syspol::sestkod, "TEST"},
                 {syspol::sestpol, field},
                 {syspol::typvyber, type},
                 {syspol::typzprac, kind},
                 {syspol::vyber, value},
                 {syspol::nazev, field.toLower()},
                 {syspol::zpracovat, true}});
        // Applied last, so a test can override any default above, such as the tick.
        return row.set(more);
    }

    /// A row of a table with a code, to test a condition on.
    static Record code(const QString& value) {
        return makeScratchTable({{"KOD", FieldType::Text, 5}}).newRecord().set(Field<QString>("KOD"), value);
    }

    // The aliases are fixed here: "@." in a base condition or expression comes out as "R1." and
    // "#." as "R2.".
    static QString condition(const std::vector<Record>& criteria, const QString& base = {}) {
        return genpodm(criteria, {.zaklpodm = base, .rela1 = "R1", .rela2 = "R2"});
    }

    // GoogleTest builds the fixture anew for each test, so each one starts with its own firm.
    TestFirm firm;
};

// An empty value becomes the empty constant of its type: "" for text, {} for a date, 0 for a
// number. An empty member of a list is kept as "", and a negation wraps the whole term in !( ).
TEST_F(ConditionBuilder, EachKindOfCriterionGivesItsTerm) {
    const struct {
        const char *field, *type, *kind, *value;
        bool negated;
        const char* term;
    } cases[]{
        {"KOD", "C", "=", "AB", false, R"(KOD="AB")"},
        {"KOD", "U", "=", "", false, R"(KOD="")"},
        {"DATUM", "D", "=", "", false, "DATUM={}"},
        {"CENA", "N", ">=", "", false, "CENA>=0"},
        {"AKTIV", "L", "=", ".T.", false, "AKTIV=.T."},
        {"KOD", "C", "< >", "A", true, R"(!(KOD<>"A"))"},
        {"DATUM", "D", "OD,DO", "1.1.2011,31.1.2011", false, "BETWEEN(DATUM,{1.1.2011},{31.1.2011})"},
        {"KOD", "C", "OD,DO", "A,M", false, R"(BETWEEN(KOD,"A","M"))"},
        {"CENA", "N", "OD,DO", "10,20", false, "BETWEEN(CENA,10,20)"},
        {"NAZEV", "C", "OBSAH", "xy", true, R"(!(AT("xy",NAZEV)!=0))"},
        {"KOD", "C", "SEZNAM", "A, ,B", false, R"(INLIST(KOD,"A","","B"))"},
    };
    // Each row is built alone, so its term is the entire condition, with no .AND. around it.
    for (const auto& each : cases)
        EXPECT_EQ(condition({criterion(each.field, each.type, each.kind, each.value,
                                       {{syspol::negace, each.negated}})}),
                  each.term)
            << each.term;
}

TEST_F(ConditionBuilder, TheBaseConditionComesFirstWithTheRelatedAliasesAndUntickedCriteriaAddNothing) {
    // The third row's ivyraz replaces the field in the condition, while its key below still uses
    // the field's name.
    const std::vector<Record> criteria{
        criterion("KOD", "C", "=", "A"), criterion("CENA", "N", ">", "5", {{syspol::zpracovat, false}}),
        criterion("UCETNO", "C", "=", "2", {{syspol::ivyraz, "@.UCETNO+#.X"}})};
    EXPECT_EQ(condition(criteria, " !ZRUSENO.AND.@.A=#.B "),
              R"(!ZRUSENO.AND.R1.A=R2.B.AND.KOD="A".AND.R1.UCETNO+R2.X="2")");
    EXPECT_EQ(condition({}), "");
    // The key ends each criterion with T or F for its negation and leaves out the unticked CENA.
    EXPECT_EQ(genklic(criteria), "KOD=AF"
                                 "UCETNO=2F");
    EXPECT_EQ(genklic(criteria), genklic(criteria));
}

// INLIST gets at most 20 codes here: A to T, then U to Z with a to n (6 + 14), then the 5 from o
// to s. The calls are joined by .OR. inside one more pair of brackets, so that the negation covers
// all three and not just the first.
TEST_F(ConditionBuilder, ANegatedListOf45CodesIsThreeCallsOfInlist) {
    QStringList codes;
    for (char code = 'A'; code <= 'Z'; ++code)
        codes << QString(QChar(code));
    for (char code = 'a'; code <= 's'; ++code)
        codes << QString(QChar(code));
    const QString built =
        condition({criterion("KOD", "C", "SEZNAM", codes.join(","), {{syspol::negace, true}})});
    EXPECT_EQ(built.count("INLIST(KOD,"), 3);
    EXPECT_TRUE(built.startsWith(R"(!((INLIST(KOD,"A",)")) << built;
    EXPECT_TRUE(built.contains(R"("T").OR.INLIST(KOD,"U",)")) << built;
    EXPECT_TRUE(built.contains(R"("n").OR.INLIST(KOD,"o",)")) << built;
    EXPECT_TRUE(built.endsWith(R"("s"))))")) << built;
    // "q" sits in the third call and is refused; "t" passes although "T" is listed, so the
    // comparison minds the case.
    EXPECT_FALSE(Formula(built).holds(code("q")));
    EXPECT_TRUE(Formula(built).holds(code("t")));
}

// Rows with the same poradi are parts of one criterion, told apart by dilci. Their values are
// joined with nothing between, AB and CD giving ABCD, and the readable line shows the joined value
// too.
TEST_F(ConditionBuilder, TheTickedPartsOfASplitCriterionAreJoinedIntoOneValue) {
    std::vector<Record> criteria{
        criterion("UCETNO", "C", "=", "AB", {{syspol::dilci, 1}, {syspol::poradi, 1}}),
        criterion("UCETNO", "C", "=", "CD", {{syspol::dilci, 2}, {syspol::poradi, 1}}),
        criterion("KOD", "C", "=", "X", {{syspol::poradi, 2}}),
    };
    EXPECT_EQ(condition(criteria), R"(UCETNO="ABCD".AND.KOD="X")");
    EXPECT_EQ(genvyberpodm(criteria), "ucetno = ABCD|kod = X|");
    criteria[1].set(syspol::zpracovat, false);
    EXPECT_EQ(condition(criteria), R"(UCETNO="AB".AND.KOD="X")");
    // With the second part unticked, the first may turn into a numeric range and is built as an
    // ordinary one.
    criteria[0].set(syspol::typzprac, "OD,DO").set(syspol::vyber, "10,20").set(syspol::typvyber, "N");
    EXPECT_EQ(condition(criteria), R"(BETWEEN(UCETNO,10,20).AND.KOD="X")");
}

// A field that begins with an underscore adds no term; its value goes to a variable instead.
// Unticked rows still count: _BEZ_NUL becomes false despite its .T., and the level of detail
// becomes 10, not 3.
TEST_F(ConditionBuilder, VariableRowsSetPublicVariablesInTheirTypes) {
    const std::vector<Record> criteria{
        criterion("_STAVDAT", "D", "=", "15.3.2026"),
        criterion("_BEZ_NUL", "L", "=", ".T.", {{syspol::zpracovat, false}}),
        criterion("_KOD", "C", "=", "abc", {{syspol::kodovani, "UPPER(&)"}}),
        criterion("_UROVENDET", "N", "=", "3", {{syspol::zpracovat, false}}),
        criterion("KOD", "C", "=", "Q"),
    };
    EXPECT_EQ(condition(criteria), R"(KOD="Q")");
    EXPECT_EQ(variables::find("_STAVDAT")->date(), Date(2026, 3, 15));
    EXPECT_EQ(variables::find("_BEZ_NUL")->logical(), false);
    EXPECT_EQ(variables::find("_KOD")->text(), "ABC");
    EXPECT_EQ(session()._urovendetailu, 10);
    // The readable line keeps what was typed, abc, though the variable holds the transformed ABC.
    EXPECT_EQ(genvyberpodm(criteria), "_stavdat = 15.3.2026|_kod = abc|kod = Q|");
}

/// A transform is a formula of the definition; what the user types is a value bound to it, and stays one.
TEST_F(ConditionBuilder, ATypedValueNeverBecomesPartOfTheTransformsFormula) {
    int written = 0;
    registry().routine("ZAPISRADEK", [&written] { return ++written, QString(); });
    // Pasted into UPPER('&') this would read UPPER('x') + ZAPISRADEK() + ('') and call the
    // routine. Bound as a value it is merely put in upper case, and the counter stays at 0 both
    // after building and after evaluating.
    const QString typed = R"(x') + ZAPISRADEK() + (')";
    EXPECT_EQ(refusalOf("C", "=", typed), 0) << "it holds no double quote";
    const QString built = condition({criterion("KOD", "C", "=", typed, {{syspol::kodovani, "UPPER('&')"}})});
    EXPECT_EQ(built, R"x(KOD="X') + ZAPISRADEK() + ('")x");
    EXPECT_EQ(written, 0);
    EXPECT_FALSE(Formula(built).holds(code("x")));
    EXPECT_EQ(written, 0);
    // The transform itself adds a double quote, which would end the quoted text in the condition,
    // so building it throws.
    EXPECT_THROW(condition({criterion("KOD", "C", "=", "a", {{syspol::kodovani, R"(& + '"')"}})}), Error);
}

TEST_F(ConditionBuilder, AVatReportSelectsByTheVatDateFromApril2011) {
    registry().routine("KLICDPH", [] { return QString("!EMPTY(ODKAZC)"); });
    const auto built = [this](const char* kind, const char* value) {
        // A base condition that starts with "=" is evaluated, and the text it returns takes its
        // place.
        return condition({criterion("DATUM", "D", kind, value)}, "=KLICDPH()");
    };
    EXPECT_EQ(built("<=", "31.3.2011"), "!EMPTY(ODKAZC).AND.ODKAZD<={31.3.2011}");
    // "<" stops a day earlier, at 30.3.2011, so the criterion stays on DATUM, while "<=" with the
    // same date moves to ODKAZD.
    EXPECT_EQ(built("<", "31.3.2011"), "!EMPTY(ODKAZC).AND.DATUM<{31.3.2011}");
    EXPECT_EQ(built(">=", "1.1.2010"), "!EMPTY(ODKAZC).AND.ODKAZD>={1.1.2010}");
    EXPECT_EQ(built("OD,DO", "1.1.2011,28.2.2011"),
              "!EMPTY(ODKAZC).AND.BETWEEN(DATUM,{1.1.2011},{28.2.2011})");
}

// 0 means accepted. An empty number is refused but an empty date is not, which is why a range with
// one half missing gives 5 for numbers and 8 for dates. The range ",M" passes, since empty text
// sorts before M.
TEST_F(ConditionBuilder, ValuesAreCheckedByTheirTypeAndKind) {
    const struct {
        const char *type, *kind, *value;
        int refusal;
    } cases[]{
        {"N", "=", "", 5},
        {"N", "=", "-1.5", 0},
        {"N", "=", "1,5", 5},
        {"D", "=", "31.2.2011", 6},
        {"D", "=", "", 0},
        {"D", "=", "1.3.26", 6},
        {"C", "=", "a\"b", 7},
        {"C", "=", "", 0},
        {"L", "=", "x", 7},
        {"L", "=", ".t.", 0},
        {"C", "OD,DO", "AM", 8},
        {"D", "OD,DO", "1.1.2026", 8},
        {"N", "OD,DO", "10", 5},
        {"C", "OD,DO", "M,A", 8},
        {"C", "OD,DO", "A,B,C", 8},
        {"N", "OD,DO", "20,10", 8},
        {"N", "OD,DO", "10,20", 0},
        {"D", "OD,DO", "1.1.2026,31.1.2026", 0},
        {"D", "OD,DO", "1.2.2026,31.1.2026", 8},
        {"C", "OD,DO", ",M", 0},
        {"N", "SEZNAM", "1, x", 5},
        {"D", "SEZNAM", "1.1.2026,,2.1.2026", 0},
    };
    for (const auto& each : cases)
        EXPECT_EQ(refusalOf(each.type, each.kind, each.value), each.refusal)
            << each.type << " " << each.kind << " " << each.value;
}

TEST_F(ConditionBuilder, BracketsOfTheBaseConditionAreReplacedByTheirValuesOnce) {
    // The number comes back padded on the left, and the blanks stay in the condition.
    EXPECT_EQ(substituteBrackets("CENA>[2+3].AND.KOD=\"[UPPER('ab')]\""), "CENA>         5.AND.KOD=\"AB\"");
    EXPECT_EQ(substituteBrackets("DATUM>{[DATE(2026,2,1)]}"), "DATUM>{01.02.2026}");
    // A bracket that is never closed is dropped with all that follows it.
    EXPECT_EQ(substituteBrackets("KOD=\"A\".AND.[1+"), "KOD=\"A\".AND.");
}

TEST_F(ConditionBuilder, GeneratorsReadThePeriodOutOfTheFilter) {
    const Date start(2026, 1, 1), end(2026, 12, 31);
    const FilterPeriod range = periodOfRange(
        R"(!ZRUSENO.AND.BETWEEN(DATUM,{1.3.2026},{31.3.2026}).AND.UCETNO="221")", "DATUM", start, end);
    EXPECT_EQ(range.start, Date(2026, 3, 1));
    EXPECT_EQ(range.end, Date(2026, 3, 31));
    EXPECT_EQ(range.dateClause, "BETWEEN(DATUM,{1.3.2026},{31.3.2026})");
    // The date term leaves together with one .AND., so the rest is still a valid condition.
    EXPECT_EQ(range.remaining, R"(!ZRUSENO.AND.UCETNO="221")");
    const FilterPeriod none = periodOfRange(R"(UCETNO="221")", "DATUM", start, end);
    EXPECT_EQ(none.start, start);
    EXPECT_EQ(none.end, end);
    EXPECT_EQ(none.remaining, R"(UCETNO="221")");
    EXPECT_EQ(periodOfRange("DATUM<={15.3.2026}", "DATUM", start, end).end, Date(2026, 3, 15));

    // Set before the loop because the last case, a filter with no date term, ends on this day and
    // not on the end passed in.
    session().gdatum = Date(2026, 3, 16);
    const struct {
        const char* filter;
        Date start, end;
    } cases[]{
        {"DATUM<{1.4.2020}", Date(2026, 1, 1), Date(2020, 3, 31)},
        {"DATUM<>{1.4.2020}", Date(2026, 1, 1), Date(2020, 3, 31)},
        {"DATUM>{1.4.2020}", Date(2020, 4, 2), end},
        {"DATUM>={1.4.2020}", Date(2020, 4, 1), end},
        {"BETWEEN(DATUM,{1.4.2020},{9.4.2020})", Date(2020, 4, 1), Date(2020, 4, 9)},
        {"KOD=\"A\"", Date(2026, 1, 1), Date(2026, 3, 16)},
    };
    for (const auto& each : cases) {
        const FilterPeriod period = periodOfOperator(each.filter, "DATUM", end);
        EXPECT_EQ(period.start, each.start) << each.filter;
        EXPECT_EQ(period.end, each.end) << each.filter;
    }
    const FilterPeriod operators = periodOfOperator(R"(A=1.AND.DATUM>{1.4.2020}.AND.B=2)", "DATUM", end);
    EXPECT_EQ(operators.dateClause, "DATUM>{1.4.2020}");
    EXPECT_EQ(operators.remaining, "A=1.AND.B=2");
}

TEST_F(ConditionBuilder, ARemoverRemovesOnlyWhatIsOpenAndABuiltResultIsSelectedAgain) {
    EXPECT_FALSE(selectBuiltResult("DocTest"));
    removeResult("DocTest");
    workAreas::add("DocTest", makeScratchTable({{"KOD", FieldType::Text, 5}}));
    // Leaves nothing selected, so the next check shows that selectBuiltResult itself selects the
    // area.
    workAreas::select("");
    EXPECT_TRUE(selectBuiltResult("DocTest"));
    EXPECT_EQ(upper(workAreas::selected()), "DOCTEST");
    removeResult("DocTest");
    // A second removal finds nothing open and must pass quietly.
    removeResult("DocTest");
    EXPECT_FALSE(workAreas::find("DocTest"));
}

} // namespace
} // namespace tavelorn
