#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavelorn {

/// A data port as four upper-case hexadecimal digits: 10000 is "2710", 21 is "0015".
QString PORTTOCHAR(int port);
/// Reads PORTTOCHAR back; nothing for any other text.
std::optional<quint16> CHARTOPORT(QStringView text);
/// A length right-aligned in ten characters.
QString lengthText(qint64 length);

/// The longest compressed message or answer either side takes.
constexpr qint64 longestPayload = 32 << 20;
/// How much a payload may grow when it is unpacked, and the most it may unpack to at all.
constexpr qint64 payloadGrowth = 150;
constexpr qint64 longestMessage = 256 << 20;

/// The memory held at which a run of the server ends, for all its users.
constexpr qint64 serverMemoryLimit = 200'000'000;
/// The most that the server unpacks one client's message to. While the message is read it holds the
/// server's memory with its packed bytes, its unpacked bytes and its text (two bytes a letter) at once,
/// which must stay far below that limit, however the message was packed.
constexpr qint64 longestServerMessage = 16 << 20;

/// One line that a client sends on the control connection.
struct Command {
    enum class Kind { User, Password, StopServer, Quit, Send, Receive, Unknown };
    Kind kind = Kind::Unknown;
    /// The login name or password, the announced length of a SEND, or the reference of a RECI.
    QString argument;
    qint64 length = 0;
};

/// The first whole line of `text`, which it then no longer holds; nothing while no line has ended.
std::optional<QByteArray> takeLine(QByteArray& text);
/// A one-time token that binds a data connection to the login that asked for its transfer: 32 upper-case
/// hexadecimal digits of the system's random source, new for every transfer. The server gives it with the
/// data port; the client sends it, ended by CR LF, first on the data connection, and the server takes no
/// other.
QByteArray dataToken();
/// Whether `line` is the token, compared in a time that does not tell how much of it was right.
bool isToken(QByteArrayView line, QByteArrayView token);

/// A reply that names a data port: "SENDPORT " + port + " " + token, or "RECIPORT " + port + " " + token,
/// a blank and the length of the answer.
struct DataPort {
    quint16 port = 0;
    QByteArray token;
    qint64 length = 0;
};
QString dataPortReply(const QString& head, quint16 port, const QByteArray& token);
QString dataPortReply(const QString& head, quint16 port, const QByteArray& token, qint64 length);
/// Reads such a reply; nothing when it does not begin with `head` or its parts are not of their form.
std::optional<DataPort> readDataPort(const QString& reply, const QString& head);

/// Recognised by its first characters in any case. A SEND whose length is not a number, or is out of bounds,
/// and a RECI whose reference is not of letters and digits, are Unknown.
Command readCommand(const QByteArray& line);

} // namespace tavelorn
