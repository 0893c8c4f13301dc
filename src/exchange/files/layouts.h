#pragma once

#include "exchange/files/records.h"

#include <map>
#include <optional>

namespace tavelorn {

/// The rows of MAIN\EXPIMP00, read once for a run.
class Layouts {
public:
    /// Nothing when the installation has no such table.
    static std::optional<Layouts> load();
    /// From rows of the table's structure, for a caller that has them at hand.
    explicit Layouts(const std::vector<Record>& rows);

    /// The fields of a layout code (padded to four) and record type, or null.
    const RecordLayout* find(const QString& code, const QString& type) const;
    /// The code that a unit writes a record type with: its own code, else module and unit, else the
    /// module with two blanks. Empty when none has a layout for it.
    QString codeForWriting(const QString& ownCode, const QString& module, const QString& unit,
                           const QString& type) const;
    /// Each layout code with the position, counted from 1, of the source identification in its header
    /// record; 0 for a code whose header does not carry it.
    std::map<QString, int> sourceIdentifications() const;

private:
    Layouts() = default;
    std::map<QString, RecordLayout> layouts_; // by code + type
};

/// The line of a record: code, type and the fields, without its CR LF. Throws FieldTooWide.
QString encodeRecord(const QString& code, const QString& type, const RecordLayout& layout,
                     const Record& source);
} // namespace tavelorn
