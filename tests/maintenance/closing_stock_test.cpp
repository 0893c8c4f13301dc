// The stock of the closed year carried into the next firm, as the closing window runs the step: each open
// layer a line of the opening stock document, received there at its value. Run again after corrections of the
// closed year, the document ends as one run on the corrected year would leave it.

#include "consistency/consistency.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/sklohi.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/closing/stock_carry_over.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"

#include <QFile>
#include <QTemporaryDir>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const DocumentNumber opening("ID0100000000");

class ClosingStock : public testing::Test {
protected:
    ClosingStock() {
        Clock::set(DateTime(Date(2026, 12, 30), 10));
        books.changeUnit("FV", {{syjedn::dlvyd, true}});
        books.addItem("A1");
        books.addItem("B2");
        books.addLocation("02");
    }
    ~ClosingStock() override { Clock::set({}); }

    Database& open() const { return firm.database(); }
    Database& next() const { return Database::at(nextFolder); }

    /// The closing window's checklist, with the locations ticked.
    void tick(const QStringList& rows) const {
        Cursor checklist = open().open(checklistTable);
        for (const QString& row : rows)
            checklist.insert({Change::named("UZAKCE", row.size() == 2 ? "SKL01" + row : row),
                              Change::named("UZSTAV", "ANO")});
    }
    /// The next firm's issue history: "01 A1 09 12", with "JM" before the item for issues into assembly.
    QStringList history() const {
        QStringList rows;
        for (const Record& row : Unit(next(), "SK", "01").open(sklohi::table, "vydej").all())
            rows << QString("%1 %2%3 %4 %5")
                        .arg(row[sklohi::lokace], row[sklohi::typ].trimmed().isEmpty() ? "" : "JM ",
                             row[sklohi::kod].trimmed(), row[sklohi::mesic], row[sklohi::vydej].toString());
        return rows;
    }
    void makeNextFirm() const { GENFIRMU(session().gfino, {Date(2026, 12, 31), nextFolder, 20270001}); }
    /// As the closing window calls the steps, the code lists first.
    void carryStock() const {
        registry().call("PRENESCISL", {Value(session().gfino)});
        registry().call("PRENESSKLAD", {Value(checklistTable), Value("01"), Value("INTERN"), Value("395")});
    }

    /// The live lines of the opening stock document: "A1 01 3 / 390.00 {FP0100000002}".
    QStringList openingLines() const {
        QStringList found;
        Cursor lines = Unit(next(), "ID", "01").open(skuchb::table, "cislouc");
        for (const Record& line : lines.startingWith(opening)) {
            if (line[skuchb::zruseno])
                continue;
            found << QString("%1 %2 %3 / %4 %5 %6")
                         .arg(line[skuchb::kod].trimmed(), line[skuchb::lokace].trimmed())
                         .arg(line[skuchb::mnoz].toString(), line[skuchb::cena].toString())
                         .arg(line[skuchb::dcena].toString(), line[skuchb::datum].toKey());
        }
        return found;
    }

    /// A year of business that leaves 3 pieces of A1 at 130 and 2 of B2, which were bought 3 for 100.00.
    DocumentNumber trade() {
        books.on({2026, 3, 2}).write("FP", {{"A1", 10, 100}});
        const DocumentNumber purchase =
            books.on({2026, 6, 1}).write("FP", {{"A1", 5, 130}, {"B2", 3, 0, "01", {}, 100}});
        books.on({2026, 9, 1}).write("FV", {{"A1", 12, 200}, {"B2", 1, 60}});
        books.write("FP", {{"A1", 4, 90, "02"}});
        return purchase;
    }
    QString closingMark(Database& firm, const QString& lokace) const {
        Cursor locations = Unit(firm, "SK", "01").open(skjelo::table, "lokace");
        return locations.seek(lokace) ? locations[skjelo::uzzamek] : "?";
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
    Bookkeeper books{firm.database()};
    QTemporaryDir outside;
    QString nextFolder = asFolder(outside.path() + "/SKLAD2027");
};

TEST_F(ClosingStock, CarriesEachOpenLayerAtItsValueIntoTheNextYearsStock) {
    trade();
    ASSERT_THAT(books.layers("A1"), ElementsAre("3 / 390.00"));
    ASSERT_THAT(books.layers("B2"), ElementsAre("2 / 66.67"));
    tick({"01"});
    makeNextFirm();

    carryStock();

    Bookkeeper nextBooks(next());
    EXPECT_THAT(nextBooks.layers("A1"), ElementsAre("3 / 390.00"));
    EXPECT_THAT(nextBooks.layers("B2"), ElementsAre("2 / 66.67"));
    EXPECT_THAT(nextBooks.layers("A1", "02"), IsEmpty()) << "a location not ticked stays";
    EXPECT_EQ(nextBooks.stockValue(), 456.67_d);
    EXPECT_EQ(books.stockValue(), 456.67_d + 360);
    EXPECT_THAT(openingLines(), ElementsAre("A1 01 3 / 390 390 20260601", "B2 01 2 / 66.67 66.67 20260601"));
    EXPECT_THAT(history(), IsEmpty()) << "the history of a location only where its row says so";
    const Record header = Bookkeeper(next()).header(opening);
    EXPECT_EQ(header[sypohb::prkod] + " " + header[sypohb::kodp] + " " + header[sypohb::ucetno] + " " +
                  header[sypohb::phdat].toKey(),
              "UZAV INTERN 395 20261231");
    const Record accounting = Unit(next(), "UC", "01").row();
    EXPECT_EQ(accounting[syjedn::kodp] + " " + accounting[syjedn::platba], "INTERN 395");
    EXPECT_EQ(closingMark(open(), "01"), "U");
    EXPECT_EQ(closingMark(open(), "02"), "");
    EXPECT_EQ(closingMark(next(), "01"), "") << "the next year's location is open";
    EXPECT_THAT(checkBooks(open()), IsEmpty());
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

TEST_F(ClosingStock, CarriedAgainAfterCorrectionsOfTheClosedYearEndsAsOneRunOnThem) {
    trade();
    tick({"01", "SKH0101"});
    makeNextFirm();
    carryStock();

    books.on({2026, 12, 20}).write("FV", {{"A1", 1, 200}, {"B2", 2, 60}});
    books.addItem("C3");
    books.write("FP", {{"C3", 2, 50}});
    carryStock();

    Bookkeeper nextBooks(next());
    EXPECT_THAT(nextBooks.layers("A1"), ElementsAre("2 / 260.00"));
    EXPECT_THAT(nextBooks.layers("B2"), IsEmpty()) << "its line is cancelled";
    EXPECT_THAT(nextBooks.layers("C3"), ElementsAre("2 / 100.00")) << "with its card copied";
    EXPECT_THAT(openingLines(), ElementsAre("A1 01 2 / 260 260 20260601", "C3 01 2 / 100 100 20261220"));
    EXPECT_EQ(nextBooks.stockValue(), 360.00_d);
    EXPECT_THAT(history(), ElementsAre("01 A1 09 12", "01 A1 12 1", "01 B2 09 1", "01 B2 12 2"));
    EXPECT_THAT(checkBooks(open()), IsEmpty());
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    carryStock();
    EXPECT_THAT(openingLines(), ElementsAre("A1 01 2 / 260 260 20260601", "C3 01 2 / 100 100 20261220"));
    EXPECT_THAT(history(), ElementsAre("01 A1 09 12", "01 A1 12 1", "01 B2 09 1", "01 B2 12 2"));
    EXPECT_EQ(Unit(next(), "ID", "01").open(skuchb::table).rowCount(), 4)
        << "a run on the same year adds nothing to the two cancelled";
}

// The closed year sells another of the 3 pieces of A1 that it handed over, after the next year issued one of
// them: the next year's issue moves onto the line that now carries the 2 pieces at 130, 260.00, which leaves
// 1 at 130, and the line of 3 goes.
TEST_F(ClosingStock, CarriedAgainMovesWhatTheNextYearHasIssuedOntoTheLineThatNowCarriesTheLayer) {
    const DocumentNumber purchase = trade();
    tick({"01"});
    makeNextFirm();
    carryStock();
    Bookkeeper nextBooks(next());
    nextBooks.changeUnit("FV", {{syjedn::dlvyd, true}});
    nextBooks.on({2027, 1, 10}).write("FV", {{"A1", 1, 200}});
    ASSERT_THAT(nextBooks.layers("A1"), ElementsAre("2 / 260.00"));

    books.on({2026, 12, 20}).write("FV", {{"A1", 1, 200}});
    books.edit(purchase, 1, 3, 40);
    ASSERT_THAT(books.layers("B2"), ElementsAre("2 / 80.00"));
    carryStock();

    EXPECT_THAT(nextBooks.layers("A1"), ElementsAre("1 / 130.00"))
        << "what the next year issued stays issued";
    EXPECT_THAT(nextBooks.layers("B2"), ElementsAre("2 / 80.00")) << "at the price corrected";
    EXPECT_THAT(openingLines(), ElementsAre("B2 01 2 / 80 80 20260601", "A1 01 2 / 260 260 20260601"));
    EXPECT_EQ(nextBooks.balance("132"), nextBooks.stockValue());
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    carryStock();
    EXPECT_THAT(nextBooks.layers("A1"), ElementsAre("1 / 130.00")) << "a second run has nothing to move";
    EXPECT_THAT(openingLines(), ElementsAre("B2 01 2 / 80 80 20260601", "A1 01 2 / 260 260 20260601"));
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

/// How a carry-over saved two lines a part is broken off at a write to the opening stock lines, as a kill
/// there leaves it, and what each run of it leaves.
struct BrokenRun {
    const char* name;
    int brokenAt;         ///< the write to the lines of the first run at which it breaks off
    bool corrected;       ///< the closed year sells more before the run again
    int runAgainBrokenAt; ///< and the run again breaks off too, at its write to the lines; 0: never
    QStringList afterTheBreak;
    QStringList lines;
    std::map<QString, QStringList> layers;
    Decimal value;
};

void PrintTo(const BrokenRun& run, std::ostream* out) {
    *out << run.name;
}

class ClosingStockBrokenOff : public ClosingStock, public testing::WithParamInterface<BrokenRun> {
protected:
    struct BreaksOff {};

    /// As the closing window runs the step, but two lines a part.
    void carryInParts(int brokenAt) const {
        int writes = 0;
        setWriteFault([&](const QString& table) {
            if (table.startsWith("SKUCHB") && ++writes == brokenAt)
                throw BreaksOff();
        });
        const auto carry = [&] {
            const std::optional<CarryOver> frame = CarryOver::of(session().gfino);
            ASSERT_TRUE(frame);
            PRENESSKLAD(*frame, {.accountingUnit = "01",
                                 .kodp = "INTERN",
                                 .closingAccount = "395",
                                 .carries = checklistCarriesOf(frame->open()),
                                 .linesPerPart = 2});
        };
        if (brokenAt > 0)
            EXPECT_THROW(carry(), BreaksOff);
        else
            carry();
        setWriteFault({});
    }
};

// Seven layers, two a part: A1 3 at 110 (of 5 for 550.00) and 3 at 130, B2 4 at 50 and 2 at 60, and the
// pieces X1, X2 and X3 of C3 at 40. The correction sells one A1 of the first and the four B2 of the third:
// the first A1 line goes, and the line that carries its 2 pieces now is received after the kept ones, so the
// next year issues its layer last.
const QStringList wholeRun = {"A1 01 3 / 330 330 20260401", "A1 01 3 / 390 390 20260601",
                              "B2 01 4 / 200 200 20260501", "B2 01 2 / 120 120 20260601",
                              "C3 01 1 / 40 40 20260701",   "C3 01 1 / 40 40 20260701",
                              "C3 01 1 / 40 40 20260701"};
const std::map<QString, QStringList> wholeRunsLayers = {
    {"A1", {"3 / 330.00", "3 / 390.00"}},
    {"B2", {"4 / 200.00", "2 / 120.00"}},
    {"C3", {"1 / 40.00 #X1", "1 / 40.00 #X2", "1 / 40.00 #X3"}}};
const std::map<QString, QStringList> correctedLayers = {
    {"A1", {"3 / 390.00", "2 / 220.00"}},
    {"B2", {"2 / 120.00"}},
    {"C3", {"1 / 40.00 #X1", "1 / 40.00 #X2", "1 / 40.00 #X3"}}};
const BrokenRun brokenRuns[] = {
    {.name = "InTheSecondPart",
     .brokenAt = 4,
     .corrected = false,
     .runAgainBrokenAt = 0,
     .afterTheBreak = wholeRun.mid(0, 2),
     .lines = wholeRun,
     .layers = wholeRunsLayers,
     .value = 1160},
    {.name = "InTheSecondPartAndTheClosedYearCorrected",
     .brokenAt = 4,
     .corrected = true,
     .runAgainBrokenAt = 0,
     .afterTheBreak = wholeRun.mid(0, 2),
     .lines = {"A1 01 3 / 390 390 20260601", "A1 01 2 / 220 220 20260401", "B2 01 2 / 120 120 20260601",
               "C3 01 1 / 40 40 20260701", "C3 01 1 / 40 40 20260701", "C3 01 1 / 40 40 20260701"},
     .layers = correctedLayers,
     .value = 850},
    // The part that the run again breaks off in holds B2's line and the first of C3.
    {.name = "AndTheRunAgainBrokenOffInItsSecondPart",
     .brokenAt = 4,
     .corrected = true,
     .runAgainBrokenAt = 5,
     .afterTheBreak = wholeRun.mid(0, 2),
     .lines = {"A1 01 3 / 390 390 20260601", "A1 01 2 / 220 220 20260401", "B2 01 2 / 120 120 20260601",
               "C3 01 1 / 40 40 20260701", "C3 01 1 / 40 40 20260701", "C3 01 1 / 40 40 20260701"},
     .layers = correctedLayers,
     .value = 850},
    // The run again saves a part after X1 of C3, and must still find the line of X2 that the first run wrote.
    {.name = "InTheLastPartAndTheClosedYearCorrected",
     .brokenAt = 8,
     .corrected = true,
     .runAgainBrokenAt = 0,
     .afterTheBreak = wholeRun.mid(0, 6),
     .lines = {"A1 01 3 / 390 390 20260601", "B2 01 2 / 120 120 20260601", "C3 01 1 / 40 40 20260701",
               "C3 01 1 / 40 40 20260701", "A1 01 2 / 220 220 20260401", "C3 01 1 / 40 40 20260701"},
     .layers = correctedLayers,
     .value = 850},
};

INSTANTIATE_TEST_SUITE_P(Runs, ClosingStockBrokenOff, testing::ValuesIn(brokenRuns),
                         [](const testing::TestParamInfo<BrokenRun>& run) { return run.param.name; });

TEST_P(ClosingStockBrokenOff, RunAgainLeavesTheNextYearsStockAsOneWholeRun) {
    const BrokenRun& run = GetParam();
    books.addItem("C3", {{skcisl::scprij, true}});
    books.on({2026, 3, 2}).write("FP", {{"A1", 10, 100}});
    books.on({2026, 4, 1}).write("FP", {{"A1", 5, 110}});
    books.on({2026, 5, 1}).write("FP", {{"B2", 4, 50}});
    books.on({2026, 6, 1}).write("FP", {{"A1", 3, 130}, {"B2", 2, 60}});
    books.on({2026, 7, 1}).write("FP", {{"C3", 3, 40, "01", {"X1", "X2", "X3"}}});
    books.on({2026, 9, 1}).write("FV", {{"A1", 12, 200}});
    tick({"01"});
    makeNextFirm();
    registry().call("PRENESCISL", {Value(session().gfino)});

    carryInParts(run.brokenAt);
    ASSERT_THAT(openingLines(), testing::ElementsAreArray(run.afterTheBreak)) << "where the run broke off";
    if (run.corrected)
        books.on({2026, 12, 20}).write("FV", {{"A1", 1, 200}, {"B2", 4, 60}});
    if (run.runAgainBrokenAt > 0) {
        carryInParts(run.runAgainBrokenAt);
        ASSERT_THAT(openingLines(),
                    testing::ElementsAre("A1 01 3 / 390 390 20260601", "A1 01 2 / 220 220 20260401"))
            << "the run again broke off after its first part";
    }
    carryInParts(0);

    EXPECT_THAT(openingLines(), testing::ElementsAreArray(run.lines));
    Bookkeeper nextBooks(next());
    for (const auto& [kod, layers] : run.layers)
        EXPECT_THAT(nextBooks.layers(kod), testing::ElementsAreArray(layers)) << kod;
    EXPECT_EQ(nextBooks.stockValue(), run.value);
    EXPECT_EQ(nextBooks.balance("132"), run.value);
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    carryInParts(0);
    EXPECT_THAT(openingLines(), testing::ElementsAreArray(run.lines))
        << "a run on the same year changes nothing";
    EXPECT_EQ(nextBooks.stockValue(), run.value);
}

TEST_F(ClosingStock, CarriesOpenOrdersWithWhatIsStillOpenOfThemAndTheirReservations) {
    books.on({2026, 3, 2}).write("FP", {{"A1", 10, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 10, 200}, {"B2", 2, 50}});
    books.invoice(order, {{0, 4}, {1, 2}});
    books.reserve(order, {{0, 3}});
    const DocumentNumber done = books.write("OP", {{"B2", 1, 50}});
    books.invoice(done);
    tick({"OBJ01OP01"});
    EXPECT_EQ(books.state("A1")[skstlo::rezvyd], 3_d);
    EXPECT_EQ(books.state("A1")[skstlo::objvyd], 3_d);
    makeNextFirm();

    const auto carryOrders = [] { registry().call("PRENESOBJ", {Value(checklistTable), Value("01")}); };
    carryOrders();

    Bookkeeper nextBooks(next());
    const auto lineOf = [&] {
        const std::vector<Record> lines = nextBooks.lines(order);
        EXPECT_EQ(lines.size(), 1u) << "the invoiced line stays behind";
        return lines.empty()
                   ? QString()
                   : QString("%1 %2 obj %3 rez %4 %5")
                         .arg(lines[0][skpzhb::kod].trimmed(), lines[0][skpzhb::mnoz].toString(),
                              lines[0][skpzhb::mnobje].toString(), lines[0][skpzhb::mnreze].toString(),
                              lines[0][skpzhb::dcena].toString());
    };
    EXPECT_EQ(lineOf(), "A1 6 obj 3 rez 3 1452");
    // The 6 pieces open at 200 are 1,200.00 and 21 % VAT of 252.00: the header holds their VAT, not the
    // closed year's VAT of all ten beside it.
    EXPECT_EQ(nextBooks.header(order)[sypohb::dph], 252_d);
    EXPECT_FALSE(Unit(next(), "OP", "01").open(sypohb::table, "doklad").seek(done))
        << "nothing of it is open";
    EXPECT_EQ(nextBooks.state("A1")[skstlo::rezvyd], 3_d);
    EXPECT_EQ(nextBooks.state("A1")[skstlo::objvyd], 3_d);
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    books.reserve(order, {{0, 2}});
    carryOrders();
    carryOrders();
    EXPECT_EQ(lineOf(), "A1 6 obj 3 rez 3 1452") << "a line carried whole stays as it is";
    EXPECT_EQ(nextBooks.state("A1")[skstlo::rezvyd], 3_d);
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

TEST_F(ClosingStock, CarriesTheStateHistoryOfAnOpenOrderOnceHoweverOftenItRuns) {
    const DocumentNumber order = books.write("OP", {{"A1", 5, 200}});
    const DocumentNumber other = books.write("OP", {{"B2", 2, 50}});
    for (const auto& [document, state] :
         {std::pair{order, "NOVA"}, std::pair{order, "POTV"}, std::pair{other, "NOVA"}})
        books.unit("OP")
            .open(systhb::table)
            .insert({{systhb::doklad, document}, {systhb::stav, state}, {systhb::kdatum, Date(2026, 12, 1)}});
    tick({"OBJ01OP01"});
    makeNextFirm();
    const auto states = [&] {
        QStringList found;
        for (const Record& row : Unit(next(), "OP", "01").open(systhb::table, "doklad").all())
            found << row[systhb::doklad].text() + " " + row[systhb::stav].trimmed();
        return found;
    };

    for (int run = 0; run < 2; ++run)
        registry().call("PRENESOBJ", {Value(checklistTable), Value("01")});
    EXPECT_THAT(states(),
                ElementsAre(order.text() + " NOVA", order.text() + " POTV", other.text() + " NOVA"));
}

TEST_F(ClosingStock, CarriesOnlyTheItemsOfTheFilterFileAndTheSerialNumbersOfEachLayer) {
    books.addItem("C3", {{skcisl::scprij, true}});
    books.on({2026, 3, 2}).write("FP", {{"A1", 2, 100}, {"B2", 1, 50}, {"C3", 2, 40, "01", {"X1", "X2"}}});
    QFile filter(resolvePath("SKLFILTR.TXT")); // in the installation's folder, which is the test's own
    ASSERT_TRUE(filter.open(QIODevice::WriteOnly));
    filter.write("A,C3");
    filter.close();
    tick({"01"});
    makeNextFirm();

    carryStock();

    Bookkeeper nextBooks(next());
    EXPECT_THAT(nextBooks.layers("A1"), ElementsAre("2 / 200.00"));
    EXPECT_THAT(nextBooks.layers("B2"), IsEmpty());
    EXPECT_THAT(nextBooks.layers("C3"), ElementsAre("1 / 40.00 #X1", "1 / 40.00 #X2"));
    EXPECT_TRUE(script.notices().join("\n").contains("Položka B2"))
        << script.notices().join("\n").toStdString();
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    carryStock();
    EXPECT_THAT(nextBooks.layers("C3"), ElementsAre("1 / 40.00 #X1", "1 / 40.00 #X2"));
    QStringList serials;
    for (const Record& row : Unit(next(), "ID", "01").open(skschb::table, "cislouc").startingWith(opening))
        serials << row[skschb::scislo].trimmed();
    EXPECT_THAT(serials, ElementsAre("X1", "X2")) << "each carried once";
    EXPECT_THAT(checkBooks(next()), IsEmpty());
    filter.remove();
}

// Three pieces of C3 handed over, X1 issued in the next year and X2 sold by the closed year since: the run
// again keeps the lines of X1 and X3 with their one number each, and takes back X2's line with its number.
TEST_F(ClosingStock, CarriedAgainKeepsTheSerialNumbersOfTheLinesThatStayAndTakesBackThoseOfALineThatGoes) {
    books.addItem("C3", {{skcisl::serno, true}});
    books.on({2026, 3, 2}).write("FP", {{"A1", 2, 100}});
    books.on({2026, 7, 1}).write("FP", {{"C3", 3, 40, "01", {"X1", "X2", "X3"}}});
    tick({"01"});
    makeNextFirm();
    carryStock();
    Bookkeeper nextBooks(next());
    nextBooks.changeUnit("FV", {{syjedn::dlvyd, true}});
    nextBooks.on({2027, 1, 10}).write("FV", {{"C3", 1, 60, "01", {"X1"}}});
    ASSERT_THAT(nextBooks.layers("C3"), ElementsAre("1 / 40.00 #X2", "1 / 40.00 #X3"));
    books.on({2026, 12, 20}).write("FV", {{"C3", 1, 60, "01", {"X2"}}});

    const auto openingSerials = [&] {
        QStringList serials;
        for (const Record& row :
             Unit(next(), "ID", "01").open(skschb::table, "cislouc").startingWith(opening))
            serials << row[skschb::scislo].trimmed();
        return serials;
    };
    for (int run = 0; run < 2; ++run) {
        carryStock();
        EXPECT_THAT(nextBooks.layers("C3"), ElementsAre("1 / 40.00 #X3")) << "run " << run;
        EXPECT_THAT(openingLines(), ElementsAre("A1 01 2 / 200 200 20260302", "C3 01 1 / 40 40 20260701",
                                                "C3 01 1 / 40 40 20260701"))
            << "run " << run;
        EXPECT_THAT(openingSerials(), ElementsAre("X1", "X3")) << "run " << run;
        EXPECT_EQ(nextBooks.stockValue(), 240.00_d) << "run " << run;
        EXPECT_THAT(checkBooks(next()), IsEmpty()) << "run " << run;
    }
}

TEST_F(ClosingStock, IsNotCarriedForAUnitThatTheNextFirmHasNoInternalDocumentsFor) {
    trade();
    tick({"01"});
    makeNextFirm();
    Cursor units = next().open(syjedn::table.inSet("00"), "jednno");
    ASSERT_TRUE(units.locate([](const Record& unit) { return unit[syjedn::modul] == "ID"; }));
    units.remove();

    script.expect("nemá jednotku interních dokladů ID01");
    carryStock();
    EXPECT_THAT(Bookkeeper(next()).layers("A1"), IsEmpty());
    EXPECT_EQ(closingMark(open(), "01"), "") << "what was not carried stays open";
}

} // namespace
} // namespace tavelorn
