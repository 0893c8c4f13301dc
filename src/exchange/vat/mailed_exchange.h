#pragma once

#include <QString>
#include <QStringList>

namespace tavelorn {

class Database;

// The exchange files that travel by mail without a user: each selective export writes its numbered file of
// the documents changed since and mails it, and the mailbox gives back what the other installations sent.

/// The addresses that the export settings mail to, which are the only senders whose files are imported; in
/// lower case, without names.
QStringList exchangePeers(Database& firm);

/// The bare address of "Jan Novák <jan@firma.cz>" or "jan@firma.cz", in lower case.
QString bareAddress(const QString& sender);

/// AUTOPOSLIEXP: a file and a mail for every export setting, the main one last with the documents that no
/// other setting selects. A setting whose export wrote nothing, or whose mail did not go, takes its number
/// back where no one took another, leaves no file, and its documents go with the next run.
bool AUTOPOSLIEXP();

/// AUTOCTIEXP: imports every exchange file mailed by one of the peers, a zipped one unpacked, keeps a copy
/// of each imported file with a record of its mail in AUTOIMP\ZALOHA\ of the firm's folder, and deletes the
/// mail once all its files were imported.
void AUTOCTIEXP();

} // namespace tavelorn
