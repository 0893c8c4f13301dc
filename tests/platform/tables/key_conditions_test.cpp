/*
 * Checks the key ranges worked out from a condition against the condition itself, evaluated row by
 * row over records held in memory. bounds() passes the parsed condition to keyBounds and gets a
 * range back; a test then compares whether the range contains a row's key with whether the
 * condition holds for that row. The first test wants both answers equal, the second only that no
 * row meeting the condition falls outside the range.
 */
#include "stock_fixture.h"

#include "platform/tables/key_conditions.h"

namespace tavelorn {
namespace {

class KeyConditions : public testing::Test {
protected:
    // Every combination of the values is a row: 3 * 6 * 6 * 3 = 324 of them. The empty texts and
    // the empty date bring blank fields into the keys, and 'a' beside 'A' tells UPPER(KOD) from
    // KOD.
    KeyConditions() {
        for (const char* location : {"", "01", "02"})
            for (const char* code : {"", "A", "A1", "AB", "a", "Č"})
                for (const Decimal quantity : {-15_d, -1_d, 0_d, 2.5_d, 5_d, 120_d})
                    for (const Date day : {Date(), Date(2026, 1, 31), Date(2026, 2, 1)})
                        rows.push_back(Record(structure).set(
                            {{lokace, location}, {kod, code}, {stav, quantity}, {datum, day}}));
    }

    KeyBounds bounds(const KeyFormula& key, const Formula& condition) const {
        const auto operandOf = [&](const Syntax& node) {
            bool readsRow = false;
            node.forEach([&](const Syntax& each) { readsRow |= each.kind == Syntax::Kind::Name; });
            if (!readsRow)
                return Operand{.constant = condition.part(node).evaluate()};
            // A bare field name gives its index; LEFT(lokace + kod, 3) reads the row but is no
            // single field, and gives -1.
            return Operand{.field = node.kind == Syntax::Kind::Name ? structure->indexOf(node.id) : -1};
        };
        return keyBounds(key, *structure, condition.syntax().chain(Syntax::Operator::And), operandOf);
    }

    SharedStructure structure =
        Structure::of({FieldDefinition::parse("LOKACE", "C 2"), FieldDefinition::parse("KOD", "C 3"),
                       FieldDefinition::parse("STAV", "N 5,1"), FieldDefinition::parse("DATUM", "D")});
    std::vector<Record> rows;
};

TEST_F(KeyConditions, LetNoOtherRowsInWhereTheKeySaysAll) {
    // On LOKACE+KOD, '01' with kod = 'A' fixes one piece and with kod == 'A' two, since = also
    // meets longer codes such as 'A1'.
    const struct {
        const char* key;
        const char* condition;
        int fixedPieces;
    } cases[] = {
        {"LOKACE+KOD", "lokace = '01' .AND. kod = 'A'", 1},
        {"LOKACE+KOD", "kod == 'A' .AND. '01' == lokace", 2},
        {"LOKACE+KOD", "lokace + kod = '01A1'", 1},
        {"LOKACE+KOD", "LEFT(lokace + kod, 3) == '02A'", 1},
        {"KOD+DTOS(DATUM)", "kod == '' .AND. datum <= {31.1.2026}", 1},
        {"DTOS(DATUM)+KOD", "DTOS(datum) = '202602'", 0},
        {"UPPER(KOD)", "UPPER(kod) >= 'AB'", 0},
        {"STR(STAV,5,1)+KOD", "stav = 2.5 .AND. BETWEEN(kod, 'A1', 'AB')", 1},
        {"STAV", "BETWEEN(stav, -1, 2.5)", 0},
        {"DATUM", "datum = {}", 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.condition);
        const KeyFormula key(each.key, structure);
        const Formula condition(each.condition);
        const KeyBounds found = bounds(key, condition);
        EXPECT_EQ(found.fixedPieces, each.fixedPieces);
        for (const Record& row : rows)
            ASSERT_EQ(found.range.contains(key.of(row)), condition.holds(row)) << row;
    }
}

TEST_F(KeyConditions, NeverKeepOutARowThatMeetsThem) {
    const Texts texts{"''", "' '", "'A'", "'a'", "'A1 '", "'AB  '", "'ABCD'", "'Č'", "'01'", "'01A'"};
    // Some values do not fit their field: 'ABCD' is longer than KOD's three characters, 2.46 has
    // more decimals than STAV keeps, and 100000 is beyond its width.
    const std::vector<std::pair<QString, Texts>> terms{
        {"kod", texts},
        {"UPPER(kod)", texts},
        {"lokace+kod", texts},
        {"LEFT(kod,1)", texts},
        {"stav", {"-1", "0", "2.46", "5", "120", "100000"}},
        {"datum", {"{}", "{31.1.2026}", "DTOT({1.2.2026})+60"}},
    };
    Texts conditions{"BETWEEN(stav, 0, 5)", "BETWEEN(stav, 1, 100000)", "kod = 'A' .OR. kod = 'a'"};
    for (const auto& [term, values] : terms)
        for (const QString& value : values)
            for (const char* op : {"=", "==", "<", "<=", ">", ">="}) {
                conditions.push_back(term + op + value);
                // With the value on the left the comparison has to be turned round: 5<stav bounds
                // STAV from below.
                conditions.push_back("lokace == '01' .AND. " + value + op + term);
            }

    std::vector<std::pair<KeyFormula, std::vector<Key>>> tags;
    for (const char* text :
         {"KOD+LOKACE", "LOKACE+KOD", "UPPER(KOD)", "LOKACE+UPPER(KOD)", "TRIM(LOKACE)+KOD", "STR(STAV,5,1)",
          "LOKACE+STR(STAV,2)", "LOKACE+DTOS(DATUM)", "STAV", "DATUM"}) {
        // The references last only until the next emplace_back may move the vector, so the keys
        // are filled within the same pass; keys[i] is the key of rows[i].
        auto& [key, keys] = tags.emplace_back(KeyFormula(text, structure), std::vector<Key>());
        for (const Record& row : rows)
            keys.push_back(key.of(row));
    }
    for (const Formula condition : conditions) {
        std::vector<std::size_t> meeting;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (condition.holds(rows[i]))
                meeting.push_back(i);
        }
        for (const auto& [key, keys] : tags) {
            const KeyRange range = bounds(key, condition).range;
            for (const std::size_t i : meeting)
                ASSERT_TRUE(range.contains(keys[i])) << key.formula().text() << ": " << condition.text();
        }
    }
}

} // namespace
} // namespace tavelorn
