/*
 * Builds and takes apart document numbers by fixed character positions. The stored text has no
 * trailing blanks, so code that counts from the right or appends to it goes through padded()
 * first. Serials and item numbers share one check, which keeps keys at their fixed width.
 */
#include "platform/values/document_number.h"

#include "platform/values/error.h"
#include "platform/values/text.h"

#include <ostream>

namespace tavelorn {
namespace {

constexpr int serialWidth = 8;

QString serialText(int serial) {
    // A negative or nine-digit number would break the eight-character column, so it throws.
    if (serial < 0 || serial > 99'999'999)
        throw Error(QString("Pořadové číslo %1 se nevejde do osmi číslic.").arg(serial));
    return zeroPadded(serial, serialWidth);
}

} // namespace

DocumentNumber::DocumentNumber(const QString& text) : text_(trimmedRight(text.left(width))) {}

DocumentNumber::DocumentNumber(const QString& module, const QString& unit, int serial)
    : text_(tavelorn::padded(module, 2) + tavelorn::padded(unit, 2) + serialText(serial)) {}

QString DocumentNumber::padded() const {
    return tavelorn::padded(text_, width);
}

QString DocumentNumber::module() const {
    return trimmedRight(text_.left(2));
}

QString DocumentNumber::unit() const {
    return trimmedRight(text_.mid(2, 2));
}

int DocumentNumber::serial() const {
    // Padding makes these the last eight of twelve characters; a shorter text would otherwise
    // yield characters of the module or unit.
    const QString digits = padded().right(serialWidth);
    return std::ranges::all_of(digits, [](QChar c) { return c.isDigit(); }) ? digits.toInt() : 0;
}

QString DocumentNumber::itemKey(int number) const {
    return padded() + serialText(number);
}

DocumentNumber DocumentNumber::lowered() const {
    return DocumentNumber(lower(text_));
}

std::weak_ordering DocumentNumber::operator<=>(const DocumentNumber& other) const {
    return compareText(text_, other.text_) <=> 0;
}

std::ostream& operator<<(std::ostream& out, const DocumentNumber& number) {
    return out << number.text().toStdString();
}

} // namespace tavelorn
