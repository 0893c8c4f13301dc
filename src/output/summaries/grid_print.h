#pragma once

#include "platform/forms/controls/button.h"
#include "platform/report/layout.h"

namespace tavelorn {

class Grid;

/// One column of a grid as the grid print lays it out, in layout units.
struct PrintedColumn {
    QString heading;
    int gridWidth = 0;
    QString expression;
    bool numeric = false;
    Decimal left; ///< with its fraction, as the layout keeps it
    Decimal width;
};

/// Spreads the columns over the printable width in the ratio of their grid widths, a gap between them.
void placeColumns(std::vector<PrintedColumn>& columns);

/// The template layout with its title, one heading and one field per column.
report::Layout gridLayout(report::Layout layout, const QString& title,
                          const std::vector<PrintedColumn>& columns);

/// Prints the grid of its window as a report made up on the spot from the layout ZOBRTISK of the firm's
/// layouts: one heading and one field per column, across the page's width, with or without a preview.
class buttisksl : public Button {
public:
    buttisksl();

protected:
    void onClick() override;

private:
    Grid* printedGrid() const;

    QString oblalias_;
};

} // namespace tavelorn
