#pragma once

#include <QString>

#include <iosfwd>

namespace tavelorn {

/// Exactly `width` characters: cut, or filled with blanks on the right.
QString padded(const QString& text, int width);
/// Exactly `width` characters: filled on the left, or cut on the right when too long.
QString paddedLeft(const QString& text, int width, QChar fill = u' ');
/// A whole number with leading zeros: zeroPadded(7, 2) is "07".
QString zeroPadded(qint64 number, int width);

/// Without trailing blanks. Unlike QString::trimmed() it keeps leading blanks, tabs and line ends.
QString trimmedRight(const QString& text);
QString trimmedLeft(const QString& text);
/// Nothing but blanks, tabs and line ends.
bool isBlank(QStringView text);

/// Case within code page 1250, one character for one: the length never changes.
QString upper(const QString& text);
QString lower(const QString& text);

/// The order of keys: by the bytes of code page 1250, the shorter text filled with blanks. Negative, 0 or
/// positive.
int compareText(QStringView a, QStringView b);

/// That order for sorting and for maps.
struct TextOrder {
    bool operator()(QStringView a, QStringView b) const { return compareText(a, b) < 0; }
};

} // namespace tavelorn

/// UTF-8, so that a failed test shows the text.
std::ostream& operator<<(std::ostream& out, const QString& text);
void PrintTo(const QString& text, std::ostream* out);
