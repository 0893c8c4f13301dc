#include "support/row_colours.h"

#include "support/driver/widget_search.h"
#include "support/user.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QColor>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QTableView>

#include <cstdlib>

namespace tavelorn {

namespace {
/// The colour that covers most of the cell is its background; the one that covers most of the rest is the
/// colour of its text, since smoothing only blends the two.
RowColours coloursIn(const QImage& picture, const QRect& cell) {
    QHash<QRgb, int> counts;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.right(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb background = 0, text = 0;
    int most = 0, next = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            text = background, next = most;
            background = it.key(), most = it.value();
        } else if (it.value() > next) {
            text = it.key(), next = it.value();
        }
    return {next ? QColor(text).name() : QString(), most ? QColor(background).name() : QString()};
}

/// The cell's pixel that differs most from its background: where a glyph covers a pixel whole, the text's own
/// colour; a small glyph such as "*" may cover none whole and then gives its darkest blend.
QString inkIn(const QImage& picture, const QRect& cell, QRgb background) {
    QRgb ink = background;
    int farthest = 0;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const int distance = std::abs(qRed(pixel) - qRed(background)) +
                                 std::abs(qGreen(pixel) - qGreen(background)) +
                                 std::abs(qBlue(pixel) - qBlue(background));
            if (distance > farthest)
                ink = pixel, farthest = distance;
        }
    return farthest ? QColor(ink).name() : QString();
}

/// Each shown cell of the row as it is in the viewport's picture, in the order of the grid's columns.
template <class Read>
auto readCells(const QString& control, int row, Read read) {
    auto* view = partOf<QAbstractItemView>(findControl(control));
    if (!view)
        throw UserFailure('"' + control + "\" shows no rows.");
    const QAbstractItemModel* model = view->model();
    auto* table = qobject_cast<QTableView*>(view);
    const QImage picture = view->viewport()->grab().toImage();
    const qreal scale = view->viewport()->devicePixelRatioF();
    std::vector<decltype(read(picture, QRect()))> cells;
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        const int column = table ? table->horizontalHeader()->logicalIndex(visual) : visual;
        if (table && table->isColumnHidden(column))
            continue;
        const QRect cell = view->visualRect(model->index(row, column));
        if (cell.isEmpty())
            continue;
        cells.push_back(read(picture, QRect(cell.topLeft() * scale, cell.size() * scale)));
    }
    return cells;
}
} // namespace

std::vector<RowColours> rowColours(const QString& control, int row) {
    return readCells(control, row, coloursIn);
}

std::vector<QString> rowInks(const QString& control, int row) {
    return readCells(control, row, [](const QImage& picture, const QRect& cell) {
        return inkIn(picture, cell, QColor(coloursIn(picture, cell).background).rgb());
    });
}

} // namespace tavelorn
