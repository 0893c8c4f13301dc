#pragma once

#include "platform/storage/store.h"

// Each user of an installation on a database server logs in there with a login of their own, a role named
// after the database and the user's login name. The clerks' roles are members of the group
// "<database>$uzivatele", which may keep the books but only read the administrators' tables; an
// administrator's role is a member of the role that owns the stores, and works as it.

namespace tavelorn {

/// Whose a row is: the user that a column names, and where the users' login names are, of which their
/// logins on the server are made.
struct RowUser {
    QString column;      // the row's user, by name
    QString usersStem;   // the table of the users, in a store of the installation on the same server
    QString nameColumn;  // their names there
    QString loginColumn; // and their login names
};

/// A table that clerks may only read, but for what they must write of it in their work.
struct AdministeredTable {
    QString stem;               // the table's name without its set, e.g. "SYLUSK"
    QStringList writtenColumns; // which they may change in any row
    QString rowColumn = {};     // a column whose value, when listed, lets them add, change and delete the row
    QStringList rowValues = {}; // those values; one ending in "*" stands for all that begin so
    std::optional<RowUser> rowUser = {}; // when given, they write only such rows of their own user
};

/// Tells the stores which tables are the administrators'. Until it is told, a table made on a server is
/// given to nobody but its owner.
void setAdministeredTables(std::vector<AdministeredTable> tables);

/// A user's own login on the server.
struct ServerLogin {
    QString loginName;               // the program's login name
    bool mayLogIn = true;            // not blocked, nor only a template
    bool administers = false;        // works as the owner of the stores
    std::optional<QString> password; // a new password, as the program's login takes it
    QString formerLoginName = {};    // the name it had, whose login it then takes over with its password
};

/// Whether a login name (folded, in upper case) can name a login on a server.
bool fitsServerLogin(const QString& loginName);
/// The name of the user's login on the server that keeps `store`, or nothing for a store in a file. Throws
/// Error for a login name that cannot be the name of a login there.
std::optional<QString> serverLoginName(Store& store, const QString& loginName);
/// Makes the user's login on the server of `store`, or changes it; grantServerRights() has made the group.
/// Nothing for a store in a file.
void keepServerLogin(Store& store, const ServerLogin& login);
/// Removes the user's login from the server of `store`; nothing for a store in a file.
void dropServerLogin(Store& store, const QString& loginName);
/// Sets the password of the login that `store` is connected with when that is `role`, as a user changes
/// their own; nothing when it is another's, such as the owner's. The entry of the password file that libpq
/// reads for the connection then gets the new password too, so that the next start connects. Gives what the
/// user must be told when that file could not be written: the server's password changed all the same.
std::optional<QString> changeOwnServerPassword(Store& store, const QString& role, const QString& password);
/// The login that `store` is connected to its server with, and whether it administers (is the owner's or a
/// member of it); nothing for a store in a file.
struct ConnectedLogin {
    QString name;
    bool administers;
};
std::optional<ConnectedLogin> connectedLogin(Store& store);
/// Whether the clerks' group is on the server of `store`; false for a store in a file.
bool serverGroupExists(Store& store);
/// Makes the clerks' group if it is missing, and gives it its rights on every store of the installation in
/// `installation` (its folder and those below it) that is on the server of `store`: a store moved there
/// before, or by a program that did not know which tables are the administrators', has given them to nobody.
void grantServerRights(Store& store, const QString& installation);

namespace postgres {
/// What gives the clerks' group its rights on a table just made, after its statement; empty for a table of
/// no name known, which its owner alone then uses.
QString tableGrantsSql(const QString& schema, const QString& name, const QString& sqlName);
/// The same for a schema just made.
QString schemaGrantsSql(const QString& schema);
} // namespace postgres

} // namespace tavelorn
