/*
 * Shows a list box as a RowTable and turns mouse and key events into calls on the list. The
 * constructor hangs handlers on the table; they call the list within act() and leave the table's
 * rows alone. update() goes the other way: it reads the columns, items, selection and current row
 * from the list and hands them to the table, which fetches each row when it needs it.
 */
#include "platform/forms/lists/list_box.h"
#include "platform/forms/widgets/control_view.h"
#include "platform/forms/widgets/lists/row_table.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace tavelorn {
namespace {

class ListView : public ControlView {
public:
    explicit ListView(ListBox& list, RowTable* table = new RowTable)
        : ControlView(list, table), list_(list), table_(*table) {
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->onPress = [this](const QModelIndex& cell, const QMouseEvent& event) { pressed(cell, event); };
        // Qt sends the second press of a quick pair as a double click, so on a check box it counts
        // as one more press and two fast clicks flip the row twice.
        table->onDoubleClick = [this](const QModelIndex& cell, const QMouseEvent& event) {
            if (isOnCheckBox(event))
                pressed(cell, event);
            else if (cell.isValid())
                act([this] { list_.activate(); });
        };
        table->onMove = [this](const QModelIndex& cell, const QMouseEvent& event) {
            if (cell.isValid() && event.buttons() & Qt::LeftButton && cell.row() != list_.currentIndex()) {
                flipOnRelease_ = -1;
                act([&] { list_.dragRow(list_.currentIndex(), cell.row()); });
            }
        };
        table->onRelease = [this](const QModelIndex& cell, const QMouseEvent&) {
            if (cell.isValid() && std::exchange(flipOnRelease_, -1) == cell.row())
                act([&] { list_.toggle(cell.row()); });
        };
        table->onKey = [this](QKeyEvent& event) {
            // Only a single printing character is kept for the type-ahead; arrows, Enter and the
            // like stay unaccepted and go on to the parent widget.
            event.setAccepted(event.text().size() == 1 && event.text()[0].isPrint());
            if (event.isAccepted())
                act([&] { list_.typeAhead(event.text()[0]); });
        };
    }

private:
    bool isOnCheckBox(const QMouseEvent& event) const {
        return list_.isFlippedByClick() ||
               (list_.isCheckable() && table_.isOnCheckBox(event.position().toPoint()));
    }

    void pressed(const QModelIndex& cell, const QMouseEvent& event) {
        if (!cell.isValid())
            return;
        flipOnRelease_ = -1;
        act([&] {
            list_.moveTo(cell.row(), event.modifiers());
            if (!isOnCheckBox(event))
                return;
            // A press that may begin a drag flips the row only when the mouse is let go on it undragged.
            if (list_.isMovable() && !table_.isOnCheckBox(event.position().toPoint()))
                flipOnRelease_ = cell.row();
            else
                list_.toggle(cell.row());
        });
    }

    void update() override {
        const Items& items = list_.items();
        const int current = list_.currentIndex();
        std::vector<RowTable::Heading> headings = headingsFor(items, list_.columns(), table_);
        if (list_.isCheckable() && !headings.empty())
            headings.front().pixels += RowTable::checkBoxRoom;
        // The header goes when no heading has a caption. This and leastLines are set before
        // setHeadings(), since the size hint that it announces depends on both.
        table_.horizontalHeader()->setHidden(
            std::ranges::all_of(headings, &QString::isEmpty, &RowTable::Heading::caption));
        table_.leastLines = list_.lines();
        table_.setHeadings(std::move(headings));
        table_.setRows(items.count(), [this, &items](int index) {
            // The table may ask for a row later, while painting, so the index is checked against
            // the items again; a row that is gone shows blank.
            if (!items.has(index))
                return ShownRow();
            ShownRow row = shownRowOf(items[index], list_.columns());
            row.selected = list_.isSelected(index);
            if (list_.isCheckable())
                row.checked = items[index].checked;
            return row;
        });
        table_.setCurrent(current);
        // Scrolls only when the current row has changed, so that an update for another reason does
        // not undo the user's own scrolling.
        if (std::exchange(revealed_, current) != current)
            table_.scrollTo(table_.currentIndex());
    }

    ListBox& list_;
    RowTable& table_;
    int revealed_ = -1;
    // The row that a release of the mouse will flip, or -1. A new press or a drag clears it.
    int flipOnRelease_ = -1;
};

} // namespace

ControlView* ListBox::createView() {
    return new ListView(*this);
}

} // namespace tavelorn
