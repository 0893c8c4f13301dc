#pragma once

#include <QByteArray>
#include <QString>

namespace tavelorn::postgres {

/// The entry of libpq's password file that serves one connection, with its fields as libpq matches them.
struct PasswordEntry {
    QString file; // the password file that libpq reads for the connection
    QString host; // "localhost" for the default socket folder, as libpq takes it
    QString port;
    QString database;
    QString user;
};

/// The content of a password file in which `entry` has `password`. The first line that serves the connection,
/// as libpq picks it ("*" a whole field for any value, "\" before any character for that character), takes
/// the password when it names this connection alone; one that serves others too through "*" keeps its own,
/// and a line of this connection alone goes before it. A file without one gets one at its end. Every other
/// line stays as it was, byte for byte, and so does what follows the password on the line rewritten.
QByteArray withPassword(const QByteArray& file, const PasswordEntry& entry, const QString& password);

/// Gives the entry its new password in the password file, making the file, readable by this account alone,
/// when there is none. Throws Error when the file cannot be read or written.
void keepPassword(const PasswordEntry& entry, const QString& password);

} // namespace tavelorn::postgres
