#pragma once

#include "codelists/transfer/quoted_lines.h"
#include "platform/values/error.h"

#include <functional>

namespace tavelorn {

class Cursor;

/// How many double quotes the first data line of a layout holds.
struct QuoteCount {
    int count = 0;
    bool orMore = false;
};

/// Reads a file of the ordering system through, showing its progress under the caption: the two header
/// lines are passed over, the first data line is checked against the layout, and each data line goes to
/// `take`. A line that `take` cannot write (it throws Error) is told in the report and the rest goes on.
/// False, after telling the user, when the file cannot be read or is of another layout: then no line was
/// taken.
bool readQuotedFile(const QString& path, const QString& caption, QuoteCount layout, ImportReport& report,
                    const std::function<void(const QuotedLine&)>& take);

/// Throws the refusal, naming the row, when the user may not write it: add it or change the stored one, as
/// the list's buttons allow. The file's lines are read on the user's behalf and may give no more.
void requireStoring(const Cursor& rows, bool present, const QString& row);

/// Tells the user that the file cannot be imported, by its name: that it is missing, or what is wrong in it.
void tellUnopened(const QString& path, const Error& fault);

/// Runs a write of one line in a short transaction of its own.
void inTransaction(const std::function<void()>& write);

} // namespace tavelorn
