#pragma once

#include "platform/values/array.h"

#include <QString>

#include <vector>

namespace tavelorn {

/// A column of a report's view that a summary can group by or sum.
struct SummaryColumn {
    QString caption;
    int width = 0;
    QChar type = u'C'; ///< C, N, D, or L for any other type
    QString expression;
    QString code; ///< the view's column name
    bool taken = false;
};

/// The aliases that the placeholders of a view's column definitions stand for.
struct SummaryAliases {
    QString base;
    QString related1;
    QString related2;
};

/// The columns of the view whose expressions resolve against the open tables, with the type and width of
/// each as it evaluates on the base table's current row; with `onlyShown`, only those the grid shows.
std::vector<SummaryColumn> summaryCandidates(const QString& view, const SummaryAliases& aliases,
                                             bool onlyShown);

/// A column's definition with its placeholders replaced; a column without one is its bare name.
QString columnExpression(const QString& definition, const QString& code, const SummaryAliases& aliases);

/// The grouping columns joined by "+", each as text.
QString keyExpression(const std::vector<SummaryColumn>& grouping);
/// The expressions of the summed columns joined by ",".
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

/// The grouping columns, then the summed ones whose expression is not already listed.
std::vector<SummaryListRow> columnList(const std::vector<SummaryColumn>& grouping,
                                       const std::vector<SummaryColumn>& summed);
/// The list as the six-column array that the generator keeps, and back.
Array columnListArray(const std::vector<SummaryListRow>& rows);
std::vector<SummaryListRow> columnListOf(const Array& array);

} // namespace tavelorn
