/*
 * Writes the rows as text, one line for each, either in fixed-width fields or parted by a
 * separator. Both public functions only say how a row becomes a line; the shared loop converts the
 * finished line to the code page and ends it. Columns and values are matched by position, so a row
 * must not have more values than the table has columns.
 */
#include "output/saving/output_writers.h"

#include "platform/values/output_code_pages.h"

namespace tavelorn {
namespace {

QString logicalText(const Value& value) {
    return value.logical() ? "T" : "F";
}

// Numbers are padded on the left and text on the right, and text longer than the column is cut.
// With width 8 and 2 decimals, 12.5 is written as three blanks and "12.50".
QString sdfField(const OutputColumn& column, const Value& value) {
    switch (column.type) {
    case ValueType::Number: return value.number().toString(column.decimals).rightJustified(column.width);
    case ValueType::Date: return value.date().toKey();
    case ValueType::Logical: return logicalText(value);
    default: return value.text().leftJustified(column.width, u' ', true);
    }
}

/// A quote inside a text is doubled, as readers of the format expect, so that it cannot end the text early.
QString delimitedField(const OutputColumn& column, const Value& value) {
    switch (column.type) {
    case ValueType::Number: return value.number().toString(column.decimals);
    // An empty date leaves nothing between its separators.
    case ValueType::Date: return value.date().isEmpty() ? QString() : value.date().toKey();
    case ValueType::Logical: return logicalText(value);
    // The text 5" disk is written as "5"" disk".
    default: return u'"' + QString(value.text()).replace(u'"', "\"\"") + u'"';
    }
}

QByteArray lines(const OutputTable& table, int codePage,
                 const std::function<QString(const std::vector<Value>&)>& line) {
    QByteArray text;
    // Every line ends with a carriage return and a line feed, the last one too.
    for (const std::vector<Value>& row : table.rows)
        text += encodeIn(line(row), codePage) + "\r\n";
    return text;
}

} // namespace

QByteArray sdfText(const OutputTable& table, int codePage) {
    return lines(table, codePage, [&table](const std::vector<Value>& row) {
        QString line;
        for (std::size_t position = 0; position < row.size(); ++position)
            line += sdfField(table.columns[position], row[position]);
        return line;
    });
}

QByteArray delimitedText(const OutputTable& table, QChar separator, int codePage) {
    return lines(table, codePage, [&table, separator](const std::vector<Value>& row) {
        QStringList fields;
        for (std::size_t position = 0; position < row.size(); ++position)
            fields << delimitedField(table.columns[position], row[position]);
        // A separator inside a text needs no treatment, since the quotes around the text enclose
        // it.
        return fields.join(separator);
    });
}

} // namespace tavelorn
