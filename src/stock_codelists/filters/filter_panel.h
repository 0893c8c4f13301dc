#pragma once

#include "platform/forms/controls/handlers.h"
#include "platform/formula/formula.h"
#include "platform/tables/cursor.h"

#include <functional>

namespace tavelorn {

class Control;
class Layout;

/// The filter rows beside an item list, which an administrator prepares in SYCIFI00 for the list's key
/// ("SKCISL"). The user switches rows on, chooses the kind of comparison, types a value and may negate it;
/// every accepted change lists the items anew. What the user sets lives as long as the window.
class FilterPanel {
public:
    struct Options {
        /// Module and the four letters of the list's table.
        QString key;
        /// The right VYBERDLE: only the rows switched on count, and only they can be changed.
        bool switchable = false;
        /// The window's public name, which the rows' routines are given.
        std::function<QString()> windowName;
        std::function<void()> requery;
    };

    explicit FilterPanel(Options options);

    /// The grid `filtr`.
    Layout layout();
    /// The rows' terms and the caller's base filter, joined by AND; the values are bound, never pasted.
    Formula condition(const Formula& base) const;
    /// At the first activation: the first row's routine.
    void firstActivation();
    /// As a list beside a document comes to the front again: the values as loaded, while "Reset při
    /// aktivaci" is ticked.
    void resetOnActivation();

    Cursor& rows() { return rows_; }

private:
    Verdict valueLeft(const Control& cell);
    void changed(const Control& cell, bool callsHook);
    bool mayChange() const;

    Options options_;
    Cursor rows_;
    QStringList kinds_;
    bool resetsValues_ = true;
};

/// The number of the SYSEST message that refuses the value, or 0.
int filterRefusal(const QString& type, const QString& kind, const QString& value);

} // namespace tavelorn
