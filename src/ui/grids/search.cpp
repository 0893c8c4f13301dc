/*
 * Looks through the current column of the current grid, row by row, for a value typed by the user.
 * The window and the repeat call both end in hledej::find(), which builds a test for the column's
 * type, scans the cursor and moves the grid only on success. A success also leaves a mark in the
 * session and notes the window it belongs to, which takeLookUpMark() collects once.
 */
#include "ui/grids/search.h"

#include "core/context/session.h"
#include "core/messages.h"
#include "platform/forms/forms.h"
#include "platform/forms/prompter.h"
#include "platform/tables/cursor.h"
#include "platform/values/czech.h"
#include "ui/windows/current_grid.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

/// The window whose list the last search positioned.
std::weak_ptr<Window> searched;

void markFound(Grid& grid) {
    session()._nalezeno = "A";
    searched = grid.window().mainOfSet().weak_from_this();
}

} // namespace

// Both halves of the mark are cleared before the windows are compared. A window closed since gives
// a null owner, which matches none.
bool takeLookUpMark(Window& window) {
    const bool marked = !std::exchange(session()._nalezeno, QString()).isEmpty();
    const std::shared_ptr<Window> owner = std::exchange(searched, {}).lock();
    return marked && owner.get() == &window.mainOfSet();
}

class hledej::Dialog : public Window {
public:
    Dialog(hledej& search, Grid& grid)
        : search_(search), owner_(grid.window().shared_from_this()), grid_(grid) {
        setCaption("Vyhledávání");
        setModal(true);
    }

private:
    Layout layout() override {
        // There is a current column, since show() opens the dialog only after searchedGrid() has
        // checked for one.
        const GridColumn& column = *grid_.currentColumn();
        const bool isText = grid_.valueOf(column).is(ValueType::Text);
        const auto history = [this] { return Items(search_.history_); };
        return Column{
            Form{
                {"Sloupec", label(column.caption().trimmed()).named("nadpis").bold()},
                {"Hledaná h\\<odnota",
                 field<ComboBox>("vyraz", search_.vyraz_).items(history).editable().width(32)},
                {field("uper", search_.uper_).caption("\\<Rozlišovat malá a VELKÁ").enabled(isText)},
                {field("cast", search_.cast_).caption("\\<Libovolná část slova").enabled(isText)},
                {field("podrz", search_.podrz_).caption("Po nalezení \\<nezavírat")},
            },
            Buttons{button("hledej", "\\<Hledej", [this] { find(Start::Top); }).icon("edit-find").asDefault(),
                    button("dalsi", "Hledej \\<další", [this] { find(Start::NextRow); }), closeButton()},
        };
    }

    using Window::find;
    // A failed search leaves the dialog open for another try. After a hit that keeps it open, the
    // focus goes to the button that continues from there.
    void find(Start start) {
        if (!search_.find(grid_, start))
            return;
        if (search_.podrz_)
            control("dalsi").setFocus();
        else
            close();
    }

    hledej& search_;
    // Keeps the window alive as long as the dialog, because grid_ is a bare reference into it.
    std::shared_ptr<Window> owner_; // of the grid
    Grid& grid_;
};

hledej::hledej() {
    method("show", [this] { show(); });
    method("hledejdale", [this] { hledejdale(); });
}

// No grid at all gives null silently; a grid without rows or a current column gives null after a
// message.
Grid* hledej::searchedGrid() {
    Grid* grid = currentGrid();
    if (!grid || (grid->cursor() && grid->currentColumn()))
        return grid;
    Chyba("SYSTEM", 110);
    return nullptr;
}

void hledej::show() {
    Grid* grid = searchedGrid();
    if (!grid)
        return;
    // Case and word part start afresh each time, while the text, the history and the wish to keep
    // the window open stay. hledejdale() uses them all as last set.
    uper_ = false;
    cast_ = true;
    session()._nalezeno.clear();
    Window::open<Dialog>(*this, *grid);
}

void hledej::hledejdale() {
    if (Grid* grid = searchedGrid())
        find(*grid, Start::NextRow);
}

std::function<bool(const Value&)> hledej::matcher(ValueType type) const {
    const auto equalTo = [](Value sought) {
        return [sought](const Value& value) { return value == sought; };
    };
    switch (type) {
    // Text that is no number counts as 0, so it finds rows holding zero.
    case ValueType::Number: return equalTo(czech::parseNumber(vyraz_).value_or(0));
    case ValueType::Logical:
        // A, T or 1 as first letter means true, anything else false. The check for empty text is
        // needed because contains() accepts an empty string.
        return equalTo(!vyraz_.isEmpty() && QString("AT1").contains(upper(vyraz_.left(1))));
    case ValueType::Date:
    case ValueType::DateTime: {
        // Text that does not begin with a digit seeks the empty date. The time of day plays no
        // part.
        const auto day = !vyraz_.isEmpty() && vyraz_[0].isDigit() ? czech::parseDate(vyraz_) : Date();
        return [day](const Value& value) { return value.date() == day; };
    }
    default:
        // "nov" finds "JANOV" when any part may match, but not when the value must start with it.
        // Empty text matches every row. The options are read through this at each call, so the
        // test must not outlive the object.
        return [this, sought = uper_ ? vyraz_ : upper(vyraz_)](const Value& value) {
            const QString text = uper_ ? value.text() : upper(value.text());
            return cast_ ? text.contains(sought) : text.startsWith(sought);
        };
    }
}

bool hledej::find(Grid& grid, Start start) {
    vyraz_ = vyraz_.trimmed();
    // A text searched for before moves to the front instead of appearing twice.
    history_.removeAll(vyraz_);
    if (!vyraz_.isEmpty())
        history_.prepend(vyraz_);

    RecordNumber found = 0;
    Cursor& rows = *grid.cursor();
    {
        Chyba("SYSTEM", 5);
        const auto clear = qScopeGuard([] { prompter().clearNotice(); });
        // Puts the cursor back at the end of the block, so a search without a hit leaves the list
        // where it was.
        const KeepPlace keep(rows);
        const GridColumn& column = *grid.currentColumn();
        const auto matches = matcher(grid.valueOf(column).type());
        // Going on starts after the current row, so the row found last is not found again.
        bool more = start == Start::Top ? rows.top() : !rows.atEnd() && rows.next();
        while (more && !matches(grid.valueOf(column)))
            more = rows.next();
        // Has to be read before the cursor is put back. Once the rows have run out it is taken to
        // be 0, which means nothing was found.
        found = rows.recordNumber();
    }
    if (!found) {
        Chyba("SYSTEM", 15);
        return false;
    }
    grid.moveTo(found, grid.currentPosition());
    markFound(grid);
    return true;
}

} // namespace tavelorn
