#include "server_road.h"

#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "platform/storage/store.h"
#include "support/figures.h"
#include "support/source_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>

#include <cstdio>
#include <string_view>

namespace tavelorn::bench {
namespace {

constexpr std::string_view serverRoadArgument = "--on-server";
/// The test firm moves its stores onto the server named by the folder in this variable.
constexpr const char* serverVariable = "TAVELORN_TEST_SERVER";

/// Runs tools/test-server, and gives what it said.
QString testServer(const QStringList& arguments) {
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(sourceFolder() + "/tools/test-server", arguments);
    if (!server.waitForFinished(120'000) || server.exitStatus() != QProcess::NormalExit || server.exitCode() != 0)
        throw Error("tools/test-server " + arguments.join(' ') + " failed: " + server.readAll());
    return QString::fromUtf8(server.readAll()).trimmed();
}

ServerRoad roadOfChild(const QString& folder, int trips) {
    QProcess road;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(serverVariable, folder);
    road.setProcessEnvironment(environment);
    road.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    road.start(QCoreApplication::applicationFilePath(),
               {QString::fromLatin1(serverRoadArgument), QString::number(trips)});
    if (!road.waitForFinished(1'800'000) || road.exitStatus() != QProcess::NormalExit || road.exitCode() != 0)
        throw Error("The road on the server failed.");
    const QStringList figures = QString::fromUtf8(road.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
    bool milliseconds = false, roundTrips = false;
    const ServerRoad answer{figures.value(0).toDouble(&milliseconds), figures.value(1).toDouble(&roundTrips)};
    if (figures.size() != 2 || !milliseconds || !roundTrips)
        throw Error("The road on the server told no figures: " + figures.join(' '));
    return answer;
}

} // namespace

bool isServerRoad(int argc, char** argv) {
    return argc > 1 && argv[1] == serverRoadArgument;
}

int travelHere(Database& firm, int lines, int trips) {
    if (!std::getenv(serverVariable))
        throw Error("The road on the server needs a server.");
    OrderRoad road(firm, lines);
    road.travel();
    const std::int64_t start = serverRoundTrips();
    const double milliseconds = 1000 * seconds([&] { road.travel(); }, trips);
    std::printf("%.3f %.3f\n", milliseconds, double(serverRoundTrips() - start) / trips);
    return 0;
}

std::optional<ServerRoad> travelOnServer(int trips) {
    // On a disk, as a real server's data is
    const QString folder = "/var/tmp/tavelorn-bench-server-" + QString::number(QCoreApplication::applicationPid());
    const QString said = testServer({"start", folder, "--loopback"});
    const auto stop = qScopeGuard([&] {
        try {
            testServer({"stop", folder});
        } catch (const Error& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
    });
    if (!QFile::exists(folder + "/connection")) {
        std::fprintf(stderr, "The road on a server is not measured. %s\n", qPrintable(said));
        return std::nullopt;
    }
    return roadOfChild(folder, trips);
}

int itemRowsOfATrip(OrderRoad& road) {
    QSet<QString> items;
    for (const QString module : {"OP", "DL", "FV"}) {
        const Unit unit = road.books().unit(module);
        for (const TableStem stem : {skpzhb::table, skzbhb::table, skuchb::table})
            items.insert(unit.tableName(stem));
    }
    int rows = 0;
    setWriteFault([&](const QString& table) { rows += items.contains(table); });
    const auto off = qScopeGuard([] { setWriteFault({}); });
    road.travel();
    if (rows == 0)
        throw Error("The road saved no item rows that were counted.");
    return rows;
}

} // namespace tavelorn::bench
