#include "output/saving/binary_output.h"
#include "output/saving/output_writers.h"

#include "platform/values/clock.h"
#include "platform/values/output_code_pages.h"

#include <map>

namespace tavelorn {
namespace {

constexpr int headerSize = 32, descriptorSize = 32, backlinkSize = 263;

/// The mark of the code page in byte 29 of the header; 0 for one that the format cannot mark.
unsigned codePageMark(int codePage) {
    static const std::map<int, unsigned> marks{{437, 0x01}, {852, 0x64}, {1252, 0x03}, {1250, 0xC8}};
    const auto mark = marks.find(codePage == unconvertedCodePage ? runningCodePage : codePage);
    return mark == marks.end() ? 0 : mark->second;
}

char typeLetter(ValueType type) {
    switch (type) {
    case ValueType::Number: return 'N';
    case ValueType::Date: return 'D';
    case ValueType::Logical: return 'L';
    default: return 'C';
    }
}

constexpr int widestText = 254;

/// The text's bytes, of whole characters that fit the width.
QByteArray textBytes(const QString& text, int width, int codePage) {
    QString fitting = text;
    QByteArray bytes = encodeIn(fitting, codePage);
    while (bytes.size() > width) {
        fitting.chop(1);
        bytes = encodeIn(fitting, codePage);
    }
    return bytes;
}

/// A column whose code page spends several bytes on a letter is as wide as its longest text's bytes.
std::vector<OutputColumn> inBytes(const OutputTable& table, int codePage) {
    std::vector<OutputColumn> columns = table.columns;
    for (std::size_t position = 0; position < columns.size(); ++position) {
        if (columns[position].type != ValueType::Text)
            continue;
        for (const std::vector<Value>& row : table.rows)
            columns[position].width =
                std::max(columns[position].width, int(encodeIn(row[position].text(), codePage).size()));
        columns[position].width = std::min(columns[position].width, widestText);
    }
    return columns;
}

/// A field's bytes: exactly its width.
QByteArray fieldBytes(const OutputColumn& column, const Value& value, int codePage) {
    QByteArray bytes;
    switch (column.type) {
    case ValueType::Number: {
        bytes = value.number().toString(column.decimals).toLatin1();
        if (bytes.size() > column.width)
            return QByteArray(column.width, '*'); // what the format's readers show for an overflow
        return QByteArray(column.width - bytes.size(), ' ') + bytes;
    }
    case ValueType::Date: return value.date().toKey().toLatin1();
    case ValueType::Logical: return value.logical() ? "T" : "F";
    default:
        bytes = textBytes(value.text(), column.width, codePage);
        return bytes + QByteArray(column.width - bytes.size(), ' ');
    }
}

} // namespace

QByteArray dbfFile(const OutputTable& table, DbfVariant variant, int codePage) {
    const bool own = variant == DbfVariant::Own;
    const std::vector<OutputColumn> columns = inBytes(table, codePage);
    int recordSize = 1;
    for (const OutputColumn& column : columns)
        recordSize += column.width;
    const Date today = Clock::today();

    LittleEndian file;
    file.u8(own ? 0x30 : 0x03)
        .u8(unsigned(today.year() - 1900))
        .u8(unsigned(today.month()))
        .u8(unsigned(today.day()))
        .u32(std::uint32_t(table.rows.size()))
        .u16(unsigned(headerSize + int(columns.size()) * descriptorSize + 1 + (own ? backlinkSize : 0)))
        .u16(unsigned(recordSize))
        .fill(17)
        .u8(variant == DbfVariant::Oldest ? 0 : codePageMark(codePage))
        .fill(2);
    int place = 1;
    for (const OutputColumn& column : columns) {
        const QByteArray name = column.name.toLatin1();
        file.bytes(name).fill(11 - name.size()).u8(unsigned(typeLetter(column.type)));
        file.u32(own ? std::uint32_t(place) : 0)
            .u8(unsigned(column.width))
            .u8(unsigned(column.decimals))
            .fill(14);
        place += column.width;
    }
    file.u8(0x0D);
    if (own)
        file.fill(backlinkSize);
    for (const std::vector<Value>& row : table.rows) {
        file.u8(' ');
        for (std::size_t position = 0; position < columns.size(); ++position)
            file.bytes(fieldBytes(columns[position], row[position], codePage));
    }
    file.u8(0x1A);
    return file.data();
}

} // namespace tavelorn
