#pragma once

#include <QString>

namespace tavelorn {

class Registry;

// The plain way to a user's rights, for those who have the right OLDPRIS: a list of the user's own rows, to
// which they add from a choice of the catalogue. All of it works for the user in the open user editor.

inline const QString rightsOverviewName = "PSYPRISOBJ";

/// Shows the list of the user's rights. One that is open is only brought forward.
void ShowUPrava();
/// Shows the choice of rights to add. It answers false, so that as a hook it ends what it was bound to.
bool InsUPrava();
/// The hook of the choice's button: gives the user the chosen rights that they lack, with their initial
/// values.
void Saveprfi();
/// Saves and closes the open editor of one right's value.
void Savepris();

/// Registers the classes of the list and the choice.
void registerRightsLists(Registry& names);

} // namespace tavelorn
