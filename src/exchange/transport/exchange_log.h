#pragma once

#include <QString>

namespace tavelorn {

/// Appends an entry to the server's log SRV.TXT (kind "S") or the client's CLN.TXT, on a line of its own. A
/// log above 5,000,000 bytes is first kept as SRV001.TXT, SRV002.TXT ...; when all 999 are taken it begins
/// anew. An entry is cut to 10,000 characters.
void ZapisText(const QString& kind, const QString& entry);

/// Whether the detailed entries are written too: the log switch of the last datacomm.
bool detailedLog();
void setDetailedLog(bool on);

/// The current date and time as log entries write it.
QString logTime();
/// Bytes the program holds, as log entries write them.
QString logMemory();

/// A failure of a server run, in SRV_ERR.TXT: the time and message, then where it happened, indented.
void ZPRAC_COMM_ERROR(const QString& message, const QString& where);

} // namespace tavelorn
