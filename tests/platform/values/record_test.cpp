/*
 * Checks how records fit values to the types of their fields, how they copy and compare by field
 * name, and how the general Value and Array behave around them. Records are built from short type
 * texts through recordOf, and the typed field constants then read and write them. Values are cut
 * or rounded where the field allows it, and refused where the type or the size does not.
 */
#include "platform/values/array.h"
#include "platform/values/object.h"
#include "platform/values/record.h"

namespace tavelorn {
namespace {

constexpr Field<QString> kod{"KOD"};
constexpr Field<QString> text{"TEXT"};
constexpr Field<Decimal> cena{"CENA"};
constexpr Field<Date> datum{"DATUM"};

Record recordOf(const std::vector<std::pair<QString, QString>>& types) {
    std::vector<FieldDefinition> fields;
    for (const auto& [name, type] : types)
        fields.push_back(FieldDefinition::parse(name, type));
    return Record(Structure::of(fields));
}

// The names are in lower case and the constants above in upper case, so each access also relies on
// names being matched without regard to case.
Record item() {
    return recordOf({{"kod", "C 4"}, {"text", "M"}, {"cena", "N 6,2"}, {"datum", "D"}});
}

TEST(Record, FitsValuesToTheirFields) {
    Record row = item();
    // The code is cut to four characters, its Cyrillic letter becomes "?" and the blanks at its
    // end are dropped on reading. The memo keeps its blanks, and the price is rounded to 999.99.
    row.set({{kod, "žя  cut"}, {text, "kept  "}, {cena, 999.994_d}});
    row.setValue("Datum", DateTime(Date(2026, 1, 2), 9));
    EXPECT_EQ(row[kod], "ž?");
    EXPECT_EQ(row.padded(kod), "ž?  ");
    EXPECT_EQ(row[text], "kept  ");
    EXPECT_EQ(row.value("datum"), Value(Date(2026, 1, 2)));

    // Rounds to 1000.00, which takes seven characters where the field has six; -100.00 is as long.
    EXPECT_THROW(row.set(cena, 999.995_d), Error);
    EXPECT_THROW(row.set(cena, -100), Error);
    EXPECT_THROW(row.setValue("cena", "1"), Error);
    EXPECT_THROW(row.value("other"), Error);
    // The refused values have left the earlier price in place.
    EXPECT_EQ(row[cena], 999.99_d);
}

TEST(Record, CopiesAndComparesByFieldName) {
    // Each field meets a different case when copied: datum widens from a date to a moment, cena
    // keeps its text because a number does not go into it, kod is cut to two characters, and own
    // has no source.
    Record other = recordOf({{"datum", "T"}, {"cena", "C 5"}, {"kod", "C 2"}, {"own", "I 2"}});
    other.setValue("cena", "text")
        .copyFrom(item().set({{kod, "ABCD"}, {cena, 5}, {datum, Date(2026, 1, 2)}}));
    EXPECT_EQ(other[kod], "AB");
    EXPECT_EQ(other[datum], Date(2026, 1, 2));
    EXPECT_EQ(other.value("cena"), Value("text"));

    const Record before = item().set(cena, 5);
    Record after = before;
    // 5.00 equals 5 and so is no change, while a single blank in a memo differs from an empty one.
    after.set({{cena, 5.00_d}, {text, " "}});
    EXPECT_THAT(after.changesSince(before), testing::ElementsAre(testing::Field(&Change::field, "TEXT")));
    EXPECT_EQ(recordOf({{"a", "L"}, {"b", "D"}}), recordOf({{"b", "D"}, {"a", "L"}}));
    EXPECT_NE(recordOf({{"a", "L"}}), recordOf({{"b", "L"}}));
}

TEST(Structure, FindsEachOfManyFieldsAndRefusesUnsoundOnes) {
    std::vector<FieldDefinition> fields;
    for (int index = 0; index < 250; ++index)
        fields.push_back({QString("F%1").arg(index), FieldType::Logical});
    const SharedStructure wide = Structure::of(fields);
    // The second half of the names does not exist, so lookups that must fail are tested as
    // thoroughly as those that succeed.
    for (int index = 0; index < 500; ++index)
        ASSERT_EQ(wide->indexOf(QString("f%1").arg(index)), index < 250 ? index : -1);
    EXPECT_FALSE(Record().has(kod));

    EXPECT_THROW(recordOf({{"a", "L"}, {"A", "D"}}), Error);
    for (const char* type : {"C 10", "N 14,2", "N 5", "I 3", "L", "D", "T", "M"})
        EXPECT_EQ(FieldDefinition::parse("a", type).typeText(), type);
    for (const char* type : {"", "C", "C 0", "C 5,2", "N 2,2", "I 10", "D 8", "X 1"})
        EXPECT_THROW(FieldDefinition::parse("a", type), Error) << type;
}

TEST(Value, ComparesWithinItsType) {
    EXPECT_EQ(Value("a  "), Value("a"));
    EXPECT_NE(Value(0), Value(false));
    // A plain date compares as its midnight, one second before the other side.
    EXPECT_LT(compare(Date(2026, 1, 2), DateTime(Date(2026, 1, 2), 0, 0, 1)), 0);
    EXPECT_THROW(compare(1, "1"), Error);
}

TEST(Value, NoticesThatItsObjectIsGone) {
    struct Plain : Object {
        std::optional<Value> member(const QString&) override { return {}; }
        bool setMember(const QString&, const Value&) override { return false; }
        bool hasMethod(const QString&) override { return false; }
        Value callMethod(const QString&, std::span<Value>) override { return {}; }
    };
    // The value made from the shared pointer owns the object; the one made from object() only
    // watches it, so clearing the owner leaves the watcher with null.
    Value owner = std::shared_ptr<Object>(new Plain);
    const Value observer = owner.object();
    EXPECT_NE(observer.object(), nullptr);
    owner = Value();
    EXPECT_EQ(observer.object(), nullptr);
}

TEST(Array, CountsFromOneRowByRowAndChecksItsBounds) {
    // Six values in rows of three: element (2, 1) is the fourth.
    Array grid({1, 2, 3, 4, 5, 6}, 3);
    EXPECT_EQ(grid.at(2, 1), Value(4));
    EXPECT_THROW(grid.at(1, 4), Error);
    EXPECT_THROW(grid.at(0), Error);
    // The values keep their running order and are only divided into rows anew. With two columns
    // (2, 1) is the third value, and the places past the sixth are filled with false.
    grid.resize(4, 2);
    EXPECT_EQ(grid.at(2, 1), Value(3));
    EXPECT_EQ(grid.at(8), Value(false));
    EXPECT_THROW(grid.resize(INT_MAX, INT_MAX), Error);
}

TEST(BlankText, IsTheSameValueHoweverItWasMade) {
    // A null QString and an empty one are different to Qt, so both orders of comparison are tried.
    EXPECT_EQ(Value(QString()), Value(""));
    EXPECT_EQ(Value(""), Value(QString()));
    EXPECT_EQ(Value(QString()), Value("  "));
}

} // namespace
} // namespace tavelorn
