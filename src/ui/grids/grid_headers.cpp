// Sorting and summing, as the headers of a maingrid and the buttons beside it offer them.

#include "core/messages.h"
#include "platform/forms/controls/button.h"
#include "platform/forms/menu.h"
#include "platform/forms/prompter.h"
#include "platform/forms/window.h"
#include "ui/grids/maingrid.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

// One tag serves the columns sorted this way in turn, and aktindex_ holds the formula that it was
// last built from.
const QString sortIndex = "_SLOUPEC";
// Both marks must have the same length, as markSorted cuts either one by the length of the first.
const QString ascendingMark = " « ", descendingMark = " » ";

bool isNumeric(const Grid& grid, const GridColumn& column) {
    // Goes by the value in the current row, not by a declared type.
    return grid.cursor() && grid.valueOf(column).is(ValueType::Number);
}

/// A window with a button of this name decides itself what is done.
void clickOr(Window& window, const QString& name, const std::function<void()>& work) {
    if (Button* own = window.find<Button>(name))
        own->click();
    else
        work();
}

} // namespace

void maingrid::onHeaderClick(GridColumn& column) {
    if (sortsOnClick())
        IndexSloupec(column);
}

void maingrid::onHeaderRightClick(GridColumn& column) {
    if (headers_ == Headers::Plain && !sortsOnClick())
        return;
    // A button of the window may work on the current grid, as seradit does, so this grid takes the
    // focus first.
    setFocus();
    // The menu entries refer to these locals and to column by reference, so they must not outlive
    // this call.
    const auto sort = [&] { IndexSloupec(column); };
    const auto sum = [&] { SumSloupec(column); };
    Menu menu;
    if (sortsOnClick()) {
        menu.add({.prompt = " Seřadit  ", .action = sort, .bold = true});
    } else {
        menu.add(
            {.prompt = " Seřadit  ", .action = [&] { clickOr(window(), "seradit", sort); }, .bold = true});
        menu.add(MenuEntry::separator());
        menu.add({.prompt = " Sečíst   ",
                  .action = [&] { clickOr(window(), "secist", sum); },
                  .enabled = isNumeric(*this, column)});
    }
    showMenu(menu);
}

void maingrid::IndexSloupec(GridColumn& column) {
    Cursor* rows = cursor();
    if (!rows || column.formula().isEmpty())
        return;
    if (headers_ == Headers::xalihlava) {
        rows->addIndex("O_" + column.name(), column.formula());
        return;
    }
    const Order order = rows->order();
    // Both tests count: the tag alone may stand for another column, and the formula alone may be
    // left from before the rows were ordered otherwise. When both hold, the index stays and just
    // the direction turns.
    if (order.tag == sortIndex && aktindex_ == column.formula().text()) {
        const bool wasAscending = order.direction == Direction::Ascending;
        rows->orderBy(sortIndex, wasAscending ? Direction::Descending : Direction::Ascending);
    } else {
        prompter().notify("Moment ...");
        const auto clear = qScopeGuard([] { prompter().clearNotice(); });
        rows->addIndex(sortIndex, column.formula());
        // Set after the build, so a build that throws leaves the old text.
        aktindex_ = column.formula().text();
    }
    markSorted(&column, rows->order().direction);
}

void maingrid::markSorted(const GridColumn* sorted, Direction direction) {
    for (int position = 0; position < columnCount(); ++position) {
        GridColumn& column = columnAt(position);
        QString caption = column.caption();
        // The old mark goes first, so turning " « Kód" gives " » Kód" and not two marks. A null
        // sorted clears the marks of all columns.
        if (caption.startsWith(ascendingMark) || caption.startsWith(descendingMark))
            caption.remove(0, ascendingMark.size());
        if (&column == sorted)
            caption.prepend(direction == Direction::Ascending ? ascendingMark : descendingMark);
        column.caption(caption);
    }
    invalidate();
}

void maingrid::SumSloupec(const GridColumn& column) {
    if (!isNumeric(*this, column)) {
        Chyba("SYSEST", 11);
        return;
    }
    Decimal total;
    {
        // The inner block takes the notice down before the result is told, and also when the sum
        // throws.
        Chyba("SYSTEM", 5);
        const auto clear = qScopeGuard([] { prompter().clearNotice(); });
        total = columnTotal(column);
    }
    const Scope lent{{"sestsoucet", total}};
    Chyba("SYSEST", 10);
}

Decimal maingrid::columnTotal(const GridColumn& column) {
    Decimal total;
    if (!cursor())
        return total;
    // Restores the row after the loop has moved the grid's own cursor.
    const KeepPlace keep(*cursor());
    for (bool more = cursor()->top(); more; more = cursor()->next())
        total += valueOf(column).number();
    return total;
}

} // namespace tavelorn
