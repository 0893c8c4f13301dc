#pragma once

#include <QStringList>

#include <exception>

namespace tavelorn {

class Cursor;
class Database;

/// Appends a failure that nobody expected to Chyby.txt, or to the console when even that fails.
void logFailure(const QString& description) noexcept;
void logFailure(const std::exception& failure) noexcept;

/// What the event loop does with a failure that reaches it: logs it and tells the user, who keeps working.
void reportFailure(const QString& description);

/// For a failure that the program cannot go on after: logs it, tells the user and ends the run.
void ZpracErr(const QString& description);

/// Appends a failed write to SYCHYB.TXT in the folder of the table's firm: what was being done, and to which
/// table.
void ZapErr(const std::exception& failure, const QString& action, const Cursor& table);

/// Appends an entry to SYCHYB.TXT: the time, the user and the headline, then the indented details. The log
/// is that of the firm `written`; for a database that is no firm's, such as MAIN\, that of the open firm.
void logToFirm(Database& written, const QString& headline, const QStringList& details);

} // namespace tavelorn
