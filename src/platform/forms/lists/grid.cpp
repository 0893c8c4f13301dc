// A grid's source, columns and look. What the user does in it is in grid_input.cpp.

#include "platform/forms/lists/grid.h"

#include "platform/forms/lists/row_window.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

// Gives a width in characters from the field alone. shapeOf() uses it when no mark, mask or set
// width decides, and caps the result afterwards: a text field of 60 gives 60 here and 36 there.
int widthFor(const FieldDefinition& field) {
    switch (field.type) {
    case FieldType::Memo: return 30;
    case FieldType::Date: return 10;
    case FieldType::DateTime: return 18;
    // A width of 10 gives 11 and one of 15 gives 16, so a field of 15 and one of 16 get the same
    // room.
    case FieldType::Text: return field.width < 16 ? field.width + 1 : field.width; // codes are in capitals
    default: return std::min(field.width, 13);
    }
}

} // namespace

Grid::Grid() : rows_(std::make_unique<RowWindow>()) {
    setStretch(1);
    bind(Binding::none());
    property(
        {"recordsource", [this] { return Value(alias_); }, [this](const Value& to) { over(to.text()); }});
    property({"columncount", [this] { return Value(columnCount()); }, nullptr});
    // Counted from 1, unlike position_: the first column reads as 1, and 0 means that there are no
    // columns.
    property({"activecolumn", [this] { return Value(columns_.empty() ? 0 : position_ + 1); }, nullptr});
}

Grid::~Grid() = default;

Grid& grid(const QString& name) {
    return make<Grid>().named(name);
}

// Rows

Grid& Grid::setSource(std::function<Cursor*()> source, const QString& alias) {
    // Only the way to find the cursor is kept. cursor() calls it anew each time, so the answer may
    // differ between calls and may become null. A source given without an alias empties alias_.
    source_ = std::move(source);
    alias_ = alias;
    invalidate();
    return *this;
}

Grid& Grid::over(Cursor& cursor) {
    return setSource([&cursor] { return &cursor; });
}

// The optional itself is captured by reference, so it must stay in place as long as the grid uses
// it. While it is empty the grid has no source.
Grid& Grid::over(std::optional<Cursor>& cursor) {
    return setSource([&cursor] { return cursor ? &*cursor : nullptr; });
}

Grid& Grid::over(std::shared_ptr<Cursor> cursor) {
    return setSource([cursor = std::move(cursor)] { return cursor.get(); });
}

Grid& Grid::over(Cursor&& cursor) {
    return over(std::make_shared<Cursor>(std::move(cursor)));
}

Grid& Grid::over(const QString& alias) {
    return setSource([alias] { return workAreas::find(alias); }, alias);
}

bool Grid::hasRow() const {
    return cursor() && !cursor()->atEnd();
}

const StoredRow* Grid::vanishedRow() const {
    return rows_->vanished();
}

void Grid::forgetVanishedRow() {
    rows_->forgetVanished();
    followCursor();
}

void Grid::standOnNoRow() {
    if (!cursor())
        return;
    cursor()->goToEnd();
    // The row window has to know that the end is intended. Otherwise the settling in
    // followCursor() would bring the cursor back to a listed row.
    rows_->standOnNoRow();
    followCursor();
}

bool Grid::chosenRowGone() {
    if (!vanishedRow())
        return false;
    // The message is installation data, which only a higher layer reads.
    registry().call("Chyba", {Value("SYMODS"), Value(9)});
    // Forgetting comes after the message, and makes the answer true just once: a second call finds
    // no vanished row and lets the action go on with the cursor's row.
    forgetVanishedRow();
    return true;
}

void Grid::reload() {
    rows_->invalidate();
    invalidate();
}

void Grid::onRefresh() {
    followCursor();
}

void Grid::followCursor() {
    // While a cell's handler runs, the cursor may be away for a moment. Settling is then not even
    // tried, so that the detour is not reported as a change of row.
    if (busy_ || !rows_->settle(cursor()))
        return;
    // Noted first, because dropCell() empties editor_. The old cell is left before the handlers
    // run and without validation; callers that need a verdict call leaveCell() before they move.
    const bool wasEditing = bool(editor_);
    dropCell();
    onRowChange();
    if (rowChanged_)
        rowChanged_();
    // Entered after the handlers, so the cell starts from whatever they have done to the row or
    // the columns.
    if (wasEditing)
        enterCell();
}

// Columns

Grid& Grid::columns(std::vector<GridColumn> columns) {
    dropCell();
    // columns_ is emptied before the controls are removed, so nothing called during the removal
    // can find an old column. The list taken out keeps the columns alive until the loop ends.
    for (const auto& column : std::exchange(columns_, {})) {
        if (column->cell_)
            column->cell_->remove();
        for (const auto& [test, cell] : column->otherCells_)
            cell->remove();
    }
    for (GridColumn& column : columns)
        addColumn(std::move(column));
    // The grid starts on its first editable column: with only the third one editable, position_
    // becomes 2. With none editable it is 0.
    const auto editable =
        std::ranges::find_if(columns_, [](const auto& column) { return column->editable_; });
    position_ = editable == columns_.end() ? 0 : static_cast<int>(editable - columns_.begin());
    invalidate();
    return *this;
}

GridColumn& Grid::addColumn(GridColumn column) {
    // Each column is allocated on its own, so the reference returned here stays valid when the
    // vector grows or columns are moved, until columns() replaces them.
    GridColumn& added = *columns_.emplace_back(std::make_shared<GridColumn>(std::move(column)));
    if (added.cell_)
        adoptCell(added, *added.cell_);
    for (const auto& [test, cell] : added.otherCells_)
        adoptCell(added, *cell);
    invalidate();
    return added;
}

int Grid::positionOf(const QString& name) const {
    // Names are stored in lower case. Of several equal names the leftmost is found.
    const auto found = std::ranges::find(columns_, name.toLower(), &GridColumn::name_);
    return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

void Grid::moveColumn(int from, int to) {
    // The current column is remembered by pointer and looked up again, so the current cell goes
    // along with its column. Moving A to 2 in A, B, C with B current gives B, C, A, and position_
    // goes from 1 to 0. The target is clamped after the removal, so it counts without the moved
    // column.
    const std::shared_ptr<GridColumn> moved = columns_.at(from), current = columns_[position_];
    columns_.erase(columns_.begin() + from);
    columns_.insert(columns_.begin() + std::clamp(to, 0, columnCount()), moved);
    position_ = static_cast<int>(std::ranges::find(columns_, current) - columns_.begin());
    invalidate();
}

GridColumn* Grid::currentColumn() const {
    return columns_.empty() ? nullptr : columns_[position_].get();
}

void Grid::setCurrentColumn(int position) {
    if (position < 0 || position >= columnCount() || position == position_)
        return;
    // The old cell is dropped without validation. enterCell() then does nothing unless the grid
    // has been entered.
    dropCell();
    position_ = position;
    enterCell();
    invalidate();
}

// A position that matches no column, such as -1, clears every mark.
void Grid::setSortMark(int position, SortMark mark) {
    for (int index = 0; index < columnCount(); ++index)
        columns_[index]->sortMark_ = index == position ? mark : SortMark::None;
    invalidate();
}

Value Grid::valueOf(const GridColumn& column) const {
    if (!cursor())
        throw Error(QString("Seznam „%1“ nemá žádná data.").arg(name()));
    return column.valueAt(*cursor());
}

// Look

Grid& Grid::rowColor(GridColumn::Colorer colorer) {
    // Both forms of rowColor() fill the same member, so the later call replaces the earlier one.
    // An empty colorer leaves the ordinary colour.
    rowColor_ = [colorer](const Cursor& row) { return colorer ? colorer(row.record()) : std::nullopt; };
    return invalidate(), *this;
}

Grid& Grid::rowColor(const Formula& formula) {
    rowColor_ = [formula](const Cursor& row) {
        const int number = formula.isEmpty() ? 0 : row.evaluate(formula).as<int>();
        return number ? std::optional(Color::fromNumber(number)) : std::nullopt;
    };
    return invalidate(), *this;
}

// clang-format off
Grid& Grid::rowBackColor(GridColumn::Colorer colorer) { rowBackColor_ = std::move(colorer); return *this; }
Grid& Grid::emptyText(const QString& text) { emptyText_ = text; invalidate(); return *this; }
Grid& Grid::lines(int count) { lines_ = count; rows_->setLines(count); return *this; }
Grid& Grid::frozen(int columns) { frozen_ = columns; invalidate(); return *this; }
Grid& Grid::rowChanged(std::function<void()> handler) { rowChanged_ = std::move(handler); return *this; }
Grid& Grid::activated(std::function<void()> handler) { activated_ = std::move(handler); return *this; }
Grid& Grid::rightClicked(std::function<void()> handler) { rightClicked_ = std::move(handler); return *this; }
Grid& Grid::headerClicked(HeaderHandler handler) { headerClicked_ = std::move(handler); return *this; }
Grid& Grid::headerRightClicked(HeaderHandler handler) { headerRightClicked_ = std::move(handler); return *this; }
// clang-format on

ShownRow Grid::shown(const StoredRow& stored) const {
    ShownRow row;
    const Cursor* source = cursor();
    // Without a source the row has no cells at all, so a caller cannot count on one for each
    // column.
    if (!source)
        return row;
    source->whileShowing(stored, [&] {
        for (const auto& column : columns_)
            row.cells.emplace_back(column->shownAt(*source)).isSwitch = column->editable_ && !isReadOnly();
        // The cells are complete by now, and shownAt() has dealt with their own failures. A colour
        // that fails therefore costs only the colour: the row keeps its cells and carries the
        // message.
        try {
            row.textColor = rowColor_ ? rowColor_(*source) : std::nullopt;
            row.backColor = rowBackColor_ ? rowBackColor_(stored.record) : std::nullopt;
        } catch (const std::exception& failure) {
            row.failure = QString("Barvu řádku nelze určit: %1").arg(failure.what());
        }
    });
    return row;
}

// A width set on the column wins and is not capped. Otherwise a mark takes 3, then the length of
// the mask counts, then the field, and last the usual 12, up to 36 at most.
std::pair<int, Alignment> Grid::shapeOf(const GridColumn& column) const {
    constexpr int usualWidth = 12, widest = 36;
    if (!cursor())
        return {column.width_ ? column.width_ : usualWidth, column.alignment_.value_or(Alignment::Left)};

    // The cursor's current row serves as the sample for the whole column. Its alignment already
    // takes account of the one set on the column.
    const ShownCell sample = column.shownAt(*cursor());
    int width = usualWidth;
    if (sample.mark)
        width = 3;
    else if (!column.mask_.isEmpty() && !column.mask_.startsWith(u'@'))
        width = column.mask_.size();
    else if (const FieldDefinition* field = column.fieldIn(*cursor()))
        width = widthFor(*field);
    return {column.width_ ? column.width_ : std::min(width, widest), sample.alignment};
}

} // namespace tavelorn
