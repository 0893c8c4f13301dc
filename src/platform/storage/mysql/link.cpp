/*
 * Opens a connection to a MySQL or MariaDB server through libmariadb and runs prepared statements
 * on it, with parameters and results passed as text. Login is tried with TLS first, and again
 * without it only when the server answered, offers no TLS and the settings allow that. Methods
 * that would send the password as typed are replaced beforehand by ones that fail and leave a
 * flag, from which the error message is chosen. The Link owns the handle from a successful login
 * until its destructor.
 */
#include "platform/storage/mysql/link.h"

#include "platform/files/paths.h"
#include "platform/values/error.h"

#include <QScopeGuard>

#include <mysql.h>
#include <mysql/plugin_auth.h>

#include <mutex>

namespace tavelorn::mysql {
namespace {

// The methods of login that send the server the password as it was typed. libmariadb loads them from its
// plugin folder when a server asks, so stand-ins of the same names that refuse are registered first, once for
// the process. (Its list of permitted methods cannot serve: it also refuses a server's switch to a permitted
// one.)
thread_local bool askedForTypedPassword = false;

// As mysql/client_plugin.h declares them; that header cannot be included as Debian ships it.
constexpr int authenticationPlugin = 2;
constexpr unsigned authenticationInterface = 0x0100;
// The library reads this through a pointer to its own plugin type, so the common header must come
// first and the function right after it.
struct AuthenticationMethod {
    MYSQL_CLIENT_PLUGIN_HEADER
    int (*authenticate_user)(MYSQL_PLUGIN_VIO* vio, MYSQL* mysql);
};

// Runs on the thread that is inside mysql_real_connect, hence the thread-local flag; CR_ERROR ends
// the login before a password goes out.
int refuseTypedPassword(MYSQL_PLUGIN_VIO*, MYSQL*) {
    askedForTypedPassword = true;
    return CR_ERROR;
}

constexpr AuthenticationMethod refusingMethod(const char* name) {
    return {authenticationPlugin,
            authenticationInterface,
            name,
            "Tavelorn",
            "refuses to send the password as typed",
            {1, 0, 0},
            "-",
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            &refuseTypedPassword};
}

// The library keeps pointers to these, so they must live as long as the process.
AuthenticationMethod clearPassword = refusingMethod("mysql_clear_password");
AuthenticationMethod dialog = refusingMethod("dialog");

/// False when the library had loaded such a method already, so that it could not be refused.
bool refuseTypedPasswords(MYSQL* handle) {
    static bool refused = false;
    static std::once_flag once;
    std::call_once(once, [&] {
        refused = true;
        // Registering stands to the left of && so that the second method is still registered when
        // the first fails.
        for (auto* plugin : {&clearPassword, &dialog})
            refused =
                mysql_client_register_plugin(handle, reinterpret_cast<st_mysql_client_plugin*>(plugin)) &&
                refused;
    });
    return refused;
}

struct Address {
    QByteArray host;
    unsigned port = 0;
    QByteArray socket;
};

// A leading slash means a socket path. Otherwise the last colon splits off the port: "db:3307"
// gives host db and port 3307, while "db" gives port 0, which leaves the choice to the library.
Address addressOf(const QString& server) {
    if (server.startsWith(u'/'))
        return {.socket = server.toUtf8()};
    const qsizetype colon = server.lastIndexOf(u':');
    return {.host = (colon < 0 ? server : server.left(colon)).toUtf8(),
            .port = colon < 0 ? 0u : server.mid(colon + 1).toUInt()};
}

// The pointer leads into `text` and is good only while that lives; a temporary made in a call's
// argument list lasts until the call returns.
const char* orNull(const QByteArray& text) {
    return text.isEmpty() ? nullptr : text.constData();
}

/// How one try to log in ended.
struct Attempt {
    MYSQL* handle = nullptr;
    QString reason;
    // Tells a server that announced its capabilities from one that was never reached; without it
    // offersTls means nothing.
    bool greeted = false;
    bool offersTls = false;
    bool askedForTypedPassword = false;
};

// A login that the server or the library turns down is returned without a handle, not thrown,
// because the constructor must still judge whether to try again.
Attempt logIn(const LinkSettings& settings, bool tls) {
    Attempt attempt;
    MYSQL* handle = mysql_init(nullptr);
    if (!handle)
        throw Error("Pro spojení se serverem " + settings.server + " chybí paměť.");
    // Closes the handle on each way out but success. The error text is copied before that, as it
    // belongs to the handle.
    auto closing = qScopeGuard([&] { mysql_close(handle); });
    if (!refuseTypedPasswords(handle))
        throw Error(
            "K serveru " + settings.server +
            " se nelze bezpečně připojit: knihovna spojení už má způsob přihlášení, který posílá heslo "
            "v otevřené podobě.");
    const unsigned connectTimeout = 15, readTimeout = 120;
    mysql_optionsv(handle, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_optionsv(handle, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    mysql_optionsv(handle, MYSQL_OPT_WRITE_TIMEOUT, &readTimeout);
    mysql_optionsv(handle, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const QByteArray caFile =
        settings.caFile.isEmpty() ? QByteArray() : resolvePath(settings.caFile).toUtf8();
    if (tls) {
        // Checking the certificate makes the library insist on TLS, and refuse a server without it before
        // the login is sent.
        const my_bool on = 1;
        mysql_optionsv(handle, MYSQL_OPT_SSL_ENFORCE, &on);
        mysql_optionsv(handle, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
        if (!caFile.isEmpty())
            mysql_optionsv(handle, MYSQL_OPT_SSL_CA, caFile.constData());
    }
    const Address address = addressOf(settings.server);
    // The flag outlives a login, so one left from an earlier try on this thread would be blamed on
    // this one.
    askedForTypedPassword = false;
    if (mysql_real_connect(handle, orNull(address.host), settings.user.toUtf8().constData(),
                           settings.password.toUtf8().constData(), orNull(settings.database.toUtf8()),
                           address.port, orNull(address.socket), 0)) {
        closing.dismiss();
        attempt.handle = handle;
        return attempt;
    }
    unsigned long capabilities = 0;
    mariadb_get_infov(handle, MARIADB_CONNECTION_SERVER_CAPABILITIES, &capabilities);
    attempt.reason = QString::fromUtf8(mysql_error(handle));
    attempt.greeted = capabilities != 0;
    attempt.offersTls = (capabilities & CLIENT_SSL) != 0;
    attempt.askedForTypedPassword = askedForTypedPassword;
    return attempt;
}

QString refusal(const LinkSettings& settings, const Attempt& attempt) {
    if (attempt.askedForTypedPassword)
        return "Server " + settings.server +
               " žádá heslo v otevřené podobě (mysql_clear_password nebo dialog); program mu je nepošle.";
    return "K serveru " + settings.server + " se nelze připojit: " + attempt.reason;
}

} // namespace

Link::Link(const LinkSettings& settings) {
    const Attempt encrypted = logIn(settings, true);
    if ((handle_ = encrypted.handle))
        return;
    // offersTls is also false when no greeting came, so both are needed. With a server that offers
    // TLS, a wrong password or a rejected certificate ends in an error and is not tried again in
    // clear.
    const bool withoutTls = encrypted.greeted && !encrypted.offersTls;
    if (withoutTls && settings.tlsRequired)
        throw Error("Server " + settings.server +
                    " nenabízí šifrované spojení (TLS), které nastavení vyžaduje; jméno ani heslo mu nebyly "
                    "poslány.");
    if (!withoutTls)
        throw Error(refusal(settings, encrypted));
    // A server without TLS is spoken to in clear, as the settings allow, by the same methods of login.
    const Attempt plain = logIn(settings, false);
    if (!(handle_ = plain.handle))
        throw Error(refusal(settings, plain));
}

Link::~Link() {
    mysql_close(handle_);
}

namespace {

Error failed(MYSQL_STMT* statement) {
    return Error(QString::fromUtf8(mysql_stmt_error(statement)));
}

/// The rows of a statement that gives some, each column taken as text at its whole length.
std::vector<QVariantList> rowsOf(MYSQL_STMT* statement, unsigned columns) {
    std::vector<MYSQL_BIND> binds(columns);
    std::vector<unsigned long> lengths(columns);
    std::vector<my_bool> nulls(columns), errors(columns);
    for (unsigned column = 0; column < columns; ++column) {
        // No buffer is given, so a fetch only reports each column's length and whether it is null;
        // the bytes are collected one column at a time afterwards.
        binds[column].buffer_type = MYSQL_TYPE_STRING;
        binds[column].length = &lengths[column];
        binds[column].is_null = &nulls[column];
        binds[column].error = &errors[column];
    }
    if (mysql_stmt_bind_result(statement, binds.data()))
        throw failed(statement);
    std::vector<QVariantList> rows;
    while (true) {
        const int fetched = mysql_stmt_fetch(statement);
        if (fetched == MYSQL_NO_DATA)
            break;
        // With no buffers the fetch may also report truncated data, which is expected here; only 1
        // is an error.
        if (fetched == 1)
            throw failed(statement);
        QVariantList row;
        for (unsigned column = 0; column < columns; ++column) {
            if (nulls[column]) {
                row.append(QVariant());
                continue;
            }
            // The exact length is known by now: a text of 300 bytes gets a buffer of 300. An empty
            // text needs no second fetch, and stays distinct from null, which became an invalid
            // QVariant.
            QByteArray bytes(qsizetype(lengths[column]), '\0');
            if (!bytes.isEmpty()) {
                MYSQL_BIND whole{};
                whole.buffer_type = MYSQL_TYPE_STRING;
                whole.buffer = bytes.data();
                whole.buffer_length = lengths[column];
                if (mysql_stmt_fetch_column(statement, &whole, column, 0))
                    throw failed(statement);
            }
            row.append(QString::fromUtf8(bytes));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

Result Link::run(const QString& statement, const QVariantList& parameters) const {
    MYSQL_STMT* prepared = mysql_stmt_init(handle_);
    if (!prepared)
        throw Error(QString::fromUtf8(mysql_error(handle_)));
    const auto closing = qScopeGuard([&] { mysql_stmt_close(prepared); });
    const QByteArray text = statement.toUtf8();
    if (mysql_stmt_prepare(prepared, text.constData(), text.size()))
        throw failed(prepared);
    // Binding reads as many entries as the statement has markers, so a shorter list would be read
    // past its end.
    if (mysql_stmt_param_count(prepared) != static_cast<unsigned long>(parameters.size()))
        throw Error(QString("Příkaz čeká %1 parametrů, dostal %2.")
                        .arg(mysql_stmt_param_count(prepared))
                        .arg(parameters.size()));

    // The binds only point to these bytes, which must live until the statement has run. Nulls add
    // nothing here, so positions can differ from those in `parameters`.
    std::vector<QByteArray> values;
    values.reserve(parameters.size());
    std::vector<MYSQL_BIND> binds(parameters.size());
    std::vector<my_bool> nulls(parameters.size());
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        nulls[i] = parameters[i].isNull();
        binds[i].is_null = &nulls[i];
        binds[i].buffer_type = nulls[i] ? MYSQL_TYPE_NULL : MYSQL_TYPE_STRING;
        if (!nulls[i]) {
            values.push_back(parameters[i].toString().toUtf8());
            binds[i].buffer = values.back().data();
            binds[i].buffer_length = static_cast<unsigned long>(values.back().size());
        }
    }
    if (!binds.empty() && mysql_stmt_bind_param(prepared, binds.data()))
        throw failed(prepared);
    if (mysql_stmt_execute(prepared))
        throw failed(prepared);

    Result answer;
    answer.changed = static_cast<qint64>(mysql_stmt_affected_rows(prepared));
    // A statement that gives no rows, such as an UPDATE, has no metadata, and `rows` stays empty.
    if (MYSQL_RES* shape = mysql_stmt_result_metadata(prepared)) {
        const unsigned columns = mysql_num_fields(shape);
        // Freed before the rows are read, since rowsOf() may throw.
        mysql_free_result(shape);
        answer.rows = rowsOf(prepared, columns);
    }
    return answer;
}

} // namespace tavelorn::mysql
