#include "core/access/server_logins.h"

#include "core/access/known_users.h"
#include "core/access/rights.h"
#include "core/access/secrets.h"
#include "core/context/unit.h"
#include "handles/sylusk.h"
#include "platform/files/paths.h"
#include "platform/storage/server_logins.h"
#include "platform/tables/database.h"
#include "platform/values/code_page.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

Store& usersStore() {
    return openTable(sylusk::table).database().store();
}

QString loginOf(const QString& loginName) {
    return upper(withoutAccents(loginName.trimmed()));
}

/// A blocked user, or one who is only a template, does not log in; neither does one without a login name.
bool mayLogIn(const Record& row) {
    return !loginOf(row[sylusk::uzjmeno]).isEmpty() && !QString("BD").contains(row[sylusk::status].left(1)) &&
           !row[sylusk::status].isEmpty();
}

/// Whether the user has the administration right in the logged-in firm, as their own login would.
bool administers(const QString& name) {
    Session& now = session();
    const QString user = std::exchange(now.gaktjmeno, name);
    const QStringList templates = std::exchange(now.gvzorpris, templatesOf(name, now.gfino));
    const auto back = qScopeGuard([&] {
        now.gaktjmeno = user;
        now.gvzorpris = templates;
    });
    return Ispris("SPRAVA", {"SY"});
}

bool anotherLogsInAs(const QString& login) {
    for (const Record& user : openTable(sylusk::table).all()) {
        if (loginOf(user[sylusk::uzjmeno]) == login)
            return true;
    }
    return false;
}

} // namespace

void tellAdministeredTables() {
    setAdministeredTables({
        // A login writes its own row, and the exclusive mode the states of all.
        {"SYLUSK",
         {"STATUS", "EXPIR", "HESLO", "DATUM", "CAS", "POCETVST", "PRSTSOUB", "USERIDENT", "key$USERIDENT",
          "TERMINAL", "OPRAVIL", "DATOPRA"}},
        // Every guarded save stamps the firm's row.
        {"SYMAIN", {"DATAZAMEK"}},
        // Of the rights, the user's own settings of the program's windows are theirs; another user's, and
        // the template's that they take theirs from, are not.
        {"SYPRIS",
         {},
         "PRAVO",
         {"DLEDATA", "POSUNDATA", "DLEDOKLADU", "POSUNDOKL", "STRUKTURCI", "OLDTISK", "ULNEZSEND",
          "OTOTALSTAV", "_SYMODS*"},
         RowUser{"JMENO", "SYLUSK", "JMENO", "UZJMENO"}},
        {"SYPRAV", {}},
        {"SYPRFI", {}},
        {"SYEDIT", {}},
        {"SYARCH", {}},
        {"SYMENU", {}},
        {"SYPOPU", {}},
    });
}

void keepServerLoginOf(const Record& row, const std::optional<QString>& password,
                       const QString& formerLoginName) {
    Store& store = usersStore();
    const QString login = loginOf(row[sylusk::uzjmeno]);
    QString former = loginOf(formerLoginName);
    if (former == login || former.isEmpty() || anotherLogsInAs(former))
        former.clear();
    // A template does not log in, and needs no login, whatever its name.
    if (login.isEmpty() || (row[sylusk::status] == u"D" && !fitsServerLogin(login))) {
        if (!former.isEmpty())
            dropServerLogin(store, former);
        return;
    }
    // The first login made gives the group its rights, unless the set-up did.
    if (!serverGroupExists(store))
        grantServerRights(store, startFolder());
    keepServerLogin(store, {.loginName = login,
                            .mayLogIn = mayLogIn(row),
                            .administers = administers(row[sylusk::jmeno]),
                            .password = password ? std::optional(serverPassword(*password)) : std::nullopt,
                            .formerLoginName = former});
}

bool isAnothersServerLogin(const Record& row) {
    Store& store = usersStore();
    const std::optional<ConnectedLogin> connected = connectedLogin(store);
    if (!connected || connected->administers)
        return false;
    const QString login = loginOf(row[sylusk::uzjmeno]);
    return !fitsServerLogin(login) || serverLoginName(store, login) != connected->name;
}

void dropServerLoginOf(const QString& loginName) {
    const QString login = loginOf(loginName);
    if (!login.isEmpty() && !anotherLogsInAs(login))
        dropServerLogin(usersStore(), login);
}

std::optional<QString> changeOwnServerPassword(const QString& loginName, const QString& password) {
    Store& store = usersStore();
    if (const std::optional<QString> role = serverLoginName(store, loginOf(loginName)))
        return changeOwnServerPassword(store, *role, serverPassword(password));
    return std::nullopt;
}

} // namespace tavelorn
