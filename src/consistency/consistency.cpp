/*
 * Runs one consistency test, or each one in the catalogue, and writes its log. A run looks up the
 * test's description, appends the log header, hands an Inspection to the test's routine, then has
 * that Inspection settle what waits and appends the body of the report. checkBooks goes through
 * the described tests in their given order and gathers the findings, leaving the reports aside.
 * Header and body are appended separately, so a log can end with a header that has no body.
 */
#include "consistency/consistency.h"

#include "consistency/catalogue.h"
#include "consistency/inspection.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"

#include <QRegularExpression>

#include <ostream>

namespace tavelorn {

using namespace consistency;

namespace {

QString logHeader(const TestDescription& test, const QString& folder) {
    QString header = "\r\n" + test.title + " ze dne " + czech::dateTime(Clock::now());
    if (test.beforeFolder)
        header += "\r\n" + *test.beforeFolder + folder;
    if (test.hyphens > 0)
        header += "\r\n" + QString(test.hyphens, '-');
    return header;
}

/// Without what the test takes no notice of.
TestOptions optionsFor(const TestDescription& test, TestOptions options) {
    // Inspection narrows units by whatever scope it is given, so a test that ignores the scope
    // must get an empty one.
    if (test.scope == ScopeKind::Ignored)
        options.scope.clear();
    if (test.test == ConsistencyTest::TESTJEDN || test.test == ConsistencyTest::TDCASTKU)
        options.set.clear();
    return options;
}

void appendToLog(const TestDescription& test, const TestOptions& options, const QString& text) {
    if (!options.logFolder)
        return;
    // For TESTVYRO the folder option only switches logging on; its path is not used.
    const QString folder = test.test == ConsistencyTest::TESTVYRO ? QString() : *options.logFolder;
    appendText(asFolder(folder) + test.logFile, text);
}

} // namespace

TestResult runConsistencyTest(ConsistencyTest which, Database& firm, const TestOptions& options) {
    const TestDescription& test = describe(which);
    // Written first, so that nothing is repaired that could not be logged.
    const QString header = logHeader(test, options.logFolder.value_or(firm.folder()));
    appendToLog(test, options, header);

    Inspection run(test.name, firm, optionsFor(test, options));
    // Only an Error is held back until the report is written. Other exceptions leave at once, with
    // the header already in the log and nothing settled.
    std::exception_ptr failure;
    try {
        test.routine(run);
    } catch (const Error& error) {
        run.heading("Test byl přerušen: " + error.message());
        failure = std::current_exception(); // what was repaired until now is still settled and logged
    }
    TestResult result = run.finish();
    appendToLog(test, options, result.report);
    if (failure)
        std::rethrow_exception(failure);
    // The header is put in front only after the body has been appended, or the log would have it
    // twice.
    result.report.prepend(header);
    return result;
}

void logRunWithoutFirm(ConsistencyTest test) {
    appendText(describe(test).logFile, logHeader(describe(test), {}));
}

Findings checkBooks(Database& firm, const TestOptions& options) {
    Findings all;
    // An Error rethrown by one test leaves this loop, so the tests after it do not run.
    for (const TestDescription& test : consistencyTests())
        std::ranges::move(runConsistencyTest(test.test, firm, options).findings, std::back_inserter(all));
    return all;
}

QStringList scopeCodes(const QString& list) {
    // In "01","02" the run of quote, comma and quote is one separator, and the empty parts outside
    // the outer quotes are skipped, which leaves 01 and 02.
    static const QRegularExpression separators("[\",\\s]+");
    return list.split(separators, Qt::SkipEmptyParts);
}

std::ostream& operator<<(std::ostream& out, const Finding& finding) {
    out << finding.test << ": " << finding.text;
    if (finding.corrected)
        out << " (opraveno)";
    if (!finding.failure.isEmpty())
        out << " (" << finding.failure << ")";
    return out << '\n';
}

} // namespace tavelorn
