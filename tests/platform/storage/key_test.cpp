/*
 * Checks how index keys are built from formulas, how search values become key ranges, and how
 * requests and table definitions are told apart or refused. Most key tests share fields() and
 * sampleRow(): a KeyFormula gives the row's bytes, which are compared with the encoded result of
 * the plain Formula or tested against a range through finds(). Byte order has to equal value
 * order, since ranges compare keys as bytes. The last tests cover the upper end of a prefix range,
 * the key under which a cache keeps a request, and the definitions that TableShape rejects.
 */
#include "platform/storage/key.h"

#include "platform/storage/rows.h"

#include "platform/storage/table_shape.h"
#include "platform/values/code_page.h"

namespace tavelorn {
namespace {

std::vector<FieldDefinition> fields() {
    return {FieldDefinition::parse("KOD", "C 4"),      FieldDefinition::parse("NAZEV", "C 6"),
            FieldDefinition::parse("CISLOPZ", "C 20"), FieldDefinition::parse("CISLO", "N 8,2"),
            FieldDefinition::parse("DATUM", "D"),      FieldDefinition::parse("CAS", "T"),
            FieldDefinition::parse("STRANA", "L")};
}

// KOD and NAZEV are shorter than their fields, so their keys carry padding. STRANA is left unset
// and counts as false, and CAS gets a plain date, which the cases below find again by that date.
Record sampleRow() {
    Record row(Structure::of(fields()));
    row.setValue("KOD", "A10").setValue("NAZEV", "Žluť").setValue("CISLOPZ", "FV010000000700000002");
    return row.setValue("CISLO", -12.5_d)
        .setValue("DATUM", Date(2026, 3, 16))
        .setValue("CAS", Date(2026, 3, 16));
}

bool finds(const char* formula, const KeyPieces& pieces) {
    const Record row = sampleRow();
    const KeyFormula key(formula, row.sharedStructure());
    return key.range(pieces).contains(key.of(row));
}

TEST(KeyFormula, GivesTheBytesOfItsFormula) {
    // The second row is blank, which shows that empty fields still fill their places in the key.
    for (const Record& row : {sampleRow(), Record(Structure::of(fields()))}) {
        for (const char* text : {"KOD+upper(NAZEV)", "STR(CISLO)+STR(CISLO,3)+STR(CISLO,7,1)+STR(CISLO,1)",
                                 "DTOS(DATUM)+DTOS(CAS)+KOD", "IIF(STRANA,'T','F')+(KOD+NAZEV)",
                                 "TRIM(KOD)+'/'+LOWER(NAZEV)", "KOD-NAZEV+KOD", "UPPER(KOD+NAZEV)"}) {
            EXPECT_EQ(KeyFormula(text, row.sharedStructure()).of(row),
                      encode(Formula(text).evaluate(row).text()))
                << text;
        }
    }
}

/// A piece that is worked out by its formula is remembered for the last few values of its fields, so rows
/// that come back to earlier values, or differ in a field only by case or in one field of two, must still get
/// their own keys.
TEST(KeyFormula, PiecesOfFormulasFollowEachRowsOwnValues) {
    const char* const texts[] = {"KOD+IIF(LEFT(NAZEV,2)=\"RP\",SPACE(6),NAZEV)+DTOS(DATUM)",
                                 "IIF(STRANA,LEFT(NAZEV,3),KOD)+CISLOPZ", "LOWER(KOD)+TRIM(NAZEV)+'/'"};
    const std::vector<std::pair<QString, bool>> names = {
        {"RP0001", false}, {"Žluť", true}, {"RP0001", true}, {"rp0001", false}, {"Modrá", false},
        {"RP", true},      {"", false},    {"Žluť", false},  {"RP0001", false}, {"Zelená", true},
        {"Žluť", true},    {"RP0002", false}};
    for (const char* text : texts) {
        Record row = sampleRow();
        // One key serves all the rounds, since what it remembers would be lost if it were made
        // anew. The Formula in the check is new each time and so serves as the reference. RP0001
        // comes back in rounds 0, 2 and 8, with KOD B2 first and A10 later, and with STRANA true
        // only in round 2.
        const KeyFormula key(text, row.sharedStructure());
        int round = 0;
        for (const auto& [name, side] : names) {
            row.setValue("NAZEV", name).setValue("STRANA", side).setValue("KOD", round++ % 3 ? "A10" : "B2");
            EXPECT_EQ(key.of(row), encode(Formula(text).evaluate(row).text())) << text << ' ' << name;
        }
    }
}

TEST(KeyFormula, KeysOfOtherTypesSortAsTheirValues) {
    const Date day(2026, 3, 16);
    // Each list rises strictly, so comparing neighbours proves the order of the whole list. It
    // covers both signs, fractions of different length such as -1.25 and -1.2, the empty date and
    // the last second of a day.
    const std::vector<std::vector<Value>> ascendingLists = {
        {-1e30_d, -100,   -99.5_d, -10.01_d, -10,   -1.25_d, -1.2_d, -1, -0.5_d,  -0.05_d, 0,
         0.001_d, 0.01_d, 0.1_d,   1,        1.2_d, 1.25_d,  9,      10, 10.01_d, 100,     1e30_d},
        {Date(), Date(1, 1, 1), day, day + 1, day + 256, Date(9999, 12, 31)},
        {DateTime(), DateTime(day), DateTime(day, 0, 0, 1), DateTime(day, 23, 59, 59), DateTime(day + 1)},
        {false, true}};
    for (const std::vector<Value>& values : ascendingLists) {
        for (std::size_t i = 1; i < values.size(); ++i)
            EXPECT_LT(KeyFormula::ofValue(values[i - 1]), KeyFormula::ofValue(values[i])) << values[i];
    }
    // Zeros at the end of a number must not reach the key, or equal numbers would have different
    // keys.
    EXPECT_EQ(KeyFormula::ofValue(1.50_d), KeyFormula::ofValue(1.5_d));
}

TEST(KeyFormula, FindsWholePiecesUnlessAskedForAPrefix) {
    const Date day(2026, 3, 16);
    const DocumentNumber document("FV", "01", 7);
    // A piece stands for a whole padded part: A1 becomes A1 and two blanks, which is not A10,
    // unless it is wrapped in Prefix. Pieces left out at the end match anything. Search text goes
    // through the same formula, so a10 žl is found under UPPER(KOD+NAZEV), but not under
    // KOD+UPPER(NAZEV), where KOD keeps its case. A DocumentNumber finds a longer text that begins
    // with it, while its plain text does not. 777 does not fit in STR(CISLO,2) and must not match
    // -12.5, which does not fit either.
    const struct {
        const char* formula;
        KeyPieces pieces;
        bool found;
    } cases[] = {
        {"KOD+NAZEV", {}, true},
        {"KOD+NAZEV", {"A10"}, true},
        {"KOD+NAZEV", {"A10      ", "Žluť"}, true},
        {"KOD+NAZEV", {"A1"}, false},
        {"KOD+NAZEV", {""}, false},
        {"KOD+NAZEV", {"A10 Ž"}, false},
        {"KOD+NAZEV", {"a10"}, false},
        {"KOD+NAZEV", {Prefix{"A1"}}, true},
        {"KOD+UPPER(NAZEV)", {"A10", "žluť"}, true},
        {"KOD+UPPER(NAZEV)", {Prefix{"A10 žl"}}, true},
        {"KOD+UPPER(NAZEV)", {Prefix{"a10 žl"}}, false},
        {"UPPER(KOD+NAZEV)", {Prefix{"a10 žl"}}, true},
        {"STR(CISLO,6,1)+DTOS(DATUM)", {-12.5_d, day}, true},
        {"STR(CISLO,6,1)+DTOS(DATUM)", {-12.5_d, day + 1}, false},
        {"STR(CISLO,2)", {777}, false},
        {"CISLOPZ", {document}, true},
        {"CISLOPZ", {document.text()}, false},
        {"CISLOPZ", {DocumentNumber()}, false},
        {"CISLOPZ+KOD", {document, "A10"}, false},
        {"IIF(STRANA,'T','F')+LEFT(KOD,2)+NAZEV", {"F", "A1", "Žluť"}, true},
        {"TRIM(KOD)", {"A10"}, true},
        {"TRIM(KOD)", {"A1"}, false},
        {"LTRIM(KOD)", {"A10"}, true},
        {"TRIM(KOD)+NAZEV", {"A10", "Žluť"}, true},
        {"ALLTRIM(STR(CISLO))", {"-13"}, true},
        {"CISLO", {-12.50_d}, true},
        {"CISLO", {-12}, false},
        {"CISLO+1", {-11.5_d}, true},
        {"CAS", {day}, true},
        {"DATUM", {DateTime(day, 9)}, true},
        {"STRANA", {false}, true},
    };
    for (const auto& each : cases)
        EXPECT_EQ(finds(each.formula, each.pieces), each.found) << each.formula << ", case " << &each - cases;
}

TEST(KeyFormula, PlacesTooLongATextWhereItWouldSort) {
    // ABCDE is longer than the four characters of KOD, so no row can match and the range is empty.
    // Its place still matters: it lies after the keys tried under ABCD and no later than ABCE.
    const KeyRange range = KeyFormula("KOD+NAZEV", Structure::of(fields())).range({"ABCDE"});
    EXPECT_EQ(range.from, range.before);
    EXPECT_GT(range.from, Key("ABCDzzzzzz"));
    EXPECT_LE(range.from, Key("ABCE      "));
}

TEST(KeyFormula, RefusesPiecesThatDoNotFitTheKey) {
    // Refused are more pieces than the formula has, a number for text, text for a number, and a
    // piece after a Prefix, whose length leaves no fixed place for it.
    EXPECT_THROW(finds("KOD", {"A", "B"}), Error);
    EXPECT_THROW(finds("KOD", {1}), Error);
    EXPECT_THROW(finds("CISLO", {"1"}), Error);
    EXPECT_THROW(finds("KOD+NAZEV", {Prefix{"A"}, "B"}), Error);
}

TEST(KeyRange, APrefixMayEndInTheHighestByte) {
    // The highest byte cannot be raised, so it is dropped and the byte before it goes up: A and
    // \xff end before B. When nothing is left to raise, the range has no upper end.
    EXPECT_EQ(KeyRange::startingWith("A\xff").before, Key("B"));
    EXPECT_EQ(KeyRange::startingWith("\xff").before, std::nullopt);
}

// A cache answers each request by its key: two requests that may differ in their rows must differ in it.
TEST(RowRequest, DiffersInItsKeyFromEveryRequestThatDiffers) {
    const auto with = [](const std::function<void(RowRequest&)>& change) {
        RowRequest request{.tag = "KOD", .range = {.from = Key("A"), .before = Key("B")}};
        change(request);
        return request;
    };
    // Several of these differ only in where one part ends: the bounds AB and empty join to the
    // same bytes as A and B, and a bound may itself end in a zero byte, so neither plain joining
    // nor a zero as separator would do. An absent bound, position or field list must also differ
    // from an empty one, and the order of the fields counts.
    const std::vector<RowRequest> requests{
        with([](RowRequest&) {}),
        with([](RowRequest& r) { r.tag = "KO"; }),
        with([](RowRequest& r) { r.tag = ""; }),
        with([](RowRequest& r) { r.range.from = std::nullopt; }),
        with([](RowRequest& r) { r.range.from = Key(); }),
        with([](RowRequest& r) { r.range = {.from = Key("AB"), .before = Key()}; }),
        with([](RowRequest& r) { r.range = {.from = Key("A"), .before = Key("B") + '\0'}; }),
        with([](RowRequest& r) { r.range.before = std::nullopt; }),
        with([](RowRequest& r) { r.backwards = true; }),
        with([](RowRequest& r) { r.withDeleted = true; }),
        with([](RowRequest& r) { r.storedOrder = true; }),
        with([](RowRequest& r) { r.limit = 2; }),
        with([](RowRequest& r) {
            r.after = RowPosition{Key(), 0};
        }),
        with([](RowRequest& r) {
            r.after = RowPosition{Key("A"), 0};
        }),
        with([](RowRequest& r) {
            r.after = RowPosition{Key("A"), 7};
        }),
        with([](RowRequest& r) { r.fields = std::vector<NameId>{}; }),
        with([](RowRequest& r) { r.fields = std::vector{nameId(u"KOD")}; }),
        with([](RowRequest& r) {
            r.fields = std::vector{nameId(u"KOD"), nameId(u"NAZEV")};
        }),
        with([](RowRequest& r) {
            r.fields = std::vector{nameId(u"NAZEV"), nameId(u"KOD")};
        }),
    };
    for (std::size_t one = 0; one < requests.size(); ++one)
        for (std::size_t other = one + 1; other < requests.size(); ++other)
            EXPECT_NE(requestKey(requests[one]), requestKey(requests[other])) << one << " and " << other;
    // Equal requests must give equal keys, or a cache would never find its answer again.
    EXPECT_EQ(requestKey(with([](RowRequest&) {})), requestKey(requests.front()));
}

TEST(TableShape, RefusesUnsoundDefinitions) {
    // Refused in turn: an empty name, a quote in the name, the field name ROW$, tags that differ
    // only in case, two primary tags, a field that does not exist, text added to a number, and an
    // empty formula.
    const TableDefinition unsound[] = {
        {"", fields()},
        {"A\"B", fields()},
        {"T", {{"ROW$", FieldType::Logical}}},
        {"T", fields(), {{"A", "KOD"}, {"a", "NAZEV"}}},
        {"T", fields(), {{"A", "KOD", TagKind::Primary}, {"B", "NAZEV", TagKind::Primary}}},
        {"T", fields(), {{"A", "NENI"}}},
        {"T", fields(), {{"A", "KOD+CISLO"}}},
        {"T", fields(), {{"A", ""}}},
    };
    for (const TableDefinition& definition : unsound)
        EXPECT_THROW(TableShape::of(definition), Error) << "case " << &definition - unsound;
}

} // namespace
} // namespace tavelorn
