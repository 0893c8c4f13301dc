#pragma once

#include "platform/forms/forms.h"

#include <functional>

namespace tavelorn {

// The header and item layouts of documents name each field's control class, as `polkod` or `dokvystdat`.
// The folders that write those classes register them here, from their registerX():
//
//     registerFieldControl("polkod", [](const QString& name) -> Control& { return field<polkod>(name); });
//
// A layout then gets the class wherever it names it. A class that is not registered yet gives a plain
// field() bound by name, so a layout works before its controls are written.

/// Makes a control of one class for the field of the window's record with this name.
using FieldControlMaker = std::function<Control&(const QString& field)>;

void registerFieldControl(const QString& className, FieldControlMaker make);
bool hasFieldControl(const QString& className);

/// A control of the class for the field, named after the field; a plain one is a check box when `logical`.
Control& fieldControl(const QString& className, const QString& field, bool logical = false);

} // namespace tavelorn
