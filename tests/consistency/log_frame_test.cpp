// What every consistency test writes at the head of its log, and what it makes of its arguments.
#include "consistency/planted_rows.h"
#include "handles/skstlo.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

// Calls the consistency routines by name through the registry and checks the frame they share: the
// head of the log, how the folder, repair flag and scope arguments are read, and what becomes of
// the caller's work areas. The table of headings drives three of the tests, since a row gives the
// routine to call, the log it writes and the head expected there. The routines must be registered
// with registerConsistency before a call can reach them. Where the repair flag or the scope
// matters, a planted stock row shows the outcome: its state falls to 0 only if the repair reached
// it.
struct Heading {
    QString routine, file, title;
    QString folderLine; ///< "%1" for the folder
    int hyphens = 47;
};

// Only TESTSKZB states its hyphens, 45; the others take the default of 47. Three routines share
// one title, so the log file and the routine's name tell them apart, not the heading.
const std::vector<Heading> headings{
    {"TESTSKPZ", "testskpz.txt", "Test stavu rezervací", "%1"},
    {"TESTSKZB", "testskzb.txt", "Test stavu zboží", "%1", 45},
    {"TESTJEDN", "testjedn.txt", "Test stavu v jednotce", "%1"},
    {"TESTZAUC", "testzauc.txt", "Test stavu v jednotce", "%1"},
    {"TESTUHRA", "testuhra.txt", "Test stavu v jednotce", "%1"},
    {"TESTHLKZ", "testhlkz.txt", "Test hlavních kontačních zápisů", "%1"},
    {"TESTSKUC", "testskuc.txt", "Test proúčtování zboží", "%1"},
    {"TESTSCHB", "testschb.txt", "Test stavu SČ", "%1"},
    {"TESTFIFO", "testfifo.txt", "Test skladové FIFO", "%1"},
    {"TESTUCUC", "testucuc.txt", "Test proúčtování fakturovabých položek", "Testovaný adresář %1"},
};

/// The first lines of a log: the empty one that its first line break leaves, title, folder and hyphens.
QStringList headOf(const QString& path) {
    // The cut at four parts drops whatever a test reports below its head, so findings do not
    // disturb the comparison. A log that is too short gives a shorter list and fails the
    // comparison.
    return readText(path).split("\r\n").mid(0, 4);
}
QStringList expectedHead(const Heading& heading, const QString& folder) {
    // The time is a fixed text, so the comparison holds only while the clock of the tests stands
    // at that moment. With "DATA\" the folder line of TESTUCUC becomes "Testovaný adresář DATA\",
    // that of the others just "DATA\".
    return {"", heading.title + " ze dne 16.03.2026 09:30:00", heading.folderLine.arg(folder),
            QString(heading.hyphens, '-')};
}

using ConsistencyLogFrame = PlantedRows;

TEST_F(ConsistencyLogFrame, EachTestHeadsItsOwnLogWithItsTitleAndFolder) {
    registerConsistency(registry());
    for (const Heading& heading : headings) {
        EXPECT_EQ(registry().call(heading.routine, {"DATA\\"}), Value(true)) << heading.routine.toStdString();
        EXPECT_EQ(headOf("DATA\\" + heading.file), expectedHead(heading, "DATA\\"))
            << heading.routine.toStdString();
    }
}

TEST_F(ConsistencyLogFrame, ALogIsAppendedToAndNeverEmptied) {
    registerConsistency(registry());
    // The earlier text has no line break at its end; the break with which a log's head begins puts
    // the title on a line of its own.
    writeText("DATA\\testskpz.txt", "Dřívější běh");
    // No folder is given here, and the log is still looked for in DATA.
    registry().call("TESTSKPZ", {});
    registry().call("TESTSKPZ", {});
    const QString log = readText("DATA\\testskpz.txt");
    EXPECT_TRUE(log.startsWith("Dřívější běh\r\nTest stavu rezervací ze dne ")) << log.toStdString();
    EXPECT_EQ(log.count("Test stavu rezervací"), 2);
}

TEST_F(ConsistencyLogFrame, OnlyAValueThatIsNotEmptyAsksForTheRepair) {
    registerConsistency(registry());
    const auto ghost = [this] {
        plantNew(skstlo::table, {{skstlo::lokace, "02"}, {skstlo::kod, "X"}, {skstlo::stav, 1}});
    };
    const auto stored = [this] {
        // Opens the table anew on each call to read what the routine has stored. The -1 keeps a
        // missing row apart from a state repaired to 0.
        Cursor states = books.unit("SK").open(skstlo::table, "kod");
        return states.seekKey({"02", "X"}) ? states[skstlo::stav] : Decimal(-1);
    };
    ghost();
    // An empty text, false and 0 count as empty: the run only reports, and the planted 1 stays.
    for (const Value& flag : {Value(QString()), Value(false), Value(0)}) {
        registry().call("TESTSKZB", {"", "", flag});
        EXPECT_EQ(stored(), 1_d) << flag.toDisplay().toStdString();
    }
    for (const Value& flag : {Value(1), Value(true), Value(QString("A"))}) {
        registry().call("TESTSKZB", {"", "", flag});
        EXPECT_EQ(stored(), 0_d) << flag.toDisplay().toStdString();
        // Puts the 1 back after the repair; otherwise the next flag would find a 0 left by the run
        // before and prove nothing.
        Cursor states = books.unit("SK").open(skstlo::table, "kod");
        states.seekKey({"02", "X"});
        states.update({{skstlo::stav, 1}}, damage);
    }
    // The last pass of the loop has set the state to 1 again, so the planted row is taken out.
    Cursor states = books.unit("SK").open(skstlo::table, "kod");
    states.seekKey({"02", "X"});
    states.remove(damage);
}

TEST_F(ConsistencyLogFrame, AScopeIsReadAsCodesAndNeverAsAFormula) {
    registerConsistency(registry());
    plantNew(skstlo::table, {{skstlo::lokace, "02"}, {skstlo::kod, "X"}, {skstlo::stav, 1}});
    const auto ghost = [this] {
        Cursor states = books.unit("SK").open(skstlo::table, "kod");
        // Throwing here keeps the callers from reading or updating through a cursor that found no
        // row.
        if (!states.seekKey({"02", "X"}))
            throw Error("No ghost");
        return states;
    };
    // Each would be "02" as a formula; as codes none is.
    for (const QString& scope : {QString(R"("0"+"2")"), QString(R"(LEFT("022",2))"),
                                 QString("CHR(48)+CHR(50)"), QString(R"("01",SUBSTR("X02",2))")}) {
        // The repair is asked for, so a scope that came to mean "02" would bring the state to 0.
        EXPECT_EQ(registry().call("TESTSKZB", {"", "", 1, scope}), Value(true)) << scope.toStdString();
        EXPECT_EQ(ghost()[skstlo::stav], 1_d) << scope.toStdString();
        ghost().update({{skstlo::stav, 1}}, damage);
    }
    // The counterpart: quoted codes parted by a comma do reach the row, even as the second code.
    registry().call("TESTSKZB", {"", "", 1, R"("03","02")"});
    EXPECT_EQ(ghost()[skstlo::stav], 0_d);
}

TEST_F(ConsistencyLogFrame, TheCallersSelectedTableAndItsRowsStandAsTheyStood) {
    registerConsistency(registry());
    // Two received invoices, so that a moved header cursor could show another number.
    books.write("FP", {{"A1", 10, 100}});
    books.write("FP", {{"A2", 5, 100}});
    // The caller holds the stock state under the very name the reservation test gives its own.
    Cursor states = books.unit("SK").open(skstlo::table, "kod");
    ASSERT_TRUE(states.seekKey({"01", "A2"}));
    // The cursor passes to the work area here; from now on it is reached by name, not through the
    // moved variable.
    workAreas::add("teststlo", std::move(states));
    Cursor headers = books.unit("FP").open(sypohb::table, "doklad", Direction::Descending);
    workAreas::add("faktury", std::move(headers));
    workAreas::select("faktury");
    // Taken before the first routine runs, as the measure for the row after each one.
    const Record header = workAreas::get("faktury").record();
    for (const Heading& heading : headings) {
        registry().call(heading.routine, {"", "", 1});
        // The area was added in small letters, but its name comes back in capitals.
        EXPECT_EQ(workAreas::selected(), "FAKTURY") << heading.routine.toStdString();
        EXPECT_EQ(workAreas::get("faktury").record()[sypohb::doklad], header[sypohb::doklad])
            << heading.routine.toStdString();
        EXPECT_EQ(workAreas::get("teststlo").record()[skstlo::kod], "A2") << heading.routine.toStdString();
    }
    workAreas::close("faktury");
    workAreas::close("teststlo");
}

TEST(ConsistencyLogFrameWithoutFirm, OnlyTheHeaderIsWrittenInTheStartFolder) {
    TestInstallation installation;
    registerConsistency(registry());
    for (const Heading& heading : headings) {
        EXPECT_EQ(registry().call(heading.routine, {}), Value(true)) << heading.routine.toStdString();
        // The whole log is compared, not just its head: one finding below the hyphens would make
        // the list longer and fail. The folder is empty, so the folder line is empty too, or ends
        // after "adresář " for TESTUCUC.
        EXPECT_EQ(readText(heading.file).split("\r\n"), expectedHead(heading, ""))
            << heading.routine.toStdString();
        // Logs are appended to, so a file left in the start folder would spoil the next comparison
        // with it.
        removeFile(heading.file);
    }
}

} // namespace
} // namespace tavelorn
