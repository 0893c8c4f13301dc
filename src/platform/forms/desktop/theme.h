#pragma once

#include <QColor>

class QStyle;

namespace tavelorn {

namespace theme {
constexpr QColor window{0xf5, 0xf6, 0xf8};
constexpr QColor base{0xff, 0xff, 0xff};
constexpr QColor workspace{0xdd, 0xe2, 0xe9};
constexpr QColor text{0x1f, 0x26, 0x30};
constexpr QColor mutedText{0x66, 0x70, 0x7d};
constexpr QColor disabledText{0x93, 0x9b, 0xa6};
constexpr QColor outline{0xbd, 0xc4, 0xce};
constexpr QColor divider{0xdb, 0xdf, 0xe5};
constexpr QColor accent{0x2f, 0x6c, 0xb3};
constexpr QColor accentTint{0xde, 0xea, 0xf8};
constexpr QColor currentRow{0xcb, 0xdf, 0xf7};
constexpr QColor currentRowWithoutFocus{0xe0, 0xe5, 0xec};
} // namespace theme

/// Gives the application its style, palette, font, icons and language.
void applyTheme();

/// Fusion without its gradients, and with flat frames for the windows of the workspace.
QStyle* newFlatStyle();

} // namespace tavelorn
