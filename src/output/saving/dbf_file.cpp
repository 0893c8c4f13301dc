#include "output/saving/output_writers.h"

#include "platform/files/dbf_tables.h"
#include "platform/values/output_code_pages.h"

#include <map>

namespace tavelorn {
namespace {

char typeLetter(ValueType type) {
    switch (type) {
    case ValueType::Number: return 'N';
    case ValueType::Date: return 'D';
    case ValueType::Logical: return 'L';
    default: return 'C';
    }
}

/// The mark of the code page in byte 29 of the header; 0 for one that the format cannot mark.
unsigned codePageMark(int codePage) {
    static const std::map<int, unsigned> marks{{437, 0x01}, {852, 0x64}, {1252, 0x03}, {1250, 0xC8}};
    const auto mark = marks.find(codePage == unconvertedCodePage ? runningCodePage : codePage);
    return mark == marks.end() ? 0 : mark->second;
}

constexpr int widestText = 254;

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

} // namespace

QByteArray dbfFile(const OutputTable& table, DbfVariant variant, int codePage) {
    const bool own = variant == DbfVariant::Own;
    DbfTable file;
    for (const OutputColumn& column : inBytes(table, codePage))
        file.fields.push_back({column.name, typeLetter(column.type), column.width, column.decimals});
    file.rows = table.rows;
    return writeDbf(file,
                    {.version = own ? 0x30u : 0x03u,
                     .codePageMark = variant == DbfVariant::Oldest ? 0 : codePageMark(codePage),
                     .fieldPlaces = own,
                     .backlinkSize = own ? 263 : 0},
                    codePage);
}

} // namespace tavelorn
