#pragma once

#include "documents/details/reservation_levels.h"
#include "platform/forms/forms.h"

namespace tavelorn {

/// What the hooks of the level fields need of the window that shows them: the reservation window of one
/// request item, or any window whose quantity is edited against what is delivered of it.
class LevelWindow {
public:
    virtual ~LevelWindow() = default;
    virtual Unit levelUnit() = 0;
    /// The item row (`dokldata`), to which the window's fields are bound.
    virtual Record& levelItem() = 0;
    /// The entry memory of its fields (`puvodni`).
    virtual Value& levelPuvodni() = 0;
    /// The document's serial working copy; may be null.
    virtual Cursor* levelSerials() { return nullptr; }
};

/// The four level controls (`polmnobje`, `polmnreze`, `polmnblok`, `polmnpovo`), named as their fields and
/// checked by the hooks that the hook table binds to those names, and the part on no level.
Layout levelFields(Window& window, Value& puvodni);

/// A quantity control whose hook keeps the delivered quantity in step (`V_DODMNOZ`). The hook table binds it
/// under the stem XXDODA: the quantity of an item window keeps its own check.
Layout deliveredQuantityField(Window& window, Value& puvodni);

/// Runs a level hook for the window at `path`.
bool levelHook(const QString& path, Level level);
bool deliveredQuantityHook(const QString& path);

} // namespace tavelorn
