// The quick pick of a table's rows, the report criteria's picks when their reference row is missing, and the
// ranges of document numbers and dates as the register filters check them.

#include "code_lists_test.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "core/writes/write_context.h"
#include "handles/syarch.h"
#include "handles/sypohb.h"
#include "handles/uckurz.h"
#include "platform/formula/variables.h"
#include "support/scripted_prompter.h"

namespace tavelorn {
namespace {

struct PicksAndRanges : CodeListsTest {
    User& starts(const QString& formula) {
        return user.start([=, this] { result = Formula(formula).evaluate(); });
    }
    static void addHeader(int number) {
        WriteContext replica;
        replica.servisni_stav = replica.replica = true;
        openTable(sypohb::table)
            .insert({{sypohb::doklad, DocumentNumber(QString("UD01%1").arg(number, 8, 10, QChar('0')))},
                     {sypohb::cislodokl, number}},
                    replica);
    }
    /// The bounds after the check, "lower..upper", or empty when it refused.
    static QString checked(const char* control, std::vector<Value> bounds) {
        return VObj({"SYMODS", control}, bounds) ? bounds[0].toDisplay() + ".." + bounds[1].toDisplay() : "";
    }
    Value result;
};

// The list is in the order of the tag's fields, an empty filter offers every row, and a date or a number
// comes back as text: the date in the program's format, the number without decimals.
TEST_F(PicksAndRanges, AQuickPickOffersEveryRowInItsTagsOrderAndGivesValuesAsText) {
    Cursor rates = openTable(uckurz::table);
    rates.insert({{uckurz::mena, "USD"}, {uckurz::datum, Date(2026, 2, 1)}, {uckurz::jednotka, Decimal(1)}});
    rates.insert({{uckurz::mena, "EUR"}, {uckurz::datum, Date(2026, 3, 2)}, {uckurz::jednotka, Decimal(1)}});
    rates.insert(
        {{uckurz::mena, "EUR"}, {uckurz::datum, Date(2026, 3, 1)}, {uckurz::jednotka, Decimal(100)}});
    const QString table = uckurz::table.inSet("01");
    starts("GENVYBER(8, 14, '" + table + "', '', 'kurz', 'mena', 'datum', '')");
    EXPECT_THAT(user.column("seznam", user.headers("seznam").value(0)), ElementsAre("EUR", "EUR", "USD"));
    user.pickRow("seznam", 0).click("Vybrat");
    EXPECT_EQ(result, Value("01.03.2026"));
    starts("GENVYBER(8, 14, '" + table + "', '', 'kurz', 'mena', 'jednotka', '')")
        .pickRow("seznam", 0)
        .click("Vybrat");
    EXPECT_EQ(result, Value("100"));
}

// A folder given takes the table from there rather than from the firm's data.
TEST_F(PicksAndRanges, AQuickPickReadsTheFolderGiven) {
    openTable(syarch::table).insert({{syarch::kod, "ZIP"}});
    starts("GENVYBER(8, 14, 'SYARCH00', 'MAIN\\', 'kod', 'kod', 'kod', '')")
        .pick("seznam", "ZIP")
        .click("Vybrat");
    EXPECT_EQ(result, Value("ZIP"));
}

// A pick formula whose reference row is missing tells so and gives the empty unit, or the first location.
TEST_F(PicksAndRanges, APickWhoseReferenceRowIsMissingTellsSo) {
    std::vector<FieldDefinition> fields;
    for (const auto& [name, type] : {std::pair{"SESTKOD", "C 10"},
                                     {"PORADI", "I 2"},
                                     {"SESTPOL", "C 10"},
                                     {"DILCI", "I 2"},
                                     {"ZPRACOVAT", "L"},
                                     {"TYPZPRAC", "C 6"},
                                     {"VYBER", "C 20"}})
        fields.push_back(FieldDefinition::parse(name, type));
    OpenF criteria{"podminky", makeScratchTable(fields)};
    Record row = criteria->newRecord();
    criteria->insert(row.setValue("sestkod", "DENIK")
                         .setValue("poradi", 1)
                         .setValue("sestpol", "DOKLAD")
                         .setValue("dilci", 1)
                         .setValue("vyber", "SK"));
    starts("VYBERJEDN('DENIK', 1, 'DOKLAD', 9)").sees(messageText("SYSEST", 12)).click("OK");
    EXPECT_EQ(result, Value(""));
    starts("VYBERLOK('DENIK', 1, 'DOKLAD', 9)").sees(messageText("SYSEST", 13)).click("OK");
    EXPECT_EQ(result, Value("01"));
}

// The number checked is the bound of the field left; a range whose bounds both exist is kept as typed, and
// one of a single number is not reversed.
TEST_F(PicksAndRanges, TheBoundOfTheFieldLeftMustExistAndTheRangeMustNotBeReversed) {
    addHeader(5);
    addHeader(8);
    ScriptedPrompter script;
    EXPECT_EQ(checked("ODCISLA", {5, 8}), "5..8");
    EXPECT_EQ(checked("DOCISLA", {5, 8, 1}), "5..8");
    EXPECT_EQ(checked("DOCISLA", {5, 5, 1}), "5..5");
    EXPECT_EQ(checked("DOCISLA", {0, 8, 1}), "8..8");
    script.expect(messageText("SYMODS", 1)).expect(messageText("SYMODS", 2)).expect(messageText("SYMODS", 2));
    EXPECT_EQ(checked("DOCISLA", {5, 7, 1}), "") << "the upper bound names no document";
    EXPECT_EQ(checked("ODCISLA", {8, 5}), "") << "reversed, seen from the lower field";
    EXPECT_EQ(checked("DOCISLA", {8, 5, 1}), "") << "reversed, seen from the upper field";
}

// Equal dates are a range of one day; a lower date alone fills the upper one.
TEST_F(PicksAndRanges, ADateRangeOfOneDayIsKept) {
    const Date day(2026, 3, 1);
    const QString shown = Value(day).toDisplay();
    EXPECT_EQ(checked("DATUM", {day, day}), shown + ".." + shown);
    EXPECT_EQ(checked("DATUM", {day, Date()}), shown + ".." + shown);
    EXPECT_EQ(checked("DATUM", {day, Date(2026, 3, 2)}), shown + ".." + Value(Date(2026, 3, 2)).toDisplay());
}

} // namespace
} // namespace tavelorn
