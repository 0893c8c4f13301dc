// The password file of libpq, read as libpq reads it, so that the line rewritten is the one it would use.

#include "platform/storage/postgres/password_file.h"

#include "platform/files/own_files.h"
#include "platform/values/error.h"

#include <QList>

namespace tavelorn::postgres {
namespace {

/// Where the field at `at` ends (after its colon) when it matches `value` as libpq compares them, or -1.
qsizetype afterField(QByteArrayView line, qsizetype at, QByteArrayView value, bool& wildcard) {
    if (line.sliced(at).startsWith("*:")) {
        wildcard = true;
        return at + 2;
    }
    const auto at_ = [&](qsizetype index) { return index < line.size() ? line[index] : '\0'; };
    qsizetype i = at, j = 0;
    while (at_(i) != '\0') {
        bool escaped = false;
        if (at_(i) == '\\') {
            ++i;
            escaped = true;
        }
        if (at_(i) == ':' && j == value.size() && !escaped)
            return i + 1;
        if (j == value.size() || at_(i) != value[j])
            return -1;
        ++i;
        ++j;
    }
    return -1;
}

/// Where the password of the line starts when the line serves the entry, or -1; `wildcard` tells whether it
/// serves it through "*".
qsizetype passwordOf(QByteArrayView line, const QList<QByteArray>& fields, bool& wildcard) {
    if (line.isEmpty() || line.front() == '#')
        return -1;
    qsizetype at = 0;
    for (const QByteArray& field : fields) {
        if ((at = afterField(line, at, field, wildcard)) < 0)
            return -1;
    }
    return at;
}

/// Where the password that starts at `at` ends: at the first colon that no backslash escapes.
qsizetype passwordEnd(QByteArrayView line, qsizetype at) {
    for (; at < line.size() && line[at] != ':'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size())
            ++at;
    }
    return at;
}

QByteArray escaped(const QString& value) {
    QByteArray text;
    for (const char byte : value.toUtf8()) {
        if (byte == '\\' || byte == ':')
            text += '\\';
        text += byte;
    }
    // A lone "*" would stand for any value, and a "#" at the start of the line would make it a comment.
    if (text == "*" || text.startsWith('#'))
        text.prepend('\\');
    return text;
}

QByteArray lineOf(const PasswordEntry& entry, const QString& password) {
    return escaped(entry.host) + ':' + escaped(entry.port) + ':' + escaped(entry.database) + ':' +
           escaped(entry.user) + ':' + escaped(password) + '\n';
}

} // namespace

QByteArray withPassword(const QByteArray& file, const PasswordEntry& entry, const QString& password) {
    if (password.contains(u'\n') || password.contains(u'\r') || password.contains(QChar(0)))
        throw Error("Heslo s koncem řádku nelze zapsat do souboru hesel " + entry.file + ".");
    const QList<QByteArray> fields{entry.host.toUtf8(), entry.port.toUtf8(), entry.database.toUtf8(),
                                   entry.user.toUtf8()};
    for (qsizetype start = 0; start < file.size();) {
        qsizetype end = file.indexOf('\n', start);
        end = end < 0 ? file.size() : end;
        // libpq strips the line's end, a carriage return too.
        qsizetype content = end;
        while (content > start && (file[content - 1] == '\r' || file[content - 1] == '\n'))
            --content;
        const QByteArrayView line = QByteArrayView(file).sliced(start, content - start);
        bool wildcard = false;
        if (const qsizetype at = passwordOf(line, fields, wildcard); at >= 0) {
            QByteArray changed = file;
            if (wildcard)
                return changed.insert(start, lineOf(entry, password));
            return changed.replace(start + at, passwordEnd(line, at) - at, escaped(password));
        }
        start = end + 1;
    }
    QByteArray changed = file;
    if (!changed.isEmpty() && !changed.endsWith('\n'))
        changed += '\n';
    return changed + lineOf(entry, password);
}

void keepPassword(const PasswordEntry& entry, const QString& password) {
    const QByteArray file = readOwnFile(entry.file).value_or(QByteArray());
    replaceOwnFile(entry.file, withPassword(file, entry, password));
}

} // namespace tavelorn::postgres
