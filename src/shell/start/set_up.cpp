#include "shell/start/set_up.h"

#include "maintenance/installation/install.h"
#include "platform/files/files.h"
#include "platform/files/group_files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>

namespace tavelorn {

QString homeInstallation() {
    const QString chosen = qEnvironmentVariable("TAVELORN_HOME");
    return chosen.isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/tavelorn"
               : chosen;
}

bool isInstallationHere() {
    return fileExists("tavelorn.ini") || Database::existsAt("MAIN\\");
}

bool setUp(const QString& folder) {
    const QString home = QDir(folder).absolutePath();
    makeGroupFolder(home);
    setStartFolder(home);

    const auto letGo = qScopeGuard(Database::closeAll);
    const QString data = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/tavelorn-data");
    return install(data, registry().classNames());
}

} // namespace tavelorn
