/*
 * Shows a report layout for editing and turns mouse and keys into changes of its LayoutDesign.
 * DesignSheet works in layout units and holds the selection's design, the zoom and the drag in
 * progress; DesignCanvas converts to and from pixels, paints, and passes mouse events on through
 * DesignSheetView. A drag goes from press through dragTo to release: until release only the drag
 * distance changes and the canvas draws a preview, and then the design is changed once. Variables
 * of the report have no place on the page, so they are shown as chips below it.
 */
#include "platform/report/designer/design_sheet.h"

#include "platform/forms/keys.h"
#include "platform/forms/widgets/control_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace tavelorn::report {
namespace {

const QColor deskColor(218, 221, 226);
const QColor accent(26, 115, 232);
const QColor stripColor(226, 230, 236);
const QColor stripText(72, 80, 92);
const QColor edgeColor(150, 160, 172);
// The style sheets repeat deskColor and accent in hex, so a change of either colour has to be made
// in both places.
const QString deskStyle = "QScrollArea > QWidget#qt_scrollarea_viewport { background: #dadde2; }";
const QString focusedFrame = "QScrollArea { border: 2px solid #1a73e8; } " + deskStyle;
const QString unfocusedFrame = "QScrollArea { border: 2px solid #c4cad3; } " + deskStyle;

// Rounds to the nearest multiple of the step, halves away from zero: with a step of 100, 149 would
// give 100 and -150 would give -200. It is applied to distances, so an object that lies off the
// grid keeps its offset when moved.
QPoint onGrid(QPoint distance) {
    const auto round = [](int units) {
        return int(std::lround(double(units) / DesignSheet::step)) * DesignSheet::step;
    };
    return {round(distance.x()), round(distance.y())};
}

// The prefix chooses the columns: "pen" reads penred, pengreen and penblue.
Rgb colorOf(const LayoutRow& row, const QString& prefix) {
    return {row.number(prefix + "red"), row.number(prefix + "green"), row.number(prefix + "blue")};
}

// Builds what the page painter draws for one object as it stands in the design, without data.
// Kinds that the switch doesn't return for are drawn as text.
PageItem itemOf(const LayoutRow& row) {
    const QRect box(row.number("hpos"), row.number("vpos"), row.number("width"), row.number("height"));
    const Pen pen{
        .size = row.number("pensize"), .pattern = row.number("penpat"), .color = colorOf(row, "pen")};
    switch (row.kind()) {
    case ObjectKind::Line:
        // The longer side gives the direction, and the line runs through the middle of the box.
        // With left 500, width 100 and height 2000 it is vertical at x 550; a square box gives a
        // horizontal line.
        if (box.height() > box.width()) {
            const int x = box.left() + box.width() / 2;
            // Adds the height instead of using bottom(), which in QRect lies one unit short of top
            // plus height.
            return LineItem{.from = {x, box.top()}, .to = {x, box.top() + box.height()}, .pen = pen};
        } else {
            const int y = box.top() + box.height() / 2;
            return LineItem{.from = {box.left(), y}, .to = {box.left() + box.width(), y}, .pen = pen};
        }
    case ObjectKind::Box: return BoxItem{.box = box, .pen = pen, .fill = colorOf(row, "fill")};
    case ObjectKind::Picture:
        // A picture is shown as a plain frame of its size.
        return BoxItem{.box = box, .pen = {.size = 1, .pattern = 2, .color = {}}, .fill = {}};
    default: break;
    }
    const int offset = row.number("offset");
    // A label shows its text without quotes, while other objects show the expression itself, since
    // there is no row to evaluate it on. A font size of zero or less is drawn as 10.
    return TextItem{.box = box,
                    .text = row.kind() == ObjectKind::Label ? labelText(row) : row.text("expr").trimmed(),
                    .font = {row.text("fontface").trimmed(),
                             row.number("fontsize") > 0 ? row.number("fontsize") : 10,
                             row.number("fontstyle")},
                    .pen = colorOf(row, "pen"),
                    .fill = colorOf(row, "fill"),
                    .alignment = offset == 1   ? Alignment::Right
                                 : offset == 2 ? Alignment::Centre
                                               : Alignment::Left,
                    .wraps = false};
}

class DesignSheetView;

/// Paints the sheet and hands what the mouse does to the control, in layout units.
class DesignCanvas : public QWidget {
public:
    // This and the strip are in pixels, so they keep their size at every zoom.
    static constexpr int margin = 16;
    static constexpr int strip = 136;

    DesignCanvas(DesignSheet& sheet, DesignSheetView& view) : sheet_(sheet), view_(view) {
        // Without tracking, Qt sends moves only while a button is held, and the cursor couldn't
        // change over a handle or an edge.
        setMouseTracking(true);
    }

    double pixelsPerUnit() const { return logicalDpiX() * sheet_.zoom() / 100.0 / unitsPerInch; }
    // The strip with the band names lies left of this point, so a position there has a negative x
    // in layout units. DesignSheet relies on that sign to tell the strip from the page.
    QPoint origin() const { return {margin + strip, margin}; }
    QRect pixels(const QRect& units) const {
        const double scale = pixelsPerUnit();
        return QRectF(origin().x() + units.x() * scale, origin().y() + units.y() * scale,
                      units.width() * scale, units.height() * scale)
            .toRect();
    }
    // Uses the shown size, which includes the variable chips below the page, so that the scroll
    // area can reach them.
    QSize sizeHint() const override {
        const QSize page = sheet_.shownSize();
        return {2 * margin + strip + int(page.width() * pixelsPerUnit()),
                2 * margin + int(page.height() * pixelsPerUnit()) + 40};
    }

private:
    // The inverse of pixels(), for mouse positions.
    QPoint units(QPointF pixel) const { return ((pixel - QPointF(origin())) / pixelsPerUnit()).toPoint(); }
    // Five pixels expressed in layout units, so that handles and edges are equally easy to catch
    // at any zoom.
    int reach() const { return int(5 / pixelsPerUnit()); }

    void paintEvent(QPaintEvent*) override;
    void paintBands(QPainter& painter);
    void paintFrames(QPainter& painter);
    void paintVariables(QPainter& painter);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    DesignSheet& sheet_;
    DesignSheetView& view_;
};

class DesignSheetView : public ControlView {
public:
    // The scroll area is made in the default argument because the base class needs it before any
    // member exists. The canvas only stores the reference to this view, which is still being built
    // at that point.
    explicit DesignSheetView(DesignSheet& sheet, QScrollArea* area = new QScrollArea)
        : ControlView(sheet, area), area_(area), canvas_(new DesignCanvas(sheet, *this)), sheet_(sheet) {
        area->setWidget(canvas_);
        // The area doesn't size the canvas, so update() has to do it.
        area->setWidgetResizable(false);
        area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        area->setMinimumSize(560, 320);
        area->setFocusPolicy(Qt::StrongFocus);
        QPalette desk = area->viewport()->palette();
        desk.setColor(QPalette::Window, deskColor);
        area->viewport()->setPalette(desk);
        area->viewport()->setAutoFillBackground(true);
        area->setStyleSheet(unfocusedFrame);
    }

    // Gives the canvas a way to act, through which all its changes to the sheet go.
    void run(const std::function<void()>& work) { act(work); }

private:
    void update() override {
        // The size depends on the zoom, on the page and on the number of variables, so it is set
        // again on each update.
        canvas_->resize(canvas_->sizeHint());
        canvas_->update();
        // The keys work on the page only while it has the focus, so it shows when it has.
        const bool focused = sheet_.hasFocus();
        // The style sheet is set only when the focus has changed, because Qt restyles the widget
        // each time. The property is unset at first and reads as false, which matches the frame
        // set in the constructor.
        if (area_->property("focused").toBool() != focused) {
            area_->setProperty("focused", focused);
            area_->setStyleSheet(focused ? focusedFrame : unfocusedFrame);
        }
        const LayoutDesign& design = sheet_.design();
        // Brings the object selected last into view, but not during a drag, when scrolling would
        // move the page under the mouse.
        if (!design.selection().empty() && sheet_.drag().what == DesignSheet::Dragging::Nothing) {
            const QRect shown = canvas_->pixels(sheet_.boxOf(design.selection().back()));
            // The margins are half the box plus 20 pixels, so the whole box is shown with some
            // room around it. The height is capped at half the viewport for boxes taller than
            // that.
            area_->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + 20,
                                 std::min(shown.height() / 2 + 20, area_->viewport()->height() / 2));
        }
    }

    QScrollArea* area_;
    DesignCanvas* canvas_;
    DesignSheet& sheet_;
};

// Paints from back to front: desk, shadow and paper, band marks, the page's objects, and on top
// the frames and chips.
void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), deskColor);
    const QRect page = pixels(QRect(QPoint(0, 0), sheet_.pageSize()));
    painter.fillRect(page.translated(3, 3), QColor(0, 0, 0, 40));
    painter.fillRect(page, Qt::white);
    paintBands(painter);
    // paintPage draws from the page's own corner and is clipped to the paper. The restore undoes
    // both, as the frames and chips are placed in canvas coordinates and the chips lie outside the
    // paper.
    painter.save();
    painter.translate(origin());
    painter.setClipRect(QRect(QPoint(0, 0), page.size()));
    paintPage(painter, sheet_.shownPage(), pixelsPerUnit());
    painter.restore();
    paintFrames(painter);
    paintVariables(painter);
}

void DesignCanvas::paintVariables(QPainter& painter) {
    const LayoutDesign& design = sheet_.design();
    const std::vector<int> variables = design.variables();
    if (variables.empty())
        return;
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    painter.setFont(small);
    // The caption stands in the strip, level with the first line of chips.
    const QRect first = pixels(sheet_.boxOf(variables.front()));
    painter.setPen(stripText);
    painter.drawText(QRect(margin, first.top(), strip - 8, first.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     "Proměnné sestavy");
    for (int row : variables) {
        const QRect chip = pixels(sheet_.boxOf(row));
        const bool selected = design.isSelected(row);
        painter.setPen(QPen(selected ? accent : edgeColor, selected ? 2 : 1));
        painter.setBrush(selected ? QColor(accent.red(), accent.green(), accent.blue(), 30)
                                  : QColor(Qt::white));
        painter.drawRoundedRect(chip, 4, 4);
        const LayoutRow& variable = design.row(row);
        const QString text = variable.text("name").trimmed() + " = " + variable.text("expr").trimmed();
        painter.setPen(selected ? accent.darker(140) : stripText);
        painter.drawText(chip.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(small).elidedText(text, Qt::ElideRight, chip.width() - 10));
    }
}

void DesignCanvas::paintBands(QPainter& painter) {
    const LayoutDesign& design = sheet_.design();
    const std::vector<BandArea> bands = design.bands();
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    painter.setFont(small);
    const int right = pixels(QRect(0, 0, design.width(), 1)).right();
    for (std::size_t band = 0; band < bands.size(); ++band) {
        const BandArea& area = bands[band];
        const QRect shown = pixels(QRect(0, area.top, design.width(), area.height));
        // Selection goes by the band's row in the design, while a drag names a band by its index
        // in bands().
        const bool selected = design.isSelected(area.row);
        // At least one pixel high, so a band of no height still leaves a mark in the strip.
        const QRect name(margin, shown.top(), strip - 8, std::max(1, shown.height()));
        painter.fillRect(name, stripColor);
        if (selected) {
            painter.fillRect(name, QColor(accent.red(), accent.green(), accent.blue(), 48));
            painter.fillRect(QRect(name.topLeft(), QSize(4, name.height())), accent);
            painter.fillRect(shown, QColor(accent.red(), accent.green(), accent.blue(), 14));
        }
        // The same font object serves every band, so bold has to be set or cleared each time
        // round.
        small.setBold(selected);
        painter.setFont(small);
        painter.setPen(selected ? accent.darker(140) : stripText);
        painter.drawText(name.adjusted(8, 2, -4, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         bandCaption(area));
        // The lower edge, which a drag in the strip moves.
        painter.setPen(QPen(edgeColor, 1, Qt::DashLine));
        painter.drawLine(origin().x(), shown.bottom(), right, shown.bottom());
        painter.setPen(QPen(edgeColor, 1));
        painter.drawLine(margin, shown.bottom(), margin + strip - 8, shown.bottom());
    }
    // While a band edge is dragged, just this line moves; the band keeps its height until release.
    const DesignSheet::Drag& drag = sheet_.drag();
    if (drag.what == DesignSheet::Dragging::Band) {
        const BandArea& area = bands[std::size_t(drag.band)];
        const int y = pixels(QRect(0, area.bottom() + drag.by.y(), 1, 1)).top();
        painter.setPen(QPen(accent, 2));
        painter.drawLine(margin, y, right, y);
    }
}

void DesignCanvas::paintFrames(QPainter& painter) {
    const LayoutDesign& design = sheet_.design();
    // Fields are tinted and dotted and labels only dotted, so their extent can be seen. Other
    // kinds draw their own shape and get no frame here.
    for (int row = 0; row < design.rowCount(); ++row) {
        const LayoutRow& object = design.row(row);
        if (!LayoutDesign::isObject(object))
            continue;
        const QRect shown = pixels(design.box(row));
        if (object.kind() == ObjectKind::Field) {
            painter.fillRect(shown, QColor(accent.red(), accent.green(), accent.blue(), 16));
            painter.setPen(QPen(QColor(accent.red(), accent.green(), accent.blue(), 90), 1, Qt::DotLine));
            painter.drawRect(shown);
        } else if (object.kind() == ObjectKind::Label) {
            painter.setPen(QPen(QColor(0, 0, 0, 50), 1, Qt::DotLine));
            painter.drawRect(shown);
        }
    }
    const DesignSheet::Drag& drag = sheet_.drag();
    for (int row : design.selection()) {
        // Selected bands and variables are skipped, as they are highlighted where they are
        // painted.
        if (!LayoutDesign::isObject(design.row(row)))
            continue;
        // The frame follows the drag while the object itself is still painted in its old place.
        QRect units = design.box(row);
        if (drag.what == DesignSheet::Dragging::Objects)
            units.translate(drag.by);
        else if (drag.what == DesignSheet::Dragging::Size)
            units.setSize(units.size() + QSize(drag.by.x(), drag.by.y()));
        const QRect shown = pixels(units).adjusted(-1, -1, 1, 1);
        painter.setPen(QPen(accent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(shown);
        // A handle of 7 by 7 pixels centred on the lower right corner, the place that isOnHandle
        // tests.
        painter.fillRect(QRect(shown.bottomRight() - QPoint(3, 3), QSize(7, 7)), accent);
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = units(event->position());
    view_.run([&] { sheet_.press(at, event->modifiers(), reach()); });
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = units(event->position());
    // During a drag every move goes to the sheet, wherever the mouse is, and the cursor keeps its
    // shape.
    if (sheet_.drag().what != DesignSheet::Dragging::Nothing) {
        view_.run([&] { sheet_.dragTo(at); });
        return;
    }
    // The handle is tested before the band edge, in the same order as in press, so the cursor
    // tells what a click would take hold of.
    setCursor(sheet_.isOnHandle(at, reach())     ? Qt::SizeFDiagCursor
              : sheet_.isOnBandEdge(at, reach()) ? Qt::SizeVerCursor
                                                 : Qt::ArrowCursor);
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && sheet_.drag().what != DesignSheet::Dragging::Nothing)
        view_.run([&] { sheet_.release(); });
}

// Qt delivers an ordinary press before the double click, so the item under the mouse has been
// selected by then.
void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !sheet_.design().selection().empty())
        view_.run([&] { sheet_.open(); });
}

} // namespace

// Takes the quotes off when the whole expression is one literal: 'Total' gives Total. In 'a' + 'b'
// the quote also occurs inside, so the expression is returned as it is, as is one shorter than two
// characters.
QString labelText(const LayoutRow& row) {
    const QString expr = row.text("expr").trimmed();
    if (expr.size() >= 2) {
        const QChar quote = expr.front();
        const bool literal = (quote == u'\'' || quote == u'"') && expr.back() == quote &&
                             !expr.mid(1, expr.size() - 2).contains(quote);
        if (literal)
            return expr.mid(1, expr.size() - 2);
    }
    return expr;
}

void DesignSheet::open() {
    if (opened_)
        opened_();
}

void DesignSheet::setZoom(int zoom) {
    // The limits also keep the scale above zero, which the conversion from pixels divides by.
    zoom_ = std::clamp(zoom, 50, 300);
    invalidate();
}

// Decides what a click takes hold of, first match first: resize handle, band edge, variable,
// object, band. With Ctrl or Shift held the click only changes the selection or starts a move, so
// handles and edges are passed over.
void DesignSheet::press(QPoint at, Qt::KeyboardModifiers modifiers, int reach) {
    drag_ = {};
    const bool adding = modifiers & (Qt::ControlModifier | Qt::ShiftModifier);
    const std::vector<BandArea> bands = design_.bands();
    // Comes before the objects because half of the handle lies outside its object, perhaps over
    // another one.
    if (!adding && isOnHandle(at, reach)) {
        drag_ = {.what = Dragging::Size, .from = at};
        return;
    }
    if (const int edge = bandEdgeAt(at, reach); edge >= 0 && !adding) {
        design_.select(bands[std::size_t(edge)].row);
        drag_ = {.what = Dragging::Band, .from = at, .by = {}, .band = edge};
        return;
    }
    // Variables can be selected but start no drag, since their chips are laid out by boxOf.
    for (int variable : design_.variables()) {
        if (boxOf(variable).contains(at)) {
            design_.select(variable, adding);
            return;
        }
    }
    // In the strip no object is looked for, so a click there reaches the band.
    const int object = at.x() < 0 ? -1 : design_.objectAt(at);
    if (object >= 0) {
        // A plain click on an object that is already selected leaves the selection alone, so
        // several objects can be dragged together.
        if (adding)
            design_.select(object, true);
        else if (!design_.isSelected(object))
            design_.select(object);
        // The click may leave the object unselected, and then there is nothing to drag.
        if (design_.isSelected(object))
            drag_ = {.what = Dragging::Objects, .from = at};
        return;
    }
    // Outside all bands a plain click clears the selection, while one with Ctrl or Shift keeps it.
    if (const int band = design_.bandAt(at.y()); band >= 0)
        design_.select(bands[std::size_t(band)].row, adding);
    else if (!adding)
        design_.selectNone();
}

void DesignSheet::dragTo(QPoint at) {
    if (drag_.what == Dragging::Nothing)
        return;
    // Measured from where the drag began, not from the last move, so the rounding doesn't add up.
    drag_.by = onGrid(at - drag_.from);
    // A band edge moves only up and down.
    if (drag_.what == Dragging::Band)
        drag_.by.setX(0);
    invalidate();
}

void DesignSheet::release() {
    // The drag is cleared before the design changes, so the next update paints no preview on top
    // of the result and may scroll again. The distance is the one last previewed.
    const Drag done = std::exchange(drag_, {});
    switch (done.what) {
    // For a band this resizes the selection too, which works because press selected that band.
    case Dragging::Objects: design_.moveBy(done.by); break;
    case Dragging::Size: design_.resizeBy({done.by.x(), done.by.y()}); break;
    case Dragging::Band: design_.resizeBy({0, done.by.y()}); break;
    case Dragging::Nothing: break;
    }
    invalidate();
}

// Each selected object has its own handle, and the point has to be within reach of the corner both
// across and down.
bool DesignSheet::isOnHandle(QPoint at, int reach) const {
    for (int row : design_.selection()) {
        if (!LayoutDesign::isObject(design_.row(row)))
            continue;
        const QRect box = design_.box(row);
        if (std::abs(at.x() - box.x() - box.width()) <= reach &&
            std::abs(at.y() - box.y() - box.height()) <= reach)
            return true;
    }
    return false;
}

// Edges can be caught only in the strip, so that objects near an edge stay reachable on the page.
// Returns an index into bands(), or -1.
int DesignSheet::bandEdgeAt(QPoint at, int reach) const {
    if (at.x() >= 0)
        return -1;
    const std::vector<BandArea> bands = design_.bands();
    // Goes from the last band up, so where a band of no height shares its lower edge with the one
    // above, the lower band is taken and can be pulled open.
    for (std::size_t band = bands.size(); band-- > 0;) {
        if (std::abs(at.y() - bands[band].bottom()) <= reach)
            return int(band);
    }
    return -1;
}

bool DesignSheet::isOnBandEdge(QPoint at, int reach) const {
    return bandEdgeAt(at, reach) >= 0;
}

// Steps from the item selected last through the shown rows in design order and stops at the ends:
// with five items, going on from the fifth stays there. With nothing selected, or the last
// selected row not shown, it begins at the first item going forward and at the last going back.
void DesignSheet::selectNext(int direction, bool adding) {
    std::vector<int> shown;
    for (int row = 0; row < design_.rowCount(); ++row) {
        if (design_.isShown(row))
            shown.push_back(row);
    }
    if (shown.empty())
        return;
    const auto at =
        design_.selection().empty() ? shown.end() : std::ranges::find(shown, design_.selection().back());
    const int index = at == shown.end()
                          ? (direction > 0 ? 0 : int(shown.size()) - 1)
                          : std::clamp(int(at - shown.begin()) + direction, 0, int(shown.size()) - 1);
    // When adding, an item that is already selected is left as it is.
    if (!adding || !design_.isSelected(shown[std::size_t(index)]))
        design_.select(shown[std::size_t(index)], adding);
}

// Returns true when the key was used, so that the caller can pass on the others. Plain arrows move
// the selection by one grid step, with Ctrl by ten, and with Shift they resize it.
bool DesignSheet::onKey(QKeyCombination key) {
    static const std::vector<std::pair<QString, QPoint>> arrows{
        {"LEFT", {-1, 0}}, {"RIGHT", {1, 0}}, {"UP", {0, -1}}, {"DOWN", {0, 1}}};
    for (const auto& [arrow, direction] : arrows) {
        if (isKey(key, arrow))
            design_.moveBy(direction * step);
        else if (isKey(key, "CTRL+" + arrow))
            design_.moveBy(direction * step * 10);
        else if (isKey(key, "SHIFT+" + arrow))
            design_.resizeBy({direction.x() * step, direction.y() * step});
        else
            continue;
        // Reached only when one of the three arrow forms matched; the others go on to the next
        // arrow.
        invalidate();
        return true;
    }
    // Without a handler or a selection Enter counts as unused and false is returned.
    if (isKey(key, "ENTER") && opened_ && !design_.selection().empty())
        opened_();
    else if (isKey(key, "DEL"))
        design_.removeSelected();
    else if (isKey(key, "PGDN") || isKey(key, "SHIFT+PGDN"))
        selectNext(1, isKey(key, "SHIFT+PGDN"));
    else if (isKey(key, "PGUP") || isKey(key, "SHIFT+PGUP"))
        selectNext(-1, isKey(key, "SHIFT+PGUP"));
    else
        return false;
    invalidate();
    return true;
}

namespace {

// In layout units, so the chips grow with the zoom, unlike the strip beside them.
constexpr int chipWidth = 16'000, chipHeight = 2400, chipGap = 800;

} // namespace

// The paper is extended below the last band when objects lie there, so they stay visible and can
// be caught. The added 1 makes up for QRect::bottom() being one less than top plus height.
QSize DesignSheet::pageSize() const {
    int height = design_.height();
    for (int row = 0; row < design_.rowCount(); ++row) {
        if (LayoutDesign::isObject(design_.row(row)))
            height = std::max(height, design_.box(row).bottom() + 1);
    }
    return {design_.width(), height};
}

QSize DesignSheet::shownSize() const {
    const std::vector<int> variables = design_.variables();
    if (variables.empty())
        return pageSize();
    // Chips are laid out in order, so the last one is also the lowest.
    return {pageSize().width(), boxOf(variables.back()).bottom() + 1};
}

// A variable gets a computed place below the page, and other rows their box from the design.
QRect DesignSheet::boxOf(int row) const {
    if (design_.row(row).kind() != ObjectKind::Variable)
        return design_.box(row);
    const std::vector<int> variables = design_.variables();
    const auto order = int(std::ranges::find(variables, row) - variables.begin());
    // The last chip in a line needs no gap after it, so one gap is added to the width before
    // dividing. A width of 80000 gives 80800 / 16800 = 4 chips a line. At least one is placed even
    // on a narrow page, which also keeps the division below from a zero.
    const int perLine = std::max(1, (design_.width() + chipGap) / (chipWidth + chipGap));
    // With four a line, the chip of order 5 stands in the second column of the second line: x is
    // 16800 and y is the page height plus 1600 plus 3200.
    return {order % perLine * (chipWidth + chipGap),
            pageSize().height() + 2 * chipGap + order / perLine * (chipHeight + chipGap), chipWidth,
            chipHeight};
}

// Holds the objects at their places in the design, without the drag in progress. Bands and
// variables are left out because the canvas paints them itself.
Page DesignSheet::shownPage() const {
    Page page{.size = {design_.width(), design_.height()}, .items = {}};
    for (int row = 0; row < design_.rowCount(); ++row) {
        if (LayoutDesign::isObject(design_.row(row)))
            page.items.push_back(itemOf(design_.row(row)));
    }
    return page;
}

ControlView* DesignSheet::createView() {
    return new DesignSheetView(*this);
}

} // namespace tavelorn::report
