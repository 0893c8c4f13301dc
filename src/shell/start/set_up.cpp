/*
 * Locates, builds and equips an installation. The first two functions only answer questions;
 * setUp() changes the start folder and then installs into it, and makeServerLogins() works on
 * whatever start folder is set at the time. Both of these close all databases on leaving, by
 * return or by exception.
 */
#include "shell/start/set_up.h"

#include "codelists/users/spreading_rights.h"
#include "core/access/known_users.h"
#include "core/context/unit.h"
#include "handles/sylusk.h"
#include "maintenance/installation/install.h"
#include "platform/files/files.h"
#include "platform/files/group_files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/storage/server_logins.h"
#include "platform/tables/database.h"
#include "platform/values/code_page.h"
#include "platform/values/text.h"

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
    // Either trace is enough, so an installation that has lost its tavelorn.ini still counts
    // through MAIN.
    return fileExists("tavelorn.ini") || Database::existsAt("MAIN\\");
}

bool setUp(const QString& folder) {
    // Made absolute before the start folder is set, so a relative name is resolved against the
    // present working directory.
    const QString home = QDir(folder).absolutePath();
    makeGroupFolder(home);
    setStartFolder(home);

    const auto letGo = qScopeGuard(Database::closeAll);
    // Taken relative to the program: one in /opt/t/bin finds its data in
    // /opt/t/share/tavelorn-data.
    const QString data = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/tavelorn-data");
    return install(data, registry().classNames());
}

void makeServerLogins() {
    const auto letGo = qScopeGuard(Database::closeAll);
    Cursor users = openTable(sylusk::table);
    Store& store = users.database().store();
    grantServerRights(store, startFolder());
    for (const Record& user : users.all()) {
        const QString login = upper(withoutAccents(user[sylusk::uzjmeno].trimmed()));
        // Such a row is passed over, and the remaining users still get their logins.
        if (login.isEmpty() || user[sylusk::status] == u"D" || !fitsServerLogin(login))
            continue;
        const QString name = user[sylusk::jmeno];
        const bool administrator = name == administratorTemplate ||
                                   templatesOf(name, user[sylusk::fino]).contains(administratorTemplate);
        // Status B keeps the login but bars its use, whereas D above gets none.
        keepServerLogin(
            store,
            {.loginName = login, .mayLogIn = user[sylusk::status] != u"B", .administers = administrator});
    }
}

} // namespace tavelorn
