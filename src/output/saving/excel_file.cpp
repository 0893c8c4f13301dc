/*
 * Turns an output table into the bytes of an Excel 2.0 or Excel 5.0 file, with the column names in
 * the first row. Both entry points check the size, put their opening records into a Records object
 * and let writeCells walk the table. It decides by column type what a cell holds and passes that
 * to Biff2 or Biff5, which lay out the cell's body and append it to the same Records. Cells refer
 * to their formats by position, so the order of the opening records must agree with the numbers
 * that the cells use. The Excel 5.0 stream is wrapped by compoundFile at the end.
 */
#include "output/saving/binary_output.h"
#include "output/saving/output_writers.h"

#include "platform/values/output_code_pages.h"

namespace tavelorn {
namespace {

constexpr int rowLimit = 16384, columnLimit = 256, longestText = 255;

/// The number that the format's CODEPAGE record gives the code page of its texts.
unsigned codePageNumber(int codePage) {
    // Output left unconverted has no code page number of its own to declare, so the running code
    // page is named instead.
    return unsigned(codePage == unconvertedCodePage ? runningCodePage : codePage);
}

/// The character set of the font, which older versions draw the letters by.
unsigned fontCharset(int codePage) {
    constexpr unsigned ansi = 0, easternEurope = 238;
    // Unconverted output shares the case of 1250 here, whereas codePageNumber follows
    // runningCodePage; if that constant changes, this case has to be checked too. A code page
    // without a case, such as 1252, gets 0.
    switch (codePage) {
    case unconvertedCodePage:
    case 1250:
    case 852:
    case 28592: return easternEurope;
    default: return ansi;
    }
}

/// Records of the format's versions: number, length and body.
class Records {
public:
    explicit Records(int codePage) : codePage_(codePage) {}

    // The length counts the body alone, without the four bytes of number and length before it. An
    // Excel 2.0 text cell "Ab" has 7 bytes of cell head, 1 of text length and 2 of text: the
    // length says 10 and the stream grows by 14.
    void add(unsigned number, const LittleEndian& body) {
        stream_.u16(number).u16(unsigned(body.size())).bytes(body.data());
    }
    // The cut comes after the encoding because the limit is one of bytes, not letters: Biff2
    // stores the text's length in a single byte, which holds 255 at most.
    QByteArray text(const QString& text) const { return encodeIn(text, codePage_).left(longestText); }
    int codePage() const { return codePage_; }
    LittleEndian& stream() { return stream_; }

private:
    int codePage_;
    LittleEndian stream_;
};

/// What a cell holds, by the column's type; nothing for an empty text or date.
template <class Writer>
void writeCells(const OutputTable& table, Writer&& write) {
    // The names take sheet row 0 whatever the types of their columns, so the rows of the table
    // start one lower: table row 0 goes to sheet row 1.
    for (std::size_t column = 0; column < table.columns.size(); ++column)
        write.text(0, int(column), table.columns[column].name);
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            const Value& value = table.rows[row][column];
            const int at = int(row) + 1;
            switch (table.columns[column].type) {
            case ValueType::Number:
                write.number(at, int(column), spreadsheetNumber(value.number()), false);
                break;
            case ValueType::Date:
                // An empty date gets no record at all, which leaves the cell blank instead of
                // showing some day number as a date. Numbers and logical values have no such test
                // and are written for every row.
                if (!value.date().isEmpty())
                    write.number(at, int(column), spreadsheetDay(value.date()), true);
                break;
            case ValueType::Logical: write.logical(at, int(column), value.logical()); break;
            default:
                if (!value.text().isEmpty())
                    write.text(at, int(column), value.text());
            }
        }
    }
}

// Excel 2.0: one worksheet, whose cells name their format by its place among the FORMAT records.

class Biff2 {
public:
    explicit Biff2(Records& records) : records_(records) {}

    void text(int row, int column, const QString& text) {
        const QByteArray bytes = records_.text(text);
        records_.add(0x0004, cell(row, column, false).u8(unsigned(bytes.size())).bytes(bytes));
    }
    void number(int row, int column, double value, bool date) {
        records_.add(0x0003, cell(row, column, date).f64(value));
    }
    void logical(int row, int column, bool value) {
        records_.add(0x0005, cell(row, column, false).u8(value).u8(0));
    }

private:
    // The head is seven bytes: row, column and three attribute bytes. The middle one is the place
    // of the format, so 1 means the second FORMAT record that excel2File adds.
    static LittleEndian cell(int row, int column, bool date) {
        return std::move(
            LittleEndian().u16(unsigned(row)).u16(unsigned(column)).u8(0).u8(date ? 1 : 0).u8(0));
    }

    Records& records_;
};

// Excel 5.0: a workbook whose globals hold the fonts and the cell formats (XF records), and one sheet.

constexpr unsigned generalXf = 15, dateXf = 16, builtInDateFormat = 14;

class Biff5 {
public:
    explicit Biff5(Records& records) : records_(records) {}

    void text(int row, int column, const QString& text) {
        const QByteArray bytes = records_.text(text);
        records_.add(0x0204, cell(row, column, generalXf).u16(unsigned(bytes.size())).bytes(bytes));
    }
    void number(int row, int column, double value, bool date) {
        records_.add(0x0203, cell(row, column, date ? dateXf : generalXf).f64(value));
    }
    void logical(int row, int column, bool value) {
        records_.add(0x0205, cell(row, column, generalXf).u8(value).u8(0));
    }

private:
    // Here the format is one 16-bit XF number in place of the three attribute bytes, which makes
    // the head six bytes long.
    static LittleEndian cell(int row, int column, unsigned xf) {
        return std::move(LittleEndian().u16(unsigned(row)).u16(unsigned(column)).u16(xf));
    }

    Records& records_;
};

LittleEndian bof5(unsigned kind) {
    constexpr unsigned version = 0x0500, build = 0x096C, year = 1993;
    return std::move(LittleEndian().u16(version).u16(kind).u16(build).u16(year));
}

// Writes the globals up to the styles and leaves them open: excel5File still has to add the sheet
// list and the closing record.
void addGlobals(Records& book) {
    constexpr unsigned workbookGlobals = 0x0005;
    book.add(0x0809, bof5(workbookGlobals));
    book.add(0x0042, LittleEndian().u16(codePageNumber(book.codePage())));
    book.add(0x003D,
             LittleEndian().u16(0).u16(0).u16(0x3A5C).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(600));
    book.add(0x0022, LittleEndian().u16(0)); // days counted from 1900
    const QByteArray font = "Arial";
    for (int number = 0; number < 4; ++number)
        book.add(0x0031, LittleEndian()
                             .u16(200)
                             .u16(0)
                             .u16(0x7FFF)
                             .u16(400)
                             .u16(0)
                             .u8(0)
                             .u8(0)
                             .u8(fontCharset(book.codePage()))
                             .u8(0)
                             .u8(unsigned(font.size()))
                             .bytes(font));
    constexpr unsigned colours = 0x40 | (0x41 << 7);
    const auto xf = [&book](unsigned format, unsigned kind, unsigned alignment) {
        book.add(
            0x00E0,
            LittleEndian().u16(0).u16(format).u16(kind).u16(alignment).u16(colours).u16(0).u16(0).u16(0));
    };
    constexpr unsigned styleXf = 0xFFF5, cellXf = 0x0001;
    // An XF record has no number of its own; its place is its number. The 15 style records take 0
    // to 14, so the next two become generalXf (15) and dateXf (16). A record added or removed
    // before them would shift the format of every cell.
    for (unsigned number = 0; number < generalXf; ++number)
        xf(0, styleXf, 0xF420);
    xf(0, cellXf, 0x0020);
    xf(builtInDateFormat, cellXf, 0x0420);
    book.add(0x0293, LittleEndian().u16(0x8000).u8(0).u8(0xFF));
}

} // namespace

QByteArray excel2File(const OutputTable& table, int codePage) {
    const int rows = int(table.rows.size()) + 1, columns = int(table.columns.size());
    // The row of names counts towards the limit, so 16383 table rows already make 16384 sheet
    // rows. The check precedes the records because rows and columns are stored in 16 bits.
    requireFits(rows, columns, rowLimit, columnLimit);
    Records sheet(codePage);
    constexpr unsigned worksheet = 0x0010;
    sheet.add(0x0009, LittleEndian().u16(0x0002).u16(worksheet));
    sheet.add(0x0042, LittleEndian().u16(codePageNumber(codePage)));
    const QByteArray font = "Arial";
    sheet.add(0x0031, LittleEndian().u16(200).u16(0).u8(unsigned(font.size())).bytes(font));
    // The order matters: "General" is format 0 and the date form is format 1, the numbers that
    // Biff2 writes into its cells.
    for (const QByteArrayView format : {"General", "D.M.YYYY"})
        sheet.add(0x001E, LittleEndian().u8(unsigned(format.size())).bytes(format));
    // The used area is given as the first row and one past the last, then the same for columns.
    // Three table rows under the names give 0 and 4.
    sheet.add(0x0000, LittleEndian().u16(0).u16(unsigned(rows)).u16(0).u16(unsigned(columns)));
    writeCells(table, Biff2(sheet));
    sheet.add(0x000A, LittleEndian());
    return sheet.stream().data();
}

QByteArray excel5File(const OutputTable& table, int codePage) {
    const int rows = int(table.rows.size()) + 1, columns = int(table.columns.size());
    requireFits(rows, columns, rowLimit, columnLimit);
    Records book(codePage);
    addGlobals(book);
    const QByteArray name = "List1";
    // Taken before the record is added: its number and length fill four bytes, and the sheet's
    // position is the first field after them.
    const qsizetype offsetAt = book.stream().size() + 4;
    book.add(0x0085, LittleEndian().u32(0).u8(0).u8(0).u8(unsigned(name.size())).bytes(name));
    book.add(0x000A, LittleEndian());

    // The sheet list points at the sheet's first record.
    const auto sheetStart = std::uint32_t(book.stream().size());
    // The position was written as 0, since it is known only once the globals are closed. It is now
    // filled in, lowest byte first: 0x01A4 becomes A4 01 00 00. It counts from the start of this
    // stream, so it must be set before compoundFile wraps it.
    for (int shift = 0; shift < 4; ++shift)
        book.stream().data()[offsetAt + shift] = char((sheetStart >> (8 * shift)) & 0xFF);
    constexpr unsigned worksheet = 0x0010;
    book.add(0x0809, bof5(worksheet));
    book.add(0x0200, LittleEndian().u16(0).u16(unsigned(rows)).u16(0).u16(unsigned(columns)).u16(0));
    for (int column = 0; column < columns; ++column) {
        const OutputColumn& shape = table.columns[std::size_t(column)];
        // Widths are stored in 256ths of a character. A column of width 10 named "Amount" gets 11
        // characters, or 2816; the cap of 255 gives 65280, which still fits in 16 bits.
        const int characters = std::clamp(std::max(shape.width, int(shape.name.size())) + 1, 2, 255);
        book.add(0x007D, LittleEndian()
                             .u16(unsigned(column))
                             .u16(unsigned(column))
                             .u16(unsigned(characters * 256))
                             .u16(generalXf)
                             .u16(0)
                             .u16(0));
    }
    book.add(0x023E, LittleEndian().u16(0x06B6).u16(0).u16(0).u32(0));
    writeCells(table, Biff5(book));
    book.add(0x000A, LittleEndian());
    return compoundFile("Book", book.stream().data());
}

} // namespace tavelorn
