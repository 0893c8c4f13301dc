/*
 * Holds a statement file in memory and gives readers the means to walk it and turn raw bytes into
 * typed values. A reader gets its bytes through openStatement(), takes records with read() or
 * readLine(), cuts fields out with slice() and passes them to the converters, while
 * StatementImport gathers rows and figures. Converters that return an optional answer nothing for
 * malformed input, which keeps it apart from a blank field. The fixed-width date readers share one
 * treatment of blanks and differ only in where day, month and year stand.
 */
#include "bank/import/statement_file.h"

#include "platform/files/files.h"
#include "platform/values/code_page.h"
#include "platform/values/czech.h"

namespace tavelorn::bank {
namespace {

bool isBlank(QByteArrayView bytes) {
    return std::ranges::all_of(bytes, [](char c) { return c == ' ' || c == '0'; });
}

/// Day, month and year as digits, in the order given; the Czech reader completes a two-digit year.
std::optional<Date> dateOf(QByteArrayView day, QByteArrayView month, QByteArrayView year) {
    // Digits are checked here so that a sign or a blank inside a part, as in "1 ", never reaches
    // the parser.
    for (QByteArrayView part : {day, month, year})
        if (part.empty() || !std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
    return czech::parseDate(QString::fromLatin1(day) + u'.' + QString::fromLatin1(month) + u'.' +
                            QString::fromLatin1(year));
}

std::optional<Date> blankOr(QByteArrayView bytes, int length, auto&& parse) {
    // A field of the wrong length passes only when it is all whitespace, which gives the empty
    // date; "000" for a six-byte date is refused, while "000000" counts as blank below.
    if (bytes.size() != length)
        return bytes.trimmed().isEmpty() ? std::optional<Date>(Date()) : std::nullopt;
    if (isBlank(bytes))
        return Date();
    return parse(bytes);
}

} // namespace

QString shownAmount(const Decimal& amount) {
    // No-break spaces keep a message from wrapping in the middle of an amount.
    return czech::number(amount, 2).replace(u' ', QChar(0xA0));
}

// Must run before the first append(): rows are copies of the buffer, so whatever an earlier use
// left in it would show up in them.
void StatementImport::startBuffer() {
    buffer = StatementLine{};
    buffer.cucet3 = unit.bankCode;
    buffer.vystdat = buffer.phdat = buffer.rateDate = unit.workingDate;
}

std::optional<QString> StatementImport::beginStatement(Date previous, const Decimal& opening) {
    // The count rises even when the check below fails, so the message already names the right
    // statement, "2." for the second.
    if (statements++ == 0) {
        figures.previousDate = previous;
        figures.opening = opening;
        return std::nullopt;
    }
    // With a first statement closing at 250.00, the second must open at 250.00. Without a closing
    // balance from endStatement() there is nothing to compare, and the statement is accepted.
    if (!figures.closingGiven || figures.closing == opening)
        return std::nullopt;
    return "počáteční zůstatek " + QString::number(statements) + ". výpisu v souboru (" +
           shownAmount(opening) + ") nenavazuje na konečný zůstatek výpisu před ním (" +
           shownAmount(figures.closing) + ")";
}

// Each call replaces the closing balance, which the next beginStatement() compares with. An empty
// date leaves the date of an earlier statement in place.
void StatementImport::endStatement(const Decimal& closing, Date date) {
    figures.closing = closing;
    figures.closingGiven = true;
    if (!date.isEmpty())
        figures.statementDate = date;
}

bool StatementImport::isOwn(qint64 prefix, qint64 number, qint64 bankCode) const {
    return prefix == unit.prefix && number == unit.number && bankCode == unit.bankCode;
}

std::optional<ByteReader> openStatement(const QString& path, StatementImport& import) {
    std::optional<ByteReader> file = ByteReader::open(path);
    if (file)
        showProgress(import, *file);
    return file;
}

void showProgress(StatementImport& import, const ByteReader& file) {
    // An empty file still gets a bar that can be full.
    import.progress(file.position(), std::max<qint64>(file.size(), 1));
}

std::optional<ByteReader> ByteReader::open(const QString& path) {
    // Every standard exception from reading becomes an empty result, which a reader can report as
    // CannotOpen.
    try {
        return ByteReader(readBytes(path));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QByteArray ByteReader::read(qint64 count) {
    const qint64 from = position_;
    // A negative count reads nothing, and the position stops at the end: with 10 bytes, position 8
    // and count 5, two bytes come back. The line flags still describe the last readLine().
    position_ = std::min<qint64>(bytes_.size(), position_ + std::max<qint64>(count, 0));
    return bytes_.mid(from, position_ - from);
}

// The limit must be at least 1, otherwise the position would not move past an ordinary byte and a
// reading loop would not end.
std::optional<QByteArray> ByteReader::readLine(qint64 maxLength) {
    cut_ = ended_ = false;
    if (atEnd())
        return std::nullopt;
    const qint64 from = position_;
    lineStart_ = from;
    qint64 end = from;
    while (end < bytes_.size() && end - from < maxLength && bytes_[end] != '\r' && bytes_[end] != '\n')
        ++end;
    position_ = end;
    // A line of exactly the maximum length that is followed by its line end, or by the end of the
    // bytes, is not cut.
    cut_ = end - from >= maxLength && end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n';
    ended_ = end < bytes_.size() && (bytes_[end] == '\r' || bytes_[end] == '\n');
    // CR is taken before LF so that CR LF ends one line instead of leaving an empty one behind.
    if (position_ < bytes_.size() && bytes_[position_] == '\r')
        ++position_;
    if (position_ < bytes_.size() && bytes_[position_] == '\n' && (position_ == end || bytes_[end] == '\r'))
        ++position_;
    return bytes_.mid(from, end - from);
}

// Counts the line ends before the last line's start, taking CR LF once, at its LF. Further pieces
// of a long line therefore share its number. Each call scans from the first byte, so it suits
// messages rather than loops.
int ByteReader::lineNumber() const {
    int number = 1;
    for (qint64 at = 0; at < lineStart_; ++at)
        number +=
            bytes_[at] == '\n' || (bytes_[at] == '\r' && (at + 1 >= bytes_.size() || bytes_[at + 1] != '\n'));
    return number;
}

QByteArray slice(const QByteArray& record, int from, int length) {
    // A field that starts inside the record but runs past its end comes back shortened: positions
    // 4 to 8 of "ABCDE" give "DE".
    if (from < 1 || length <= 0 || from > record.size())
        return {};
    return record.mid(from - 1, length);
}

QString text(QByteArrayView bytes) {
    return decode(bytes).trimmed();
}

std::optional<qint64> wholeNumber(QByteArrayView bytes) {
    const QByteArrayView digits = bytes.trimmed();
    if (digits.empty())
        return 0;
    // Eighteen digits always fit a qint64. Leading zeros count towards the limit here, unlike in
    // leadingWhole(), and a sign is refused.
    if (digits.size() > 18 || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return digits.toLongLong();
}

// Reads as far as the digits go and ignores the rest: " -00123/45" gives -123.
std::optional<qint64> leadingWhole(QByteArrayView bytes) {
    qsizetype at = 0;
    while (at < bytes.size() && bytes[at] == ' ')
        ++at;
    const bool negative = at < bytes.size() && bytes[at] == '-';
    if (at < bytes.size() && (bytes[at] == '-' || bytes[at] == '+'))
        ++at;
    const qsizetype from = at;
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9')
        ++at;
    QByteArrayView digits = bytes.sliced(from, at - from);
    // Zeros go before the length check, so long zero padding does not make a small number too big;
    // the last digit stays, so "000" is still 0.
    while (digits.size() > 1 && digits.front() == '0')
        digits = digits.sliced(1);
    if (digits.size() > 18)
        return std::nullopt;
    const qint64 whole = digits.empty() ? 0 : digits.toLongLong();
    return negative ? -whole : whole;
}

std::optional<Decimal> hundredths(QByteArrayView bytes) {
    const std::optional<qint64> whole = wholeNumber(bytes);
    if (!whole)
        return std::nullopt;
    return Decimal::fromScaled(*whole, 2);
}

std::optional<Decimal> amount(QByteArrayView bytes) {
    QString digits = QString::fromLatin1(bytes.trimmed());
    bool negative = false;
    // One sign at most is removed, and any left over refuses the amount below: "1 234,50-" gives
    // -1234.50, but "-5-" gives nothing.
    for (const QChar sign : {u'-', u'+'}) {
        if (digits.startsWith(sign) || digits.endsWith(sign)) {
            negative = negative || sign == u'-';
            digits.remove(digits.startsWith(sign) ? 0 : digits.size() - 1, 1);
            break;
        }
    }
    digits.remove(u' ');
    if (digits.isEmpty() || digits.contains(u'-') || digits.contains(u'+'))
        return std::nullopt;
    const std::optional<Decimal> value = czech::parseNumber(digits);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

QString numericSymbol(QByteArrayView bytes) {
    // A number of more than 18 digits also comes out as "0", and a minus sign in front of a
    // nonzero number is kept.
    return QString::number(leadingWhole(bytes).value_or(0));
}

std::optional<Date> dateDDMMYY(QByteArrayView bytes) {
    return blankOr(bytes, 6,
                   [](QByteArrayView b) { return dateOf(b.sliced(0, 2), b.sliced(2, 2), b.sliced(4, 2)); });
}

// The parts are passed on as day, month, year: "251231" becomes "31", "12", "25".
std::optional<Date> dateYYMMDD(QByteArrayView bytes) {
    return blankOr(bytes, 6,
                   [](QByteArrayView b) { return dateOf(b.sliced(4, 2), b.sliced(2, 2), b.sliced(0, 2)); });
}

std::optional<Date> dateYYYYMMDD(QByteArrayView bytes) {
    return blankOr(bytes, 8,
                   [](QByteArrayView b) { return dateOf(b.sliced(6, 2), b.sliced(4, 2), b.sliced(0, 4)); });
}

std::optional<Date> dateDDMMYYYY(QByteArrayView bytes) {
    return blankOr(bytes, 8,
                   [](QByteArrayView b) { return dateOf(b.sliced(0, 2), b.sliced(2, 2), b.sliced(4, 4)); });
}

std::optional<Date> dateDotted(QByteArrayView bytes) {
    return dateSeparated(bytes, '.');
}

std::optional<Date> dateSeparated(QByteArrayView bytes, char separator) {
    const QList<QByteArray> parts = bytes.trimmed().toByteArray().split(separator);
    // Unlike in the fixed-width readers, a blank field does not split into three parts and so
    // gives nothing, not the empty date.
    if (parts.size() != 3 || parts[2].size() > 4)
        return std::nullopt;
    return dateOf(parts[0], parts[1], parts[2]);
}

} // namespace tavelorn::bank
