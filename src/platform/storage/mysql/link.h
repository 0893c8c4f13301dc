#pragma once

#include <QString>
#include <QVariant>

#include <vector>

// A connection to someone else's MySQL or MariaDB server, such as a web shop's database: no store of ours,
// only statements with their parameters and the rows they give.

struct st_mysql;

namespace tavelorn::mysql {

struct LinkSettings {
    /// A host, host:port, or the path of a local socket.
    QString server;
    QString user;
    QString password;
    QString database;
    /// Refuses a server that does not offer TLS; otherwise such a server is logged in to in clear.
    bool tlsRequired = false;
    /// The authorities that the server's certificate is checked against; empty for the system's.
    QString caFile;
};

/// What a statement gave: its rows, each column as text or, for NULL, a null QVariant, and the rows it
/// changed.
struct Result {
    std::vector<QVariantList> rows;
    qint64 changed = 0;
};

/// The login goes over TLS wherever the server offers it, with the server's certificate checked for its name,
/// and never by a method that hands the server the password as typed. Throws Error naming the server when
/// the link cannot be made, or is refused.
class Link {
public:
    explicit Link(const LinkSettings& settings);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    /// Runs a statement with its parameters bound in order, each as text or, null, as NULL. Throws Error with
    /// the server's text when it fails.
    Result run(const QString& statement, const QVariantList& parameters = {}) const;

private:
    st_mysql* handle_ = nullptr;
};

} // namespace tavelorn::mysql
