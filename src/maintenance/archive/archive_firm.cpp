#include "maintenance/archive/archive_firm.h"

#include "codelists/users/spreading_rights.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "maintenance/firms/data_folders.h"
#include "maintenance/firms/new_firm.h"
#include "platform/tables/transaction.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

/// The login of the user at work. The restored data may hold anything of any firm, so the shipped first
/// password, which every installation knows, must not open them.
AdministratorLogin restorer() {
    const Record me = userRow();
    if (isBlank(me[sylusk::uzjmeno]))
        throw Error("Firmu ARCHIV s obnovenými daty může dostat jen přihlášený uživatel.");
    return {me[sylusk::jmeno], me[sylusk::uzjmeno], me[sylusk::heslo]};
}

/// Leaves the firm to its template of rights and to the restorer. Their own row stays, so that a login of
/// theirs in the firm lives on.
void handOver(int fino, const AdministratorLogin& login) {
    Cursor users = openTable(sylusk::table);
    Transaction transaction(users.database());
    bool hasOwn = false;
    for (const Record& user : users.all()) {
        if (user[sylusk::fino] != fino || user[sylusk::jmeno] == administratorTemplate)
            continue;
        if (user[sylusk::jmeno] == login.name && !hasOwn) {
            MainEdit(users, Record(user).set(
                                {{sylusk::uzjmeno, login.loginName}, {sylusk::heslo, login.passwordHash}}));
            hasOwn = true;
        } else {
            MainDele(users);
        }
    }
    if (!hasOwn)
        addAdministrator(fino, login);
    transaction.commit();
}

} // namespace

void registerArchiveFirm(const QString& folder) {
    const AdministratorLogin login = restorer();
    Chyba("SYSTEM", 115);
    bool registered = false;
    for (const Record& firm : openTable(symain::table).all()) {
        registered = registered || firm[symain::nazev].startsWith("ARCHIV");
        // Whoever restored the data before, the data there are this user's now.
        if (isSameFolder(firm[symain::pathf], folder))
            handOver(firm[symain::fino], login);
    }
    if (!registered)
        enrolFirm("ARCHIV", folder, login);
}

} // namespace tavelorn
