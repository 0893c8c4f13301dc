#pragma once

#include "output/saving/output_table.h"
#include "platform/values/output_code_pages.h"

#include <QByteArray>

#include <vector>

namespace tavelorn {

/// A kind of file that the save-output window writes.
struct OutputKind {
    QString caption;
    /// The routine that writes a kind of a group, called by name with the file name; of a standard kind, its
    /// own code, empty for the first.
    QString code;
    QString extension;
};

/// How the rows are written.
struct OutputOptions {
    int codePage = runningCodePage;
    /// Of the delimited text.
    QChar separator = u',';
};

/// The kind code of the delimited text, the one kind that takes a separator.
inline const QString delimitedKind = "DELIMITED";

/// The thirteen that the window lists after a group's, in their order.
const std::vector<OutputKind>& standardOutputKinds();

/// The whole file of the standard kind with that code. Throws Error for another code.
QByteArray standardOutput(const QString& code, const OutputTable& table, const OutputOptions& options);

} // namespace tavelorn
