#include "codelists/users/module.h"

#include "codelists/users/exclusive_mode_window.h"
#include "codelists/users/rights_overview.h"
#include "codelists/users/spreading_rights.h"
#include "codelists/users/user_editor.h"
#include "codelists/users/user_list.h"
#include "codelists/users/user_rows.h"

namespace tavelorn {
namespace {

/// The level of a new user, or that of the one being edited.
QString RetUzLevel(bool isNew, Value& level) {
    const QString result = isNew ? newFamilyLevel() : levelOf(sylued::current().record());
    level = result;
    return result;
}

/// Closes the list of the definitions of rights, and carries the changed ones into the catalogue.
void RmPrav() {
    if (const auto definitions = Window::named("psypravobj"))
        definitions->requestClose();
    AktPrava(session().firm());
}

} // namespace

void registerUsers(Registry& names) {
    registerList<UserList>(names, "sylusk");
    registerEditor<sylued>(names, "sylued");
    names.routine("Savelusk", [] { return sylued::current().Savelusk(); });
    names.routine("RetUzLevel", &RetUzLevel);
    names.window<sysrezim, QString>("sysrezim");

    registerRightsLists(names);
    names.routine("ShowUPrava", &ShowUPrava);
    names.routine("InsUPrava", &InsUPrava);
    names.routine("Saveprfi", &Saveprfi);
    names.routine("Savepris", &Savepris);

    names.routine("RmPrav", &RmPrav);
    names.routine("AktPrava", [] { AktPrava(session().firm()); });
}

} // namespace tavelorn
