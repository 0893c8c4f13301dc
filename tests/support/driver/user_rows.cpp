// The user in grids, lists, trees and combos.

#include "platform/forms/widgets/lists/header_bar.h"
#include "support/driver/stage.h"
#include "support/driver/widget_search.h"
#include "support/user.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QTableView>

namespace tavelorn {
namespace {

/// Drops down the list of a combo. False for any other control, and when the
/// list is down already.
bool dropDown(Stage& stage, QWidget* control) {
    auto* combo = qobject_cast<QComboBox*>(control);
    // The list is a child widget of the combo and visible only while it is down, so a visible view
    // inside it means there is nothing to open here and nothing for the caller to close again.
    if (!combo || partOf<QAbstractItemView>(combo))
        return false;
    // The click goes 8 pixels in from the right edge, onto the arrow: in an editable combo a click
    // on the text would only place the cursor.
    stage.click(combo, {combo->width() - 8, combo->height() / 2});
    stage.look();
    if (!partOf<QAbstractItemView>(combo))
        throw UserFailure("The list of " + describe(control) + " does not open.");
    return true;
}

/// A combo shows its rows only while its list is down.
template <class Reading>
auto readRows(Stage& stage, QWidget* control, Reading reading) {
    // Only a list dropped here is closed again, so one that was down before stays down. The guard
    // runs after the result is made, and also when the reading throws.
    const bool dropped = dropDown(stage, control);
    const auto closeUp = qScopeGuard([&] {
        if (dropped)
            stage.run([&] { partOf<QAbstractItemView>(control)->close(); });
    });
    return std::invoke(reading, ShownRows(control));
}

/// Whether the point of the widget is what the screen shows there, not something over it.
bool isUncovered(QWidget* widget, QPoint point) {
    QWidget* top = widget->window();
    // childAt gives the deepest child of the window at that point, or null, for which isAncestorOf
    // is false. A child of the widget itself does not count as something over it, and other
    // top-level windows are not looked at.
    QWidget* hit = top->childAt(widget->mapTo(top, point));
    return hit == widget || widget->isAncestorOf(hit);
}

/// The widget and the point where the user sees a cell or a heading, if anywhere: a grid's first columns may
/// stand still over its left edge in a view of their own, which shows the same rows.
template <class View>
std::optional<std::pair<QWidget*, QPoint>> whereSeen(QWidget* table, View* view,
                                                     const std::function<QRect(View*)>& room) {
    // Other views of the same model go to the front, so a column standing still is found in its
    // own view before the main one is tried, where the same cell may lie beneath it.
    QList<View*> views{view};
    for (View* other : table->findChildren<View*>())
        if (other != view && other->model() == view->model() && other->isVisible())
            views.push_front(other);
    for (View* shown : views) {
        // Cut to the viewport so that the point lies in the visible piece: a cell at x 80 and 60
        // wide, in a viewport 100 wide, leaves 80 to 99 and is clicked at 89.
        const QRect seen = room(shown) & shown->viewport()->rect();
        if (!seen.isEmpty() && isUncovered(shown->viewport(), seen.center()))
            return std::pair{shown->viewport(), seen.center()};
    }
    return std::nullopt;
}

void clickAt(Stage& stage, QWidget* control, int row, int column, int times = 1) {
    // The list stays down, since the click has to land in it. ShownRows must come after this,
    // because a combo has no visible view before.
    dropDown(stage, control);
    const ShownRows rows(control);
    QAbstractItemView* view = rows.view();
    const QModelIndex wanted = rows.cell(row, column);
    // Scrolling comes before any visualRect, which is relative to the viewport and changes with
    // the scroll.
    stage.run([&] { view->scrollTo(wanted); });
    const auto room = [&](QAbstractItemView* shown) { return shown->visualRect(wanted); };
    // Where it is not seen, the click fails and tells what covers it.
    const auto [seenIn, point] =
        whereSeen<QAbstractItemView>(view, view, room)
            .value_or(std::pair{view->viewport(), (room(view) & view->viewport()->rect()).center()});
    stage.click(seenIn, point, Qt::LeftButton, times);
}

} // namespace

User& User::pick(const QString& control, const QString& cellText) {
    const auto rowWithText = [&](const ShownRows& shown) { return shown.rowWith(cellText); };
    // Only the row number is carried over: a list dropped for the reading is closed by then, and
    // clickAt drops it down again.
    return pickRow(control, readRows(*stage_, reach(control), rowWithText));
}

User& User::pickRow(const QString& control, int row) {
    clickAt(*stage_, reach(control), row, 0);
    return *this;
}

User& User::doubleClickRow(const QString& control, int row) {
    clickAt(*stage_, reach(control), row, 0, 2);
    return *this;
}

User& User::clickCell(const QString& control, int row, const QString& header) {
    QWidget* widget = reach(control);
    // The heading is looked up before clickAt can drop a list, so the control must show its rows
    // already.
    clickAt(*stage_, widget, row, ShownRows(widget).columnWith(header));
    return *this;
}

User& User::clickHeader(const QString& control, const QString& header) {
    const ShownRows rows(reach(control));
    // columnWith counts the shown columns, while header sections go by model column: with model
    // column 1 hidden, the heading of column 2 has place 1 but is section 2.
    const int column = rows.modelColumn(rows.columnWith(header));
    for (QHeaderView* bar : rows.view()->findChildren<QHeaderView*>()) {
        if (bar->isVisible() && bar->orientation() == Qt::Horizontal) {
            stage_->run([&] {
                // Without a current row, current() is -1 and row 0 is used. The section's position
                // is taken only after this, as scrolling sideways moves it.
                rows.view()->scrollTo(rows.view()->model()->index(std::max(rows.current(), 0), column));
            });
            const QRect section(bar->sectionViewportPosition(column), 0, bar->sectionSize(column),
                                bar->height());
            stage_->click(bar->viewport(), (section & bar->viewport()->rect()).center());
            return *this;
        }
    }
    throw UserFailure('"' + control + "\" shows no headers.");
}

bool User::isDroppedDown(const QString& control) {
    QWidget* combo = find(control);
    return qobject_cast<QComboBox*>(combo) && partOf<QAbstractItemView>(combo);
}

bool User::listStaysInItsWindow(const QString& control) {
    QWidget* combo = find(control);
    const QWidget* list = partOf<QAbstractItemView>(combo);
    const QWidget* window = combo;
    // Climbs to the enclosing subwindow, or to the topmost widget when there is none.
    while (window->parentWidget() && !qobject_cast<const QMdiSubWindow*>(window))
        window = window->parentWidget();
    if (!list)
        throw UserFailure('"' + control + "\" has no list down.");
    const QRect frame(window->mapToGlobal(QPoint()), window->size());
    const QRect shown(list->window()->mapToGlobal(QPoint()), list->window()->size());
    // Only the left and right edges count, as the list is reduced to a line one pixel high at the
    // top of the frame. In a window from x 100 to 499, a list starting at 300 fits when 200 wide
    // and not when 201.
    return frame.contains(QRect(shown.left(), frame.top(), shown.width(), 1));
}

QStringList User::headers(const QString& control) {
    return readRows(*stage_, find(control), &ShownRows::headers);
}

QStringList User::headersInView(const QString& control) {
    return readRows(*stage_, find(control), [](const ShownRows& shown) {
        QStringList seen;
        const auto* table = qobject_cast<const QTableView*>(shown.view());
        QHeaderView* bar = table ? table->horizontalHeader() : nullptr;
        // Sections are model columns, so the result keeps the model's order even where columns
        // have been moved. A control that is not a table gives an empty list.
        for (int section = 0; bar && section < bar->count(); ++section) {
            // Asked anew for each header that whereSeen tries, since views of the same model can
            // hide different columns and scroll apart.
            const auto room = [section](QHeaderView* header) {
                return header->isSectionHidden(section)
                           ? QRect()
                           : QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section),
                                   header->height());
            };
            if (whereSeen<QHeaderView>(shown.view(), bar, room))
                seen << bar->model()->headerData(section, Qt::Horizontal).toString();
        }
        return seen;
    });
}

std::vector<int> User::columnWidths(const QString& control) {
    return readRows(*stage_, find(control), [](const ShownRows& shown) {
        std::vector<int> widths;
        const auto* table = qobject_cast<const QTableView*>(shown.view());
        const QHeaderView* bar = table ? table->horizontalHeader() : nullptr;
        // Places run in the order on the screen, and logicalIndex turns each into its section, so
        // moved columns come out as the user sees them.
        for (int place = 0; bar && place < bar->count(); ++place) {
            const int section = bar->logicalIndex(place);
            if (!bar->isSectionHidden(section))
                widths.push_back(bar->sectionSize(section));
        }
        return widths;
    });
}

QStringList User::clippedHeaders(const QString& control) {
    return readRows(*stage_, find(control), [](const ShownRows& shown) {
        QStringList clipped;
        const auto* table = qobject_cast<const QTableView*>(shown.view());
        const QHeaderView* bar = table ? table->horizontalHeader() : nullptr;
        for (int place = 0; bar && place < bar->count(); ++place) {
            const int section = bar->logicalIndex(place);
            const QString text = bar->model()->headerData(section, Qt::Horizontal).toString();
            // The heading needs padding on both sides: if cellPadding were 4, a section 60 wide
            // would hold 52 pixels of text, and exactly 52 is not yet clipped.
            if (!bar->isSectionHidden(section) &&
                bar->fontMetrics().horizontalAdvance(text) > bar->sectionSize(section) - 2 * cellPadding)
                clipped << text;
        }
        return clipped;
    });
}

QStringList User::clippedCells(const QString& control) {
    return readRows(*stage_, find(control), [](const ShownRows& shown) {
        QStringList clipped;
        const QFontMetrics metrics = shown.view()->fontMetrics();
        // Covers the rows read so far, without scrolling a long list on. The texts come trimmed,
        // so blanks around them do not count towards the width.
        for (int row = 0; row < shown.count(); ++row) {
            const QStringList texts = shown.texts(row);
            for (int column = 0; column < texts.size(); ++column) {
                // As the cells are drawn: a text is cut where it runs into the padding on the right.
                const int room = shown.view()->visualRect(shown.cell(row, column)).width() - cellPadding;
                if (metrics.horizontalAdvance(texts[column]) > room)
                    clipped << texts[column];
            }
        }
        return clipped;
    });
}

std::vector<QStringList> User::rows(const QString& control) {
    return readRows(*stage_, find(control), [](const ShownRows& shown) {
        // Without this, count() would stop at the rows that a long list has read so far.
        shown.readToEnd();
        std::vector<QStringList> rows;
        for (int row = 0; row < shown.count(); ++row)
            rows.push_back(shown.texts(row));
        return rows;
    });
}

QStringList User::column(const QString& control, const QString& header) {
    // The place from columnWith fits the rows below, because texts() lists the same shown columns
    // in the same order. A closed combo is dropped down twice, once for each reading.
    const int column =
        readRows(*stage_, find(control), [&](const ShownRows& shown) { return shown.columnWith(header); });
    QStringList cells;
    for (const QStringList& row : rows(control))
        cells << row[column];
    return cells;
}

int User::currentRow(const QString& control) {
    // Gives -1 when no row is current.
    return readRows(*stage_, find(control), &ShownRows::current);
}

} // namespace tavelorn
