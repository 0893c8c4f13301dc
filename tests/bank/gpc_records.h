/*
 * Builds statement bytes for tests: header() and line() each lay their fields over 128 blanks
 * through Record128, and crlf() joins the records into a file. Amounts are whole hundredths and
 * dates are six digits, day first. Nothing here checks that totals agree with lines, so the caller
 * makes them match or clash.
 */
#pragma once

#include <QByteArray>
#include <QList>

#include <cstdlib>

// GPC records built from the byte layout of the format, for the tests and the benchmark: positions count from
// 1, as the banks' papers do.

namespace tavelorn::bank::gpc {

/// The 16 account digits in the order the member stores them.
inline QByteArray accountField(qint64 prefix, qint64 number, bool reordered) {
    const QByteArray wanted = QByteArray::number(prefix).rightJustified(6, '0') +
                              QByteArray::number(number).rightJustified(10, '0');
    if (!reordered)
        return wanted;
    // Entry n is the place, counted from 1, that digit n of the plain form moves to. Account
    // 19-2000145399 is 0000192000145399 in plain order and 9394200015000019 here.
    static constexpr int order[] = {11, 12, 13, 14, 15, 16, 5, 6, 7, 8, 9, 4, 10, 2, 3, 1};
    QByteArray field(16, ' ');
    for (int at = 0; at < 16; ++at)
        field[order[at] - 1] = wanted[at];
    return field;
}

struct Record128 {
    QByteArray bytes = QByteArray(128, ' ');
    Record128& at(int from, const QByteArray& value) {
        // Overwrites in place, so the record keeps its 128 bytes as long as the value ends by
        // position 128.
        bytes.replace(from - 1, value.size(), value);
        return *this;
    }
};

// Pads but does not cut: a value wider than the field would run into the next one.
inline QByteArray digits(qint64 value, int width) {
    return QByteArray::number(value).rightJustified(width, '0');
}

/// Hundredths with a sign behind them, as the header writes its balances.
inline QByteArray signedField(qint64 cents) {
    // The absolute value keeps the minus out of the digits: -50000 gives 00000000050000-, and zero
    // gets a plus.
    return digits(std::abs(cents), 14) + (cents < 0 ? "-" : "+");
}

// Callers use designated initializers, which must follow the order of these members.
struct Header {
    qint64 prefix = 0, number = 1234567890;
    QByteArray previous = "310326", date = "010426";
    qint64 opening = 1000000, closing = 0, debit = 0, credit = 0, statement = 7;
};

inline QByteArray header(const Header& h, bool reordered) {
    return Record128{}
        .at(1, "074")
        .at(4, accountField(h.prefix, h.number, reordered))
        .at(20, "FIRMA S.R.O.")
        .at(40, h.previous)
        .at(46, signedField(h.opening))
        .at(61, signedField(h.closing))
        .at(76, signedField(h.debit))
        .at(91, signedField(h.credit))
        .at(106, digits(h.statement, 3))
        .at(109, h.date)
        .bytes;
}

struct Line {
    qint64 ownNumber = 1234567890;
    qint64 counterPrefix = 19, counterNumber = 2000145399;
    QByteArray transaction = "0000000012345";
    qint64 cents = 12345;
    char code = '2';
    QByteArray symbol = "0020260001";
    QByteArray constant = "0008000308"; // the bank code 0800 in positions 3-6
    QByteArray specific = "0000000077";
    QByteArray name = "ALFA SPOL";
    QByteArray date = "020426";
};

inline QByteArray line(const Line& l, bool reordered) {
    return Record128{}
        .at(1, "075")
        .at(4, accountField(0, l.ownNumber, reordered))
        .at(20, accountField(l.counterPrefix, l.counterNumber, reordered))
        .at(36, l.transaction)
        .at(49, digits(l.cents, 12))
        .at(61, QByteArray(1, l.code))
        .at(62, l.symbol)
        .at(72, l.constant)
        .at(82, l.specific)
        .at(98, l.name.leftJustified(20, ' '))
        .at(123, l.date)
        .bytes;
}

inline QByteArray crlf(const QList<QByteArray>& records) {
    QByteArray file;
    for (const QByteArray& record : records)
        file += record + "\r\n";
    return file;
}

} // namespace tavelorn::bank::gpc
