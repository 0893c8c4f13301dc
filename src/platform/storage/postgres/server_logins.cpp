// The users' own logins on the server, and what the clerks' group may do with the stores.

#include "platform/storage/server_logins.h"

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/storage/postgres/connection.h"
#include "platform/storage/postgres/password_file.h"
#include "platform/storage/postgres/pointer.h"
#include "platform/storage/postgres/postgres_store.h"
#include "platform/storage/store_support.h"
#include "platform/values/code_page.h"

#include <QRegularExpression>

#include <cstdint>

namespace tavelorn {
namespace {

using postgres::Connection;
using postgres::Parameters;
using postgres::quoted;
using postgres::Result;

std::optional<std::vector<AdministeredTable>>& administered() {
    static std::optional<std::vector<AdministeredTable>> tables;
    return tables;
}

/// The names that go into statements are of these forms alone.
const QRegularExpression safeTableName("^[A-Za-z0-9_]+\\$[0-9]+$");
const QRegularExpression safeColumnName("^[A-Za-z0-9_$]+$");
const QRegularExpression safeValue("^[A-Za-z0-9_]+\\*?$");
const QRegularExpression safeLoginName("^[a-z0-9_]{1,30}$");

/// How deep below the installation's folder its stores are looked for: its firms, their shared tables and
/// the folders of templates are a level or two below.
constexpr int installationDepth = 3;

QString literal(QString text) {
    return u'\'' + text.replace(u'\'', "''") + u'\'';
}

/// The administered table that `name` (a stem, its set, or nothing after it) is one of.
const AdministeredTable* administeredAs(const QString& name) {
    for (const AdministeredTable& table : *administered()) {
        if (name.startsWith(table.stem, Qt::CaseInsensitive) &&
            QRegularExpression("^[0-9]*$").match(name.mid(table.stem.size())).hasMatch())
            return &table;
    }
    return nullptr;
}

/// An SQL condition: whether the table name in `column` (with or without its generation) is of an
/// administered table.
QString isAdministeredName(const QString& column) {
    QStringList stems;
    for (const AdministeredTable& table : *administered()) {
        if (QRegularExpression("^[A-Za-z0-9_]+$").match(table.stem).hasMatch())
            stems << table.stem;
    }
    if (stems.isEmpty())
        return "false";
    return column + " ~* " + literal("^(" + stems.join(u'|') + ")[0-9]*(\\$[0-9]+)?$");
}

/// Which rows of the table clerks may write: those whose column holds one of the values.
QString rowCondition(const AdministeredTable& table) {
    QStringList alternatives;
    const QString column = "rtrim(" + quoted(table.rowColumn) + ")";
    for (const QString& value : table.rowValues) {
        if (value.endsWith(u'*'))
            alternatives << column + " LIKE " + literal(QString(value).chopped(1).replace("_", "\\_") + u'%');
        else
            alternatives << column + " = " + literal(value);
    }
    return alternatives.isEmpty() ? QString("false") : alternatives.join(" OR ");
}

/// The letters that a login name may be written with and the program folds, and what it folds them to, as
/// translate() takes them.
std::pair<QString, QString> foldedLetters() {
    QString accented, plain;
    for (char16_t code = 0xC0; code < 0x250; ++code) {
        const QString letter(QChar{code});
        if (const QString folded = withoutAccents(letter); folded != letter) {
            accented += letter;
            plain += folded;
        }
    }
    return {accented, plain};
}

/// The function of the schema that answers the names of the users whose login the session works as: those
/// of the tables of users whose login name makes the name of the current login, as serverLoginName() makes
/// it. The users are kept in another store of the installation than the rows that name them, so each schema
/// of the database that the same role owns and the clerk may read is looked in, for the table by its name in
/// the catalogue at whatever set and generation it is; only a table of that owner counts, not one that a
/// clerk made.
QString loginUsersFunction(const QString& schema, const RowUser& user) {
    return quoted(schema) + u'.' + quoted("login$" + user.usersStem);
}

QString loginUsersSql(const QString& schema, const RowUser& user) {
    const QString function = loginUsersFunction(schema, user);
    const auto [accented, plain] = foldedLetters();
    const QString owner = "(SELECT nspowner FROM pg_namespace WHERE nspname = " + literal(schema) + ")";
    const QString table = "SELECT c.oid FROM %I.\"catalogue$tables\" k JOIN pg_class c ON c.relnamespace = "
                          "%L::regnamespace AND "
                          "c.relname = k.name || '$' || k.generation AND c.relowner = %s WHERE k.name ~* " +
                          literal("^" + user.usersStem + "[0-9]*$");
    const QString names = "SELECT coalesce(array_agg(rtrim(" + quoted(user.nameColumn) +
                          ")), '{}') FROM %s WHERE NOT deleted$ AND current_database() || '_' || "
                          "lower(translate(btrim(" +
                          quoted(user.loginColumn) + "), " + literal(accented) + ", " + literal(plain) +
                          ")) = current_user";
    const QString ownProcedure = "SELECT p.proowner = n.nspowner FROM pg_proc p JOIN pg_namespace n ON n.oid "
                                 "= p.pronamespace WHERE n.nspname = " +
                                 literal(schema) + " AND p.proname = " + literal("login$" + user.usersStem) +
                                 " AND p.pronargs = 0";
    // A function of that name that a clerk made first would otherwise stand in the way of ours.
    return "IF NOT coalesce((" + ownProcedure + "), true) THEN\nDROP FUNCTION " + function +
           "() CASCADE;\nEND IF;\n"
           "CREATE OR REPLACE FUNCTION " +
           function +
           "() RETURNS text[] LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $login$\n"
           "DECLARE s text; users regclass; found text[]; names text[] := '{}';\n"
           "BEGIN\n"
           "FOR s IN SELECT n.nspname FROM pg_namespace n JOIN pg_class c ON c.relnamespace = n.oid AND "
           "c.relname = 'catalogue$tables' AND c.relowner = n.nspowner WHERE n.nspowner = " +
           owner +
           " AND has_schema_privilege(n.oid, 'USAGE') AND has_table_privilege(c.oid, 'SELECT') LOOP\n"
           "BEGIN\n"
           "EXECUTE format(" +
           literal(table) + ", s, s, " + owner +
           ") INTO users;\n"
           "IF users IS NOT NULL AND has_table_privilege(users, 'SELECT') THEN\n"
           "EXECUTE format(" +
           literal(names) +
           ", users) INTO found;\n"
           "names := names || found;\n"
           "END IF;\n"
           // A store that is dropped meanwhile has no users any more.
           "EXCEPTION WHEN undefined_table OR invalid_schema_name THEN NULL;\n"
           "END;\n"
           "END LOOP;\n"
           "RETURN names;\n"
           "END $login$;\n";
}

/// Runs `body` only where the clerks' group of this database exists, with its name in `g`; `body` may name
/// a table in `t`.
QString whereGroupExists(const QString& body, const QString& table = "''") {
    return "DO $grants$ DECLARE g text := current_database() || '$uzivatele'; t text := " + table +
           "; BEGIN\nIF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = g) THEN\n" + body +
           "END IF; END $grants$;";
}

/// A statement of the DO block: `text` as format() takes it, with its arguments.
QString run(const QString& text, const QString& arguments) {
    return "EXECUTE format(" + literal(text) + ", " + arguments + ");\n";
}

/// Whether the table in `t` has the column.
QString hasColumn(const QString& column) {
    return "EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = t::regclass AND NOT attisdropped AND attname "
           "= " +
           literal(column) + ")";
}

/// The key of the lock under which a connection makes logins and gives rights on the server's database. The
/// server changes a role or the database's rights in place: of two connections at one, such as the set-up of
/// one installation and a user saved in another, one fails with "tuple concurrently updated", and one that
/// sees a role missing makes it when the other has just done so. One bigint, where the stores' locks are
/// pairs of integers, which the server keeps apart.
constexpr std::int64_t loginsLockKey = 0x7461766c6f67696e;

/// Waits for the logins' lock; the connection keeps it until it ends.
void holdLoginsLock(Connection& connection) {
    connection.run(QString("SELECT pg_advisory_lock(%1)").arg(loginsLockKey));
}

/// A connection to the server of `store` that works as the owner of its schema, which an administrator's
/// login is a member of: making logins and giving rights is the owner's. It holds the logins' lock of the
/// database while it lasts, so what it finds of roles and rights stays so until it has changed them.
class OwnerConnection {
public:
    explicit OwnerConnection(postgres::PostgresStore& store)
        : connection_(store.server(), store.shown()), schema_(store.schema()) {
        holdLoginsLock(connection_);
        const Result found = connection_.run(
            "SELECT r.rolname, current_database(), session_user <> r.rolname AND "
            "pg_has_role(session_user, r.oid, 'MEMBER') FROM pg_namespace n JOIN pg_roles r ON r.oid = "
            "n.nspowner WHERE n.nspname = $1::text",
            Parameters().add(schema_));
        if (found.rows() != 1)
            throw connection_.error(StorageError::Reason::Damaged, "schéma na serveru chybí");
        owner_ = found.text(0, 0);
        database_ = found.text(0, 1);
        if (found.logical(0, 2))
            connection_.execute("SET ROLE " + quoted(owner_));
    }

    Connection& operator*() { return connection_; }
    Connection* operator->() { return &connection_; }
    const QString& owner() const { return owner_; }
    const QString& database() const { return database_; }
    QString group() const { return database_ + "$uzivatele"; }

    bool roleExists(const QString& role) {
        return connection_.run("SELECT 1 FROM pg_roles WHERE rolname = $1::text", Parameters().add(role))
                   .rows() == 1;
    }
    bool isMember(const QString& role, const QString& of) {
        return connection_
            .run("SELECT pg_has_role($1::text, $2::text, 'MEMBER')", Parameters().add(role).add(of))
            .logical(0, 0);
    }

private:
    Connection connection_;
    QString schema_;
    QString owner_;
    QString database_;
};

postgres::PostgresStore* onServer(Store& store) {
    return dynamic_cast<postgres::PostgresStore*>(&store);
}

/// The schemas of the stores in the folder and those below it, as deep as an installation keeps its firms,
/// that are on `server`.
void collectSchemas(const QString& folder, const QString& server, int depth, QStringList& schemas) {
    if (const std::optional<QString> pointer = postgres::pointerIn(folder)) {
        const postgres::Pointer read = postgres::readPointer(*pointer);
        if (read.server == server)
            schemas << read.schema;
    }
    if (depth > 0) {
        for (const QString& below : listFolders(folder))
            collectSchemas(asFolder(folder) + below, server, depth - 1, schemas);
    }
}

void giveRights(OwnerConnection& connection, const QStringList& schemas) {
    const QString group = connection.group();
    if (!connection.roleExists(group))
        connection->execute("CREATE ROLE " + quoted(group) + " NOLOGIN");
    // The owner may change and drop the tables that the clerks' work made, which are the group's.
    if (!connection.isMember(connection.owner(), group))
        connection->execute("GRANT " + quoted(group) + " TO " + quoted(connection.owner()));
    connection->execute(QString("GRANT CONNECT, TEMPORARY ON DATABASE %1 TO %2")
                            .arg(quoted(connection.database()), quoted(group)));
    for (const QString& schema : schemas) {
        QString sql = postgres::schemaGrantsSql(schema);
        const Result named = connection->run("SELECT name, generation FROM " + quoted(schema) +
                                             ".\"catalogue$tables\" ORDER BY name");
        for (int table = 0; table < named.rows(); ++table)
            sql += postgres::tableGrantsSql(schema, named.text(table, 0),
                                            named.text(table, 0) + u'$' + named.text(table, 1));
        connection->execute("BEGIN;" + sql + "COMMIT");
    }
}

} // namespace

void setAdministeredTables(std::vector<AdministeredTable> tables) {
    administered() = std::move(tables);
}

namespace postgres {

QString tableGrantsSql(const QString& schema, const QString& name, const QString& sqlName) {
    if (!administered() || !safeTableName.match(sqlName).hasMatch())
        return {};
    const QString named = literal(quoted(schema) + u'.' + quoted(sqlName));
    const AdministeredTable* table = administeredAs(name);
    // A table that a clerk's work makes goes to the group, so that any of them, and the owner, who is a
    // member, may change it later; an administrators' table only the owner makes.
    const QString byClerk =
        "IF NOT pg_has_role((SELECT nspowner FROM pg_namespace WHERE nspname = " + literal(schema) +
        "), 'USAGE') THEN\n" +
        (table
             ? QString(
                   "RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = 'permission denied to make ' || t;\n")
             : run("ALTER TABLE %s OWNER TO %I", "t, g") + "RETURN;\n") +
        "END IF;\n";
    QString body =
        byClerk + run("REVOKE ALL ON %s FROM %I", "t, g") + run("GRANT SELECT ON %s TO %I", "t, g");
    if (!table)
        return whereGroupExists(body + run("GRANT INSERT, UPDATE, DELETE ON %s TO %I", "t, g"), named);

    // Of the columns that they write, those that the table has in this firm.
    QStringList columns{literal("deleted$")};
    for (const QString& column : table->writtenColumns) {
        if (safeColumnName.match(column).hasMatch())
            columns << literal(column);
    }
    body +=
        run("GRANT UPDATE (%s) ON %s TO %I",
            "(SELECT string_agg(quote_ident(attname), ', ') FROM pg_attribute WHERE attrelid = t::regclass "
            "AND NOT attisdropped AND attname = ANY (ARRAY[" +
                columns.join(", ") + "])), t, g");
    const bool rowsListed =
        !table->rowColumn.isEmpty() && safeColumnName.match(table->rowColumn).hasMatch() &&
        std::ranges::all_of(table->rowValues,
                            [](const QString& value) { return safeValue.match(value).hasMatch(); });
    const std::optional<RowUser>& user = table->rowUser;
    const bool usersNamed =
        !user || (safeColumnName.match(user->column).hasMatch() &&
                  QRegularExpression("^[A-Za-z0-9_]+$").match(user->usersStem).hasMatch() &&
                  safeColumnName.match(user->nameColumn).hasMatch() &&
                  safeColumnName.match(user->loginColumn).hasMatch());
    if (rowsListed && usersNamed) {
        // The policies bind only the clerks: the owner, as whom administrators work, is not held by them.
        QString condition = rowCondition(*table);
        if (user) {
            // Asked once a statement, not for each row.
            condition = "(" + condition + ") AND rtrim(" + quoted(user->column) + ") = ANY ((SELECT " +
                        loginUsersFunction(schema, *user) + "())::text[])";
            body += "IF " + hasColumn(user->column) + " THEN\n" + loginUsersSql(schema, *user) + "END IF;\n";
        }
        condition = literal(condition);
        body += "IF " + hasColumn(table->rowColumn) + (user ? " AND " + hasColumn(user->column) : QString()) +
                " THEN\n" + run("ALTER TABLE %s ENABLE ROW LEVEL SECURITY", "t") +
                run("DROP POLICY IF EXISTS \"reads$\" ON %s", "t") +
                run("DROP POLICY IF EXISTS \"own$\" ON %s", "t") +
                run("CREATE POLICY \"reads$\" ON %s FOR SELECT TO %I USING (true)", "t, g") +
                run("CREATE POLICY \"own$\" ON %s FOR ALL TO %I USING (%s) WITH CHECK (%s)",
                    "t, g, " + condition + ", " + condition) +
                run("GRANT INSERT, UPDATE, DELETE ON %s TO %I", "t, g") + "END IF;\n";
    }
    return whereGroupExists(body, named);
}

QString schemaGrantsSql(const QString& schema) {
    const QString in = quoted(schema) + u'.';
    const QString store = literal(in + "\"catalogue$store\""), tables = literal(in + "\"catalogue$tables\""),
                  retired = literal(in + "\"catalogue$retired\"");
    // Clerks make, change and drop the tables of their work, and with them the catalogue's rows, but none
    // of an administrators' table: no new table of that name, nor another generation or definition for it,
    // nor a retired one that the next change of structure would drop. A subquery of the check sees the row
    // as it was before the statement.
    const QString mayChange = literal("NOT (" + isAdministeredName("name") + ")");
    const QString keepsAdministered = literal(
        "NOT (" + isAdministeredName("name") +
        ") OR (generation, free, fields, tags) = (SELECT o.generation, o.free, o.fields, o.tags FROM " + in +
        "\"catalogue$tables\" o WHERE o.name = \"catalogue$tables\".name)");
    QString body =
        run("GRANT USAGE, CREATE ON SCHEMA %s TO %I", literal(quoted(schema)) + ", g") +
        run("GRANT SELECT ON %s, %s, %s TO %I", store + ", " + tables + ", " + retired + ", g") +
        // Each commit counts, and marks the tables that it wrote; each change of a structure counts.
        run("GRANT UPDATE (commits, structure) ON %s TO %I", store + ", g") +
        // A catalogue row keeps its name: a check sees only the row as it becomes, so a row renamed away
        // from an administrators' table would pass it and leave that table without its catalogue row.
        run("REVOKE UPDATE ON %s FROM %I", tables + ", g") +
        run("GRANT INSERT, DELETE ON %s, %s TO %I", tables + ", " + retired + ", g") +
        run("GRANT UPDATE (generation, free, fields, tags, last_commit) ON %s TO %I", tables + ", g") +
        run("GRANT UPDATE ON %s TO %I", retired + ", g");
    for (const QString& catalogue : {tables, retired}) {
        body += run("ALTER TABLE %s ENABLE ROW LEVEL SECURITY", catalogue);
        for (const char* policy : {"reads$", "adds$", "changes$", "removes$"})
            body += run(QString("DROP POLICY IF EXISTS \"%1\" ON %s").arg(policy), catalogue);
        body += run("CREATE POLICY \"reads$\" ON %s FOR SELECT TO %I USING (true)", catalogue + ", g") +
                run("CREATE POLICY \"adds$\" ON %s FOR INSERT TO %I WITH CHECK (%s)",
                    catalogue + ", g, " + mayChange) +
                run("CREATE POLICY \"removes$\" ON %s FOR DELETE TO %I USING (%s)",
                    catalogue + ", g, " + mayChange);
    }
    body += run("CREATE POLICY \"changes$\" ON %s FOR UPDATE TO %I USING (true) WITH CHECK (%s)",
                tables + ", g, " + keepsAdministered) +
            run("CREATE POLICY \"changes$\" ON %s FOR UPDATE TO %I USING (%s) WITH CHECK (%s)",
                retired + ", g, " + mayChange + ", " + mayChange);
    return whereGroupExists(body);
}

} // namespace postgres

bool fitsServerLogin(const QString& loginName) {
    return safeLoginName.match(loginName.trimmed().toLower()).hasMatch();
}

std::optional<QString> serverLoginName(Store& store, const QString& loginName) {
    postgres::PostgresStore* server = onServer(store);
    if (!server)
        return std::nullopt;
    const QString name = loginName.trimmed().toLower();
    if (!fitsServerLogin(name))
        throw Error(QString("Jméno pro přihlášení „%1“ nemůže být jménem přihlášení k databázovému serveru: "
                            "smí mít jen písmena bez diakritiky, číslice a podtržítko.")
                        .arg(loginName.trimmed()));
    const Result database =
        postgres::Connection(server->server(), server->shown()).run("SELECT current_database()");
    const QString role = database.text(0, 0) + u'_' + name;
    // A longer name the server would cut short, and two might meet.
    if (role.toUtf8().size() > 63)
        throw Error(QString("Jméno přihlášení %1 k databázovému serveru je delší než 63 bajtů.").arg(role));
    return role;
}

std::optional<ConnectedLogin> connectedLogin(Store& store) {
    postgres::PostgresStore* server = onServer(store);
    return server ? std::optional(ConnectedLogin{server->login(), server->administers()}) : std::nullopt;
}

bool serverGroupExists(Store& store) {
    postgres::PostgresStore* server = onServer(store);
    return server && Connection(server->server(), server->shown())
                             .run("SELECT 1 FROM pg_roles WHERE rolname = current_database() || '$uzivatele'")
                             .rows() == 1;
}

void grantServerRights(Store& store, const QString& installation) {
    if (postgres::PostgresStore* server = onServer(store)) {
        QStringList schemas;
        collectSchemas(installation, server->server(), installationDepth, schemas);
        OwnerConnection connection(*server);
        giveRights(connection, schemas);
    }
}

void keepServerLogin(Store& store, const ServerLogin& login) {
    postgres::PostgresStore* server = onServer(store);
    if (!server)
        return;
    const QString role = *serverLoginName(store, login.loginName);
    OwnerConnection connection(*server);
    if (!connection.roleExists(connection.group()))
        throw Error("Na databázovém serveru chybí skupina uživatelů " + connection.group() + ".");
    const QString named = quoted(role);
    if (!login.formerLoginName.isEmpty()) {
        const QString former = *serverLoginName(store, login.formerLoginName);
        if (former != role && connection.roleExists(former) &&
            connection.isMember(former, connection.group()))
            connection->execute(connection.roleExists(role)
                                    ? "DROP ROLE " + quoted(former)
                                    : "ALTER ROLE " + quoted(former) + " RENAME TO " + named);
    }
    if (!connection.roleExists(role)) {
        connection->execute("CREATE ROLE " + named + " NOLOGIN IN ROLE " + quoted(connection.group()));
    } else if (!connection.isMember(role, connection.group())) {
        // A login of the same name that we did not make is somebody else's.
        throw Error(QString("Na databázovém serveru už je přihlášení %1, které nepatří uživatelům této "
                            "instalace. Zvolte jiné jméno pro přihlášení.")
                        .arg(role));
    }
    QStringList changes{QString("ALTER ROLE %1 %2").arg(named, login.mayLogIn ? "LOGIN" : "NOLOGIN")};
    // Asked first: from version 16 only the server's administrator may hand out the owner's membership.
    const bool member = connection.isMember(role, connection.owner());
    if (login.administers && !member)
        changes << QString("GRANT %1 TO %2").arg(quoted(connection.owner()), named);
    else if (!login.administers && member)
        changes << QString("REVOKE %1 FROM %2").arg(quoted(connection.owner()), named);
    if (login.password)
        changes << QString("ALTER ROLE %1 PASSWORD %2")
                       .arg(named, literal(connection->passwordVerifier(*login.password, role)));
    connection->execute("BEGIN;" + changes.join(u';') + ";COMMIT");
}

void dropServerLogin(Store& store, const QString& loginName) {
    postgres::PostgresStore* server = onServer(store);
    if (!server)
        return;
    const QString role = *serverLoginName(store, loginName);
    OwnerConnection connection(*server);
    if (connection.roleExists(role) && connection.isMember(role, connection.group())) {
        // Kept out first: a login that owns something the server does not drop.
        connection->execute("ALTER ROLE " + quoted(role) + " NOLOGIN");
        connection->execute("DROP ROLE " + quoted(role));
    }
}

std::optional<QString> changeOwnServerPassword(Store& store, const QString& role, const QString& password) {
    postgres::PostgresStore* server = onServer(store);
    if (!server)
        return std::nullopt;
    Connection connection(server->server(), server->shown());
    if (connection.run("SELECT session_user").text(0, 0) != role)
        return std::nullopt;
    holdLoginsLock(connection);
    connection.execute(QString("ALTER ROLE %1 PASSWORD %2")
                           .arg(quoted(role), literal(connection.passwordVerifier(password, role))));
    const postgres::PasswordEntry entry = connection.passwordEntry();
    try {
        postgres::keepPassword(entry, password);
    } catch (const Error& failure) {
        // The server has the new password already: without it in the file, the next start cannot connect.
        return QString("Heslo přihlášení %1 k databázovému serveru bylo změněno, ale do souboru hesel %2 se "
                       "nové heslo zapsat nepodařilo (%3). Zapište je tam sami do řádku %4:%5:%6:%1:…, "
                       "jinak se program příště k serveru nepřipojí.")
            .arg(role, entry.file, failure.message(), entry.host, entry.port, entry.database);
    }
    return std::nullopt;
}

} // namespace tavelorn
