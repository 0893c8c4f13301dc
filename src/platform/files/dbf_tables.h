#pragma once

#include "platform/values/value.h"

#include <QByteArray>

#include <vector>

namespace tavelorn {

// The table files of the DBF family, which other programs and other installations exchange: their header,
// field descriptors and fixed-width records, and the FPT file that holds the texts of memo fields.

/// A field as the file describes it. The types are the file's letters: C, N, F, D, L, M and a few others,
/// which are read as text.
struct DbfField {
    QString name; ///< upper case, at most ten characters
    char type = 'C';
    int width = 1;
    int decimals = 0;
};

/// The rows of a file: a value of each field's type, text without its trailing blanks.
struct DbfTable {
    std::vector<DbfField> fields;
    std::vector<std::vector<Value>> rows;
    /// Beside the rows: the mark of a row deleted in the file.
    std::vector<bool> deleted;
};

/// What the header of a written file says beside its fields.
struct DbfHeader {
    unsigned version = 0x03;
    unsigned codePageMark = 0; ///< byte 29: 0x64 for code page 852, 0xC8 for 1250, 0 for none
    bool fieldPlaces = false;  ///< each descriptor names the field's place in the record
    int backlinkSize = 0;      ///< the area after the descriptors that names a database
};

/// The table file, with the texts of its memo fields in `memo`, the FPT file, which stays empty when it has
/// none. Text is written in the code page given (output_code_pages.h), cut to whole characters that fit; a
/// number too wide for its field becomes asterisks, as the readers of the format show it.
QByteArray writeDbf(const DbfTable& table, const DbfHeader& header, int codePage, QByteArray* memo = nullptr);

/// The code page that the header's byte 29 marks; 0 for an unknown or missing mark.
int markedCodePage(unsigned mark);

/// Reads a table file and its FPT file, converting text from the code page that the header marks (from 1250
/// when it marks none). Throws Error for a file that is not of the format.
DbfTable readDbf(const QByteArray& table, const QByteArray& memo = {});

} // namespace tavelorn
