#include "output/summaries/summary_columns.h"

#include "platform/formula/formula.h"
#include "platform/tables/work_areas.h"
#include "ui/grids/column_file.h"

namespace tavelorn {
namespace {

QChar typeOf(const Value& value) {
    if (value.is(ValueType::Text))
        return u'C';
    if (value.is(ValueType::Number))
        return u'N';
    if (value.is(ValueType::Date))
        return u'D';
    return u'L';
}

int widthOf(QChar type, const Value& value) {
    switch (type.unicode()) {
    case u'C': return int(value.text().size());
    case u'N': return 10;
    case u'D': return 8;
    default: return 1;
    }
}

} // namespace

QString columnExpression(const QString& definition, const QString& code, const SummaryAliases& aliases) {
    QString expression = definition.trimmed();
    if (expression.isEmpty())
        return code.trimmed();
    const QString first = aliases.related1.isEmpty() ? aliases.base : aliases.related1;
    const QString second = aliases.related2.isEmpty() ? first : aliases.related2;
    return expression.replace(u'&', aliases.base).replace(u'@', first).replace(u'#', second);
}

std::vector<SummaryColumn> summaryCandidates(const QString& view, const SummaryAliases& aliases,
                                             bool onlyShown) {
    std::vector<SummaryColumn> candidates;
    const Selection base(aliases.base);
    for (const ViewColumn& column : userColumns(view)) {
        if (onlyShown && !column.shown)
            continue;
        const QString expression = columnExpression(column.formula, column.code, aliases);
        Value value;
        try {
            value = Formula(expression).evaluate();
        } catch (const Error&) {
            continue; // a column that names what these tables lack is no candidate
        }
        const QChar type = typeOf(value);
        candidates.push_back({.caption = column.caption.trimmed(),
                              .width = widthOf(type, value),
                              .type = type,
                              .expression = expression,
                              .code = column.code.trimmed()});
    }
    return candidates;
}

QString keyExpression(const std::vector<SummaryColumn>& grouping) {
    QStringList parts;
    for (const SummaryColumn& column : grouping) {
        switch (column.type.unicode()) {
        case u'C': parts << column.expression; break;
        case u'N': parts << "STR(" + column.expression + ")"; break;
        case u'D': parts << "DTOC(" + column.expression + ",1)"; break;
        default: parts << "IIF(" + column.expression + ",\"T\",\"F\")";
        }
    }
    return parts.join(u'+');
}

QString summedList(const std::vector<SummaryColumn>& summed) {
    QStringList parts;
    for (const SummaryColumn& column : summed)
        parts << column.expression;
    return parts.join(u',');
}

std::vector<SummaryListRow> columnList(const std::vector<SummaryColumn>& grouping,
                                       const std::vector<SummaryColumn>& summed) {
    std::vector<SummaryListRow> rows;
    int position = 0;
    for (const SummaryColumn& column : grouping)
        rows.push_back(
            {column.expression, column.caption, column.code, ++position, column.type, column.width});
    for (const SummaryColumn& column : summed) {
        // Compared exactly: a summed column is listed once however the firm compares texts.
        const bool listed = std::ranges::any_of(
            rows, [&column](const SummaryListRow& row) { return row.expression == column.expression; });
        if (!listed)
            rows.push_back({column.expression, column.caption, column.code, 0, u'N', 0});
    }
    return rows;
}

Array columnListArray(const std::vector<SummaryListRow>& rows) {
    std::vector<Value> cells;
    for (const SummaryListRow& row : rows) {
        cells.insert(cells.end(), {Value(row.expression), Value(row.caption), Value(row.code),
                                   Value(Decimal(row.position)), Value(QString(row.type)),
                                   Value(QString::number(row.width))});
    }
    return Array(std::move(cells), 6);
}

std::vector<SummaryListRow> columnListOf(const Array& array) {
    std::vector<SummaryListRow> rows;
    if (array.columns() != 6)
        return rows;
    for (int row = 1; row <= array.rows(); ++row) {
        const QString type = array.at(row, 5).text();
        rows.push_back({.expression = array.at(row, 1).text(),
                        .caption = array.at(row, 2).text(),
                        .code = array.at(row, 3).text(),
                        .position = array.at(row, 4).as<int>(),
                        .type = type.isEmpty() ? u'N' : type[0],
                        .width = array.at(row, 6).text().toInt()});
    }
    return rows;
}

} // namespace tavelorn
