#pragma once

#include "platform/sockets/tls.h"

#include <optional>

namespace tavelorn {

// The exchange goes over TLS unless tcp_comm.ini says `<TCPNesifrovane>ANO</TCPNesifrovane>`, which is
// meant for a server and its clients on one machine and for tests: the login's password crosses the
// connection.

/// Whether tcp_comm.ini asks for plain TCP.
bool exchangeIsPlain();

/// The server's certificate and key: the files that `TLSCertifikat` and `TLSKlic` of tcp_comm.ini name, or
/// else `TCPSRV.CRT` and `TCPSRV.KEY` in the program's folder, which are made, the key readable only by the
/// account that runs the server, when neither is there. Nothing when the exchange is plain. Throws, naming
/// the file, when one is missing or cannot be read.
std::optional<TlsIdentity> exchangeServerIdentity();

/// Whom a client takes for its server: a certificate of a fingerprint in `TLSOtisk` (several are parted by
/// ";" or ","), or one in the file that `TLSCertifikat` names; with neither, one that an authority trusted by
/// the system issued to the host. Nothing when the exchange is plain. Throws, naming the file, when the
/// file holds no certificate.
std::optional<TlsTrust> exchangeServerTrust();

inline const QString defaultCertificateFile = "TCPSRV.CRT";
inline const QString defaultKeyFile = "TCPSRV.KEY";

} // namespace tavelorn
