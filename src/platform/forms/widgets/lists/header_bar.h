#pragma once

#include <QHeaderView>

namespace tavelorn {

/// Between the text of a cell or a header and its edge.
constexpr int cellPadding = 6;

/// The flat header of grids, lists and trees. The sort mark stands above the caption, where it takes no room
/// from a narrow column.
class HeaderBar : public QHeaderView {
public:
    /// Gives the number of a SortMark.
    static constexpr int sortMarkRole = Qt::UserRole;

    explicit HeaderBar(QWidget* parent);

    QSize sizeHint() const override { return {0, fontMetrics().height() + 11}; }

private:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override;
    QSize sectionSizeFromContents(int section) const override;
};

/// A small sign, such as a check mark, whose points are given around `centre`.
void drawStroke(QPainter& painter, QPointF centre, const QPolygonF& points, const QColor& color);

} // namespace tavelorn
