#pragma once

#include "platform/tables/cursor.h"

#include <array>

namespace tavelorn {

/// What "&", "@", "#" and "?" stand for in the formulas of a grid view.
struct Placeholders {
    /// The main alias and the three related ones. An empty one stands for the one before it; an empty main
    /// alias for the row at hand.
    std::array<QString, 4> aliases;
    /// For "gaktobj" in a column's formula.
    QString window;

    QString replacedIn(QString text) const;
    /// A column's formula for these rows; nothing when it names what is not there.
    std::optional<Formula> columnFormula(const QString& text, const Cursor& rows) const;
    /// A formula that cannot be evaluated does not allow.
    bool allows(const QString& access, const Cursor& rows) const;
};

} // namespace tavelorn
