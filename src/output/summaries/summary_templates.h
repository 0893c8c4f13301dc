#pragma once

#include <QStringList>

#include <vector>

namespace tavelorn {

/// A row of a saved summary template: a column to group by, with the level of detail, or one to sum.
struct TemplateRow {
    bool grouping = false;
    QString code; ///< the view's column name
    int level = 0;
};

/// The firm's saved summaries of report results (SYSOUH00). A template is every row of one report code and
/// name; rows of one key come back in the order they were written, which keeps the order of the columns.
namespace summary_templates {

/// The names of the report's templates, in the table's order.
QStringList names(const QString& report);
bool exists(const QString& report, const QString& name);
/// Its summed rows, then its grouping rows, each in their order.
std::vector<TemplateRow> rows(const QString& report, const QString& name);
/// Grouping rows first, then summed ones.
void add(const QString& report, const QString& name, const std::vector<TemplateRow>& rows);
/// The rows of `oldName` rewritten as `rows` under `newName`; those left over are removed. Appended when the
/// old template has no rows any more.
void replace(const QString& report, const QString& oldName, const QString& newName,
             const std::vector<TemplateRow>& rows);

} // namespace summary_templates
} // namespace tavelorn
