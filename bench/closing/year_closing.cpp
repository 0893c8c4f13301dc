// The whole year closing of a firm at the scale of its largest users: 50,000 items, 20,000 partners, 100,000
// open FIFO layers, a year of 1,000,000 journal lines and 5,000 open orders, carried into the next firm by
// every step of the closing window. It takes no more per row than 1.3 times what a firm a tenth its size
// takes. On the tests' database server each step makes no more than a few round trips per row it carries.

#include "year_closing.h"

#include "closing_firm.h"
#include "documents/module.h"
#include "maintenance/module.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/answering_user.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/trials/trials.h"
#include "ui/module.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <map>

namespace tavelorn::bench {
namespace {

constexpr Scale issueScale{
    .items = 50'000, .partners = 20'000, .layers = 100'000, .lines = 1'000'000, .orders = 5'000};
/// The scale of the firm on the server, where each row written is a round trip.
constexpr int serverParts = 100;
/// Round trips that a step may make for each row that it carries.
constexpr double roundTripsPerRow = 4;
/// A step shorter than this at the smaller scale is told, but its ratio is mostly noise.
constexpr double measurableSeconds = 0.05;

constexpr std::string_view serverArgument = "--closing-on-server";
constexpr const char* serverVariable = "TAVELORN_TEST_SERVER";

struct ClosedFirm {
    double filling = 0;
    std::vector<StepFigures> steps;
};

ClosedFirm closeAFirm(const Scale& scale) {
    Clock::set(DateTime(Date(2026, 12, 30), 10));
    ClosedFirm closed;
    {
        const TestFirm firm({registerRules, registerUi, registerDocuments, registerMaintenance});
        AnsweringUser administrator;
        const PrompterScope answered(administrator);
        Bookkeeper books(firm.database());
        QElapsedTimer filling;
        filling.start();
        const int orderRows = fillFirm(firm.database(), books, scale);
        closed.filling = double(filling.elapsed()) / 1000;
        const QTemporaryDir outside;
        closed.steps = closeTheYear(firm.database(), scale, orderRows, asFolder(outside.path() + "/ROK2027"));
    }
    Clock::set({});
    return closed;
}

/// Each step's time is the median of three closings of a firm of this scale: a step of the smaller firm may
/// last a tenth of a second, and one run of it swings with what the machine does meanwhile.
ClosedFirm closeThreeTimes(const Scale& scale) {
    std::vector<ClosedFirm> runs;
    for (int run = 0; run < 3; ++run)
        runs.push_back(closeAFirm(scale));
    ClosedFirm median = runs.front();
    for (std::size_t n = 0; n < median.steps.size(); ++n) {
        std::array seconds{runs[0].steps[n].seconds, runs[1].steps[n].seconds, runs[2].steps[n].seconds};
        std::ranges::sort(seconds);
        median.steps[n].seconds = seconds[1];
    }
    return median;
}

double total(const std::vector<StepFigures>& steps) {
    double seconds = 0;
    for (const StepFigures& step : steps)
        seconds += step.seconds;
    return seconds;
}

/// The part of the issue's scale that the larger firm has.
int parts = 1;

void wholeClosing() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const Scale large = issueScale.dividedBy(parts), small = large.dividedBy(10);
    const ClosedFirm tenth = closeThreeTimes(small);
    std::fprintf(stderr, "The firm of %d rows is closed in %.1f s.\n", small.rows(), total(tenth.steps));
    const ClosedFirm whole = closeAFirm(large);
    std::printf("year closing of %d rows against %d (filled in %.1f s and %.1f s)\n", large.rows(),
                small.rows(), whole.filling, tenth.filling);
    std::printf("%-14s %9s %9s %10s %10s %7s\n", "step", "rows", "s tenth", "s whole", "us/row", "ratio");
    for (std::size_t n = 0; n < whole.steps.size(); ++n) {
        const StepFigures &of = whole.steps[n], &ofTenth = tenth.steps[n];
        const double ratio = (of.seconds / of.rows) / (ofTenth.seconds / ofTenth.rows);
        std::printf("%-14s %9d %9.3f %10.3f %10.2f %7.2f\n", qPrintable(of.routine), of.rows, ofTenth.seconds,
                    of.seconds, 1e6 * of.seconds / of.rows, ratio);
    }
    const double seconds = total(whole.steps);
    std::printf("%-14s %9d %9.3f %10.3f %10.2f\n", "whole", large.rows(), total(tenth.steps), seconds,
                1e6 * seconds / large.rows());
    report("closing_seconds_of_the_whole_firm", seconds, std::numeric_limits<double>::infinity());
    report("closing_row_of_the_whole_firm_against_one_of_a_tenth",
           (seconds / large.rows()) / (total(tenth.steps) / small.rows()), 1.3);
    for (std::size_t n = 0; n < whole.steps.size(); ++n) {
        if (tenth.steps[n].seconds >= measurableSeconds)
            report("closing_row_of_" + whole.steps[n].routine.toStdString() + "_against_one_of_a_tenth",
                   (whole.steps[n].seconds / whole.steps[n].rows) /
                       (tenth.steps[n].seconds / tenth.steps[n].rows),
                   1.3);
    }
}

/// Runs the closing in a process of its own with the firm on a private server, and gives its figures.
std::optional<std::vector<StepFigures>> closeOnServer() {
    const QString folder =
        "/var/tmp/tavelorn-closing-server-" + QString::number(QCoreApplication::applicationPid());
    runTestServer("start", folder);
    std::optional<std::vector<StepFigures>> figures;
    QProcess closing;
    if (QFile::exists(folder + "/connection")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(serverVariable, folder);
        closing.setProcessEnvironment(environment);
        closing.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        closing.start(QFile::symLinkTarget("/proc/self/exe"), {QString::fromLatin1(serverArgument)});
        closing.waitForFinished(-1);
        if (closing.exitStatus() == QProcess::NormalExit && closing.exitCode() == 0) {
            figures.emplace();
            for (const QByteArray& line : closing.readAllStandardOutput().split('\n')) {
                const QStringList words = QString::fromUtf8(line).split(' ', Qt::SkipEmptyParts);
                if (words.size() == 5 && words[0] == "figure")
                    figures->push_back(
                        {words[1], words[2].toInt(), words[3].toDouble(), words[4].toLongLong()});
            }
        }
    }
    runTestServer("stop", folder);
    if (figures && figures->empty())
        throw Error("The closing on the server told no figures.");
    if (QFile::exists(folder + "/connection") && !figures)
        throw Error("The closing on the server failed.");
    return figures;
}

void closingOnServer() {
    const std::optional<std::vector<StepFigures>> steps = closeOnServer();
    if (!steps) {
        std::printf("closing_server skipped: tools/test-server started no server\n");
        return;
    }
    std::printf("closing of %d rows on the server\n", issueScale.dividedBy(serverParts).rows());
    std::printf("%-14s %9s %9s %12s %9s\n", "step", "rows", "s", "round trips", "per row");
    for (const StepFigures& step : *steps)
        std::printf("%-14s %9d %9.3f %12lld %9.3f\n", qPrintable(step.routine), step.rows, step.seconds,
                    static_cast<long long>(step.roundTrips), double(step.roundTrips) / step.rows);
    for (const StepFigures& step : *steps) {
        const double perRow = double(step.roundTrips) / step.rows;
        if (perRow > roundTripsPerRow)
            std::fprintf(stderr, "The closing's step %s makes %.1f round trips per row on the server.\n",
                         qPrintable(step.routine), perRow);
        report("closing_server_round_trips_per_row_of_" + step.routine.toStdString(), perRow,
               roundTripsPerRow);
    }
}

const bool registered = addRun("year_closing", &wholeClosing);
const bool registeredOnServer = addRun("closing_on_server", &closingOnServer);

} // namespace

void closeAPartOfTheScale(int of) {
    parts = std::max(1, of);
}

bool isClosingOnServer(int argc, char** argv) {
    return argc > 1 && argv[1] == serverArgument;
}

int closeHereOnServer() {
    if (!std::getenv(serverVariable))
        throw Error("The closing on the server needs a server.");
    for (const StepFigures& step : closeAFirm(issueScale.dividedBy(serverParts)).steps)
        std::printf("figure %s %d %.6f %lld\n", qPrintable(step.routine), step.rows, step.seconds,
                    static_cast<long long>(step.roundTrips));
    return 0;
}

} // namespace tavelorn::bench
