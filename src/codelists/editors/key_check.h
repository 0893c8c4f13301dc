#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

class Window;

/// What a row must meet to be saved: its key is filled in (else XXCISL 1), and no other row has it (XXCISL
/// 2).
///
///     KeyCheck{uckurz::mena, uckurz::datum}                          both are needed
///     KeyCheck{sypopu::typ, sypopu::poradi}.requiringAny()           one of them will do
///     KeyCheck{ucdphk::dphkod, ucdphk::cdphkod}.requiring({ucdphk::dphkod})
///     KeyCheck{}.requiring({ucvdpp::vykazdph})                       rows may repeat
///     KeyCheck{}                                                     every row passes
class KeyCheck {
public:
    using Fields = std::initializer_list<FieldHandle>;

    KeyCheck(Fields key = {}) : key_(key), required_(key) {}

    /// The fields that must not be empty, in place of all those of the key.
    KeyCheck& requiring(Fields fields) { return required_ = fields, *this; }
    KeyCheck& requiringAny() { return anyWillDo_ = true, *this; }

    /// Checks the window's record against the rows that `table` lists, of which `own` is the one being
    /// edited. A refusal tells the user and takes the focus to the field.
    bool accepts(Window& window, const Cursor& table, RecordNumber own) const;

private:
    std::optional<FieldHandle> missingIn(const Record& row) const;
    bool isTaken(const Record& row, const Cursor& table, RecordNumber own) const;

    std::vector<FieldHandle> key_;
    std::vector<FieldHandle> required_;
    bool anyWillDo_ = false;
};

/// Calls the function that a setting such as KONTRAKCE names, with the window's public name. True when the
/// setting is empty or the function agrees.
bool settingAccepts(const QString& function, const Window& window);

} // namespace tavelorn
