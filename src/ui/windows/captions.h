#pragma once

namespace tavelorn {

// The captions that the standard buttons have in every window. No two that can stand side by side share an
// access key.

inline constexpr auto CB_ZAVRI = "\\<Zavřít"; ///< closes a window that only shows a result
/// Leaves an editor without saving, and a register or the posting window, so that a user who works through a
/// document from its register to its posting closes each by the same word (Alt+S is Systém's).
inline constexpr auto CB_KONEC = "S\\<končit";
/// Ends a pick without a choice: the pick is modal and stands beside no menu, so its S is free.
inline constexpr auto CB_KONEC_VYBERU = "\\<Skončit";
inline constexpr auto CB_VYBER = "\\<Vybrat";  ///< picks the current row
inline constexpr auto CB_NOVY = "\\<Nový";     ///< adds a row
inline constexpr auto CB_EDIT = "\\<Opravit";  ///< edits
inline constexpr auto CB_DETAIL = "\\<Detail"; ///< the same for a user who may only look
inline constexpr auto CB_ZRUS = "S\\<mazat";   ///< deletes
inline constexpr auto CB_ULOZ = "\\<Uložit";   ///< saves

} // namespace tavelorn
