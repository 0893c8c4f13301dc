/*
 * Lets the user run one consistency test or the whole catalogue on the open firm, with or without
 * repairs. The constructor picks the tests, and their number and scope decide which column and
 * which field the layout shows. A run refills the scratch table behind the grid, the summary and
 * the report text, which the grid, the label and the report viewer then read.
 */
#include "consistency/test_window.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "platform/forms/prompter.h"
#include "platform/tables/database.h"

namespace tavelorn {

using namespace consistency;

namespace {

constexpr Field<QString> kontrola{"KONTROLA"};
constexpr Field<QString> rozdil{"ROZDIL"};
constexpr Field<QString> vysledek{"VYSLEDEK"};

// Field names must match the three constants above. The last column is exactly as wide as its
// longest text, "oprava selhala", with 14 characters.
Cursor noFindings() {
    return makeScratchTable({FieldDefinition::parse("KONTROLA", "C 24"),
                             FieldDefinition::parse("ROZDIL", "C 254"),
                             FieldDefinition::parse("VYSLEDEK", "C 14")});
}

// Returns a view into the catalogue, not a copy, so the catalogue must outlive the window. An
// empty name selects everything, case does not matter, and an unknown name throws, which also ends
// the window's construction.
std::span<const TestDescription> testsNamed(const QString& name) {
    const std::span<const TestDescription> all = consistencyTests();
    if (name.isEmpty())
        return all;
    const auto found = std::ranges::find(all, upper(name), &TestDescription::name);
    if (found == all.end())
        throw Error("Kontrola " + name + " neexistuje.");
    return {found, 1};
}

/// Without the padding that lines up the columns of the log.
QString inOneLine(QString text) {
    // "O   5(     3)|   0(     0)" becomes "O 5 (3) | 0 (0)". simplified() also turns line breaks
    // into spaces, and it must run before the last replacement, which counts on a single space
    // after the bracket.
    return text.replace("(", " (").replace("|", " | ").replace("!=", " != ").simplified().replace("( ", "(");
}

QString summaryOf(const Findings& findings) {
    if (findings.empty())
        return "Nebyl nalezen žádný rozdíl.";
    return QString("Nalezeno rozdílů: %1, z toho opraveno: %2.")
        .arg(findings.size())
        .arg(std::ranges::count(findings, true, &Finding::corrected));
}

} // namespace

sykontroly::sykontroly(const QString& test) : tests_(testsNamed(test)), findings_(noFindings()) {}

Layout sykontroly::layout() {
    // With several tests the scope field is hidden, as they may count in different scopes, and a
    // column names the test of each finding.
    const bool single = tests_.size() == 1;
    const ScopeKind scope = single ? tests_.front().scope : ScopeKind::Ignored;
    const bool byLocation = scope == ScopeKind::Locations;

    std::vector<GridColumn> columns;
    if (!single)
        columns.push_back(column("Kontrola", kontrola));
    columns.push_back(column("Rozdíl", rozdil).width(70).stretched());
    columns.push_back(column("Výsledek", vysledek));

    return Column{
        Form{
            {byLocation ? "Jen \\<lokace" : "Jen \\<jednotky",
             field("rozsah", rozsah_)
                 .upper()
                 .width(40)
                 .toolTip(byLocation ? "Například 01, 02; prázdné pole znamená všechny"
                                     : "Například FV, BA01; prázdné pole znamená všechny")
                 .visible(scope != ScopeKind::Ignored)},
            {field("opravit", opravit_)
                 .caption("Nalezené rozdíly \\<opravit")
                 .enabled(Ispris("KONTROPRAV", {"SY"}))},
        },
        grid("rozdily").over(findings_).lines(14).columns(columns).activated([this] { showReport(); }),
        label([this] { return summary_; }).named("souhrn"),
        Buttons{
            button("spustit", "\\<Spustit", [this] { run(); }),
            button("protokol", "\\<Protokol", [this] { showReport(); }).enabled([this] {
                return !report_.isEmpty();
            }),
            closeButton(),
        },
    };
}

bool sykontroly::init() {
    setCaption("Kontrola dat" + (tests_.size() == 1 ? " – " + tests_.front().caption : QString()));
    summary_ = "Kontrola zatím nebyla spuštěna.";
    if (Ispris("KONTROLY", {"SY"}))
        return true;
    Chyba("KONTROLY", 1);
    return false;
}

void sykontroly::run() {
    // Stands before anything is cleared, so a refusal leaves the results of the previous run on
    // display.
    if (opravit_ && !Chyba("KONTROLY", 2))
        return;
    findings_ = noFindings();
    report_.clear();
    // Set in advance: if a test throws, the window says that the run did not finish instead of
    // showing an older summary.
    summary_ = "Kontrola nebyla dokončena.";

    const TestOptions options{
        .repair = opravit_, .scope = scopeCodes(rozsah_), .logFolder = session().gpathf};
    Findings all;
    for (const TestDescription& test : tests_) {
        const TestResult result = runConsistencyTest(test.test, session().firm(), options);
        // Listed test by test, so the findings of finished tests are already in the table if a
        // later one throws.
        list(test, result.findings);
        all.insert(all.end(), result.findings.begin(), result.findings.end());
        report_ += result.report + "\r\n";
    }
    // The inserts have moved the cursor, so it goes back to the first finding.
    findings_.top();
    summary_ = summaryOf(all);
}

void sykontroly::list(const TestDescription& test, const Findings& findings) {
    for (const Finding& finding : findings) {
        // An empty outcome means that the difference was reported without a repair or a failed
        // attempt at one.
        const char* outcome = finding.corrected           ? "opraveno"
                              : finding.failure.isEmpty() ? ""
                                                          : "oprava selhala";
        findings_.insert({{kontrola, test.caption}, {rozdil, inOneLine(finding.text)}, {vysledek, outcome}});
    }
}

void sykontroly::showReport() {
    // Activating a grid row also leads here, past the enabled state of the button, so the empty
    // report is tested again.
    if (!report_.isEmpty())
        prompter().editText({.title = "Protokol kontroly", .text = report_.trimmed(), .readOnly = true});
}

} // namespace tavelorn
