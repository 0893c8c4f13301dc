#pragma once

#include "platform/values/error.h"

#include <optional>

namespace tavelorn {

class Database;

enum class MessageKind : char { Error = 'E', Information = 'I', Notice = 'W', Question = 'Q' };

struct MessageOptions {
    /// Shows an error or information as a passing notice, not in a box.
    bool notice = false;
    /// Writes anything but a question to the firm's log under this key, usually a document number, and shows
    /// nothing.
    QString logKey;
    /// In place of the kind that the message table gives.
    std::optional<MessageKind> kind;
    /// For code that may run inside a transaction: anything but a question is worded now, and shown as soon
    /// as none is open.
    bool afterTransaction = false;
};

/// Raises a message of data/main/syerhl/. Its text is a formula, which sees what the caller lends:
///     Scope lent{{"ucet", account}};
///     Chyba("ULOZ", 7, {.logKey = doklad.text()});
/// Answers true, or for a question whether the user agreed.
bool Chyba(const QString& group, int number, const MessageOptions& options = {});

/// The text of a message as Chyba() would show it.
QString messageText(const QString& group, int number);

/// Appends a row to the log of the open firm, or of the given one. Inside a transaction the row waits for the
/// end, so that it survives the rollback that it explains.
void ZapError(const QString& key, const QString& group, int number, const QString& text,
              Database* firm = nullptr);

/// A write that the database rules will not have. Its text is a message of the table, worded as it is thrown.
class Refusal : public Error {
public:
    Refusal(const QString& group, int number)
        : Error(messageText(group, number)), group(group), number(number) {}

    QString group;
    int number;
};

} // namespace tavelorn
