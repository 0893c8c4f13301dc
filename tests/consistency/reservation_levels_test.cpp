// The levels of requests and orders against the reserved and ordered quantities of the stock state.
#include "consistency/planted_rows.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "platform/files/files.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Finds the two sides that are compared, the request rows and the state rows, and prints their
// levels as one string so that a whole row is checked at once.
class ReservationLevels : public PlantedRows {
protected:
    // The line counts from 0 and must exist in the order. The row is looked up anew on each call,
    // so a read after a run sees what the run stored.
    Cursor request(const DocumentNumber& order, int line = 0) const {
        return row(skpzhb::table, "cislopz", {books.lines(order).at(line)[skpzhb::cislopz]});
    }
    // The key has the location before the item, the reverse of the parameters.
    Cursor state(const QString& kod, const QString& lokace = "01") const {
        return row(skstlo::table, "kod", {lokace, kod});
    }
    // The first four stand in the order in which an excess is taken from them. The last, dodano,
    // counts towards the sum but is never reduced.
    static QString levels(const Record& request) {
        QStringList all;
        for (const Field<Decimal>& level :
             {skpzhb::mnobje, skpzhb::mnreze, skpzhb::mnblok, skpzhb::mnpovo, skpzhb::dodano})
            all << request[level].toString();
        return all.join(' ');
    }
    // Four levels of the incoming side, then the same four of the outgoing side. A purchase of 2
    // ordered and a sale of 6 ordered would read "2 0 0 0 6 0 0 0".
    static QString stateLevels(const Record& state) {
        QStringList all;
        for (const Field<Decimal>& level :
             {skstlo::objprij, skstlo::rezprij, skstlo::blkprij, skstlo::povprij, skstlo::objvyd,
              skstlo::rezvyd, skstlo::blkvyd, skstlo::povvyd})
            all << state[level].toString();
        return all.join(' ');
    }
};

TEST_F(ReservationLevels, LevelsAboveTheQuantityAreCappedInTheirOrderEvenWithoutRepair) {
    endsBalanced = false; // the stock state is only reported without repair
    struct Case {
        Decimal mnobje, mnreze, mnblok, mnpovo, dodano;
        QStringList lines; ///< after the item's key
        QString after;     ///< the five levels as they are left
    };
    // Quantity 10 each. The excess is the sum less 10, taken from each level in turn until none is left.
    const std::vector<Case> cases{
        {3, 12, 0, 0, 0, {"MNOBJE z 3,00 na 0,000@", "MNREZE z 12,00 na 10,000@"}, "0 10 0 0 0"},
        {0,
         0,
         12,
         0,
         0,
         {"MNOBJE z 0,00 na 0,000@", "MNREZE z 0,00 na 0,000@", "MNBLOK z 12,00 na 10,000@"},
         "0 0 10 0 0"},
        {1,
         1,
         1,
         1,
         12,
         {"MNOBJE z 1,00 na 0,000@", "MNREZE z 1,00 na 0,000@", "MNBLOK z 1,00 na 0,000@",
          "MNPOVO z 1,00 na 0,000@"},
         "0 0 0 0 12"},
        // An excess that equals a level empties it and is spent: the next level gets no line.
        {5, 10, 0, 0, 0, {"MNOBJE z 5,00 na 0,000@"}, "0 10 0 0 0"},
        {0,
         0,
         0,
         11,
         0,
         {"MNOBJE z 0,00 na 0,000@", "MNREZE z 0,00 na 0,000@", "MNBLOK z 0,00 na 0,000@",
          "MNPOVO z 11,00 na 10,000@"},
         "0 0 0 10 0"},
        {1, 2, 3, 4, 0, {}, "1 2 3 4 0"},
    };
    const DocumentNumber order = books.write("OP", {{"A2", 10, 200}});
    const QString key = books.lines(order).at(0)[skpzhb::cislopz];
    for (const Case& level : cases) {
        // One order serves all cases, so the quantity and all five levels are written each time;
        // otherwise a case would start from what the capping left of the one before.
        plant(request(order), {{skpzhb::mnoz, 10},
                               {skpzhb::mnobje, level.mnobje},
                               {skpzhb::mnreze, level.mnreze},
                               {skpzhb::mnblok, level.mnblok},
                               {skpzhb::mnpovo, level.mnpovo},
                               {skpzhb::dodano, level.dodano}});
        QStringList expected;
        // Runs of blanks are made one, so the padding of the columns is not compared.
        for (const QString& line : level.lines)
            expected << ("Opraven požadavek " + key + ' ' + line).simplified();
        const TestResult result = run(TESTSKPZ);
        EXPECT_EQ(linesWith(result.report, "Opraven požadavek"), expected) << level.after.toStdString();
        EXPECT_EQ(levels(request(order).record()), level.after);
    }
}

TEST_F(ReservationLevels, ADifferenceIsReportedInFourLinesOfBothSidesAndRepairedFromTheSums) {
    const DocumentNumber sale = books.write("OP", {{"A2", 10, 200}});
    const DocumentNumber purchase = books.write("OV", {{"A2", 5, 100}});
    // The levels add up to the ordered quantities, 1 + 2 + 3 + 4 = 10 here and 2 + 1 + 1 + 1 = 5
    // for the purchase. Nothing is capped, and the report holds the difference alone.
    plant(request(sale),
          {{skpzhb::mnobje, 1}, {skpzhb::mnreze, 2}, {skpzhb::mnblok, 3}, {skpzhb::mnpovo, 4}});
    plant(request(purchase),
          {{skpzhb::mnobje, 2}, {skpzhb::mnreze, 1}, {skpzhb::mnblok, 1}, {skpzhb::mnpovo, 1}});
    // skstr decides the side: a request that has it set is summed into the incoming levels, one
    // without it into the outgoing levels.
    ASSERT_TRUE(request(purchase).record()[skpzhb::skstr]);
    ASSERT_FALSE(request(sale).record()[skpzhb::skstr]);
    // Just objprij is wrong, 7 against the purchase's 2. One wrong level is enough for all four
    // lines to be printed.
    const Changes stored{{skstlo::objprij, 7}, {skstlo::rezprij, 1}, {skstlo::blkprij, 1},
                         {skstlo::povprij, 1}, {skstlo::objvyd, 1},  {skstlo::rezvyd, 2},
                         {skstlo::blkvyd, 3},  {skstlo::povvyd, 4}};
    plant(state("A2"), stored);

    // Each pair is the sum of the requests followed by the stored level in brackets, incoming
    // before the bar and outgoing after it.
    const QString first = "01A2" + QString(13, ' ') + " O" + n12("2,00") + "(" + n12("7,00") + ")|" +
                          n12("1,00") + "(" + n12("1,00") + ")";
    const QString others = QString(18, ' ');
    const QStringList block{
        first,
        others + "R" + n12("1,00") + "(" + n12("1,00") + ")|" + n12("2,00") + "(" + n12("2,00") + ")",
        others + "B" + n12("1,00") + "(" + n12("1,00") + ")|" + n12("3,00") + "(" + n12("3,00") + ")",
        others + "P" + n12("1,00") + "(" + n12("1,00") + ")|" + n12("4,00") + "(" + n12("4,00") + ")",
    };
    // Only reported, the state row is met again in the second step and reported again.
    const TestResult report = run(TESTSKPZ);
    const QString body = block.join("\r\n");
    // "II. krok" contains "I. krok" as well, but section cuts at the first one and keeps all that
    // follows, so both steps are compared.
    EXPECT_EQ(report.report.section("I. krok", 1).toStdString(),
              ("\r\n" + body + "\r\nII. krok\r\n" + body).toStdString());
    EXPECT_EQ(stateLevels(state("A2").record()), "7 1 1 1 1 2 3 4");

    const TestResult repair = run(TESTSKPZ, {.repair = true});
    // The four lines are one finding and get one @ at their end. The second step then meets a row
    // that is already right and adds nothing.
    EXPECT_EQ(repair.report.section("I. krok", 1).toStdString(),
              ("\r\n" + body + "@\r\nII. krok").toStdString());
    EXPECT_EQ(stateLevels(state("A2").record()), "2 1 1 1 1 2 3 4");
    EXPECT_THAT(run(TESTSKPZ).findings, IsEmpty());
}

TEST_F(ReservationLevels, AMissingStateRowIsAddedWithTheSumsAndNotReportedAgain) {
    const DocumentNumber order = books.write("OP", {{"A2", 10, 200}});
    // 6 + 4 uses up the quantity of 10, so the sums that reach the state are the planted ones.
    plant(request(order),
          {{skpzhb::mnobje, 6}, {skpzhb::mnreze, 4}, {skpzhb::mnblok, 0}, {skpzhb::mnpovo, 0}});
    state("A2").remove(damage);

    const TestResult report = run(TESTSKPZ);
    // The second step goes through the state rows, so one that does not exist cannot be told again
    // there, even without repair.
    EXPECT_THAT(simpleLines(report.report).mid(simpleLines(report.report).indexOf("I. krok")),
                ElementsAre("I. krok", "01A2 nenalezeno ve stavu", "II. krok"));
    EXPECT_FALSE(books.unit("SK").open(skstlo::table, "kod").seekKey({"01", "A2"}));

    const TestResult repair = run(TESTSKPZ, {.repair = true});
    EXPECT_THAT(simpleLines(repair.report).mid(simpleLines(repair.report).indexOf("I. krok")),
                ElementsAre("I. krok", "01A2 nenalezeno ve stavu@", "II. krok"));
    ASSERT_THAT(repair.findings, SizeIs(1));
    EXPECT_TRUE(repair.findings[0].corrected);
    const Record added = state("A2").record();
    // The order is a sale, so its 6 and 4 land in objvyd and rezvyd.
    EXPECT_EQ(stateLevels(added), "0 0 0 0 6 4 0 0");
    // The requests give the new row its levels and nothing else; the stock, receipts and issues
    // start at 0.
    EXPECT_EQ(added[skstlo::stav], 0_d);
    EXPECT_EQ(added[skstlo::prijem], 0_d);
    EXPECT_EQ(added[skstlo::vydej], 0_d);
}

TEST_F(ReservationLevels, AStateRowWithoutRequestsIsReportedOnlyForItsLevelsAndWithRepairZeroed) {
    // No request in the firm at all: the first step has nothing to cap or sum.
    plantNew(skstlo::table,
             {{skstlo::lokace, "02"}, {skstlo::kod, "A1"}, {skstlo::objvyd, 2}, {skstlo::povprij, 1}});
    // This row has no request either, but all its levels are 0, so it must give no line.
    plantNew(skstlo::table, {{skstlo::lokace, "02"}, {skstlo::kod, "A2"}, {skstlo::stav, 0}});

    const TestResult report = run(TESTSKPZ);
    EXPECT_THAT(simpleLines(report.report).mid(simpleLines(report.report).indexOf("I. krok")),
                ElementsAre("I. krok", "II. krok", "02A1 nenalezeno mezi požadavky"));
    // The planted 1 of povprij comes fourth and the 2 of objvyd fifth; a run without repair leaves
    // both.
    EXPECT_EQ(stateLevels(state("A1", "02").record()), "0 0 0 1 2 0 0 0");

    const TestResult repair = run(TESTSKPZ, {.repair = true});
    EXPECT_THAT(simpleLines(repair.report).mid(simpleLines(repair.report).indexOf("I. krok")),
                ElementsAre("I. krok", "II. krok", "02A1 nenalezeno mezi požadavky@"));
    EXPECT_EQ(stateLevels(state("A1", "02").record()), "0 0 0 0 0 0 0 0");
    // The row itself stays. With its levels at 0 it is no longer a difference.
    EXPECT_THAT(run(TESTSKPZ).findings, IsEmpty());
}

TEST_F(ReservationLevels, CancelledRowsCountNowhereAndWorkIsCappedButNotSummed) {
    const DocumentNumber order = books.write("OP", {{"A2", 10, 200}});
    const Record live = request(order).record();
    Record cancelled(live);
    // The key of a cancelled row begins with the lowered document number; mid(12) drops the number
    // from the item key and keeps the part for the item. The 50 is far above the quantity of 10,
    // so it would be capped or would upset the sums if the row were read.
    cancelled.set({{skpzhb::cislopz, order.lowered().padded() + order.itemKey(7).mid(12)},
                   {skpzhb::zruseno, true},
                   {skpzhb::mnobje, 50}});
    request(order).insert(cancelled, damage);
    Record work(live);
    // A row of work with 3 ordered against a quantity of 1. Its prices are 0, so it adds nothing
    // to the amounts of the order.
    work.set({{skpzhb::cislopz, order.itemKey(8)},
              {skpzhb::typ, "VK"},
              {skpzhb::kod, "W"},
              {skpzhb::mnoz, 1},
              {skpzhb::mnobje, 3},
              {skpzhb::mnreze, 0},
              {skpzhb::mnblok, 0},
              {skpzhb::mnpovo, 0},
              {skpzhb::dodano, 0},
              {skpzhb::dcena, 0},
              {skpzhb::cena, 0},
              {skpzhb::dcenadph, 0},
              {skpzhb::cenadph, 0}});
    request(order).insert(work, damage);

    const TestResult result = run(TESTSKPZ, {.repair = true});
    // The one line is the capping of the work row from 3 to 1. If that 1 were summed, W would be
    // told as missing from the state.
    EXPECT_EQ(
        simpleLines(result.report).mid(simpleLines(result.report).indexOf("I. krok")),
        QStringList({"I. krok",
                     ("Opraven požadavek " + order.itemKey(8) + " MNOBJE z 3,00 na 1,000@").simplified(),
                     "II. krok"}));
    EXPECT_EQ(row(skpzhb::table, "cislopz", {order.itemKey(8)}).record()[skpzhb::mnobje], 1_d);
    Cursor all = books.unit("SK").open(skpzhb::table, "cislopz");
    // Without a filter the cursor also goes through the cancelled rows.
    all.setFilter({});
    bool found = false;
    for (const Record& any : all.all()) {
        if (any[skpzhb::zruseno]) {
            found = true;
            EXPECT_EQ(any[skpzhb::mnobje], 50_d);
        }
    }
    // Had the loop met no cancelled row, its check of the 50 would have passed without testing
    // anything.
    EXPECT_TRUE(found);
}

TEST_F(ReservationLevels, TheLocationsOfTheScopeBoundEveryStep) {
    const DocumentNumber away = books.write("OP", {{"A2", 10, 200, "02"}});
    plant(request(away), {{skpzhb::mnobje, 14}});
    // A level without a request at 01, against a request above its quantity at 02: each location
    // has one thing to tell, and each comes from a different step.
    plantNew(skstlo::table, {{skstlo::lokace, "01"}, {skstlo::kod, "X"}, {skstlo::rezvyd, 1}});
    endsBalanced = false;

    struct Case {
        QStringList scope;
        QStringList lines;
    };
    const QString capped =
        ("Opraven požadavek " + books.lines(away).at(0)[skpzhb::cislopz] + " MNOBJE z 14,00 na 10,000@")
            .simplified();
    // Scope 01 tells only X, scope 03 and 02 only the capping, and an empty scope stands for all
    // locations and tells both.
    for (const Case& scope : {Case{{"01"}, {"01X nenalezeno mezi požadavky"}}, Case{{"03", "02"}, {capped}},
                              Case{{}, {capped, "01X nenalezeno mezi požadavky"}}}) {
        // Capping is stored even without repair, so the 14 has to be planted again for each scope.
        plant(request(away), {{skpzhb::mnobje, 14}});
        const TestResult result = run(TESTSKPZ, {.scope = scope.scope});
        QStringList lines = simpleLines(result.report);
        lines = lines.mid(lines.indexOf("I. krok"));
        lines.removeAll("I. krok");
        lines.removeAll("II. krok");
        // The planted 14 against the state's 10 is a difference of the ordered level; leave it aside
        lines = lines.filter(QRegularExpression("Opraven|nenalezeno"));
        EXPECT_EQ(lines, scope.lines) << scope.scope.join(',').toStdString();
        // The request lies at 02, so under scope 01 it keeps its 14.
        EXPECT_EQ(request(away).record()[skpzhb::mnobje], scope.scope == QStringList{"01"} ? 14_d : 10_d);
    }
}

TEST_F(ReservationLevels, ByItsNameTheTestLogsWhereItIsToldAndRepairsTheOpenFirm) {
    registerConsistency(registry());
    // A level at 02 that no request accounts for: the first call leaves it out by its scope, the
    // second finds and zeroes it.
    plantNew(skstlo::table, {{skstlo::lokace, "02"}, {skstlo::kod, "A1"}, {skstlo::objvyd, 2}});

    const QString header = "\r\nTest stavu rezervací ze dne 16.03.2026 09:30:00\r\n%1\r\n" + QString(47, '-');
    EXPECT_EQ(registry().call("TESTSKPZ", {"", "", "", R"("01")"}), Value(true));
    // The empty folder became DATA\, both in the header and as the place of the log. The whole
    // file is compared, so a finding from outside the scope would show.
    EXPECT_EQ(readText("DATA\\testskpz.txt").toStdString(),
              (header.arg("DATA\\") + "\r\nI. krok\r\nII. krok").toStdString());
    EXPECT_EQ(state("A1", "02").record()[skstlo::objvyd], 2_d);

    // Any value asks for the repair; another folder only moves the log.
    EXPECT_EQ(registry().call("TESTSKPZ", {"MAIN\\", "01", "x", R"("02","03")"}), Value(true));
    EXPECT_EQ(readText("MAIN\\testskpz.txt").toStdString(),
              (header.arg("MAIN\\") + "\r\nI. krok\r\nII. krok\r\n02A1" + QString(13, ' ') +
               " nenalezeno mezi požadavky@")
                  .toStdString());
    EXPECT_EQ(state("A1", "02").record()[skstlo::objvyd], 0_d);
    // Still one header: the second run wrote to its own folder and added nothing here.
    EXPECT_EQ(readText("DATA\\testskpz.txt").count("Test stavu rezervací"), 1);
}

TEST_F(ReservationLevels, WithoutAnyStockRequestNothingIsCapped) {
    books.addWork("W");
    const DocumentNumber order = books.write("OP", {{"W", 1, 100}});
    // The case rests on the order having no stock item at all. Beside a stock request, a work row
    // above its quantity is capped.
    ASSERT_NE(request(order).record()[skpzhb::typ], "SK");
    plant(request(order), {{skpzhb::mnobje, 3}});

    const TestResult result = run(TESTSKPZ, {.repair = true});
    EXPECT_THAT(linesWith(result.report, "Opraven"), IsEmpty());
    // 3 stays above the quantity of 1 although repair was asked for.
    EXPECT_EQ(request(order).record()[skpzhb::mnobje], 3_d);
    endsBalanced = false;
}

} // namespace
} // namespace tavelorn
