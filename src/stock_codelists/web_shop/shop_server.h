#pragma once

#include "platform/net/ftp.h"

namespace tavelorn {

// The web shop's FTP server as the installation names it in tavelorn.ini: FTPHOST (with ":port" when not
// 21), FTPUSER, FTPHESLO (sealed under the installation's key, never in clear), FTPSLOZKA (the remote
// folder), FTPOBRAZKY (the local folder of the item pictures), FTPNAZVY (how uploaded names are written:
// empty, "UL" or "U"), FTPTYPDOK (the type of the item documents sent, "PDF" when empty) and FTPTLS ("A": a
// server that does not offer AUTH TLS is refused; otherwise the login goes encrypted wherever it is offered).
// The server's certificate is checked against the authorities of CACERTS, or the system's.

net::FtpLogin shopServerLogin();

/// The menu's commands: each logs in, does its work and tells how it ended.
void FTPNAHRAJSLOZKU();
void FTPSTAHNISLOZKU();
void FTPOBRAZKYZBOZI();
void FTPDOKUMENTYZBOZI();
/// Asks for the server's password and keeps it sealed in the settings.
void FTPHESLO();
/// Asks whether the server must be spoken to encrypted, and keeps the answer in the settings.
void FTPSIFROVANI();

} // namespace tavelorn
