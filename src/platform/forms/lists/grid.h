#pragma once

#include "platform/forms/lists/grid_column.h"

namespace tavelorn {

class RowWindow;
struct StoredRow;

/// Shows the rows of a cursor, reading only those near the view. The cursor's current row is the selected
/// one: the user moves it, and whatever code does to the cursor shows at the next refresh. A cursor left at
/// the end, or on a row that is not listed, is then brought back to a row that is.
///
///     grid("lokace").over(locations).columns({column("Kód", skjelo::lokace), column("Název",
///     skjelo::loknazev)})
///
/// A subclass that overrides onEnter(), onLeave(), onKey() or onRefresh() calls this class's too.
class Grid : public Fluent<Grid> {
public:
    using HeaderHandler = std::function<void(GridColumn&)>;

    Grid();
    ~Grid() override;

    // Its rows. The source may be replaced at any time.

    /// The cursor must outlive the grid. It may be assigned anew, as by a query that is run again.
    Grid& over(Cursor& cursor);
    Grid& over(std::optional<Cursor>& cursor);
    Grid& over(std::shared_ptr<Cursor> cursor);
    Grid& over(Cursor&& cursor);
    /// Whatever is open under the alias at the moment. While a row's formulas run, the alias is selected and
    /// stands on that row, and related aliases follow it.
    Grid& over(const QString& alias);
    /// Null while there is no source.
    Cursor* cursor() const { return source_ ? source_() : nullptr; }
    const QString& alias() const { return alias_; }
    bool hasRow() const;
    /// The row that the user chose, as it was shown, when another login's write took it from the listing and
    /// the cursor has since stood on another that the user did not choose; null otherwise. An action on the
    /// user's row looks this one up by its key, and so finds a deleted row gone.
    const StoredRow* vanishedRow() const;
    /// After the user has been told that the chosen row is gone: from now on the cursor's row is theirs.
    void forgetVanishedRow();
    /// Puts the cursor at its end and leaves the grid there, with no current row, until it is moved.
    void standOnNoRow();

    /// True, the user told that the row is gone (SYMODS 9), when there is a vanishedRow(): an action on the
    /// user's row then does nothing, and from now on the cursor's row is theirs. A value typed into a cell is
    /// refused so; a window asks it before it takes the user's row from the cursor.
    bool chosenRowGone();
    /// Reads the rows again. Only a filter that depends on something outside the row needs this.
    void reload();

    // Its columns, counted from 0 in the order in which they are shown

    /// Replaces them all.
    Grid& columns(std::vector<GridColumn> columns);
    GridColumn& addColumn(GridColumn column);
    int columnCount() const { return static_cast<int>(columns_.size()); }
    GridColumn& columnAt(int position) const { return *columns_.at(position); }
    /// -1 when there is none of that name.
    int positionOf(const QString& name) const;
    void moveColumn(int from, int to);
    /// The column of the current cell; null when there are no columns.
    GridColumn* currentColumn() const;
    int currentPosition() const { return position_; }
    /// For code: validates nothing.
    void setCurrentColumn(int position);
    /// One column at most has the mark.
    void setSortMark(int position, SortMark mark);
    /// A column's value in the cursor's current row. Throws what its formula throws.
    Value valueOf(const GridColumn& column) const;
    /// The same in the current row of another cursor over rows of the same fields, as a copy of the rows.
    Value valueIn(const GridColumn& column, const Cursor& row) const { return column.valueAt(row); }
    /// The field that a column shows as it stands, in such a row; null for a computed one.
    const FieldDefinition* fieldIn(const GridColumn& column, const Cursor& row) const {
        return column.fieldIn(row);
    }

    // Its look

    /// The colour of a row's text; a grid that colours rows by rules of its own keeps this one beneath them.
    virtual Grid& rowColor(GridColumn::Colorer colorer);
    /// The formula gives a colour's number; 0 stands for the ordinary colour.
    Grid& rowColor(const Formula& formula);
    Grid& rowBackColor(GridColumn::Colorer colorer);
    Grid& emptyText(const QString& text);
    /// The least height, in rows.
    Grid& lines(int count);
    /// So many columns on the left stay in view when the grid scrolls sideways, so that every row still shows
    /// what it is.
    Grid& frozen(int columns);
    const QString& emptyText() const { return emptyText_; }
    int lines() const { return lines_; }
    int frozen() const { return frozen_; }

    // Its events. Each handler runs after the class's own hook.

    /// Another row is current, or none, whether the user or code did it.
    Grid& rowChanged(std::function<void()> handler);
    /// Enter or a double click on a row.
    Grid& activated(std::function<void()> handler);
    /// The row under the mouse is current by then.
    Grid& rightClicked(std::function<void()> handler);
    /// The column is the current one by then.
    Grid& headerClicked(HeaderHandler handler);
    Grid& headerRightClicked(HeaderHandler handler);

    // For the user. Each first validates the cell being edited, and answers false when that holds the focus.

    bool moveBy(int rows);
    bool moveToFirst();
    bool moveToLast();
    bool moveTo(int recordNumber, int position);
    /// To the row that the user picked where the screen showed it. Should the cursor no longer list it, as
    /// when another login's write has taken it away since it was read, the cursor stands near its place and
    /// vanishedRow() is the row as it was shown.
    bool moveTo(const StoredRow& shown, int position);
    void activate();
    void rightClick();
    void clickHeader(int position, Qt::MouseButton button = Qt::LeftButton);
    void dragColumn(int from, int to);
    void resizeColumn(int position, int pixels, int characters);
    /// The control of the cell that has been entered, or null.
    Control* editor() const { return editor_.get(); }

    // For views

    RowWindow& rowWindow() const { return *rows_; }
    /// Never throws: a failure is what its cell then shows.
    ShownRow shown(const StoredRow& row) const;
    /// The width in characters and the alignment that suit a column's values.
    std::pair<int, Alignment> shapeOf(const GridColumn& column) const;

    bool isTabStop() const override { return true; }

protected:
    virtual void onRowChange() {}
    /// True when the class has used it; otherwise Enter goes on to the next control.
    virtual bool onActivate() { return false; }
    virtual void onRightClick() {}
    virtual void onHeaderClick(GridColumn&) {}
    virtual void onHeaderRightClick(GridColumn&) {}
    /// The user has moved a column or changed its width.
    virtual void onColumnsArranged() {}
    /// Stores what was edited in a cell.
    virtual void writeCell(Cursor& row, const Change& change);

    void onEnter() override;
    void onLeave() override;
    bool onKey(QKeyCombination key) override;
    void onRefresh() override;
    bool commitInput() override;
    bool lendsFocusTo(const Control& child) const override { return &child == editor_.get(); }
    ControlView* createView() override;

private:
    Grid& setSource(std::function<Cursor*()> source, const QString& alias = {});
    void followCursor();
    bool isBeingClicked() const;
    bool moveCursor(const std::function<void(Cursor&)>& move, std::optional<int> position = {});
    bool runActivation();

    void adoptCell(const GridColumn& column, Control& cell);
    Binding cellBinding(const QString& field);
    Control* cellOf(GridColumn& column);
    Verdict validateCell();
    bool enterCell();
    Verdict leaveCell();
    void dropCell();
    bool stepCell(int direction, bool wrap);
    bool undoCell();
    bool editingKey(QKeyCombination key);
    bool navigate(QKeyCombination key);

    std::function<Cursor*()> source_;
    QString alias_;
    std::unique_ptr<RowWindow> rows_;
    std::vector<std::shared_ptr<GridColumn>> columns_; // shared with a handler that may replace them
    int position_ = 0;
    std::shared_ptr<Control> editor_;
    bool entered_ = false;
    bool busy_ = false; // a cell's handler is running, and may take the cursor elsewhere for a while

    std::function<std::optional<Color>(const Cursor&)> rowColor_;
    GridColumn::Colorer rowBackColor_;
    QString emptyText_ = "Žádné záznamy";
    int lines_ = 6;
    int frozen_ = 0;

    std::function<void()> rowChanged_;
    std::function<void()> activated_;
    std::function<void()> rightClicked_;
    HeaderHandler headerClicked_;
    HeaderHandler headerRightClicked_;
};

Grid& grid(const QString& name);

} // namespace tavelorn
