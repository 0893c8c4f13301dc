#include "users_test.h"

#include "handles/obprtn.h"
#include "handles/symain.h"
#include "platform/files/paths.h"
#include "platform/storage/postgres/connection.h"
#include "platform/storage/postgres/pointer.h"
#include "platform/storage/postgres/postgres_store.h"
#include "platform/storage/server_logins.h"
#include "platform/tables/database.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

using postgres::Connection;

struct ServerLogins : UsersTest {
    /// The store of the table's folder, opened anew with the login `role`, as a clerk's workstation
    /// whose service names their own login opens it.
    static std::unique_ptr<Store> openAs(const Cursor& table, const QString& role) {
        const postgres::Pointer pointer = pointerOf(table);
        return std::make_unique<postgres::PostgresStore>(pointer.server + " user=" + role, role,
                                                         pointer.schema);
    }
    static postgres::Pointer pointerOf(const Cursor& table) {
        return postgres::readPointer(*postgres::pointerIn(resolvePath(table.database().folder())));
    }
    /// What psql would be: a plain connection with the login, in the table's schema, which answers each
    /// statement or the server's refusal of it.
    static QString asAttacker(const Cursor& table, const QString& role, const QString& sql) {
        const postgres::Pointer pointer = pointerOf(table);
        try {
            Connection connection(pointer.server + " user=" + role, "psql");
            connection.useSchema(pointer.schema);
            connection.execute(QString(sql).replace("%T", physicalOf(connection, table)));
            return "done";
        } catch (const StorageError& refusal) {
            return refusal.message();
        }
    }
    static QString physicalOf(Connection& connection, const Cursor& table) {
        return postgres::quoted(connection
                                    .run("SELECT name || '$' || generation FROM \"catalogue$tables\" "
                                         "WHERE name = $1::text",
                                         postgres::Parameters().add(table.tableName()))
                                    .text(0, 0));
    }
    /// What the owner's connection reads in the store of the table's rows that meet the condition, each
    /// as "row:value" of the column, past whatever the program's session keeps of the table.
    static QString storedValues(const Cursor& table, const QString& column, const QString& condition) {
        const postgres::Pointer pointer = pointerOf(table);
        Connection owner(pointer.server, "owner");
        owner.useSchema(pointer.schema);
        return owner
            .run(
                QString("SELECT coalesce(string_agg(row$ || ':' || %1, ',' ORDER BY row$), '') FROM %2 WHERE "
                        "NOT deleted$ AND (%3)")
                    .arg(postgres::quoted(column), physicalOf(owner, table), condition))
            .text(0, 0);
    }
    /// What the owner's connection answers of the login: whether it may log in, whether it is a member of
    /// the owner's, and the kind of its password, as "t f SCRAM-SHA-256".
    static QString loginOf(const Cursor& table, const QString& role) {
        Connection owner(pointerOf(table).server, "owner");
        const postgres::Result found = owner.run(
            "SELECT rolcanlogin, pg_has_role(rolname, 'tavelorn', 'MEMBER'), split_part(rolpassword, '$', 1) "
            "FROM pg_authid WHERE rolname = $1::text",
            postgres::Parameters().add(role));
        return found.rows() == 0 ? QString("none")
                                 : found.text(0, 0) + u' ' + found.text(0, 1) + u' ' + found.text(0, 2);
    }
    static std::optional<QString> roleOf(const QString& login) {
        return serverLoginName(openTable(sylusk::table).database().store(), login);
    }
};

TEST_F(ServerLogins, EachUserLogsInAsThemselvesAndOnlyAdministratorsChangeUsersAndRights) {
    // As the set-up leaves an installation that it moved onto the server.
    grantServerRights(openTable(sylusk::table).database().store(), startFolder());
    openUsers().click("Nový").type("jmeno", "Eva").type("uzjmeno", "eva").type("lheslo", "tajne");
    user.click("Uložit");
    openTable(sypris::table)
        .insert({{sypris::jmeno, "Eva"},
                 {sypris::modul, "SY"},
                 {sypris::typ, "L"},
                 {sypris::pravo, "DLEDATA"},
                 {sypris::val, "T"}});
    const std::optional<QString> eva = roleOf("EVA");
    if (!eva) {
        EXPECT_EQ(rowOf("Eva")[sylusk::uzjmeno], "EVA") << "in files a user needs no login of a server";
        return;
    }
    Cursor users = openTable(sylusk::table);
    Cursor rights = openTable(sypris::table);
    const auto refused = testing::HasSubstr("nelze zapisovat");
    EXPECT_EQ(loginOf(users, *eva), "t f SCRAM-SHA-256")
        << "her own, with her password, and no administrator's";

    // Through psql with her own login, Eva can neither make herself an administrator nor give herself a
    // right.
    EXPECT_THAT(
        asAttacker(users, *eva, "UPDATE %T SET \"VZORPRIS\" = '- Správce' WHERE rtrim(\"JMENO\") = 'Eva'")
            .toStdString(),
        refused);
    EXPECT_THAT(asAttacker(users, *eva, "DELETE FROM %T").toStdString(), refused);
    EXPECT_THAT(asAttacker(rights, *eva, "UPDATE %T SET \"PRAVO\" = 'SPRAVA' WHERE rtrim(\"JMENO\") = 'Eva'")
                    .toStdString(),
                refused);
    // Nor may she change the settings of the program's windows of another user, nor of the templates
    // that the users take theirs from; her own are hers.
    const QString settings =
        "rtrim(\"PRAVO\") IN ('DLEDATA', 'POSUNDATA', 'DLEDOKLADU', 'POSUNDOKL', "
        "'STRUKTURCI', 'OLDTISK', 'ULNEZSEND', 'OTOTALSTAV') OR \"PRAVO\" LIKE '\\_SYMODS%'";
    const QString hers = "rtrim(\"JMENO\") = 'Eva' AND (" + settings + ")";
    const QString othersAndRights = "NOT (" + hers + ")";
    const QSet<QString> before = [&] {
        const QStringList rows = storedValues(rights, "VAL", othersAndRights).split(u',');
        return QSet<QString>(rows.begin(), rows.end());
    }();
    EXPECT_GT(before.size(), 100);
    EXPECT_EQ(asAttacker(rights, *eva, "UPDATE %T SET \"VAL\" = 'T' WHERE rtrim(\"PRAVO\") <> 'DLEDATA'"),
              "done");
    std::vector<std::string> changed;
    for (const QString& row : storedValues(rights, "VAL", othersAndRights).split(u',')) {
        if (!before.contains(row))
            changed.push_back(row.toStdString());
    }
    EXPECT_THAT(changed, testing::IsEmpty()) << "the rights and the others' settings are not hers to write";
    EXPECT_EQ(asAttacker(rights, *eva,
                         "UPDATE %T SET \"VAL\" = 'F' WHERE rtrim(\"JMENO\") = 'Eva' AND rtrim(\"PRAVO\") = "
                         "'DLEDATA'"),
              "done");
    EXPECT_THAT(storedValues(rights, "VAL", hers).toStdString(), testing::MatchesRegex("[0-9]+:F"));
    EXPECT_EQ(asAttacker(rights, *eva,
                         "UPDATE %T SET \"VAL\" = 'T' WHERE rtrim(\"JMENO\") = 'Eva' AND rtrim(\"PRAVO\") = "
                         "'DLEDATA'"),
              "done");
    EXPECT_THAT(rightsOf("Eva"), ElementsAre("SY DLEDATA=T"));
    EXPECT_EQ(rowOf("Eva")[sylusk::vzorpris], "");

    // The program, on her login, keeps the books, stamps the firm, notes her login and her settings of
    // the windows as it always did.
    {
        Cursor partners = openTable(obprtn::table);
        Cursor firms = openTable(symain::table, "fino");
        firms.seek(1);
        const std::unique_ptr<Store> firm = openAs(partners, *eva);
        const std::unique_ptr<Store> main = openAs(users, *eva);
        firm->begin({});
        Record partner = partners.newRecord().set({{obprtn::jednno, "01"}, {obprtn::kod, "EVINA"}});
        firm->append(partners.tableName(), partner, false);
        firm->commit();
        main->begin({});
        const StoredRow firmRow = *main->fetch(firms.tableName(), firms.recordNumber());
        main->update(firms.tableName(), firmRow,
                     {firmRow.number, false, Record(firmRow.record).set(symain::datazamek, "EVA")});
        const StoredRow own = *main->fetch(users.tableName(), rowOf("Eva").recordNumber());
        main->update(users.tableName(), own,
                     {own.number, false,
                      Record(own.record).set({{sylusk::userident, "_EVA"}, {sylusk::pocetvst, 1}})});
        main->commit();
        // The program notes her settings of the windows on her login, as it does when she logs in.
        const std::unique_ptr<Store> settingsStore = openAs(rights, *eva);
        const auto setting = [&](const QString& name) {
            return rights.newRecord().set({{sypris::jmeno, name},
                                           {sypris::modul, "UC"},
                                           {sypris::typ, "C"},
                                           {sypris::pravo, "_SYMODSUC"},
                                           {sypris::val, "ANO"}});
        };
        settingsStore->begin({});
        Record ownSetting = setting("Eva");
        settingsStore->append(rights.tableName(), ownSetting, false);
        settingsStore->commit();
        EXPECT_EQ(storedValues(rights, "VAL", "rtrim(\"JMENO\") = 'Eva' AND rtrim(\"PRAVO\") = '_SYMODSUC'")
                      .section(u':', 1),
                  "ANO");
        EXPECT_THROW(
            {
                settingsStore->begin({});
                const auto rollback = qScopeGuard([&] {
                    if (settingsStore->transactionDepth() > 0)
                        settingsStore->rollback();
                });
                Record anothers = setting("- Správce");
                settingsStore->append(rights.tableName(), anothers, false);
                settingsStore->commit();
            },
            StorageError);
        const StoredRow noted = *main->fetch(users.tableName(), own.number);
        EXPECT_THROW(
            {
                main->begin({});
                const auto rollback = qScopeGuard([&] {
                    if (main->transactionDepth() > 0)
                        main->rollback();
                });
                main->update(users.tableName(), noted,
                             {noted.number, false, Record(noted.record).set(sylusk::vzorpris, "- Správce")});
                main->commit();
            },
            StorageError);
    }
    Database::at("DATA\\").store().catchUp();
    EXPECT_TRUE(
        openTable(obprtn::table).locate([](const Record& row) { return row[obprtn::kod] == u"EVINA"; }));
    EXPECT_EQ(rowOf("Eva")[sylusk::userident], "_EVA");

    // An administrator's login, made so in the editor by the template, changes the users.
    user.click("Nový").type("jmeno", "Petr").type("uzjmeno", "petr").pick("vzorpris", "- Správce");
    user.click("Uložit");
    EXPECT_EQ(loginOf(users, *roleOf("PETR")), "t t ") << "an administrator's, without a password yet";
    EXPECT_EQ(asAttacker(users, *roleOf("PETR"),
                         "UPDATE %T SET \"EMAIL\" = 'p@firma.cz' WHERE rtrim(\"JMENO\") = 'Eva'"),
              "done");
    EXPECT_EQ(rowOf("Eva")[sylusk::email], "p@firma.cz");
    edit("Petr").type("uzjmeno", "petra").click("Uložit");
    EXPECT_EQ(
        asAttacker(users, *roleOf("PETRA"), "UPDATE %T SET \"EMAIL\" = '' WHERE rtrim(\"JMENO\") = 'Eva'"),
        "done")
        << "a new login name takes the login over";
    EXPECT_THAT(asAttacker(users, *roleOf("PETR"), "SELECT 1").toStdString(),
                testing::HasSubstr("does not exist"));

    // A blocked user's login is refused by the server, and a deleted user's is gone.
    edit("Eva").pick("status", "Přístup zakázán").click("Uložit");
    EXPECT_THAT(asAttacker(users, *eva, "SELECT 1").toStdString(),
                testing::HasSubstr("not permitted to log in"));
    user.pick("polozky", "Eva").click("Smazat").sees("Opravdu").click("OK");
    EXPECT_THAT(asAttacker(users, *eva, "SELECT 1").toStdString(), testing::HasSubstr("does not exist"));
}

} // namespace
} // namespace tavelorn
