/*
 * Cuts a file into lines and a line into quoted fields, and converts the fields on request.
 * QuotedFile holds all the bytes and hands out pieces by position; QuotedLine keeps one piece with
 * the positions of its quotes. An unreadable number or date is noted in the report and replaced by
 * 0 or an empty date, while a code, text or warranty that would lose part of its value throws
 * Error, which refuses the whole line. A line holds the report by pointer, so the report must
 * outlive it.
 */
#include "codelists/transfer/quoted_lines.h"

#include "platform/files/files.h"
#include "platform/values/code_page.h"
#include "platform/values/czech.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

namespace tavelorn {

void ImportReport::note(int line, const QString& text) {
    entries_ << QString("Řádek %1: %2").arg(line).arg(text);
}

QuotedLine::QuotedLine(QByteArray bytes, int number, ImportReport& report)
    : bytes_(std::move(bytes)), number_(number), report_(&report) {
    // Every quote byte counts and none is treated as an escape, so a quote inside a text shifts
    // all fields after it.
    for (qsizetype at = bytes_.indexOf('"'); at >= 0; at = bytes_.indexOf('"', at + 1))
        quotes_.push_back(at);
}

QByteArray QuotedLine::bytesOf(int field) const {
    // Field 2 has its closing quote at index 2 * 2 - 1 = 3 and its opening one at index 2. A field
    // below 1 is turned away before the index is used.
    const std::size_t closing = std::size_t(2 * field - 1);
    if (field < 1 || closing >= quotes_.size())
        return {};
    const qsizetype from = quotes_[closing - 1] + 1;
    return bytes_.mid(from, quotes_[closing] - from);
}

// The width is applied to the bytes before decoding, which works because code page 852 has one
// byte for each character. Only blanks may stand beyond it: with width 3, "ABC  " gives "ABC" and
// "ABCD" throws.
QString QuotedLine::code(int field, int width) const {
    const QByteArray bytes = bytesOf(field);
    // A code cut to its width would be another item's.
    if (trimmedRight(decode(bytes.mid(width), CodePage::Cp852)).size() > 0)
        throw Error(QString("kód %1 je delší než %2 znaků; řádek nebyl převzat.")
                        .arg(decode(bytes, CodePage::Cp852).trimmed())
                        .arg(width));
    return trimmedRight(decode(bytes.left(width), CodePage::Cp852));
}

QString QuotedLine::text(int field) const {
    return decode(bytesOf(field), CodePage::Cp852);
}

QString QuotedLine::raw(int field) const {
    return decode(bytesOf(field));
}

// Reads the longest beginning made of a sign, digits and one comma. "1 250,5x" becomes "1250,5x",
// is read as 1250.5, and is noted when `tell` is set because "x" is left over. An empty field
// gives 0 without a note.
Decimal QuotedLine::numberIn(const QString& written, int field, bool tell) const {
    QString text = written;
    text.remove(u' ');
    qsizetype end = 0;
    const auto skipDigits = [&] {
        // QChar::isDigit() also accepts digits of other scripts; the limit of 128 leaves only 0 to
        // 9.
        while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
            ++end;
    };
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    skipDigits();
    if (end < text.size() && text[end] == u',') {
        ++end;
        skipDigits();
    }
    QString number = text.first(end);
    number.replace(u',', u'.');
    const bool hasDigits = std::any_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
    const std::optional<Decimal> read = hasDigits ? Decimal::parse(number) : std::nullopt;
    if (tell && (end < text.size() || (!read && !text.isEmpty())))
        report_->note(number_, QString("pole %1 „%2“ není celé číslo s desetinnou čárkou; bere se %3.")
                                   .arg(field)
                                   .arg(written.trimmed())
                                   .arg(czech::plainNumber(read.value_or(0), 0)));
    return read.value_or(0);
}

Decimal QuotedLine::number(int field) const {
    return numberIn(raw(field), field, true);
}

Date QuotedLine::date(int field) const {
    const QString written = raw(field);
    const std::optional<Date> read = czech::parseDate(written);
    if (!read)
        report_->note(number_, QString("pole %1 „%2“ není datum; bere se prázdné.").arg(field).arg(written));
    return read.value_or(Date());
}

bool QuotedLine::flag(int field) const {
    const QByteArray bytes = bytesOf(field);
    return bytes.startsWith('A') || bytes.startsWith('a');
}

QString QuotedLine::vatCode(int field) const {
    const QString code = text(field);
    if (isBlank(code) || code.startsWith("NON", Qt::CaseInsensitive))
        return {};
    return "T" + code.mid(1);
}

int QuotedLine::warrantyMonths(int field) const {
    const QString written = upper(text(field));
    const qsizetype year = written.indexOf("ROK");
    if (year == 0)
        return 24;
    try {
        // "3 roky" is found as "3 ROKY" with the word at 2, so "3 " is read and gives 36. Notes
        // are off because words after a bare number are expected: "24 MES" is simply 24.
        return (year > 0 ? 12 * numberIn(written.left(year), field, false) : numberIn(written, field, false))
            .toInt();
    } catch (const Error&) {
        // Cut to the width of a whole number, it would be another warranty than the file's.
        throw Error(QString("pole %1 „%2“ je větší číslo, než jaké program pojme; řádek nebyl převzat.")
                        .arg(field)
                        .arg(written.trimmed().left(40)));
    }
}

QString QuotedLine::fitting(const QString& text, int width, int field) const {
    const QString kept = trimmedRight(text);
    if (kept.size() > width)
        throw Error(
            QString("text pole %1 je delší než %2 znaků; řádek nebyl převzat.").arg(field).arg(width));
    return kept;
}

std::optional<char> QuotedLine::controlCharacter() const {
    for (const char byte : bytes_) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without the cast.
        if (static_cast<unsigned char>(byte) < 0x20 && byte != '\t')
            return byte;
    }
    return std::nullopt;
}

QuotedFile::QuotedFile(const QString& path) : bytes_(readBytes(path)) {}

QuotedFile::QuotedFile(QByteArray bytes) : bytes_(std::move(bytes)) {}

// A line of 300 bytes ended by CR LF and read with limit 254 comes in two calls: 254 bytes, then
// 46 with 48 consumed. The number rises only on the first, since the second continues the same
// line. The limit is compared without the line end, so a line of exactly 254 bytes is not cut.
QByteArray QuotedFile::nextLine(qsizetype limit) {
    const qsizetype start = position_;
    qsizetype end = bytes_.indexOf('\n', start);
    if (end < 0)
        end = bytes_.size();
    qsizetype content = end;
    if (content > start && bytes_[content - 1] == '\r')
        --content;
    if (!continuing_)
        ++lineNumber_;
    if (content - start > limit) {
        position_ = start + limit;
        continuing_ = true;
    } else {
        // The last line may have no line end; the position then stops at the size instead of one
        // past it.
        position_ = std::min(end + 1, bytes_.size());
        continuing_ = false;
        limit = content - start;
    }
    consumed_ = position_ - start;
    return bytes_.mid(start, limit);
}

} // namespace tavelorn
