/*
 * Draws rows and columns that a control supplies and reports mouse and key events through the
 * handlers set on the table. The Model asks for a row at its first use and keeps it until
 * setRows() is called again, so painting, tool tips and the frozen columns share one copy. Each
 * paint lays the bands of the rows first, and then Qt calls the Painter for the cells. Frozen
 * columns are a second view of the same model, laid over the left edge; placeFrozen() has to run
 * after every change of widths, header or size to keep the two in line. Two free functions at the
 * end derive headings and cells from items.
 */
#include "platform/forms/widgets/lists/row_table.h"

#include "platform/forms/desktop/theme.h"
#include "platform/forms/widgets/lists/header_bar.h"
#include "platform/forms/widgets/main_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <cmath>

#include <unordered_map>

namespace tavelorn {
namespace {

/// A grid asks for the room of all its columns, up to four fifths of the screen, so that the window around it
/// still fits there.
int widestHint() {
    // A screen 1920 pixels wide gives 1536. One of 1000 would give 800, so the floor of 900 holds,
    // as it does when there is no screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return std::max(900, screen ? screen->availableGeometry().width() * 4 / 5 : 0);
}

QColor colorOf(std::optional<Color> color, const QColor& otherwise) {
    return color ? toQColor(*color) : otherwise;
}

// The relative luminance of the sRGB colour space, from 0 for black to 1 for white. Each channel
// is made linear before it is weighted, since the stored values are not proportional to light.
double luminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

/// A row's own text colour suits its own background; on the pale colour of the current row a light one
/// would all but vanish, so there the plain text colour takes its place.
QColor legible(const QColor& ink, const QColor& background, const QColor& plain) {
    // This is the WCAG contrast ratio, from 1 for equal colours to 21 for black on white. White
    // ink on a background of luminance 0.8 gives 1.05 / 0.85, about 1.2, which is below 3, so the
    // plain colour is taken.
    const double a = luminance(ink) + 0.05, b = luminance(background) + 0.05;
    return std::max(a, b) / std::min(a, b) < 3 ? plain : ink;
}

Qt::Alignment toQt(Alignment alignment) {
    return Qt::AlignVCenter | (alignment == Alignment::Left    ? Qt::AlignLeft
                               : alignment == Alignment::Right ? Qt::AlignRight
                                                               : Qt::AlignHCenter);
}

} // namespace

class RowTable::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(headings_.size());
    }

    // The Painter reads rows directly, so this serves Qt's own requests, such as tool tips. A row
    // may have fewer cells than there are headings; the columns beyond them are empty.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::CheckStateRole)
            return {};
        const ShownRow shown = row(index.row());
        if (index.column() >= std::ssize(shown.cells))
            return {};
        const ShownCell& cell = shown.cells[index.column()];
        if (role == Qt::DisplayRole)
            return cell.mark.value_or(false) ? QString("✓") : cell.text;
        // A cell's own failure comes before that of its row, which shows on the cells that have
        // none.
        if (role == Qt::ToolTipRole)
            return cell.failure.isEmpty() ? shown.failure : cell.failure;
        return shown.checked && index.column() == 0 ? QVariant(*shown.checked ? Qt::Checked : Qt::Unchecked)
                                                    : QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return {};
        const Heading& heading = headings_[section];
        switch (role) {
        case Qt::DisplayRole: return heading.caption;
        case Qt::ToolTipRole: return heading.toolTip;
        case Qt::TextAlignmentRole: return toQt(heading.alignment).toInt();
        case HeaderBar::sortMarkRole: return static_cast<int>(heading.sortMark);
        default: return {};
        }
    }

    // Fetches the row on first use and keeps it. The reference outlives later fetches, because an
    // unordered_map does not move its elements when it grows, but setRows() ends it.
    const ShownRow& row(int index) const {
        if (!rows_.contains(index)) {
            // Fetched before the map is touched, so that a rowAt_ that throws leaves no blank row
            // behind to be taken for a fetched one.
            ShownRow fetched = rowAt_(index);
            rows_[index] = std::move(fetched);
        }
        return rows_[index];
    }
    const std::vector<Heading>& headings() const { return headings_; }

    // Rows and columns come and go at the end, since a reset would lose the scroll position.

    void setRows(int count, std::function<ShownRow(int)> rowAt) {
        // The kept rows go even when the count is the same, as their contents may differ. Going
        // from 7 rows to 10 inserts 7 to 9, and going back removes 7 to 9. An equal count sends no
        // signal at all, so RowTable::setRows() repaints by itself.
        rows_.clear();
        rowAt_ = std::move(rowAt);
        const int before = count_;
        if (count != before)
            count > before ? beginInsertRows({}, before, count - 1) : beginRemoveRows({}, count, before - 1);
        count_ = count;
        if (count != before)
            count > before ? endInsertRows() : endRemoveRows();
    }

    // Only a change in the number of columns is signalled. New captions or widths are not, which
    // is why RowTable::setHeadings() sets the widths and repaints the header afterwards.
    void setHeadings(std::vector<Heading> headings) {
        const int before = columnCount(), count = static_cast<int>(headings.size());
        if (count != before)
            count > before ? beginInsertColumns({}, before, count - 1)
                           : beginRemoveColumns({}, count, before - 1);
        headings_ = std::move(headings);
        if (count != before)
            count > before ? endInsertColumns() : endRemoveColumns();
    }

private:
    int count_ = 0;
    std::function<ShownRow(int)> rowAt_;
    mutable std::unordered_map<int, ShownRow> rows_;
    std::vector<Heading> headings_;
};

/// Draws the cells; the table has drawn the rows' backgrounds.
class RowTable::Painter : public QStyledItemDelegate {
public:
    explicit Painter(RowTable& table) : QStyledItemDelegate(&table), table_(table) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const ShownRow& row = table_.model_->row(index.row());
        if (index.column() >= std::ssize(row.cells))
            return;
        const ShownCell& cell = row.cells[index.column()];
        const QColor plain = option.palette.color(QPalette::Text);
        const QColor own = colorOf(cell.color ? cell.color : row.textColor, plain);
        // Only a selected row is checked for contrast, and always against the colour used with
        // focus, so the ink does not change when the focus moves.
        const QColor ink = row.selected ? legible(own, theme::currentRow, plain) : own;
        QRect room = option.rect.adjusted(cellPadding, 0, -cellPadding, 0);
        if (row.checked && index.column() == 0) {
            drawCheckBox(*painter, room, *row.checked);
            // The box takes 14 pixels from 6 on, so it ends at 20 and the text starts at 26. It is
            // drawn first, while `room` still begins at the padding.
            room.setLeft(option.rect.left() + checkBoxRoom + 2);
        }
        // A switch shows its box checked or not; any other mark shows a stroke when true and
        // nothing when false. The shift centres the box: in a room of 40 pixels it moves by 13 and
        // leaves 13 on either side.
        if (cell.mark && cell.isSwitch)
            drawCheckBox(*painter, room.translated(room.width() / 2 - 7, 0), *cell.mark);
        else if (cell.mark.value_or(false))
            drawStroke(*painter, QRectF(room).center(), {{-4, 0}, {-1, 3}, {4.5, -3.5}}, ink);

        const QFontMetrics& metrics = option.fontMetrics;
        // Text may run into the right padding before it is shortened. With a room of 100 pixels, a
        // text of 105 is drawn whole, for which TextDontClip is needed, and one of 107 is cut to
        // fit 100.
        const bool isCut = metrics.horizontalAdvance(cell.text) > room.width() + cellPadding;
        painter->setPen(ink);
        painter->drawText(room, toQt(cell.alignment) | Qt::TextSingleLine | Qt::TextDontClip,
                          isCut ? metrics.elidedText(cell.text, Qt::ElideRight, room.width()) : cell.text);
        if (table_.framesCurrentCell && table_.hasFocus() && index == table_.currentIndex()) {
            painter->setPen(theme::accent.lighter(135));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }

private:
    void drawCheckBox(QPainter& painter, const QRect& room, bool checked) const {
        QStyleOptionButton box;
        box.initFrom(&table_);
        // initFrom() also brings the table's focus and hover states, which do not belong to a
        // single box, so only the enabled state is kept.
        box.state = (box.state & QStyle::State_Enabled) | (checked ? QStyle::State_On : QStyle::State_Off);
        box.rect = QRect(room.left(), room.center().y() - 6, 14, 14);
        table_.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, &table_);
    }

    RowTable& table_;
};

/// The frozen columns: a view of the same rows over the table's left edge, which scrolls with it up and down
/// only. It never takes the focus; what the mouse does in it is told as the table's own.
class RowTable::FrozenColumns : public QTableView {
public:
    explicit FrozenColumns(RowTable& table) : QTableView(&table), table_(table) {
        setHorizontalHeader(new HeaderBar(this));
        setModel(table.model_);
        setItemDelegate(new Painter(table));
        setFocusPolicy(Qt::NoFocus);
        viewport()->setFocusPolicy(Qt::NoFocus);
        setSelectionMode(NoSelection);
        setEditTriggers(NoEditTriggers);
        setShowGrid(false);
        setFrameShape(NoFrame);
        setVerticalScrollMode(ScrollPerItem);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        verticalHeader()->hide();
        verticalHeader()->setMinimumSectionSize(1);
        horizontalHeader()->setSectionsClickable(true);
        // A click on a frozen heading is sent out again by the table's header, so whoever listens
        // there hears of both.
        connect(horizontalHeader(), &QHeaderView::sectionClicked, table.horizontalHeader(),
                &QHeaderView::sectionClicked);
        // A drag of a frozen heading sets the table's column, and the table's own signal then
        // leads back to placeFrozen(). While that runs, `placing` keeps the widths it copies from
        // being sent back.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int pixels) {
            if (!placing)
                table_.setColumnWidth(column, pixels);
        });
        // Both are children of the table, and the frozen view must lie on top to cover the columns
        // that scroll beneath it.
        table.viewport()->stackUnder(this);
    }

    bool placing = false;

private:
    // The view is exactly as wide as its columns, so it needs no rule for blank room on the right
    // as RowTable::handle() does. A point below the last row gives an invalid cell.
    void forward(const MouseHandler& handler, const QMouseEvent& event) const {
        const QPoint point = event.position().toPoint();
        if (handler)
            handler(model()->index(rowAt(point.y()), columnAt(point.x())), event);
    }
    void mousePressEvent(QMouseEvent* event) override { forward(table_.onPress, *event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { forward(table_.onDoubleClick, *event); }
    void mouseMoveEvent(QMouseEvent* event) override { forward(table_.onMove, *event); }
    void mouseReleaseEvent(QMouseEvent* event) override { forward(table_.onRelease, *event); }
    void contextMenuEvent(QContextMenuEvent*) override {
        if (table_.onContextMenu)
            table_.onContextMenu();
    }
    // The table scrolls, and takes the keys of a cell's control that stands here.
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

    void paintEvent(QPaintEvent* event) override {
        table_.paintBands(*this);
        QTableView::paintEvent(event);
        QPainter painter(viewport());
        painter.setPen(theme::disabledText);
        painter.drawLine(viewport()->width() - 1, 0, viewport()->width() - 1, viewport()->height());
    }

    RowTable& table_;
};

RowTable::RowTable(QWidget* parent) : QTableView(parent), model_(new Model(this)) {
    setHorizontalHeader(new HeaderBar(this));
    setModel(model_);
    setItemDelegate(new Painter(*this));
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setShowGrid(false);
    setHorizontalScrollMode(ScrollPerPixel);
    // With scrolling by item the bar's value is the number of the top row. fetchRowsInView() and
    // the link to the frozen view rely on that.
    setVerticalScrollMode(ScrollPerItem);
    verticalHeader()->hide();
    // Lifts the style's own minimum, which could otherwise keep rows higher than the font asks
    // for.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void RowTable::setHeadings(std::vector<Heading> headings) {
    // Equal headings leave the columns alone, so a width that the user has dragged survives an
    // update. Arranging them would set every width back to that of its heading.
    if (headings == model_->headings())
        return;
    model_->setHeadings(std::move(headings));
    arrangeColumns();
    horizontalHeader()->viewport()->update();
    updateGeometry();
}

// Shares the room left over among the stretched columns. In a viewport of 500 pixels, headings of
// 300 with two stretched ones give 100 more to each; headings wider than the viewport get nothing
// extra and the table scrolls. `arranging_` is true throughout, so that listeners can tell these
// widths from the user's.
void RowTable::arrangeColumns() {
    const QScopedValueRollback arranging(arranging_, true);
    const std::vector<Heading> headings = model_->headings();
    const int stretched = std::ranges::count(headings, true, &Heading::stretched);
    const int spare = stretched ? std::max(viewport()->width() - widthOfHeadings(), 0) / stretched : 0;
    for (int column = 0; column < std::ssize(headings); ++column)
        setColumnWidth(column, headings[column].pixels + (headings[column].stretched ? spare : 0));
    placeFrozen();
}

// The frozen view is made when first needed and then kept; a count of 0 merely hides it. The
// signal is therefore connected only once.
void RowTable::setFrozen(int columns) {
    if (columns == frozenCount_)
        return;
    frozenCount_ = columns;
    if (columns > 0 && !frozen_) {
        frozen_ = new FrozenColumns(*this);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeFrozen(); });
    }
    placeFrozen();
}

// Brings the frozen view in line with the table: its columns, row height, header, place and scroll
// position. It changes nothing in the table itself, so updateGeometries() and the resize signal
// can call it without going round in a circle.
void RowTable::placeFrozen() {
    if (!frozen_)
        return;
    const QScopedValueRollback placing(frozen_->placing, true);
    const int count = std::min(frozenCount_, model_->columnCount());
    for (int column = 0; column < model_->columnCount(); ++column) {
        frozen_->setColumnHidden(column, column >= count);
        if (column < count)
            frozen_->setColumnWidth(column, columnWidth(column));
    }
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->horizontalHeader()->setFixedHeight(
        horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height());
    frozen_->horizontalHeader()->setHidden(horizontalHeader()->isHidden());
    // Covers the header and the rows but not the scroll bar below them. With a frame of 1, a
    // viewport at y = 25 and 200 high, the height is 25 - 1 + 200 = 224.
    frozen_->setGeometry(frameWidth(), frameWidth(), frozenWidth(),
                         viewport()->y() - frameWidth() + viewport()->height());
    frozen_->setVisible(count > 0);
    // Comes last, as a scroll bar limits its value to its range, and the range depends on the size
    // and row height set above.
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

int RowTable::frozenWidth() const {
    int width = 0;
    for (int column = 0; column < std::min(frozenCount_, model_->columnCount()); ++column)
        width += columnWidth(column);
    return width;
}

QWidget* RowTable::cellHost(int column) const {
    return frozen_ && column < frozenCount_ ? frozen_->viewport() : viewport();
}

// The rectangle is in the coordinates of the widget that cellHost() gives for the same column, so
// the two must be used together.
QRect RowTable::cellRect(const QModelIndex& cell) const {
    return frozen_ && cell.column() < frozenCount_ ? frozen_->visualRect(cell) : visualRect(cell);
}

void RowTable::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || index.column() < frozenCount_)
        return;
    // Qt counts a column as in view even where the frozen ones cover it. With 120 frozen pixels
    // and a column at 80, 40 are hidden, and scrolling back by 40 moves it clear.
    const int hidden = frozenWidth() - columnViewportPosition(index.column());
    if (hidden > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

void RowTable::updateGeometries() {
    QTableView::updateGeometries();
    placeFrozen();
}

void RowTable::setRows(int count, std::function<ShownRow(int)> rowAt) {
    const bool resized = count != model_->rowCount();
    model_->setRows(count, std::move(rowAt));
    if (resized)
        updateGeometries(); // the range of the scroll bar, at once
    viewport()->update();
}

void RowTable::fetchRowsInView() {
    const int top = verticalScrollBar()->value();
    // One row more than fits whole, for the one cut off at the bottom. paintBands() walks the same
    // range, so after this call it finds its rows already fetched.
    for (int row = top; row <= top + linesInView() && row < model_->rowCount(); ++row)
        model_->row(row);
}

void RowTable::setCurrent(int row, int column) {
    // NoUpdate leaves Qt's selection alone, since selected rows are known from ShownRow. A row of
    // -1 gives an invalid index, and then no row is current.
    selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::NoUpdate);
}

int RowTable::linesInView() const {
    return std::max(viewport()->height() / verticalHeader()->defaultSectionSize(), 1);
}

// The header's size hint is used because its real height is not settled before the first layout.
// With rows of 22 pixels, a header of 27 and a frame of 1, six lines need 27 + 132 + 2 = 161.
int RowTable::heightFor(int lines) const {
    const int header = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    return header + lines * verticalHeader()->defaultSectionSize() + 2 * frameWidth();
}

int RowTable::widthOfHeadings() const {
    int width = 0;
    for (const Heading& heading : model_->headings())
        width += heading.pixels;
    return width;
}

int RowTable::pixelsFor(int characters) const {
    return pixelsFor(QString(characters, u'0'));
}

int RowTable::charactersIn(int pixels) const {
    constexpr int sample = 20;
    // Takes the padding off and measures by 20 digits at once, which evens out rounding. If a
    // digit is 8 pixels wide, an empty column takes 14 and one of 20 digits 174, so 94 pixels hold
    // 80 * 20 / 160 = 10.
    return std::max(qRound(double(pixels - pixelsFor(0)) * sample / (pixelsFor(sample) - pixelsFor(0))), 1);
}

int RowTable::pixelsFor(const QString& text) const {
    return fontMetrics().horizontalAdvance(text) + 2 * cellPadding + 2;
}

// Looks only at the distance from the first column's left edge, which moves as the table scrolls.
// Whether the row has a check box at all is for the caller to know.
bool RowTable::isOnCheckBox(QPoint point) const {
    return point.x() < columnViewportPosition(0) + checkBoxRoom;
}

QSize RowTable::sizeHint() const {
    const int width = widthOfHeadings() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    return {std::clamp(width, 160, widestHint()), heightFor(leastLines)};
}

QSize RowTable::minimumSizeHint() const {
    return {120, heightFor(2)};
}

void RowTable::handle(const MouseHandler& handler, const QMouseEvent& event) const {
    // The room to the right of the last column belongs to the row too.
    const QPoint point = event.position().toPoint();
    const int column = columnAt(point.x()) < 0 ? model_->columnCount() - 1 : columnAt(point.x());
    if (handler)
        handler(model_->index(rowAt(point.y()), column), event);
}

void RowTable::keyPressEvent(QKeyEvent* event) {
    // Ignored beforehand, so a key that the handler does not accept goes on to the parent. Qt's
    // own keys for moving through the cells never run.
    event->ignore();
    if (onKey)
        onKey(*event);
}

void RowTable::contextMenuEvent(QContextMenuEvent*) {
    if (onContextMenu)
        onContextMenu();
}

void RowTable::focusInEvent(QFocusEvent*) {
    viewport()->update(); // Qt's own would make the first row current
}

void RowTable::resizeEvent(QResizeEvent* event) {
    // Done before Qt's own handler, so that the scroll ranges are worked out from the new widths.
    arrangeColumns();
    QTableView::resizeEvent(event);
    if (onGeometryChange)
        onGeometryChange();
}

void RowTable::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void RowTable::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (frozen_) // before a cell's control is placed anew
        frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    viewport()->update();
    if (onGeometryChange)
        onGeometryChange();
}

// Paints into the table or its frozen view, with the rows and the current row taken from the
// table, so that a band runs unbroken across both. Selection comes before a row's own colour, and
// that before the alternating one. Focus within a control that stands in a cell counts as the
// table's.
void RowTable::paintBands(QTableView& view) const {
    QPainter painter(view.viewport());
    const bool focused = looksFocused || hasFocus() || isAncestorOf(QApplication::focusWidget());
    // rowAt() gives -1 in an empty table.
    const int top = std::max(view.rowAt(0), 0);
    for (int row = top; row <= top + linesInView() && row < model_->rowCount(); ++row) {
        const ShownRow& shown = model_->row(row);
        const QColor plain = palette().color(row % 2 ? QPalette::AlternateBase : QPalette::Base);
        const QRect band(0, view.rowViewportPosition(row), view.viewport()->width(), view.rowHeight(row));
        painter.fillRect(band, shown.selected ? (focused ? theme::currentRow : theme::currentRowWithoutFocus)
                                              : colorOf(shown.backColor, plain));
        if (row == currentIndex().row())
            painter.fillRect(0, band.top(), 2, band.height(), focused ? theme::accent : theme::disabledText);
    }
}

void RowTable::paintEvent(QPaintEvent* event) {
    paintBands(*this);
    if (frozen_) // whatever is drawn anew here, the current row and the focus, stands there too
        frozen_->viewport()->update();
    // The painter lives in this block so that it has ended before Qt opens its own on the same
    // viewport.
    if (model_->rowCount() == 0) {
        QPainter painter(viewport());
        painter.setPen(theme::disabledText);
        painter.drawText(viewport()->rect(), Qt::AlignCenter, emptyText);
    }
    QTableView::paintEvent(event);
}

// Lists of items

std::vector<RowTable::Heading> headingsFor(const Items& items, const std::vector<ListColumn>& columns,
                                           const RowTable& table) {
    constexpr int sampledRows = 50, widest = 360;
    const int count = !columns.empty() ? int(columns.size()) : items.has(0) ? int(items[0].cells.size()) : 1;
    std::vector<RowTable::Heading> headings;
    for (int column = 0; column < count; ++column) {
        RowTable::Heading heading;
        if (columns.empty()) {
            // The width starts at 0 and only grows, up to 360, so one short row never narrows a
            // column. Only the first 50 rows are measured, which bounds the cost for a long list.
            for (int row = 0; row < sampledRows && items.has(row); ++row)
                heading.pixels = std::clamp(table.pixelsFor(items[row].shown(column).text) + cellPadding,
                                            heading.pixels, widest);
        } else if (columns[column].width > 0) {
            heading.caption = columns[column].caption;
            heading.pixels = table.pixelsFor(columns[column].width);
        } else {
            // A column without width gets no heading. shownRowOf() leaves out the same ones, so
            // that headings and cells keep the same numbers.
            continue;
        }
        heading.alignment = items.has(0) ? items[0].shown(column).alignment : Alignment::Left;
        headings.push_back(heading);
    }
    if (!headings.empty())
        headings.back().stretched = true;
    return headings;
}

ShownRow shownRowOf(const Item& item, const std::vector<ListColumn>& columns) {
    ShownRow row;
    for (int column = 0; column < (columns.empty() ? std::ssize(item.cells) : std::ssize(columns));
         ++column) {
        if (columns.empty() || columns[column].width > 0)
            row.cells.push_back(item.shown(column));
    }
    return row;
}

} // namespace tavelorn
