/*
 * Keeps named summary templates as rows of one table, a row for each grouping or summed column.
 * Reading starts from a walk over the rows of one report code, from which `belongs` picks those of
 * the wanted name. `changesOf` alone turns a column into fields, so `add` and `replace` store the
 * same shape that `rows` reads back.
 */
#include "output/summaries/summary_templates.h"

#include "core/context/unit.h"
#include "handles/sysouh.h"
#include "platform/tables/cursor.h"

namespace tavelorn::summary_templates {
namespace {

Cursor templates() {
    return openTable(sysouh::table, "souhrn");
}

bool belongs(const Record& row, const QString& name) {
    return row[sysouh::popis] == name.trimmed();
}

// The name is trimmed here as it is in `belongs`, so a name given with spaces around it is found
// again. A summed column has no level and stores 0.
Changes changesOf(const QString& report, const QString& name, const TemplateRow& row) {
    return {{sysouh::sestkod, report},
            {sysouh::popis, name.trimmed()},
            {sysouh::typ, row.grouping ? "T" : "S"},
            {sysouh::systpole, row.code},
            {sysouh::presnost, Decimal(row.grouping ? row.level : 0)}};
}

} // namespace

QStringList names(const QString& report) {
    QStringList found;
    for (const Record& row : templates().startingWith(report)) {
        const QString name = row[sysouh::popis];
        if (!found.contains(name))
            found << name;
    }
    return found;
}

bool exists(const QString& report, const QString& name) {
    for (const Record& row : templates().startingWith(report)) {
        if (belongs(row, name))
            return true;
    }
    return false;
}

std::vector<TemplateRow> rows(const QString& report, const QString& name) {
    std::vector<TemplateRow> found;
    for (const Record& row : templates().startingWith(report)) {
        if (belongs(row, name))
            found.push_back({.grouping = row[sysouh::typ] == u"T",
                             .code = row[sysouh::systpole],
                             .level = row[sysouh::presnost].toInt()});
    }
    return found;
}

void add(const QString& report, const QString& name, const std::vector<TemplateRow>& rows) {
    Cursor table = templates();
    for (const TemplateRow& row : rows)
        table.insert(changesOf(report, name, row));
}

void replace(const QString& report, const QString& oldName, const QString& newName,
             const std::vector<TemplateRow>& rows) {
    Cursor table = templates();
    // The record numbers are collected before anything is written, because an update changes the
    // name by which the walk recognises the rows. With three old rows and two new ones, two are
    // rewritten and the third is removed; with two old and three new, the third is inserted.
    std::vector<RecordNumber> old;
    for (const Record& row : table.startingWith(report)) {
        if (belongs(row, oldName))
            old.push_back(table.recordNumber());
    }
    // Stored order keeps the order of the columns, so the old rows are rewritten where they stand.
    std::size_t next = 0;
    for (const TemplateRow& row : rows) {
        if (next < old.size()) {
            table.goTo(old[next++]);
            table.update(changesOf(report, newName, row));
        } else {
            table.insert(changesOf(report, newName, row));
        }
    }
    for (; next < old.size(); ++next) {
        table.goTo(old[next]);
        table.remove();
    }
}

} // namespace tavelorn::summary_templates
