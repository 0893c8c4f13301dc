#pragma once

#include "output/summaries/summary_columns.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// The rows of a report's result grouped by the leading characters of their grouping key, one row a group
/// with the totals of its numeric columns, as the summary dialog of the generator defined them. The summary
/// lives in a table of its own for as long as the window.
class zobrsouhrn : public detform {
public:
    zobrsouhrn();

    void uloz();
    const QString& totalali() const { return totalali_; }

private:
    Layout layout() override;
    bool init() override;
    void whenActivated(bool firstTime) override;
    void whenClosed() override;

    void showColumns();

    std::vector<SummaryListRow> columns_;
    QString totalali_;
};

/// What a summary is built from: the rows shown, the column list and the level of detail.
struct SummaryRequest {
    QString rows; ///< alias, in its order and filter
    std::vector<SummaryListRow> columns;
    int level = 0;
};

/// The summary table: one row per group of consecutive rows, after sorting by the grouping key, whose keys
/// agree in their first `level` characters.
Cursor buildSummary(const SummaryRequest& request);

} // namespace tavelorn
