/*
 * Measures the road on a database server by starting this same program again as a child process.
 * travelOnServer starts the test server and calls travelInTurns twice, first straight to the
 * server and then through a SlowLink. For each trip the parent writes a line to the child, where
 * travelHere makes the trip and prints its milliseconds and round trips; the parent then times its
 * own yardstick. The child's standard output therefore carries nothing but answers, and closing
 * its input is the signal to finish.
 */
#include "server_road.h"

#include "slow_link.h"

#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "platform/storage/store.h"
#include "support/source_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <string_view>

namespace tavelorn::bench {
namespace {

constexpr std::string_view serverRoadArgument = "--on-server";
/// The test firm moves its stores onto the server named by the folder in this variable.
constexpr const char* serverVariable = "TAVELORN_TEST_SERVER";
/// For moving the firm there and making the first trip, on a busy machine.
constexpr int patienceMs = 300'000;
/// Each way, so that a round trip costs a millisecond more, as on a network between two buildings.
constexpr std::chrono::microseconds linkDelay{500};

/// Runs tools/test-server, and gives what it said.
QString testServer(const QStringList& arguments) {
    QProcess server;
    // Merged, so that the script's error messages are part of the exception's text as well as of
    // the answer.
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(sourceFolder() + "/tools/test-server", arguments);
    if (!server.waitForFinished(120'000) || server.exitStatus() != QProcess::NormalExit || server.exitCode() != 0)
        throw Error("tools/test-server " + arguments.join(' ') + " failed: " + server.readAll());
    return QString::fromUtf8(server.readAll()).trimmed();
}

// Sorts its own copy and takes the upper of two middle values: 1, 2, 3, 4 gives 3. There has to be
// at least one sample.
double median(std::vector<double> samples) {
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

/// Asks the process on the server for a trip: its milliseconds and round trips.
std::pair<double, double> tripOf(QProcess& road) {
    road.write("trip\n");
    while (!road.canReadLine()) {
        // The wait fails on a timeout and also when the child has ended, so a crashed child does
        // not hold the parent for ever.
        if (!road.waitForReadyRead(patienceMs))
            throw Error("The road on the server failed.");
    }
    const QStringList figures = QString::fromUtf8(road.readLine()).split(' ', Qt::SkipEmptyParts);
    bool milliseconds = false, roundTrips = false;
    const std::pair answer{figures.value(0).toDouble(&milliseconds), figures.value(1).toDouble(&roundTrips)};
    if (figures.size() != 2 || !milliseconds || !roundTrips)
        throw Error("The road on the server told no figures: " + figures.join(' '));
    return answer;
}

ServerRoad travelInTurns(const QString& folder, int trips, const Work& yardstick) {
    QProcess road;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(serverVariable, folder);
    road.setProcessEnvironment(environment);
    // The child's messages go straight to this process's error output and stay out of the answers
    // that tripOf reads.
    road.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    road.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(serverRoadArgument)});
    std::vector<double> milliseconds, ratios;
    double roundTrips = 0;
    for (int trip = 0; trip < trips; ++trip) {
        const auto [ours, asked] = tripOf(road);
        milliseconds.push_back(ours);
        // The yardstick runs right after the child's trip, when the child is idle again, so both
        // meet much the same load on the machine. seconds is scaled to milliseconds: 30 ms against
        // 0.012 s gives 30 / 12 = 2.5. The median is taken of these ratios, not of the two times
        // apart.
        ratios.push_back(ours / (1000 * seconds(yardstick, 1)));
        roundTrips += asked;
    }
    // The end of input lets the child leave its reading loop, print its round trips by kind and
    // return 0; without it the wait below would run out.
    road.closeWriteChannel();
    if (!road.waitForFinished(patienceMs) || road.exitStatus() != QProcess::NormalExit || road.exitCode() != 0)
        throw Error("The road on the server did not end well.");
    return {median(milliseconds), median(ratios), roundTrips / trips};
}

/// Where the last trip's round trips went, on the error output, the most first.
void showRoundTrips(const std::map<QString, std::int64_t>& before,
                    const std::map<QString, std::int64_t>& after) {
    std::vector<std::pair<std::int64_t, QString>> kinds;
    for (const auto& [kind, count] : after) {
        const auto earlier = before.find(kind);
        // The counts run on over the whole process, so the last trip's share is a difference: 4
        // before and 9 after gives 5. A kind not seen before starts from zero, and kinds that did
        // not grow are left out.
        if (const std::int64_t trips = count - (earlier == before.end() ? 0 : earlier->second); trips > 0)
            kinds.emplace_back(trips, kind);
    }
    std::ranges::sort(kinds, std::greater{});
    std::fprintf(stderr, "Round trips of the last road on the server:\n");
    for (const auto& [trips, kind] : kinds)
        std::fprintf(stderr, "%6lld %s\n", static_cast<long long>(trips), qPrintable(kind));
}

/// The port of the server's address in the folder of the tests' server.
int portOf(const QString& folder) {
    QFile address(folder + "/connection");
    if (!address.open(QIODevice::ReadOnly))
        throw Error("The test server left no address in " + folder + ".");
    // The word boundary keeps a longer name that merely ends in port from matching.
    const QRegularExpressionMatch port = QRegularExpression(R"(\bport=([0-9]+))").match(address.readAll());
    if (!port.hasMatch())
        throw Error("The test server's address names no port.");
    return port.captured(1).toInt();
}

/// A folder like that of the server, whose address leads through the link instead.
void throughLink(const QString& folder, const QString& linked, int port) {
    QFile address(folder + "/connection");
    if (!address.open(QIODevice::ReadOnly) || !QDir().mkpath(linked))
        throw Error("The address through the slow link could not be made in " + linked + ".");
    QString text = QString::fromUtf8(address.readAll());
    // Only the port changes; the host and the rest of the address stay those of the server.
    text.replace(QRegularExpression(R"(\bport=[0-9]+)"), "port=" + QString::number(port));
    QFile copy(linked + "/connection");
    // write counts bytes, so the comparison is with the encoded text and not with its length in
    // characters.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(text.toUtf8()) != text.toUtf8().size())
        throw Error("The address through the slow link could not be written in " + linked + ".");
}

} // namespace

bool isServerRoad(int argc, char** argv) {
    // A string_view on one side makes this a comparison of text and not of pointers.
    return argc > 1 && argv[1] == serverRoadArgument;
}

int travelHere(Database& firm, int lines) {
    // Without the variable the road would be measured on a firm that is not on a server, and its
    // figures would pass for the server's.
    if (!std::getenv(serverVariable))
        throw Error("The road on the server needs a server.");
    OrderRoad road(firm, lines);
    // Made before any request is read, so the costs of a first trip are in no figure. The parent's
    // first request waits for it.
    road.travel();
    std::map<QString, std::int64_t> before, after;
    for (std::string line; std::getline(std::cin, line);) {
        // Taken anew for each trip, so that after the loop the two maps enclose the last one. Both
        // stay empty if no request came.
        before = serverRoundTripsByKind();
        const std::int64_t start = serverRoundTrips();
        const double milliseconds = 1000 * seconds([&] { road.travel(); }, 1);
        std::printf("%.3f %lld\n", milliseconds, static_cast<long long>(serverRoundTrips() - start));
        // Output to a pipe is held back in a buffer; unflushed, the answer would stay here while
        // the parent waits for it and this process waits for the next request.
        std::fflush(stdout);
        after = serverRoundTripsByKind();
    }
    showRoundTrips(before, after);
    return 0;
}

std::optional<ServerRoads> travelOnServer(int trips, const Work& yardstick) {
    // On a disk, as a real server's data is
    const QString folder = "/var/tmp/tavelorn-bench-server-" + QString::number(QCoreApplication::applicationPid());
    const QString said = testServer({"start", folder, "--loopback"});
    // The script may end well without leaving an address. That counts as no server being
    // available: the road is skipped with the script's own words, and the caller gets no figures.
    if (!QFile::exists(folder + "/connection")) {
        // Among the figures, so that their absence is seen
        std::printf("road_server skipped: %s\n", qPrintable(said));
        return std::nullopt;
    }
    const QString linked = folder + "-link";
    // Stopped here, before a failure ends the program
    const auto stop = [&] {
        QDir(linked).removeRecursively();
        // An Error from stopping is only printed, because stop also runs in the handler below,
        // where a new exception would replace the one that tells what went wrong.
        try {
            testServer({"stop", folder});
        } catch (const Error& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
    };
    try {
        ServerRoads roads{travelInTurns(folder, trips, yardstick), {}};
        // The link lives to the end of the try block, so it outlasts the second series of trips
        // that goes through it.
        const SlowLink link(portOf(folder), linkDelay);
        throughLink(folder, linked, link.port());
        roads.link = travelInTurns(linked, trips, yardstick);
        stop();
        return roads;
    } catch (...) {
        stop();
        throw;
    }
}

int itemRowsOfATrip(OrderRoad& road) {
    QSet<QString> items;
    for (const QString module : {"OP", "DL", "FV"}) {
        const Unit unit = road.books().unit(module);
        for (const TableStem stem : {skpzhb::table, skzbhb::table, skuchb::table})
            items.insert(unit.tableName(stem));
    }
    int rows = 0;
    // The hook is told the table of each write and is used here just to count: a write to one of
    // the item tables adds one, any other adds nothing.
    setWriteFault([&](const QString& table) { rows += items.contains(table); });
    // The hook refers to local variables, so it has to be taken off on every way out, also when
    // the trip throws.
    const auto off = qScopeGuard([] { setWriteFault({}); });
    road.travel();
    // The caller divides by this number, so zero is refused here.
    if (rows == 0)
        throw Error("The road saved no item rows that were counted.");
    return rows;
}

} // namespace tavelorn::bench
