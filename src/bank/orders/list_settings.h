#pragma once

#include <QStringList>

#include <optional>

namespace tavelorn {

// The lines of BPPOLE.SET, the list settings file that shapes the payment order's list of a paid module. They
// are read alone, with nothing but values, so that they can be fuzzed.

/// One applying line of the list settings file: module|count|widths|shown columns|select list[|condition].
struct ListSettings {
    int line = 0;  ///< of the file, from 1
    QString count; ///< the column count as the line writes it
    QString widths;
    QStringList shown;
    QString select;
    /// The condition on documents of a module that is not of invoices; empty changes nothing.
    QString condition;

    /// The column count; nothing when the line's is not a whole number above zero.
    std::optional<int> columns() const;
};

/// The first line of the file's `lines` that applies to `module`: its first field begins with the code, and
/// it has at least four separators.
std::optional<ListSettings> listSettingsFor(const QStringList& lines, const QString& module);

} // namespace tavelorn
