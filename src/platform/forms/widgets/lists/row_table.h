#pragma once

#include "platform/forms/lists/grid_column.h"
#include "platform/forms/lists/items.h"

#include <QTableView>

namespace tavelorn {

/// The widget of a grid, a list box and a drop-down list. It only draws what it is given and tells what the
/// mouse does; which row is current is for its control to decide.
class RowTable : public QTableView {
public:
    struct Heading {
        QString caption;
        QString toolTip;
        Alignment alignment = Alignment::Left;
        int pixels = 0;
        bool stretched = false;
        SortMark sortMark = SortMark::None;

        bool operator==(const Heading&) const = default;
    };

    static constexpr int checkBoxRoom = 24;

    explicit RowTable(QWidget* parent = nullptr);

    void setHeadings(std::vector<Heading> headings);
    /// Each row is asked for once, when it is first drawn.
    void setRows(int count, std::function<ShownRow(int row)> rowAt);
    /// Asks for the rows in view now, so that none of the program's code runs while they are painted.
    void fetchRowsInView();
    void setCurrent(int row, int column = 0);
    /// So many columns on the left stand still when the table scrolls sideways.
    void setFrozen(int columns);
    /// The room that they take on the left of the rows.
    int frozenWidth() const;
    /// The widget that shows a column's cells, which a control over one of them belongs in, and the room of a
    /// cell there.
    QWidget* cellHost(int column) const;
    QRect cellRect(const QModelIndex& cell) const;
    /// Reveals a column behind the frozen ones too.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    /// The rows that fit whole.
    int linesInView() const;
    int heightFor(int lines) const;
    int widthOfHeadings() const;
    /// Of a column that holds so many characters.
    int pixelsFor(int characters) const;
    /// The reverse, and at least 1.
    int charactersIn(int pixels) const;
    /// Of a column that holds this text.
    int pixelsFor(const QString& text) const;
    bool isOnCheckBox(QPoint point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    int leastLines = 6;
    QString emptyText;
    bool framesCurrentCell = false;
    bool looksFocused = false;

    using MouseHandler = std::function<void(const QModelIndex& cell, const QMouseEvent&)>;
    MouseHandler onPress, onDoubleClick, onMove, onRelease;
    std::function<void(QKeyEvent&)> onKey;
    std::function<void()> onContextMenu;
    /// The room for its rows has changed, or they have moved in it.
    std::function<void()> onGeometryChange;

    /// True while it sizes its own columns, which is then not the user's doing.
    bool isArranging() const { return arranging_; }

private:
    class Model;
    class Painter;
    class FrozenColumns;

    void arrangeColumns();
    void placeFrozen();
    /// The rows' backgrounds and the mark of the current one, under the cells.
    void paintBands(QTableView& view) const;
    void updateGeometries() override;
    void handle(const MouseHandler& handler, const QMouseEvent& event) const;

    void mousePressEvent(QMouseEvent* event) override { handle(onPress, *event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { handle(onDoubleClick, *event); }
    void mouseMoveEvent(QMouseEvent* event) override { handle(onMove, *event); }
    void mouseReleaseEvent(QMouseEvent* event) override { handle(onRelease, *event); }
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    Model* model_;
    FrozenColumns* frozen_ = nullptr;
    int frozenCount_ = 0;
    bool arranging_ = false;
};

/// The headings of a list box or a drop-down list. Unless `columns` says how wide, the first rows do.
std::vector<RowTable::Heading> headingsFor(const Items& items, const std::vector<ListColumn>& columns,
                                           const RowTable& table);
/// The cells of those headings.
ShownRow shownRowOf(const Item& item, const std::vector<ListColumn>& columns);

} // namespace tavelorn
