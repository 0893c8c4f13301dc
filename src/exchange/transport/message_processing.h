#pragma once

#include <QString>

namespace tavelorn {

/// Processes one message of a client and writes the answer into `answerFile`: blocks of changed rows for the
/// requests, and what storing each document and code-list row answers. `isText` says that `message` is the
/// text itself rather than the name of a file holding it.
bool ZPRAC_XML_SOUBOR(const QString& message, const QString& answerFile, bool isText);

} // namespace tavelorn
