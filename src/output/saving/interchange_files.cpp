/*
 * Writes an output table as one of two text formats, DIF or the Multiplan form, with the column
 * names as the first row. Each entry point builds the whole file as one string, using its own
 * helper to turn a value into text by the column's type, and encodes the string in the code page
 * at the end. DIF places cells by their order alone, while the Multiplan form gives each cell its
 * row and column, so only the latter can leave out empty cells.
 */
#include "output/saving/output_writers.h"

#include "platform/values/output_code_pages.h"

namespace tavelorn {
namespace {

/// Neither format has dates; a spreadsheet that reads one takes a date in the form that it is shown in.
QString dateText(const Value& value) {
    // The empty string becomes an empty quoted text in DIF and no cell at all in the Multiplan
    // form.
    return value.date().isEmpty() ? QString() : value.toDisplay();
}

QString difCell(const OutputColumn& column, const Value& value) {
    // An empty text still yields a cell, because a missing one would move the rest of its row a
    // column to the left. Quotes inside are doubled: a"b is written as "a""b".
    const auto text = [](const QString& text) {
        return "1,0\r\n\"" + QString(text).replace(u'"', "\"\"") + "\"\r\n";
    };
    switch (column.type) {
    case ValueType::Number: return "0," + value.number().toString(column.decimals) + "\r\nV\r\n";
    case ValueType::Logical: return value.logical() ? "0,1\r\nTRUE\r\n" : "0,0\r\nFALSE\r\n";
    case ValueType::Date: return text(dateText(value));
    default: return text(value.text());
    }
}

/// The value part of a cell record, or nothing for a cell left empty. A semicolon ends a field of the format
/// unless it is doubled.
QString multiplanValue(const OutputColumn& column, const Value& value) {
    const auto text = [](const QString& text) {
        return text.isEmpty() ? QString() : u'"' + QString(text).replace(u';', ";;") + u'"';
    };
    switch (column.type) {
    case ValueType::Number: return value.number().toString(column.decimals);
    case ValueType::Logical: return value.logical() ? "TRUE" : "FALSE";
    case ValueType::Date: return text(dateText(value));
    default: return text(value.text());
    }
}

} // namespace

QByteArray difFile(const OutputTable& table, int codePage) {
    const auto header = [](const char* topic, std::size_t number) {
        return QString("%1\r\n0,%2\r\n\"\"\r\n").arg(QLatin1String(topic)).arg(number);
    };
    QString text = header("TABLE", 1) + header("VECTORS", table.columns.size()) +
                   header("TUPLES", table.rows.size() + 1) + header("DATA", 0) + "-1,0\r\nBOT\r\n";
    // The names pass through difCell with a blank OutputColumn, so that type's default must lead
    // to the text branch.
    for (const OutputColumn& column : table.columns)
        text += difCell(OutputColumn{}, column.name);
    for (const std::vector<Value>& row : table.rows) {
        text += "-1,0\r\nBOT\r\n";
        // The loop runs over the row's values but takes their types from the columns, so a row
        // must not hold more values than there are columns.
        for (std::size_t position = 0; position < row.size(); ++position)
            text += difCell(table.columns[position], row[position]);
    }
    text += "-1,0\r\nEOD\r\n";
    return encodeIn(text, codePage);
}

QByteArray multiplanFile(const OutputTable& table, int codePage) {
    QString text = QString("ID;PMP\r\nB;Y%1;X%2\r\n").arg(table.rows.size() + 1).arg(table.columns.size());
    for (std::size_t position = 0; position < table.columns.size(); ++position) {
        const OutputColumn& column = table.columns[position];
        const int width = std::min(255, int(std::max(column.width, int(column.name.size()))) + 1);
        // The column range has the same first and last number, and one argument fills both places
        // of %1. A first column of width 8 with a name of 12 letters gives "F;W1 1 13".
        text += QString("F;W%1 %1 %2\r\n").arg(position + 1).arg(width);
    }
    // Rows and columns count from 0 here and from 1 in the file, so the names are Y1 and the first
    // table row is Y2. The value is put in last, so that a text such as "%1" is not taken for a
    // place to fill.
    const auto cell = [&text](std::size_t row, std::size_t position, const QString& value) {
        if (!value.isEmpty())
            text += QString("C;Y%1;X%2;K%3\r\n").arg(row + 1).arg(position + 1).arg(value);
    };
    for (std::size_t position = 0; position < table.columns.size(); ++position)
        cell(0, position, multiplanValue(OutputColumn{}, table.columns[position].name));
    for (std::size_t row = 0; row < table.rows.size(); ++row)
        for (std::size_t position = 0; position < table.columns.size(); ++position)
            cell(row + 1, position, multiplanValue(table.columns[position], table.rows[row][position]));
    text += "E\r\n";
    return encodeIn(text, codePage);
}

} // namespace tavelorn
