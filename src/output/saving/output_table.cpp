/*
 * Turns rows of values into a table that the older file kinds can hold, with short plain column
 * names, one type per column, a width and decimals. tableOfGrid collects the names, field
 * definitions and values from a grid and hands them to shapedTable, which can also be called with
 * rows from elsewhere. There the values are first brought to storable types, then each column is
 * measured over all the rows, and last the rows are moved into the result. That order matters,
 * because types and widths are taken from the converted values.
 */
#include "output/saving/output_table.h"

#include "platform/forms/lists/grid.h"
#include "platform/tables/cursor.h"
#include "platform/values/code_page.h"

#include <algorithm>

namespace tavelorn {
namespace {

constexpr int nameLength = 10;
constexpr int widestText = 254; // a character field of the older table kinds holds no more
// Limits the width of computed numbers only; a number that is a table field keeps its declared
// width.
constexpr int widestNumber = 20;

/// The name that the older kinds allow, unique among those given before.
QString fieldName(const QString& wanted, int position, QStringList& taken) {
    QString name;
    // Accents go first, so that an accented letter keeps its base letter and does not become an
    // underscore. "Cena s DPH" becomes CENA_S_DPH.
    for (const QChar character : withoutAccents(wanted).toUpper())
        name += character.isLetterOrNumber() && character.unicode() < 128 ? character : u'_';
    // A name that is empty or starts with a digit or an underscore is dropped whole for the
    // column's one-based position: "2024" in the first column gives SLOUPEC1.
    if (name.isEmpty() || !name.front().isLetter())
        name = "SLOUPEC" + QString::number(position + 1);
    name.truncate(nameLength);
    // The suffix goes onto the previous try, within the ten characters. A second CENA becomes
    // CENA2 and a third CENA23, while a full CASTKA_CEL gives way at its end to CASTKA_CE2, then
    // CASTKA_CE3.
    for (int number = 2; taken.contains(name); ++number) {
        const QString suffix = QString::number(number);
        name = name.left(nameLength - suffix.size()) + suffix;
    }
    taken << name;
    return name;
}

// Memo and date-time fields do not get this far, because shaped takes their type from the values.
ValueType typeOf(const FieldDefinition& field) {
    switch (field.type) {
    case FieldType::Number:
    case FieldType::Integer: return ValueType::Number;
    case FieldType::Logical: return ValueType::Logical;
    case FieldType::Date: return ValueType::Date;
    default: return ValueType::Text;
    }
}

/// A date-time is written as the user reads it, since none of the older kinds has a type for it.
Value asWritten(const Value& value) {
    if (value.is(ValueType::DateTime))
        return value.toDisplay();
    // Trailing blanks are dropped before the columns are measured, so that padding does not widen
    // a computed column.
    if (value.is(ValueType::Text))
        return trimmedRight(value.text()).left(widestText);
    return value;
}

// Counts the characters behind the point: "3.25" has its point at index 1, so 4 - 1 - 1 gives 2.
int decimalsOf(Decimal number) {
    const QString text = number.toString();
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

/// The decimals that a display mask such as "99 999.99" shows.
int decimalsOf(const QString& mask) {
    // "99 999.99" has nine characters and its point at index 6, which leaves 2. A mask that begins
    // with @ counts as having no decimals.
    const qsizetype point = mask.lastIndexOf(u'.');
    return point < 0 || mask.startsWith(u'@') ? 0 : int(mask.size() - point - 1);
}

OutputColumn shaped(const QString& name, const ColumnShape& shape,
                    const std::vector<std::vector<Value>>& rows, std::size_t position) {
    const FieldDefinition* field = shape.field;
    OutputColumn column{.name = name};
    // The declared shape of memo and date-time fields is not used: asWritten has turned date-times
    // into text, and a memo is as wide as its contents. Such a column and a computed one take
    // their type from the first row; with no rows they stay Text of width 1.
    if (field && field->type != FieldType::Memo && field->type != FieldType::DateTime) {
        column.type = typeOf(*field);
        column.width = field->type == FieldType::Date      ? 8
                       : field->type == FieldType::Logical ? 1
                                                           : field->width;
        column.decimals = field->decimals;
    } else if (!rows.empty()) {
        column.type = rows.front()[position].type();
    }
    // The type is checked over all the rows before anything is measured, because the code below
    // reads each value as the column's type.
    for (const std::vector<Value>& row : rows) {
        const Value& value = row[position];
        if (!value.is(column.type))
            throw Error(QString("Sloupec %1 má hodnoty různých typů, %2 i %3, a nelze jej uložit.")
                            .arg(name, typeName(column.type), typeName(value.type())));
    }
    // Numbers, dates and logicals of a table field are finished here. Text goes on, so a field's
    // width is its starting point and grows if a value is longer.
    if (field && column.type != ValueType::Text)
        return column;
    if (column.type == ValueType::Number) {
        column.decimals = shape.decimals;
        // Decimals are settled over all the rows before any width, since each number is measured
        // as it will be written. With 5 and 12.25 the column gets 2 decimals, the texts are "5.00"
        // and "12.25", and the width is 5.
        for (const std::vector<Value>& row : rows)
            column.decimals = std::max(column.decimals, decimalsOf(row[position].number()));
        for (const std::vector<Value>& row : rows)
            column.width =
                std::max(column.width, int(row[position].number().toString(column.decimals).size()));
        column.width = std::min(column.width, widestNumber);
    } else if (column.type == ValueType::Text) {
        for (const std::vector<Value>& row : rows)
            column.width = std::max(column.width, int(row[position].text().size()));
        column.width = std::min(column.width, widestText);
    } else {
        column.width = column.type == ValueType::Date ? 8 : 1;
    }
    return column;
}

} // namespace

// Each row must hold at least as many values as there are names, since values are fetched by the
// name's position without a check.
OutputTable shapedTable(const QStringList& names, std::vector<std::vector<Value>> rows,
                        const std::vector<ColumnShape>& shapes) {
    for (std::vector<Value>& row : rows)
        for (Value& value : row)
            value = asWritten(value);
    OutputTable table;
    QStringList taken;
    for (qsizetype position = 0; position < names.size(); ++position) {
        // A column beyond the end of the shapes is treated as computed, with no least decimals.
        const ColumnShape shape =
            std::size_t(position) < shapes.size() ? shapes[std::size_t(position)] : ColumnShape{};
        table.columns.push_back(
            shaped(fieldName(names[position], int(position), taken), shape, rows, std::size_t(position)));
    }
    // The rows may be moved only now, after the last column has been measured on them.
    table.rows = std::move(rows);
    return table;
}

OutputTable tableOfGrid(const Grid& grid, Cursor& rows) {
    // Remembers where the cursor stood and puts it back when the function ends, since the walk
    // below runs it to the end.
    const KeepPlace place(rows);
    rows.top();
    QStringList names;
    std::vector<std::optional<FieldDefinition>> definitions; // of the first row, which the walk leaves
    for (int position = 0; position < grid.columnCount(); ++position) {
        const GridColumn& column = grid.columnAt(position);
        // A column without a name lends its caption, which fieldName then makes legal.
        names << (column.name().isEmpty() ? column.caption() : column.name());
        const FieldDefinition* field = grid.fieldIn(column, rows);
        definitions.push_back(field ? std::optional(*field) : std::nullopt);
    }
    // The shapes point into definitions, which must therefore neither grow nor go away until
    // shapedTable has returned.
    std::vector<ColumnShape> shapes;
    for (std::size_t position = 0; position < definitions.size(); ++position)
        shapes.push_back({.field = definitions[position] ? &*definitions[position] : nullptr,
                          .decimals = decimalsOf(grid.columnAt(int(position)).mask())});
    std::vector<std::vector<Value>> values;
    // Values are added in the grid's column order, so that a position means the same column in
    // names, shapes and rows.
    for (; !rows.atEnd(); rows.next()) {
        std::vector<Value>& row = values.emplace_back();
        for (int position = 0; position < grid.columnCount(); ++position)
            row.push_back(grid.valueIn(grid.columnAt(position), rows));
    }
    return shapedTable(names, std::move(values), shapes);
}

} // namespace tavelorn
