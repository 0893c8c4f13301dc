/*
 * Turns the columns chosen for a summary into the forms that other code uses: a sort key
 * expression, a list of summed fields and a column list. The column list can also be stored as a
 * plain array and read back. columnListArray and columnListOf must agree on the order and types of
 * the six cells.
 */
#include "output/summaries/summary_columns.h"

namespace tavelorn {

QChar typeLetter(ValueType type) {
    switch (type) {
    case ValueType::Text: return u'C';
    case ValueType::Number: return u'N';
    case ValueType::Date: return u'D';
    default: return u'L';
    }
}

// Each part is made text, because "+" must join the parts, not add them. A date goes through DTOC
// with 1, which gives year, month and day in that order, so the key sorts by time. Grouping by a
// text firma and a date datum gives firma+DTOC(datum,1).
QString keyExpression(const std::vector<SummaryColumn>& grouping) {
    QStringList parts;
    for (const SummaryColumn& column : grouping) {
        switch (typeLetter(column.type).unicode()) {
        case u'C': parts << column.formula; break;
        case u'N': parts << "STR(" + column.formula + ")"; break;
        case u'D': parts << "DTOC(" + column.formula + ",1)"; break;
        default: parts << "IIF(" + column.formula + ",\"T\",\"F\")";
        }
    }
    return parts.join(u'+');
}

QString summedList(const std::vector<SummaryColumn>& summed) {
    QStringList parts;
    for (const SummaryColumn& column : summed)
        parts << column.formula;
    return parts.join(u',');
}

// Grouping by A and summing B, A and B again gives two rows: A at position 1 and B at position 0.
// A column that is both grouped and summed keeps its grouping row.
std::vector<SummaryListRow> columnList(const std::vector<SummaryColumn>& grouping,
                                       const std::vector<SummaryColumn>& summed) {
    std::vector<SummaryListRow> rows;
    int position = 0;
    for (const SummaryColumn& column : grouping)
        rows.push_back(
            {column.formula, column.caption, column.code, ++position, typeLetter(column.type), column.width});
    for (const SummaryColumn& column : summed) {
        // Compared exactly: a summed column is listed once however the firm compares texts.
        const bool listed = std::ranges::any_of(
            rows, [&column](const SummaryListRow& row) { return row.expression == column.formula; });
        if (!listed)
            rows.push_back({column.formula, column.caption, column.code, 0, u'N', 0});
    }
    return rows;
}

// The position is stored as a number but the width as text, and columnListOf reads them back the
// same way.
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
    // An array of another shape gives an empty list, not an error.
    if (array.columns() != 6)
        return rows;
    // Rows and columns of the array count from 1.
    for (int row = 1; row <= array.rows(); ++row) {
        // An empty type is read as a number, the type that summed columns have.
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
