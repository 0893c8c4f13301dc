#pragma once

#include <QStringList>

#include <iosfwd>
#include <optional>
#include <vector>

namespace tavelorn {

class Database;

/// The consistency tests, each before those whose sums rest on what it repairs.
enum class ConsistencyTest {
    TESTSKPZ, ///< levels of the requests against the stock state
    TESTSKZB, ///< deliveries against the stock state
    TESTFIFO, ///< layers against what was drawn on them
    TESTSCHB, ///< layers against the state of serial numbers
    TESTVYRO, ///< the price of a product against its components
    TDCASTKU, ///< items against the totals of their header
    TESTHLKZ, ///< a header against its main ledger line
    TESTUCUC, ///< items against their ledger lines
    TESTSKUC, ///< FIFO rows against their ledger lines
    TESTJEDN, ///< headers against the totals of their unit
    TESTUHRA, ///< the lines of an open item against its paid sums
    TESTZAUC, ///< a document's lines against its posted sums
};

struct TestOptions {
    /// Corrects what it can. Without it only TESTSKPZ writes: it always caps levels at the quantity.
    bool repair = false;
    /// The stock set to test, with the documents that go with it; empty for the whole firm.
    QString set;
    /// Locations for the tests of stock states, beginnings of units ("FV", "BA01") for those of headers.
    QStringList scope;
    /// The folder in which the test's log grows; without it no file is written.
    std::optional<QString> logFolder;
};

/// One difference between what is stored and what it should be.
struct Finding {
    QString test; ///< "TESTSKPZ"
    QString text; ///< as the log has it, without the mark
    /// The correction is committed.
    bool corrected = false;
    /// Why it could not be written.
    QString failure;
};
using Findings = std::vector<Finding>;

struct TestResult {
    Findings findings;
    /// What the run adds to the log.
    QString report;
};

/// Needs no window, and works on any firm. A correction that fails is rolled back, and the test goes on.
TestResult runConsistencyTest(ConsistencyTest test, Database& firm, const TestOptions& options = {});

/// Runs every test. Sound books give no finding:
///     EXPECT_THAT(checkBooks(firm.database()), IsEmpty());
Findings checkBooks(Database& firm, const TestOptions& options = {});

/// What a test does before the login: it leaves only the header of its log, in the start folder.
void logRunWithoutFirm(ConsistencyTest test);

/// The codes of a scope list, which has them between commas, in quotes or not: "01","02".
QStringList scopeCodes(const QString& list);

std::ostream& operator<<(std::ostream& out, const Finding& finding);

} // namespace tavelorn
