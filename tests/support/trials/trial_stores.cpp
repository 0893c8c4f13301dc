// The kinds of store that the trials run on: SQLite files in the installation's folders, and the tests' own
// database server, which ctest starts (tools/test-server) and the benchmark starts for itself.

#include "core/context/shared_tables.h"
#include "platform/files/paths.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "support/child_process.h"
#include "support/plain_server.h"
#include "support/trials/trials.h"

#include <QFile>

namespace tavelorn {
namespace {

std::optional<QString> serverAddress(const QString& folder) {
    QFile address(folder + "/connection");
    if (!address.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(address.readAll()).trimmed();
}

/// Moves every store of the installation onto the server, and opens again what the firm of the trial had
/// open, so that this process and the others that it starts use the same stores.
void moveOntoTheServer(const QString& folder) {
    workAreas::closeAll();
    Database::closeAll();
    allowPlainServerHere();
    moveStores(startFolder(), serverAddress(folder).value());
    openProgramTables();
    openFirmTables();
}

/// The stores of the server that tools/test-server runs in that folder.
TrialStore serverStore(const QString& folder) {
    return {.name = "postgres",
            .adopt = [folder] { moveOntoTheServer(folder); },
            .absence =
                [folder] {
                    return serverAddress(folder)
                               ? QString()
                               : "No test server in " + folder +
                                     ": ctest starts one, or tools/test-server start " + folder;
                },
            .onServer = true,
            .controlServer = [folder](const QString& verb) { runTestServer(verb, folder); }};
}

} // namespace

void runTestServer(const QString& verb, const QString& folder) {
    // Its server's own start and stop wait up to a minute each, and a start first stops what is left.
    constexpr auto patience = std::chrono::minutes(3);
    ChildProcess server(TAVELORN_SOURCE_DIR "/tools/test-server", {verb, folder});
    if (const int code = server.wait(patience); code != 0)
        throw Error(QString("tools/test-server %1 failed with %2").arg(verb).arg(code));
}

void PrintTo(const TrialStore& store, std::ostream* out) {
    *out << store.name;
}

QString trialServerFolder() {
    return TAVELORN_TEST_SERVER;
}

std::vector<TrialStore> trialStores() {
    return {{.name = "sqlite", .adopt = [] {}}, serverStore(trialServerFolder())};
}

OwnServer::OwnServer() : store(serverStore(trialServerFolder() + "-own")) {
    store.controlServer("start");
}

OwnServer::~OwnServer() {
    try {
        store.controlServer("stop");
    } catch (const Error&) {
        // what is left is removed by the next start
    }
}

} // namespace tavelorn
