#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

class Window;

/// The list of counted materials of the window set that a form adding a code belongs to: the stock-taking
/// shares it under the alias in its property `ccur`. Throws Error when the set shares none.
Cursor& countedListOf(Window& form);

} // namespace tavelorn
