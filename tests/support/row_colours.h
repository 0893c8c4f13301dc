#pragma once

#include <QString>

#include <vector>

namespace tavelorn {

/// The colours in which a visible grid of the front windows draws a cell, as "#rrggbb", read from the cell as
/// it is drawn on the screen (text empty in a cell without text).
struct RowColours {
    QString text;
    QString background;
    bool operator==(const RowColours&) const = default;
};

/// The colours of each shown cell of the row, in the order of the grid's columns; the row must be in view.
std::vector<RowColours> rowColours(const QString& control, int row);

/// The colour of the text of each shown cell of the row, as "#rrggbb": the drawn colour that differs most
/// from the cell's background, which smoothing never passes (empty in a cell with nothing drawn on it).
/// Unlike `RowColours::text`, this holds for short texts too, whose smoothed edges outnumber their full
/// pixels.
std::vector<QString> rowInks(const QString& control, int row);

} // namespace tavelorn
