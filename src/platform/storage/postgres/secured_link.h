#pragma once

#include <QString>

struct pg_conn;

namespace tavelorn::postgres {

/// How the installation in the start folder secures its links to a database server, as it keeps it now.
struct ServerLinks {
    /// The system path of its copy of the server's certificate, or of the authority's; empty when it keeps
    /// none, and the workstation's own libpq settings name the one to trust.
    QString certificate;
    /// Whether a server on this machine, at a local socket or a loopback address, is spoken to in clear.
    bool plainNearby = false;
};
ServerLinks installationLinks();

/// A connection made as the installation secures it: over TLS with the server's certificate checked, or in
/// clear only where the installation allows it. `store` is what messages call the store; a refusal names the
/// server too. Nothing is sent to a server that the link may not go to.
pg_conn* connectSecured(const QString& server, const QString& store);

} // namespace tavelorn::postgres
