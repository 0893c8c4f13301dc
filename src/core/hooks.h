#pragma once

#include "platform/values/value.h"

#include <span>

namespace tavelorn {

/// What a row of the hook table MAIN\SYEDIT00 is bound to.
struct HookPlace {
    /// Its stem; a row for module "XX" serves the tables of that word in every module. Empty means the alias
    /// of the selected work area.
    QString table;
    QString control;
    /// "S" a control bound to a field, "T" a button, "P" the confirming button of an editor.
    QString type = "S";
};

// The hook gets the arguments that are not logical, and what it leaves in them stays there. Where there is no
// hook, everything is allowed.

/// Runs the hook that says whether a control may be edited.
bool WObj(const HookPlace& place, std::span<Value> arguments = {});
/// Runs the hook that says whether a control's value is accepted.
bool VObj(const HookPlace& place, std::span<Value> arguments = {});

/// Whether the class list TRIDY has a window class of this name.
bool FINDCLASS(const QString& name);

} // namespace tavelorn
