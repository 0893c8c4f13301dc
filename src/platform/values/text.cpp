#include "platform/values/text.h"

#include "platform/values/code_page.h"

#include <ostream>

namespace tavelorn {
namespace {

QChar withinCodePage(QChar changed, QChar original) {
    return canEncode(changed) && canEncode(original) ? changed : original;
}

QChar upperCharacter(QChar character) {
    const char16_t code = character.unicode();
    if (code < 128)
        return code >= 'a' && code <= 'z' ? QChar(code - ('a' - 'A')) : character;
    return withinCodePage(character.toUpper(), character);
}

QChar lowerCharacter(QChar character) {
    const char16_t code = character.unicode();
    if (code < 128)
        return code >= 'A' && code <= 'Z' ? QChar(code + ('a' - 'A')) : character;
    return withinCodePage(character.toLower(), character);
}

/// Copies the text only when a character changes.
template <QChar (*change)(QChar)>
QString mapped(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && change(text[at]) == text[at])
        ++at;
    QString result = text;
    if (at < text.size())
        std::transform(text.begin() + at, text.end(), result.begin() + at, change);
    return result;
}

} // namespace

QString padded(const QString& text, int width) {
    if (text.size() >= width)
        return text.left(std::max(width, 0));
    QString result(width, u' ');
    std::copy(text.begin(), text.end(), result.begin());
    return result;
}

QString paddedLeft(const QString& text, int width, QChar fill) {
    return text.size() >= width ? text.left(std::max(width, 0)) : text.rightJustified(width, fill);
}

QString zeroPadded(qint64 number, int width) {
    QString digits = QString::number(number);
    if (digits.size() < width)
        digits.insert(number < 0 ? 1 : 0, QString(width - digits.size(), u'0'));
    return digits;
}

QString trimmedRight(const QString& text) {
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == u' ')
        --length;
    return length == text.size() ? text : text.first(length);
}

QString trimmedLeft(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    return start == 0 ? text : text.sliced(start);
}

bool isBlank(QStringView text) {
    return std::ranges::all_of(text,
                               [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; });
}

QString upper(const QString& text) {
    return mapped<upperCharacter>(text);
}

QString lower(const QString& text) {
    return mapped<lowerCharacter>(text);
}

int compareText(QStringView a, QStringView b) {
    const qsizetype length = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < length; ++i) {
        const QChar x = i < a.size() ? a[i] : u' ';
        const QChar y = i < b.size() ? b[i] : u' ';
        if (x == y)
            continue;
        if (const int difference = byteOf(x) - byteOf(y))
            return difference < 0 ? -1 : 1;
    }
    return 0;
}

} // namespace tavelorn

std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text << '"';
}
