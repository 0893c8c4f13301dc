#include "platform/forms/event_loop.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/forms/lists/grid.h"
#include "platform/forms/lists/row_window.h"
#include "platform/forms/widgets/control_view.h"
#include "platform/forms/widgets/lists/row_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace tavelorn {
namespace {

/// The table's rows are those of the grid's RowWindow, so the scroll bar spans what has been read.
class GridView : public ControlView {
public:
    explicit GridView(Grid& grid, RowTable* table = new RowTable)
        : ControlView(grid, table), grid_(grid), table_(*table), bar_(*table->verticalScrollBar()),
          header_(*table->horizontalHeader()) {
        table->framesCurrentCell = true;
        table->onPress = [this](const QModelIndex& cell, const QMouseEvent& event) { pressed(cell, event); };
        table->onDoubleClick = [this](const QModelIndex& cell, const QMouseEvent& event) {
            pressed_.reset();
            if (cell.isValid() && event.button() == Qt::LeftButton)
                act([this] { grid_.activate(); });
        };
        table->onContextMenu = [this] { act([this] { grid_.rightClick(); }); };
        table->onGeometryChange = [this] { guarded([this] { scrolled(); }); };
        connect(&bar_, &QScrollBar::sliderReleased, this, [this] { guarded([this] { sliderReleased(); }); });
        watchHeader();
    }

    QWidget* focusWidget() const override { return editorView() ? editorView()->focusWidget() : widget(); }

    void focusArrived() override {
        if (editorView())
            editorView()->focusArrived();
    }

    /// Left and Right move through a cell's text before they move to the next cell.
    bool keepsKey(const QKeyEvent& event) const override {
        const auto* edit = editorView() ? qobject_cast<QLineEdit*>(focusWidget()) : nullptr;
        if (!edit && editorView())
            edit = focusWidget()->findChild<QLineEdit*>();
        if (!edit || edit->selectedText() == edit->text())
            return false;
        return (event.key() == Qt::Key_Left && edit->cursorPosition() > 0) ||
               (event.key() == Qt::Key_Right && edit->cursorPosition() < edit->text().size());
    }

private:
    void watchHeader() {
        header_.setSectionsClickable(true);
        header_.setSectionsMovable(true);
        header_.setContextMenuPolicy(Qt::CustomContextMenu);
        connect(&header_, &QHeaderView::sectionClicked, this,
                [this](int column) { act([&] { grid_.clickHeader(column); }); });
        connect(&header_, &QHeaderView::customContextMenuRequested, this, [this](QPoint point) {
            if (const int column = header_.logicalIndexAt(point); column >= 0)
                act([&] { grid_.clickHeader(column, Qt::RightButton); });
        });
        connect(&header_, &QHeaderView::sectionResized, this, [this](int column, int, int pixels) {
            if (!table_.isArranging() && !showing_)
                act([&] { grid_.resizeColumn(column, pixels, table_.charactersIn(pixels)); });
        });
        // The grid keeps the order, so the header's own move is taken back.
        connect(&header_, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
            if (showing_)
                return;
            {
                const QScopedValueRollback showing(showing_, true);
                header_.moveSection(to, from);
            }
            act([&] { grid_.dragColumn(from, to); });
        });
    }

    /// The row and column under the mouse as the screen shows them, in the table or its frozen columns.
    void pressArriving(const QWidget& receiver, const QMouseEvent& press) override {
        pressed_.reset();
        const auto* view = qobject_cast<const QTableView*>(receiver.parentWidget());
        if (!view || view->viewport() != &receiver || !grid_.cursor())
            return;
        const QPoint point = press.position().toPoint();
        const int line = view->rowAt(point.y());
        const RowWindow& rows = grid_.rowWindow();
        if (const int index = line >= 0 && line < std::ssize(numbers_) ? rows.indexOf(numbers_[line]) : -1;
            index >= 0)
            pressed_ = {PressedRow(rows.rows()[index], *grid_.cursor()), view->columnAt(point.x())};
    }

    void pressed(const QModelIndex& cell, const QMouseEvent& event) {
        // The activation or the focus that the press has brought may have read the rows again, and another
        // login's write may have taken the pressed one away, or put another in its place: the press is still
        // for the row that the user saw.
        const auto seen = std::exchange(pressed_, std::nullopt);
        const bool holds = seen && seen->first.holdsFor(grid_.cursor());
        if (!holds && !cell.isValid())
            return;
        act([&, number = holds ? 0 : numbers_[cell.row()]] {
            const bool reached =
                holds ? grid_.moveTo(seen->first.row(), seen->second) : grid_.moveTo(number, cell.column());
            if (auto* box = dynamic_cast<CheckBox*>(grid_.editor());
                reached && box && event.button() == Qt::LeftButton)
                box->click();
        });
    }

    void scrolled() {
        if (showing_ || grid_.view() != this)
            return;
        grid_.rowWindow().setLines(table_.linesInView());
        grid_.rowWindow().scrollTo(bar_.value());
        if (!bar_.isSliderDown()) // reading on would move the slider under the mouse
            return showRows();
        table_.fetchRowsInView();
        placeEditor();
    }

    /// The ends of the bar stand for the ends of the table, however little of it has been read.
    void sliderReleased() {
        if (grid_.cursor() && (bar_.value() == bar_.maximum() || bar_.value() == 0))
            grid_.rowWindow().scrollToEnd(*grid_.cursor(), bar_.value() > 0);
        showRows();
    }

    void update() override {
        table_.emptyText = grid_.emptyText();
        table_.leastLines = grid_.lines();
        showHeadings();
        table_.setFrozen(grid_.frozen());
        if (!bar_.isSliderDown())
            showRows();
    }

    void showHeadings() {
        const QScopedValueRollback showing(showing_, true);
        std::vector<RowTable::Heading> headings;
        for (int position = 0; position < grid_.columnCount(); ++position) {
            const GridColumn& column = grid_.columnAt(position);
            const auto [characters, alignment] = grid_.shapeOf(column);
            // The width of a column's values does not cut its heading off; what the user has dragged does.
            const int pixels =
                column.pixels() ? column.pixels()
                                : std::max(table_.pixelsFor(characters), table_.pixelsFor(column.caption()));
            headings.push_back({column.caption(), column.toolTip(), alignment, pixels, column.isStretched(),
                                column.sortMark()});
        }
        table_.setHeadings(std::move(headings));
    }

    void showRows() {
        const QScopedValueRollback showing(showing_, true);
        RowWindow& rows = grid_.rowWindow();
        rows.update(grid_.cursor());
        const RecordNumber current = grid_.cursor() ? grid_.cursor()->recordNumber() : 0;
        numbers_.clear();
        for (const StoredRow& row : rows.rows())
            numbers_.push_back(row.number);
        table_.setRows(rows.size(), [this, &rows, current](int index) {
            ShownRow shown = index < rows.size() ? grid_.shown(rows.rows()[index]) : ShownRow();
            shown.selected = index < std::ssize(numbers_) && numbers_[index] == current;
            return shown;
        });
        bar_.setValue(rows.top());
        table_.setCurrent(rows.indexOf(current), grid_.currentPosition());
        revealColumn();
        table_.fetchRowsInView();
        showEditor(current);
    }

    void revealColumn() {
        const int column = grid_.currentPosition();
        if (std::exchange(revealedColumn_, column) == column || column >= header_.count() ||
            column < grid_.frozen())
            return;
        QScrollBar& across = *table_.horizontalScrollBar();
        const int left = header_.sectionPosition(column), right = left + header_.sectionSize(column);
        across.setValue(std::min(left - table_.frozenWidth(),
                                 std::max(across.value(), right - table_.viewport()->width())));
    }

    // The control of a cell. A check box needs no widget, since its cell shows it well enough.

    ControlView* editorView() const { return editor_ ? ControlView::of(editor_) : nullptr; }

    void showEditor(RecordNumber row) {
        Control* cell = dynamic_cast<CheckBox*>(grid_.editor()) ? nullptr : grid_.editor();
        QWidget* host = table_.cellHost(grid_.currentPosition());
        if (cell && !(cell->view() && cell->view()->widget()->parent() == host))
            ControlView::build(*cell)->setParent(host);
        const QPointer<QWidget> before = std::exchange(editor_, cell ? cell->view()->widget() : nullptr);
        const bool hadFocus = table_.hasFocus() || table_.isAncestorOf(QApplication::focusWidget());
        if (editor_) {
            placeEditor();
            editor_->show();
            cell->view()->sync();
        }
        if (before != editor_ && hadFocus)
            focusWidget()->setFocus();
        if (before && before != editor_) {
            ControlView::of(before)->sync(); // which closes its list
            before->hide();
        }
        if (std::exchange(editedRow_, row) != row || before != editor_)
            focusArrived();
    }

    void placeEditor() {
        if (!editor_)
            return;
        const QRect cell = table_.cellRect(table_.currentIndex());
        editor_->setGeometry(cell.isValid() ? cell : QRect(0, -100, 10, 10)); // hiding would lose the focus
    }

    Grid& grid_;
    RowTable& table_;
    QScrollBar& bar_;
    QHeaderView& header_;
    std::vector<RecordNumber> numbers_; // of the rows as they are on the screen
    /// As it was when the press arrived, with its column.
    std::optional<std::pair<PressedRow, int>> pressed_;
    QPointer<QWidget> editor_;
    RecordNumber editedRow_ = 0;
    int revealedColumn_ = 0;
    bool showing_ = false;
};

} // namespace

ControlView* Grid::createView() {
    return new GridView(*this);
}

bool Grid::isBeingClicked() const {
    return view() && QApplication::mouseButtons() && view()->widget()->underMouse();
}

} // namespace tavelorn
