// How a connection to a database server is secured. A pointer (`<NAME>.DBS`) says only where the server is
// and what to ask it for, since a folder may come from anywhere; how the link is secured is the
// installation's: TLS with the certificate of the server checked against what the installation keeps, and
// without TLS only what its setting allows, and only on this machine.

#include "platform/storage/postgres/secured_link.h"
#include "platform/files/descriptors.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/storage/postgres/connection.h"
#include "platform/storage/store_support.h"

#include <libpq-fe.h>

#include <QRegularExpression>

#include <set>

namespace tavelorn {
namespace postgres {
namespace {

using Reason = StorageError::Reason;

/// What a pointer may name: the server, its database and login, and how the connection behaves. The rest,
/// such as `sslrootcert`, `sslcert`, `hostaddr` or `passfile`, would trust another certificate, send the
/// login's own one elsewhere, or reach another address than the host named; they belong to the user's own
/// `~/.pg_service.conf`. `sslmode` is taken and has no effect: the installation decides it.
const std::set<std::string_view> pointerKeywords = {"host",
                                                    "port",
                                                    "dbname",
                                                    "user",
                                                    "service",
                                                    "options",
                                                    "connect_timeout",
                                                    "application_name",
                                                    "fallback_application_name",
                                                    "client_encoding",
                                                    "keepalives",
                                                    "keepalives_idle",
                                                    "keepalives_interval",
                                                    "keepalives_count",
                                                    "tcp_user_timeout",
                                                    "target_session_attrs",
                                                    "sslmode"};

QString trimmedMessage(const char* message) {
    return QString::fromUtf8(message).trimmed();
}

/// One of the options that libpq has settled on for a connection it has started, from the pointer, the
/// user's service file, the environment and its defaults.
QString settledOption(pg_conn* link, std::string_view keyword) {
    QString value;
    PQconninfoOption* options = PQconninfo(link);
    for (const PQconninfoOption* option = options; option && option->keyword; ++option)
        if (option->keyword == keyword && option->val)
            value = QString::fromUtf8(option->val);
    PQconninfoFree(options);
    return value;
}

bool isLoopback(const QString& address) {
    return address.startsWith("127.") || address == "::1" || address.startsWith("::ffff:127.");
}

/// Where a started connection goes, before anything has been sent on it.
struct Destination {
    QString host;    ///< as named: a host, an address, or the folder of a local socket
    QString address; ///< the IP address being reached; empty for a local socket
    QString port;

    bool isSocket() const { return address.isEmpty(); }
    QString shown() const {
        return isSocket() ? QString("na místním soketu ve složce %1 (port %2)").arg(host, port)
                          : QString("%1 (port %2)").arg(host, port);
    }
};

StorageError unreachable(const QString& store, const QString& detail) {
    return {Reason::Other, QString("Databázový server s databází %1 není dostupný (%2).").arg(store, detail)};
}

StorageError plainRefused(const Destination& where, const QString& store) {
    return {
        Reason::Other,
        QString("Spojení s databázovým serverem %1 se nešifruje a instalace nešifrované spojení nedovoluje "
                "(nastavení %2 v souboru tavelorn.ini), proto se databáze %3 nepřipojí.")
            .arg(where.shown(), plainServerSetting, store)};
}

StorageError tlsRefused(const Destination& where, const QString& store, const ServerLinks& links,
                        const QString& detail) {
    const QString kept =
        links.certificate.isEmpty()
            ? QString("Instalace nemá jeho certifikát (%1, tavelorn-setup --server ADRESA "
                      "--certifikat SOUBOR).")
                  .arg(serverCertificateFile)
            : QString("Instalace uznává jen certifikát v souboru %1.").arg(links.certificate);
    return {Reason::Other,
            QString("Databázový server %1 neprokázal svou totožnost: nenabídl šifrované spojení, "
                    "nebo jeho certifikát instalace neuznává. Databáze %2 se proto k němu "
                    "nepřipojí. %3 (%4)")
                .arg(where.shown(), store, kept, detail)};
}

/// libpq's own wait for a server that does not answer, in milliseconds; none when the option is not given.
int connectTimeoutMs(pg_conn* link) {
    bool number = false;
    const int seconds = settledOption(link, "connect_timeout").toInt(&number);
    return number && seconds > 0 ? std::max(seconds, 2) * 1000 : -1;
}

using Link = std::unique_ptr<pg_conn, void (*)(pg_conn*)>;

/// Drives a started connection to its end, and tells a failure while TLS was being agreed apart.
void complete(pg_conn* link, const Destination& where, const QString& store, const ServerLinks& links) {
    const int timeoutMs = connectTimeoutMs(link);
    PostgresPollingStatusType polling = PGRES_POLLING_WRITING;
    ConnStatusType before = PQstatus(link);
    while (polling != PGRES_POLLING_OK && PQstatus(link) != CONNECTION_BAD) {
        if (!waitForDescriptor(PQsocket(link), polling == PGRES_POLLING_WRITING, timeoutMs))
            throw unreachable(store, QString("server %1 neodpověděl včas").arg(where.shown()));
        before = PQstatus(link);
        polling = PQconnectPoll(link);
    }
    if (PQstatus(link) == CONNECTION_OK)
        return;
    const QString detail = trimmedMessage(PQerrorMessage(link));
    if (before == CONNECTION_SSL_STARTUP)
        throw tlsRefused(where, store, links, detail);
    throw unreachable(store, detail);
}

QString plainSettingIn(const QString& settings) {
    static const QRegularExpression tagged(QString("<%1>([^<]*)</%1>").arg(plainServerSetting),
                                           QRegularExpression::CaseInsensitiveOption);
    return tagged.match(settings).captured(1).trimmed().toUpper();
}

} // namespace

void checkServerAddress(const QString& server, const QString& shown) {
    char* problem = nullptr;
    PQconninfoOption* options = PQconninfoParse(server.toUtf8().constData(), &problem);
    if (!options) {
        const QString detail = problem ? trimmedMessage(problem) : QString("nedostatek paměti");
        PQfreemem(problem);
        throw storeError(Reason::Other, shown, "chybná adresa serveru: " + detail);
    }
    bool hasPassword = false;
    QStringList foreign;
    for (const PQconninfoOption* option = options; option->keyword; ++option) {
        if (!option->val || !*option->val)
            continue;
        const std::string_view keyword = option->keyword;
        if (keyword == "password")
            hasPassword = true;
        else if (!pointerKeywords.contains(keyword))
            foreign << QString::fromUtf8(option->keyword);
    }
    PQconninfoFree(options);
    if (hasPassword)
        throw StorageError(Reason::Other,
                           QString("Adresa serveru databáze %1 obsahuje heslo. Heslo patří do souboru hesel "
                                   "(~/.pgpass), ne do složky s daty.")
                               .arg(shown));
    if (!foreign.isEmpty())
        throw StorageError(
            Reason::Other,
            QString("Adresa serveru databáze %1 obsahuje nastavení zabezpečení nebo cíle spojení (%2). "
                    "To patří do nastavení instalace nebo do souboru služeb uživatele "
                    "(~/.pg_service.conf), ne do složky s daty.")
                .arg(shown, foreign.join(", ")));
}

ServerLinks installationLinks() {
    ServerLinks links;
    if (fileExists(serverCertificateFile))
        links.certificate = resolvePath(serverCertificateFile);
    if (fileExists("tavelorn.ini"))
        links.plainNearby = plainSettingIn(QString::fromLatin1(readBytes("tavelorn.ini"))) == "ANO";
    return links;
}

pg_conn* connectSecured(const QString& server, const QString& store) {
    const ServerLinks links = installationLinks();
    const QByteArray address = server.toUtf8();
    const QByteArray certificate = links.certificate.toUtf8();
    // Ours come after the pointer, which libpq expands in place of dbname, and so prevail over it and over
    // the user's service file and environment, which fill in only what is not given.
    std::vector<const char*> keywords = {"dbname", "sslmode", "gssencmode", "application_name",
                                         "client_encoding"};
    std::vector<const char*> values = {address.constData(), "verify-full", "disable", "tavelorn", "UTF8"};
    if (!certificate.isEmpty()) {
        keywords.push_back("sslrootcert");
        values.push_back(certificate.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);

    // Started, a connection has chosen its address but sent nothing yet.
    Link link(PQconnectStartParams(keywords.data(), values.data(), 1), PQfinish);
    if (!link)
        throw unreachable(store, "nedostatek paměti");
    if (settledOption(link.get(), "host").contains(u',') ||
        settledOption(link.get(), "hostaddr").contains(u','))
        throw StorageError(
            Reason::Other,
            QString("Adresa serveru databáze %1 jmenuje více serverů; databáze se spojuje jen s "
                    "jedním.")
                .arg(store));
    if (PQstatus(link.get()) == CONNECTION_BAD)
        throw unreachable(store, trimmedMessage(PQerrorMessage(link.get())));
    const Destination where{QString::fromUtf8(PQhost(link.get())), QString::fromUtf8(PQhostaddr(link.get())),
                            QString::fromUtf8(PQport(link.get()))};

    // libpq never encrypts a local socket, whatever it is asked.
    if (where.isSocket() && !links.plainNearby)
        throw plainRefused(where, store);
    if (!where.isSocket() && links.plainNearby && isLoopback(where.address)) {
        // Held to the address that was chosen, so that no other that the name may lead to gets it in clear.
        link.reset();
        const QByteArray host = where.host.toUtf8(), ip = where.address.toUtf8(), port = where.port.toUtf8();
        const char* plainKeywords[] = {"dbname",  "host",       "hostaddr",         "port",
                                       "sslmode", "gssencmode", "application_name", "client_encoding",
                                       nullptr};
        const char* plainValues[] = {address.constData(), host.constData(), ip.constData(),
                                     port.constData(),    "disable",        "disable",
                                     "tavelorn",          "UTF8",           nullptr};
        link.reset(PQconnectdbParams(plainKeywords, plainValues, 1));
        if (!link || PQstatus(link.get()) != CONNECTION_OK)
            throw unreachable(store, link ? trimmedMessage(PQerrorMessage(link.get())) : QString());
        return link.release();
    }
    complete(link.get(), where, store, links);
    // What TLS was asked for must hold, whatever libpq would settle for.
    if (!where.isSocket() && !PQsslInUse(link.get()))
        throw tlsRefused(where, store, links, "spojení není šifrované");
    return link.release();
}

} // namespace postgres

void keepServerCertificate(const QString& file) {
    const QByteArray pem = onFiles(file, [&] { return readBytes(file); });
    if (!pem.contains("-----BEGIN CERTIFICATE-----"))
        throw StorageError(
            StorageError::Reason::Other,
            QString("Soubor %1 neobsahuje certifikát ve formátu PEM (-----BEGIN CERTIFICATE-----).")
                .arg(file));
    onFiles(serverCertificateFile, [&] { writeBytes(resolvePath(serverCertificateFile), pem); });
}

} // namespace tavelorn
