#pragma once

#include "platform/formula/script_object.h"

namespace tavelorn {

class Grid;
class Window;

/// Whether a search has just positioned a list of this window (`_nalezeno`), so that the window, active again
/// once the search is done, must not read its list anew and lose the row found. The mark is taken whichever
/// window it was left for: a search in another window's list, or one that needed no window of its own, must
/// not keep this window from showing what is stored.
bool takeLookUpMark(Window& window);

/// Searches the current column of the current grid. A login has one, the member `hledani` of the application
/// object, which remembers what was searched for. Formulas call show() and hledejdale().
class hledej : public ScriptObject {
public:
    hledej();

    /// Shows the search window and waits for it. Without a current grid it does nothing.
    void show();
    /// Repeats the last search from the row after the current one, with no window.
    void hledejdale();

private:
    class Dialog;
    enum class Start { Top, NextRow };

    /// Null, after telling the user where there is reason to, when there is nothing to search in.
    static Grid* searchedGrid();
    bool find(Grid& grid, Start start);
    std::function<bool(const Value&)> matcher(ValueType type) const;

    QString vyraz_;
    QStringList history_;
    bool uper_ = false;  // case counts
    bool cast_ = true;   // anywhere in the value
    bool podrz_ = false; // the window stays open
};

} // namespace tavelorn
