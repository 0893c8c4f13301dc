/*
 * Writes an output table as a Lotus worksheet, a single run of records that each carry an opcode,
 * a length and a body. After the size check, lotusFile adds the opening record, the used range and
 * the column widths, then the names as labels in row 0 and the table's rows below them. Worksheet
 * encodes the texts, chooses the record and format of a cell by its column's type, and gathers
 * everything in one buffer.
 */
#include "output/saving/binary_output.h"
#include "output/saving/output_writers.h"

#include "platform/values/output_code_pages.h"

namespace tavelorn {
namespace {

enum Opcode : unsigned {
    Bof = 0x00,
    Eof = 0x01,
    Range = 0x06,
    ColumnWidth = 0x08,
    Number = 0x0E,
    Label = 0x0F
};

// The cell's format byte: protection, then the kind of format, then its decimals or its special kind.
constexpr unsigned defaultFormat = 0xFF, dateFormat = 0xF2, fixedFormat = 0x80;
constexpr int longestLabel = 240;

class Worksheet {
public:
    explicit Worksheet(int codePage) : codePage_(codePage) {}

    void record(unsigned opcode, const LittleEndian& body) {
        file_.u16(opcode).u16(unsigned(body.size())).bytes(body.data());
    }
    // The column comes before the row in these records, and likewise in labels and in the range.
    void number(int row, int column, unsigned format, double value) {
        record(Number, LittleEndian().u8(format).u16(unsigned(column)).u16(unsigned(row)).f64(value));
    }
    void label(int row, int column, const QString& text) {
        if (text.isEmpty())
            return;
        // The limit is applied to letters before encoding. The apostrophe put before the text
        // marks a left-aligned label, and a zero byte ends it.
        const QByteArray bytes = encodeIn(text.left(longestLabel), codePage_);
        record(Label, LittleEndian()
                          .u8(defaultFormat)
                          .u16(unsigned(column))
                          .u16(unsigned(row))
                          .u8('\'')
                          .bytes(bytes)
                          .u8(0));
    }
    void cell(int row, int column, const OutputColumn& shape, const Value& value) {
        switch (shape.type) {
        case ValueType::Number:
            // The low four bits hold the decimals, so more than 15 would spill into the kind of
            // format. Two decimals give 0x80 | 2 = 0x82.
            number(row, column, fixedFormat | unsigned(std::min(shape.decimals, 15)),
                   spreadsheetNumber(value.number()));
            break;
        case ValueType::Date:
            // An empty date writes nothing, as label does for an empty text; the cell stays blank.
            if (!value.date().isEmpty())
                number(row, column, dateFormat, spreadsheetDay(value.date()));
            break;
        case ValueType::Logical: // as the programs' own @TRUE and @FALSE
            number(row, column, defaultFormat, value.logical() ? 1 : 0);
            break;
        default: label(row, column, value.text());
        }
    }
    QByteArray data() const { return file_.data(); }

private:
    int codePage_;
    LittleEndian file_;
};

} // namespace

QByteArray lotusFile(const OutputTable& table, LotusVersion version, int codePage) {
    const int rowLimit = version == LotusVersion::Wks ? 2048 : 8192, columnLimit = 256;
    const int rows = int(table.rows.size()) + 1, columns = int(table.columns.size());
    requireFits(rows, columns, rowLimit, columnLimit);
    Worksheet sheet(codePage);
    // The enumerator's own value goes into the file, so the values of LotusVersion cannot be
    // renumbered freely.
    sheet.record(Bof, LittleEndian().u16(unsigned(version)));
    // The range names its last column and row, not one past them: 3 columns and 5 table rows give
    // 0, 0, 2, 5. With no columns, max keeps the last column at 0 where -1 would be stored as
    // 65535.
    sheet.record(
        Range, LittleEndian().u16(0).u16(0).u16(unsigned(std::max(columns - 1, 0))).u16(unsigned(rows - 1)));
    for (int column = 0; column < columns; ++column) {
        const OutputColumn& shape = table.columns[std::size_t(column)];
        // The width is stored in one byte, which the upper bound of 240 respects. The extra
        // character leaves a gap between neighbouring columns.
        const int width = std::clamp(std::max(shape.width, int(shape.name.size())) + 1, 1, longestLabel);
        sheet.record(ColumnWidth, LittleEndian().u16(unsigned(column)).u8(unsigned(width)));
    }
    for (int column = 0; column < columns; ++column)
        sheet.label(0, column, table.columns[std::size_t(column)].name);
    // Row 0 is taken by the names, hence the start at 1 and the step back by one when reading the
    // table.
    for (int row = 1; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            sheet.cell(row, column, table.columns[std::size_t(column)],
                       table.rows[std::size_t(row - 1)][std::size_t(column)]);
    sheet.record(Eof, LittleEndian());
    return sheet.data();
}

} // namespace tavelorn
