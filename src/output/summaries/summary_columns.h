#pragma once

#include "codelists/frames/summary_frame.h"
#include "platform/values/array.h"

#include <QString>

#include <vector>

namespace tavelorn {

/// C, N, D, or L for any other type: how the column list names a column's type.
QChar typeLetter(ValueType type);

/// The grouping columns joined by "+", each as text.
QString keyExpression(const std::vector<SummaryColumn>& grouping);
/// The formulas of the summed columns joined by ",".
QString summedList(const std::vector<SummaryColumn>& summed);

/// One row of the column list that the summary window builds its table from.
struct SummaryListRow {
    QString expression;
    QString caption;
    QString code;
    int position = 0; ///< 1, 2, ... for a grouping column, 0 for a summed one
    QChar type = u'N';
    int width = 0;
};

/// The grouping columns, then the summed ones whose formula is not already listed.
std::vector<SummaryListRow> columnList(const std::vector<SummaryColumn>& grouping,
                                       const std::vector<SummaryColumn>& summed);
/// The list as the six-column array that the generator keeps, and back.
Array columnListArray(const std::vector<SummaryListRow>& rows);
std::vector<SummaryListRow> columnListOf(const Array& array);

} // namespace tavelorn
