// A list row of the item filter panel with more values than one membership test takes: every value counts,
// the negation takes the rest, and a quote in a value stays a letter of it.

#include "handles/skcisl.h"
#include "handles/sycifi.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

struct FilterLongList : EditorsTest {
    FilterLongList() : EditorsTest(registerStockCodeLists) {
        Cursor items = openTable(skcisl::table, "kod");
        for (const char* code : {"HREB", "MATICE", "PILKA", "SROUB", "VRTAK", "O'NEIL"})
            items.insert({{skcisl::kod, code},
                          {skcisl::popis, code},
                          {skcisl::kodz, "ZBOZI"},
                          {skcisl::aktivni, true}});
        Cursor filters = openTable(sycifi::table, "FILTR");
        while (filters.top())
            filters.remove();
        filters.insert({{sycifi::soubor, "SKCISL"},
                        {sycifi::popis, "Kódy"},
                        {sycifi::pole, "KOD"},
                        {sycifi::vazba, "SEZNAM"},
                        {sycifi::typ, "U"},
                        {sycifi::dle, 1}});
    }
    User& typeValue(const QString& value) {
        return user.clickCell("filtr", 0, "Hodnota").type("filtr.hodnota", value).press("ENTER");
    }
    QStringList shown() {
        QStringList codes = user.column("polozky", "Kód");
        codes.sort();
        return codes;
    }
};

// 45 values: Q1 to Q43, which no item has, then HREB and VRTAK, the 44th and 45th, in the third twenty.
TEST_F(FilterLongList, FortyFiveValuesCountEachAndTheNegationTakesTheRest) {
    QStringList values;
    for (int n = 1; n <= 43; ++n)
        values << QString("Q%1").arg(n);
    values << "HREB"
           << "VRTAK";
    user.choose("Číselníky", "Skladové", "Zboží s výběrem");
    typeValue(values.join(","));
    EXPECT_THAT(shown(), ElementsAre("HREB", "VRTAK"));
    user.clickCell("filtr", 0, "Opak");
    EXPECT_THAT(shown(), ElementsAre("MATICE", "O'NEIL", "PILKA", "SROUB"));
}

// A code with an apostrophe is found by it; a value that reads as a formula finds nothing (or is refused),
// and never widens the list.
TEST_F(FilterLongList, AQuoteIsALetterOfItsValue) {
    user.choose("Číselníky", "Skladové", "Zboží s výběrem");
    typeValue("O'NEIL,SROUB");
    EXPECT_THAT(shown(), ElementsAre("O'NEIL", "SROUB"));
    typeValue("X\" .OR. .T. .OR. \"");
    if (user.isAsked("neodpovídá typu"))
        user.click("OK").press("ESC");
    EXPECT_THAT(shown(), Not(Contains("HREB")));
}

// Each value of a list of texts is any text: "3/4\"" with its inch sign is a value like the others.
TEST_F(FilterLongList, AListOfTextsTakesAValueWithAQuote) {
    Cursor(openTable(skcisl::table, "kod"))
        .insert({{skcisl::kod, "3/4\""},
                 {skcisl::popis, "Trubka"},
                 {skcisl::kodz, "ZBOZI"},
                 {skcisl::aktivni, true}});
    user.choose("Číselníky", "Skladové", "Zboží s výběrem");
    typeValue("HREB,3/4\"");
    EXPECT_THAT(shown(), ElementsAre("3/4\"", "HREB"));
}

// Taken as texts, the quotes of every kind and the formula words after them are letters of one value, which
// no item has: the list neither widens nor is refused.
TEST_F(FilterLongList, AQuotedFormulaInAListOfTextsFindsOnlyWhatItNames) {
    user.choose("Číselníky", "Skladové", "Zboží s výběrem");
    for (const char* value : {"HREB,X\" .OR. .T. .OR. \"", "HREB,X' .OR. .T. .OR. '",
                              "HREB,X] .OR. .T. .OR. [", "HREB,\") .OR. (\""}) {
        SCOPED_TRACE(value);
        typeValue(value);
        EXPECT_THAT(shown(), ElementsAre("HREB"));
    }
}

} // namespace
} // namespace tavelorn
