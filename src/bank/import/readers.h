#pragma once

#include "bank/import/statement_file.h"

#include <array>
#include <span>

namespace tavelorn::bank {

/// A statement reader under the name that a bank unit gives in its field IMPORT.
struct NamedReader {
    const char* name;
    StatementReader read;
    /// For a format of two files, their names, "*" standing for the chosen file's name without its extension
    /// ("AUSZUG.TXT", or "*.SAL"); the reader is given the first.
    std::array<const char*, 2> pair = {};
};

/// Every statement reader, one per bank format.
std::span<const NamedReader> statementReaders();
/// The reader of that name, compared trimmed and without regard to case; nothing for an unknown name.
StatementReader statementReader(const QString& name);

} // namespace tavelorn::bank
