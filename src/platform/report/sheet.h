#pragma once

#include "platform/report/layout.h"

#include <QSize>

namespace tavelorn::report {

/// The paper of a layout, its margins and its columns of labels, in ten-thousandths of an inch.
struct Sheet {
    QSize size{82'677, 116'929}; // A4
    int left = 0, top = 0, right = 0, bottom = 0;
    int columns = 1, columnWidth = 0, columnSpace = 0;
};

/// The paper sizes of the printer record, by their codes there; A4 for any other.
QSize paperSize(int code);
/// What the layout's settings row asks of the paper; A4 upright without margins when there is none.
Sheet sheetOf(const LayoutRow* settings);

} // namespace tavelorn::report
