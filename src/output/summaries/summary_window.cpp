/*
 * Builds the summary of a report's result and shows it in a window. `init` takes the column list
 * and the level from the generator, and `buildSummary` evaluates each shown row into a key and
 * values, sorts by key, adds neighbours with the same beginning of the key together and stores
 * them in a scratch table. The window registers that table under an alias of its own, `totalali_`,
 * which the grid and the saving use and which closing the window releases. An empty `totalali_`
 * means that no summary was made.
 */
#include "output/summaries/summary_window.h"

#include "core/access/rights.h"

#include "output/generator/report_generator.h"
#include "output/generator/result_window.h"
#include "output/summaries/grid_print.h"
#include "platform/forms/prompter.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "platform/values/name.h"
#include "ui/grids/column_buttons.h"
#include "ui/grids/maingrid.h"
#include "ui/windows/captions.h"
#include <QScopeGuard>

namespace tavelorn {
namespace {

constexpr int dateWidth = 8, shownDateWidth = 10, numberKeyWidth = 10;

// The position tells the two kinds of column apart: above 0 it groups, 0 marks a summed column.
bool isGrouping(const SummaryListRow& column) {
    return column.position > 0;
}

/// The value of one output column for the current row: a grouping text or date cut by the level.
struct Cell {
    Value value;
    QString key; ///< its part of the grouping key
};

// `placed` is the width taken by the grouping columns before this one, and `level` is how much of
// the whole key counts. With level 10, a text column of width 6 and then a date, the date has 4
// characters left: "20260315" is cut to "2026", so rows are grouped by year. The key part is
// padded back to full width, which keeps the columns after it at their places.
Cell cellOf(const SummaryListRow& column, const Formula& formula, int placed, int level) {
    if (!isGrouping(column))
        return {formula.evaluate(), {}};
    const int width = column.type == u'D' ? dateWidth : column.width;
    // A column wholly beyond the level is blanked, since its value may differ from row to row
    // within the group. Numbers and logical values are not cut.
    if ((column.type == u'C' || column.type == u'D') && placed >= level) {
        const QString blank(column.type == u'D' ? shownDateWidth : width, u' ');
        return {Value(blank), QString(width, u' ')};
    }
    const Value value = formula.evaluate();
    switch (column.type.unicode()) {
    case u'C': {
        const QString text = value.text().leftJustified(width, u' ', true);
        const QString kept = placed + width > level ? text.left(level - placed) : text;
        return {Value(kept), kept.leftJustified(width, u' ')};
    }
    case u'D': {
        QString digits = value.date().toKey();
        if (placed + dateWidth > level)
            digits = digits.left(level - placed);
        return {Value(digits.leftJustified(shownDateWidth, u' ')), digits.leftJustified(dateWidth, u' ')};
    }
    // Aligned to the right so that text order follows size: 9 comes before 10, which it would not
    // do without the leading spaces. Decimals are rounded off in the key only; the value keeps
    // them.
    case u'N': return {value, value.number().rounded(0).toString().rightJustified(numberKeyWidth, u' ')};
    default: return {value, value.logical() ? "T" : "F"};
    }
}

/// "20260315  " as "15.03.2026", a date cut to the month as "  .03.2026".
QString shownDate(const QString& digits) {
    if (digits.trimmed().isEmpty())
        return digits;
    return digits.mid(6, 2) + "." + digits.mid(4, 2) + "." + digits.left(4);
}

int decimalsOf(const Decimal& number) {
    const QString text = number.toString();
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

// A grouping date is stored as text, because one cut to its month or year is no longer a date. The
// field names are the upper-case codes, by which `showColumns` reads them.
FieldDefinition fieldOf(const SummaryListRow& column, int decimals) {
    if (column.type == u'N' || !isGrouping(column))
        return {.name = upper(column.code), .type = FieldType::Number, .width = 18, .decimals = decimals};
    if (column.type == u'D')
        return {.name = upper(column.code), .type = FieldType::Text, .width = shownDateWidth};
    if (column.type == u'C')
        return {.name = upper(column.code), .type = FieldType::Text, .width = std::max(column.width, 1)};
    return {.name = upper(column.code), .type = FieldType::Logical};
}

} // namespace

Cursor buildSummary(const SummaryRequest& request) {
    std::vector<Formula> formulas;
    for (const SummaryListRow& column : request.columns)
        formulas.emplace_back(column.expression);
    struct Line {
        QString key;
        std::vector<Value> values;
    };
    std::vector<Line> lines;
    {
        const Selection shown(request.rows);
        Cursor& rows = workAreas::get(request.rows);
        // The walk moves the cursor of the rows on show, so the record it stood on is remembered
        // and returned to afterwards.
        const RecordNumber current = rows.recordNumber();
        for (bool more = rows.top(); more; more = rows.next()) {
            Line line;
            int placed = 0;
            for (std::size_t index = 0; index < request.columns.size(); ++index) {
                const SummaryListRow& column = request.columns[index];
                Cell cell = cellOf(column, formulas[index], placed, request.level);
                line.key += cell.key;
                line.values.push_back(std::move(cell.value));
                if (isGrouping(column))
                    placed += column.type == u'D' ? dateWidth : column.width;
            }
            lines.push_back(std::move(line));
        }
        rows.goTo(current);
    }
    // Groups are found by comparing neighbours only, so rows of one group must stand together. A
    // stable sort keeps rows with equal keys in the order in which they were shown.
    std::ranges::stable_sort(lines, TextOrder(), &Line::key);

    std::vector<int> decimals(request.columns.size(), 2);
    for (const Line& line : lines) {
        for (std::size_t index = 0; index < line.values.size(); ++index) {
            // Each numeric column gets as many decimals as its most precise value needs, between 2
            // and 4: 1.5 leaves 2, 0.125 raises it to 3, and 0.12345 stops at 4. The lower bound
            // is the count so far, so a later value cannot reduce it.
            if (line.values[index].is(ValueType::Number))
                decimals[index] = std::clamp(decimalsOf(line.values[index].number()), decimals[index], 4);
        }
    }
    std::vector<FieldDefinition> fields;
    for (std::size_t index = 0; index < request.columns.size(); ++index)
        fields.push_back(fieldOf(request.columns[index], decimals[index]));
    Cursor summary = makeScratchTable(fields);

    const auto store = [&](const Line& group) {
        Changes changes;
        for (std::size_t index = 0; index < request.columns.size(); ++index) {
            const SummaryListRow& column = request.columns[index];
            Value value = group.values[index];
            if (column.type == u'D' && isGrouping(column))
                value = Value(shownDate(value.text()));
            changes.push_back(Change::named(fields[index].name, value));
        }
        summary.insert(changes);
    };
    std::optional<Line> group;
    for (const Line& line : lines) {
        // With level 2 the keys "AB1", "AB2" and "AC1" give two groups, AB and AC. With level 0
        // the compared beginnings are empty, so all rows fall into one group, a grand total.
        // Values that are not numbers stay those of the group's first row.
        if (group && group->key.left(request.level) == line.key.left(request.level)) {
            // Every numeric column is a total, a numeric grouping column too, as the list cannot tell them
            // apart.
            for (std::size_t index = 0; index < line.values.size(); ++index) {
                if (line.values[index].is(ValueType::Number))
                    group->values[index] = Value(group->values[index].number() + line.values[index].number());
            }
            continue;
        }
        if (group)
            store(*group);
        group = line;
    }
    // A group is stored when the next one begins, so the last has to be stored here. Without any
    // rows there is no group and the table stays empty.
    if (group)
        store(*group);
    summary.top();
    return summary;
}

// The window

zobrsouhrn::zobrsouhrn() : detform("Souhrn") {}

Layout zobrsouhrn::layout() {
    return Column{
        Layout(make<maingrid>().named("souhrn").jinahlava(Headers::mainhlava)).stretch(1),
        Buttons{
            make<seradit>().named("Seradit1"),
            make<secist>().named("Secist1"),
            make<buttisksl>().named("Buttisksl1"),
            spacer(),
            // A summary is a result of the report too, which the setting may forbid to save.
            button("uloz", "\\<Ulož", [this] { uloz(); }).icon("document-save").visible([] {
                return !Ispris("BLOKULOZ", RightPlace{.module = "SY"}) && registry().hasClass("mainexport");
            }),
            button("konec", CB_ZAVRI, [this] { close(); }).asCancel(),
        },
    };
}

bool zobrsouhrn::init() {
    auto* generator = dynamic_cast<gensest*>(&mainOfSet());
    const auto result = mainOfSet().detail("zobrobj");
    // Without the generator or its result window there is nothing to summarise. Returning here
    // leaves `totalali_` empty, which the other methods test before they touch the table.
    if (!generator || !result)
        return false;
    setCaption("Souhrn : " + generator->caption());
    columns_ = columnListOf(generator->member("souhrnzobr").value_or(Value()).array());
    const int level = generator->member("souhrnrozliseni").value_or(Value(Decimal(0))).as<int>();
    const QString shown = result->control<maingrid>("zobraz").rowsAlias();
    {
        prompter().notify("Moment ...");
        // The guard takes the notice down even when building the summary throws.
        const auto clear = qScopeGuard([] { prompter().clearNotice(); });
        Cursor summary = buildSummary({.rows = shown, .columns = columns_, .level = level});
        totalali_ = uniqueName();
        workAreas::add(totalali_, std::move(summary));
    }
    showColumns();
    return true;
}

void zobrsouhrn::showColumns() {
    std::vector<GridColumn> columns;
    for (const SummaryListRow& row : columns_) {
        const bool number = row.type == u'N' || row.position == 0;
        // 14 is the length of the number picture below. Other columns are as wide as the longer of
        // value and caption: a date takes 10, or 12 under a caption of twelve characters.
        const int width =
            number ? 14 : std::max<int>(row.type == u'D' ? 10 : row.width, int(row.caption.size()));
        columns.push_back(column(row.caption, Formula(upper(row.code)), number ? "999 999 999.99" : "")
                              .named(row.code)
                              .width(width));
    }
    auto& grid = control<maingrid>("souhrn");
    grid.over(totalali_);
    grid.columns(std::move(columns));
    grid.becomeCurrent();
}

void zobrsouhrn::whenActivated(bool /*firstTime*/) {
    if (!totalali_.isEmpty())
        control<maingrid>("souhrn").becomeCurrent();
}

void zobrsouhrn::uloz() {
    if (totalali_.isEmpty() || !workAreas::find(totalali_))
        return;
    saveRowsOf(totalali_, {}, mainOfSet().publicName());
}

void zobrsouhrn::whenClosed() {
    if (!totalali_.isEmpty())
        workAreas::close(totalali_);
}

} // namespace tavelorn
