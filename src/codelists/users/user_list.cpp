#include "codelists/users/user_list.h"

#include "codelists/users/user_rights.h"
#include "codelists/users/user_rows.h"
#include "core/access/server_logins.h"
#include "core/messages.h"
#include "handles/sylusk.h"

namespace tavelorn {
namespace {

constexpr int stillLoggedIn = 3, stillTemplate = 4; // messages of the group SYLUSK

} // namespace

Formula UserList::condition() const {
    return bothOf(Formula("fino == m.firm").with("firm", session().gfino), sycisl::condition());
}

bool UserList::mayDelete(const Record& user) {
    if (isLoggedIn(user))
        return Chyba("SYLUSK", stillLoggedIn), false;
    Cursor heirs = usersOf(session().gfino);
    if (!heirs.locate([&](const Record& other) { return other[sylusk::vzorpris] == user[sylusk::jmeno]; }))
        return true;
    const Scope lent{{"dedic", heirs[sylusk::jmeno]}};
    return Chyba("SYLUSK", stillTemplate), false;
}

/// The rights go with the user, or the next one of that name would find them.
void UserList::zrus() {
    const QString name = rows[sylusk::jmeno];
    const QString loginName = rows[sylusk::uzjmeno];
    sycisl::zrus();
    if (!name.isEmpty() && !usersOf(session().gfino).seek(name)) {
        removeRights(name);
        dropServerLoginOf(loginName);
    }
}

} // namespace tavelorn
