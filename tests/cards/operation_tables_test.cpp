// The tables that the entry windows' saves write: made by the first save that needs them where a firm has
// none, with the columns and tags that the overviews and the other windows read, and the print run dated by
// the computer's clock rather than by the window's date.

#include "card_order.h"
#include "handles/vytisk.h"
#include "platform/values/clock.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

using OperationTables = CardOrder;

QStringList fieldNames(const TableDefinition& definition) {
    QStringList names;
    for (const FieldDefinition& field : definition.fields)
        names << field.name;
    return names;
}

QStringList tagNames(const TableDefinition& definition) {
    QStringList names;
    for (const TagDefinition& tag : definition.tags)
        names << tag.name.toUpper();
    return names;
}

// Worked by hand: a firm without the records table: the save of 900 punched cards and 30 minutes makes it
// with DOKLAD, STAV, MNOZ, ZADAVAL, ZODPOVED, SMENA and DATZADA and the tag DOKLAD; without a DOBA column the
// minutes are a row of their own.
TEST_F(OperationTables, AFirmWithoutTheRecordsTableGetsItFromItsFirstSave) {
    Database& data = firm.database();
    const QString records = unit->tableName(vypreb::table);
    if (data.has(records))
        data.drop(records);
    ASSERT_TRUE(save({Operation("VY"), {{"VY-VYSEK", 900}}, {30, 0}, booking()}).saved());
    ASSERT_TRUE(data.has(records));
    EXPECT_THAT(fieldNames(data.definition(records)),
                IsSupersetOf({"DOKLAD", "STAV", "MNOZ", "ZADAVAL", "ZODPOVED", "SMENA", "DATZADA"}));
    EXPECT_THAT(tagNames(data.definition(records)), testing::Contains("DOKLAD"));
    EXPECT_THAT(this->records(), ElementsAre("VY-VYSEK 900", "VY-DOBA 30"));
}

// Worked by hand: without the print table the save of a print run makes it with every column of a run and its
// tags DOKLAD and NRREC; two runs get two identifiers.
TEST_F(OperationTables, AFirmWithoutThePrintTableGetsItFromItsFirstSave) {
    Database& data = firm.database();
    const QString prints = unit->tableName(vytisk::table);
    if (data.has(prints))
        data.drop(prints);
    const PrintRun run{
        .location = "TI", .frontStart = 100, .frontEnd = 400, .fronts = 300, .enteredBy = "1-ADMIN"};
    ASSERT_TRUE(save({Operation("TI"), {{"TI-LIC", 300}}, {}, booking()}, {}, {run, run}).saved());
    ASSERT_TRUE(data.has(prints));
    EXPECT_THAT(fieldNames(data.definition(prints)),
                IsSupersetOf({"DOKLAD", "STAV", "PPOCS", "PKONS", "ZPOCS", "ZKONS", "ODPAD1", "ODPAD2",
                              "ZADAVAL", "DATZADA", "NRREC", "LICE", "RUBY", "BARVA"}));
    EXPECT_THAT(tagNames(data.definition(prints)), IsSupersetOf({"DOKLAD", "NRREC"}));
    const std::vector<Record> runs = printRuns(*unit, order, "TI");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0][vytisk::pkons] - runs[0][vytisk::ppocs], 300_d);
    EXPECT_NE(runs[0][vytisk::nrrec], runs[1][vytisk::nrrec]);
}

// Worked by hand: a run entered on 9 March for the window's date of 3 March: the records carry 3 March, the
// print run the computer's 9 March and its ZADAVAL "1-" and the user.
TEST_F(OperationTables, APrintRunIsDatedByTheComputerAndTheRecordsByTheWindow) {
    Clock::set(DateTime(Date(2026, 3, 9), 10, 30, 0));
    const PrintRun run{.location = "TI", .frontEnd = 250, .enteredBy = "1-" + session().gaktjmeno};
    ASSERT_TRUE(save({Operation("TI"), {{"TI-LIC", 250}}, {}, booking()}, {}, {run}).saved());
    const std::vector<Record> runs = printRuns(*unit, order, "TI");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0][vytisk::datzada], Date(2026, 3, 9));
    EXPECT_EQ(QString(runs[0][vytisk::zadaval]).trimmed(), "1-" + session().gaktjmeno);
    for (const Record& row : unit->open(vypreb::table).all())
        EXPECT_EQ(row[vypreb::datzada], Date(2026, 3, 3));
}

} // namespace
} // namespace tavelorn
