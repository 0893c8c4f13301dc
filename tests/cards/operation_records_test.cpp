/*
 * Checks how the work of an operation is booked on an order and read back as totals, minutes and
 * print runs. A save turns each quantity other than 0 into a row. The minutes go into rows of
 * their own or, where the table has time columns, onto a single row of the save, and the totals
 * have to come out right with either layout. The tests share the fixture's order and its save and
 * booking helpers, and rows pile up on the order within a test.
 */
#include "card_order.h"
#include "cards/records/operation_records.h"
#include "handles/sypohb.h"
#include "handles/vytisk.h"

namespace tavelorn {
namespace {

using Records = CardOrder;

// The operation's code is the prefix of the time rows that a save adds, here VY-DOBA and VY-PRIPR.
const Operation punching("VY");

TEST_F(Records, EachNonZeroQuantityIsARowAndTheMinutesRowsOfTheirOwn) {
    struct Case {
        const char* what;
        std::vector<Measure> measures;
        Minutes minutes;
        QStringList written;
    };
    const Case cases[]{
        {"quantities of 0 write nothing", {{"VY-VYSEK", 0}, {"VY-ZVYSEK", 0}}, {}, {}},
        {"a time with no quantity is still recorded",
         {{"VY-VYSEK", 0}},
         {40, 5},
         {"VY-DOBA 40", "VY-PRIPR 5"}},
        {"quantities first, then the times",
         {{"VY-VYSEK", 900}, {"VY-ZVYSEK", 0}, {"VY-ZNIC", 3}},
         {30, 0},
         {"VY-VYSEK 900", "VY-ZNIC 3", "VY-DOBA 30"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // The cases write to the same order, so the rows present beforehand are counted and
        // skipped, and the comparison sees what this save added.
        const QStringList before = records();
        const OperationOutcome outcome = save({punching, each.measures, each.minutes, booking()});
        ASSERT_TRUE(outcome.saved());
        EXPECT_EQ(outcome.records, each.written.size());
        EXPECT_EQ(records().mid(before.size()), each.written);
    }
    // The rows for minutes must carry the same booking as those for quantities. The person who did
    // the work and the signed-in user go into separate columns.
    for (const Record& row : unit->open(vypreb::table).all()) {
        EXPECT_EQ(row[vypreb::doklad], order);
        EXPECT_EQ(row[vypreb::zadaval], "NOVAK");
        EXPECT_EQ(row[vypreb::zodpoved], session().gaktjmeno);
        EXPECT_EQ(row[vypreb::smena], "R");
        EXPECT_EQ(row[vypreb::datzada], Date(2026, 3, 3));
    }
}

// One code is the beginning of another, so a match by prefix would give 106 for TD-ODPAD1 where
// the exact total is 4 + 2 = 6. The minutes add up over both TD saves, 15 + 5 and 10 + 0, and
// leave out those of TI.
TEST_F(Records, TotalsTakeTheExactCodeAndTheTimesOfTheOperation) {
    save({Operation("TD"), {{"TD-ODPAD1", 4}, {"TD-ODPAD10", 100}, {"TD-LIC", 7}}, {15, 10}, booking()});
    save({Operation("TD"), {{"TD-ODPAD1", 2}}, {5, 0}, booking()});
    save({Operation("TI"), {{"TI-LIC", 1}}, {60, 60}, booking()});

    EXPECT_EQ(recordedTotal(*unit, order, "TD-ODPAD1"), 6_d) << "not TD-ODPAD10";
    EXPECT_EQ(recordedTotal(*unit, order, "TD-ODPAD10"), 100_d);
    EXPECT_EQ(recordedTotal(*unit, order, "TD-RUB"), 0_d);
    EXPECT_EQ(recordedTotalStartingWith(*unit, order, "TD-ODPAD"), 106_d);
    EXPECT_EQ(recordedMinutes(*unit, order, Operation("TD")), (Minutes{20, 10}));
    const DocumentNumber other = books.produce({"KARTA", 1, 0}, {});
    EXPECT_EQ(recordedTotal(*unit, other, "TD-ODPAD1"), 0_d) << "another order's";
}

/// A table brought over from an installation that keeps the minutes in columns.
class RecordsWithTimeColumns : public CardOrder {
protected:
    // The table's present definition is read, extended by the two columns and handed back whole,
    // so the existing fields stay. This must happen before the first save, which chooses the
    // layout by the columns it finds.
    RecordsWithTimeColumns() {
        const QString name = unit->tableName(vypreb::table);
        TableDefinition definition = firm.database().definition(name);
        for (const char* column : {"DOBA", "PRIPR"})
            definition.fields.push_back(FieldDefinition::parse(column, "N 8,0"));
        firm.database().alter(definition);
    }

    QStringList timesOnRows() const {
        QStringList rows;
        for (const Record& row : unit->open(vypreb::table).all())
            rows << QString(row[vypreb::stav]).trimmed() + " " + row.value("DOBA").as<Decimal>().toString(0) +
                        "+" + row.value("PRIPR").as<Decimal>().toString(0);
        return rows;
    }
};

// The minutes go on one row of each save, otherwise the sum would count them several times. That
// is the first row written, or the row whose code the save names, as VY-ZNIC in the second. The
// third save has no quantity to write, so a VY-DOBA row of quantity 0 carries them. In all 30 + 12
// + 40 = 82 and 10 + 0 + 5 = 15.
TEST_F(RecordsWithTimeColumns, OneRowCarriesTheMinutesAndATimeAloneGetsARowOfItsOwn) {
    ASSERT_TRUE(hasTimeColumns(*unit));
    save({punching, {{"VY-VYSEK", 900}, {"VY-ZVYSEK", 20}, {"VY-ZNIC", 3}}, {30, 10}, booking()});
    save({punching, {{"VY-VYSEK", 100}, {"VY-ZNIC", 1}}, {12, 0}, booking(), "VY-ZNIC"});
    save({punching, {{"VY-VYSEK", 0}}, {40, 5}, booking()});

    EXPECT_EQ(timesOnRows(), (QStringList{"VY-VYSEK 30+10", "VY-ZVYSEK 0+0", "VY-ZNIC 0+0", "VY-VYSEK 0+0",
                                          "VY-ZNIC 12+0", "VY-DOBA 40+5"}));
    EXPECT_EQ(records().last(), "VY-DOBA 0") << "a quantity of 0, that only carries the minutes";
    EXPECT_EQ(recordedMinutes(*unit, order, punching), (Minutes{82, 15}));
    EXPECT_EQ(recordedTotal(*unit, order, "VY-VYSEK"), 1000_d);
}

// Without the right the requested name is replaced by the signed-in user. With it the name is
// kept, yet the user is still recorded beside it, and an empty name falls back to the user.
TEST_F(Records, OnlyARightBooksTheWorkForAnotherPerson) {
    EXPECT_EQ(bookingFor(*unit, "NOVAK", Date(2026, 3, 3), "N").person, session().gaktjmeno)
        << "a name that a restored field still holds";
    firm.set("OPRVYRMN", true, {"VY"});
    const Booking booking = bookingFor(*unit, "NOVAK", Date(2026, 3, 3), "N");
    EXPECT_EQ(booking.person, "NOVAK");
    EXPECT_EQ(booking.user, session().gaktjmeno);
    EXPECT_EQ(booking.shift, "N");
    EXPECT_EQ(bookingFor(*unit, "", Date(2026, 3, 3), "N").person, session().gaktjmeno);
}

TEST_F(Records, PrintRunsAreWrittenWithTheRecordsAndReadByLocation) {
    const PrintRun run{.location = "TI",
                       .frontStart = 1200,
                       .frontEnd = 1500,
                       .backStart = 10,
                       .backEnd = 250,
                       .oneSidedWaste = 4,
                       .twoSidedWaste = 1,
                       .fronts = 300,
                       .backs = 240,
                       .enteredBy = "1-" + session().gaktjmeno};
    // The same run is passed twice to show that equal runs stay two rows with identifiers of their
    // own. The sheets therefore double, to 2 x 300 fronts and 2 x 240 backs.
    ASSERT_TRUE(save({Operation("TI"), {{"TI-LIC", 300}}, {}, booking()}, {}, {run, run}).saved());
    // A save without quantities or minutes still writes its print run. Its location differs, so it
    // must not appear among the runs of TI or in their sheet count.
    save({Operation("TD"), {}, {}, booking()}, {}, {{.location = "TD", .frontEnd = 5}});

    const std::vector<Record> runs = printRuns(*unit, order, "TI");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0][vytisk::pkons] - runs[0][vytisk::ppocs], 300_d);
    EXPECT_EQ(runs[0][vytisk::odpad1], 4_d);
    EXPECT_EQ(runs[0][vytisk::ruby], 240_d);
    EXPECT_EQ(QString(runs[0][vytisk::zadaval]), "1-" + session().gaktjmeno);
    EXPECT_NE(runs[0][vytisk::nrrec], runs[1][vytisk::nrrec]);
    EXPECT_EQ(printRuns(*unit, order, "TD").size(), 1u);
    EXPECT_EQ(printedSheets(*unit, order, "TI"), (PrintedSheets{600, 480}));
}

} // namespace
} // namespace tavelorn
