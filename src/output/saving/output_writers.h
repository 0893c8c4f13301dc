#pragma once

#include "output/saving/output_table.h"

#include <QByteArray>

namespace tavelorn {

// The writers of the standard kinds of the save-output window, one file for each family. Each gives the whole
// file; text of the rows is converted to the code page given (output_code_pages.h).

/// The three table kinds of the DBF family.
enum class DbfVariant {
    Own,    ///< with the code page marked in its header and a field's place in its record
    Oldest, ///< with neither
    Second, ///< the 2.x kind: the older header with the code page marked
};
QByteArray dbfFile(const OutputTable& table, DbfVariant variant, int codePage);

/// An Excel 2.0 worksheet: a plain stream of records.
QByteArray excel2File(const OutputTable& table, int codePage);
/// An Excel 5.0 workbook of one sheet, in a compound file.
QByteArray excel5File(const OutputTable& table, int codePage);
/// A compound file that holds one stream under that name; the one format that Excel 5.0 is stored in.
QByteArray compoundFile(const QString& streamName, const QByteArray& stream);

/// Each field at its full width, no separators and no heading line.
QByteArray sdfText(const OutputTable& table, int codePage);
/// Text in double quotes, other values bare, parted by the separator; no heading line.
QByteArray delimitedText(const OutputTable& table, QChar separator, int codePage);

/// Data Interchange Format, with the column names as its first row.
QByteArray difFile(const OutputTable& table, int codePage);
/// The symbolic link records that Multiplan reads, with the column names as the first row.
QByteArray multiplanFile(const OutputTable& table, int codePage);

/// The number in the BOF record, which tells the Lotus programs apart.
enum class LotusVersion : quint16 {
    Wks = 0x0404, ///< 1-2-3 release 1A
    Wrk = 0x0405, ///< Symphony 1.0
    Wk1 = 0x0406, ///< 1-2-3 release 2 and Symphony 1.1 and 1.2
};
/// A worksheet of the Lotus programs, with the column names as the first row.
QByteArray lotusFile(const OutputTable& table, LotusVersion version, int codePage);

} // namespace tavelorn
