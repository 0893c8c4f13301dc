#pragma once

namespace tavelorn {

// The captions that the standard buttons have in every window. No two that can stand side by side share an
// access key.

inline constexpr auto CB_ZAVRI = "\\<Zavřít";  ///< closes a window that only shows
inline constexpr auto CB_KONEC = "S\\<končit"; ///< leaves an editor without saving (Alt+S is Systém's)
inline constexpr auto CB_VYBER = "\\<Vybrat";  ///< picks the current row
inline constexpr auto CB_NOVY = "\\<Nový";     ///< adds a row
inline constexpr auto CB_EDIT = "\\<Opravit";  ///< edits
inline constexpr auto CB_DETAIL = "\\<Detail"; ///< the same for a user who may only look
inline constexpr auto CB_ZRUS = "S\\<mazat";   ///< deletes
inline constexpr auto CB_ULOZ = "\\<Uložit";   ///< saves

} // namespace tavelorn
