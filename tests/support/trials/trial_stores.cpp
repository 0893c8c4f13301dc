// The kinds of store that the trials run on: SQLite files in the installation's folders, and the tests' own
// database server, which ctest starts (tools/test-server) and the benchmark starts for itself.

#include "core/context/shared_tables.h"
#include "platform/files/paths.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "support/child_process.h"
#include "support/trials/trials.h"

#include <QFile>

namespace tavelorn {
namespace {

std::optional<QString> serverAddress() {
    QFile address(trialServerFolder() + "/connection");
    if (!address.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(address.readAll()).trimmed();
}

/// Moves every store of the installation onto the server, and opens again what the firm of the trial had
/// open, so that this process and the others that it starts use the same stores.
void moveOntoTheServer() {
    workAreas::closeAll();
    Database::closeAll();
    moveStores(startFolder(), serverAddress().value());
    openProgramTables();
    openFirmTables();
}

} // namespace

void runTrialServer(const QString& verb) {
    ChildProcess server(TAVELORN_SOURCE_DIR "/tools/test-server", {verb, trialServerFolder()});
    if (const int code = server.wait(); code != 0)
        throw Error(QString("tools/test-server %1 failed with %2").arg(verb).arg(code));
}

void PrintTo(const TrialStore& store, std::ostream* out) {
    *out << store.name;
}

QString trialServerFolder() {
    return TAVELORN_TEST_SERVER;
}

std::vector<TrialStore> trialStores() {
    TrialStore server{.name = "postgres", .adopt = moveOntoTheServer, .onServer = true};
    server.absence = [] {
        return serverAddress() ? QString()
                               : "No test server in " + trialServerFolder() +
                                     ": ctest starts one, or tools/test-server start " + trialServerFolder();
    };
    server.controlServer = runTrialServer;
    return {{.name = "sqlite", .adopt = [] {}}, server};
}

} // namespace tavelorn
