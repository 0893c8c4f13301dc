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
#include <cstdio>
#include <iostream>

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

double total(const std::vector<StepFigures>& steps) {
    double seconds = 0;
    for (const StepFigures& step : steps)
        seconds += step.seconds;
    return seconds;
}

double median(std::vector<double> samples) {
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

/// The part of the issue's scale that the larger firm has.
int parts = 1;

/// The two firms are closed in turns, the smaller first, three rounds of them, and each figure is the median
/// of the three rounds': of a step's seconds, and of the ratios of the larger firm's time per row to the
/// smaller one's in the same round. One closing of the larger firm took 109 s in one run and 258 s in another
/// on the same machine and code, every step alike, so that a figure of a single closing told the machine.
void wholeClosing() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    constexpr int rounds = 3;
    const Scale large = issueScale.dividedBy(parts), small = large.dividedBy(10);
    std::vector<ClosedFirm> tenths, wholes;
    for (int round = 0; round < rounds; ++round) {
        tenths.push_back(closeAFirm(small));
        wholes.push_back(closeAFirm(large));
        std::fprintf(
            stderr, "Round %d: the firm of %d rows is closed in %.1f s, the firm of %d rows in %.1f s.\n",
            round + 1, small.rows(), total(tenths.back().steps), large.rows(), total(wholes.back().steps));
    }
    const auto across = [&](const auto& figure) {
        std::vector<double> samples;
        for (int round = 0; round < rounds; ++round)
            samples.push_back(figure(tenths[round], wholes[round]));
        return median(samples);
    };
    const auto perRow = [](const StepFigures& step) { return step.seconds / step.rows; };
    const auto wholeRatio = [&](const ClosedFirm& tenth, const ClosedFirm& whole) {
        return (total(whole.steps) / large.rows()) / (total(tenth.steps) / small.rows());
    };

    std::printf("year closing of %d rows against %d, %d rounds (filled in %.1f s and %.1f s)\n", large.rows(),
                small.rows(), rounds,
                across([](const ClosedFirm&, const ClosedFirm& whole) { return whole.filling; }),
                across([](const ClosedFirm& tenth, const ClosedFirm&) { return tenth.filling; }));
    std::printf("%-18s %9s %9s %10s %10s %7s %9s %9s\n", "step", "rows", "s tenth", "s whole", "us/row",
                "ratio", "MB tenth", "MB whole");
    const std::vector<StepFigures>& steps = wholes.front().steps;
    std::vector<double> ratios(steps.size()), tenthSeconds(steps.size());
    for (std::size_t n = 0; n < steps.size(); ++n) {
        tenthSeconds[n] =
            across([n](const ClosedFirm& tenth, const ClosedFirm&) { return tenth.steps[n].seconds; });
        const double seconds =
            across([n](const ClosedFirm&, const ClosedFirm& whole) { return whole.steps[n].seconds; });
        ratios[n] = across([&](const ClosedFirm& tenth, const ClosedFirm& whole) {
            return perRow(whole.steps[n]) / perRow(tenth.steps[n]);
        });
        const double tenthMegabytes =
            across([n](const ClosedFirm& tenth, const ClosedFirm&) { return tenth.steps[n].megabytes; });
        const double megabytes =
            across([n](const ClosedFirm&, const ClosedFirm& whole) { return whole.steps[n].megabytes; });
        std::printf("%-18s %9d %9.3f %10.3f %10.2f %7.2f %9.1f %9.1f\n", qPrintable(steps[n].routine),
                    steps[n].rows, tenthSeconds[n], seconds, 1e6 * seconds / steps[n].rows, ratios[n],
                    tenthMegabytes, megabytes);
    }
    const double seconds =
        across([](const ClosedFirm&, const ClosedFirm& whole) { return total(whole.steps); });
    const double tenthTotal =
        across([](const ClosedFirm& tenth, const ClosedFirm&) { return total(tenth.steps); });
    std::printf("%-18s %9d %9.3f %10.3f %10.2f %7.2f\n", "whole", large.rows(), tenthTotal, seconds,
                1e6 * seconds / large.rows(), across(wholeRatio));
    report("closing_seconds_of_the_whole_firm", seconds, std::numeric_limits<double>::infinity());
    report("closing_row_of_the_whole_firm_against_one_of_a_tenth", across(wholeRatio), 1.3);
    for (std::size_t n = 0; n < steps.size(); ++n) {
        if (tenthSeconds[n] >= measurableSeconds)
            report("closing_row_of_" + steps[n].routine.toStdString() + "_against_one_of_a_tenth", ratios[n],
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
    std::printf("%-18s %9s %9s %12s %9s\n", "step", "rows", "s", "round trips", "per row");
    for (const StepFigures& step : *steps)
        std::printf("%-18s %9d %9.3f %12lld %9.3f\n", qPrintable(step.routine), step.rows, step.seconds,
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
