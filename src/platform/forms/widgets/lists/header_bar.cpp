/*
 * Draws the column headings of a table, with a small arrow head above the caption of a sorted
 * column. The style paints only the section's background; the caption and the mark are painted
 * here from the model's header data, and drawStroke() does the line work.
 */
#include "platform/forms/widgets/lists/header_bar.h"

#include "platform/forms/desktop/theme.h"
#include "platform/forms/lists/grid_column.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace tavelorn {

HeaderBar::HeaderBar(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setMinimumSectionSize(16);
    setHighlightSections(false);
}

// paintSection() takes the padding off both sides, so it is added here twice; otherwise a column
// sized to its contents would cut its caption off.
QSize HeaderBar::sectionSizeFromContents(int section) const {
    return QHeaderView::sectionSizeFromContents(section) + QSize(2 * cellPadding, 0);
}

void HeaderBar::paintSection(QPainter* painter, const QRect& rect, int section) const {
    const auto data = [&](int role) { return model()->headerData(section, Qt::Horizontal, role); };
    QStyleOptionHeader option;
    option.initFrom(this);
    option.rect = rect;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    const auto mark = static_cast<SortMark>(data(sortMarkRole).toInt());
    const QRect room = rect.adjusted(cellPadding, 2, -cellPadding, 0);
    const QString caption =
        fontMetrics().elidedText(data(Qt::DisplayRole).toString(), Qt::ElideRight, room.width());
    QRect written;
    painter->setFont(font());
    painter->setPen(mark == SortMark::None ? theme::mutedText.darker(125) : theme::accent);
    // Gives back in `written` where the text really landed, so that the mark is centred over the
    // caption and not over the section.
    painter->drawText(room, data(Qt::TextAlignmentRole).toInt() | Qt::AlignVCenter, caption, &written);
    if (mark != SortMark::None) {
        // With y growing downwards, -1.5 puts the middle point above the two ends, which are at
        // +1.5, so ascending points up.
        const qreal tip = mark == SortMark::Ascending ? -1.5 : 1.5;
        drawStroke(*painter, {written.center().x() + 0.5, rect.top() + 5.0},
                   {{-3.5, -tip}, {0, tip}, {3.5, -tip}}, theme::accent);
    }
}

void drawStroke(QPainter& painter, QPointF centre, const QPolygonF& points, const QColor& color) {
    // Saved and restored so that the pen and the antialiasing do not carry over to what the caller
    // paints next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points.translated(centre));
    painter.restore();
}

} // namespace tavelorn
