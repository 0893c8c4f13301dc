#pragma once

#include "documents/framework/edited_document.h"
#include "platform/forms/controls/control.h"

namespace tavelorn {

// What a header control needs of the window it stands on. Until the controls of headers and items share one
// base, these free functions are that base.

/// The document that the control's window set edits. Throws Error on a window that edits none.
EditedDocument& headerDocument(const Control& control);

/// The path under which hooks reach the header: "FV0100000000.dokldata".
QString headerPath(const EditedDocument& doc);

/// A control of that name in the nearest container around this one that has one; null when none has.
Control* sibling(const Control& control, const QString& name);

} // namespace tavelorn
