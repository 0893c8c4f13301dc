#pragma once

#include "platform/forms/event_loop.h"

namespace tavelorn {

/// Runs a step that the start or the login can do without. When it fails, or needs what this version lacks,
/// the user is told and the answer is false.
bool attempt(const Work& step);

/// An error box, for when the table of messages may not be there.
void showError(const QString& text);

} // namespace tavelorn
