#pragma once

#include <QByteArray>

// A statement as the bank prints it, for the tests of its reader and of the import.

namespace tavelorn::bank::printed {

// A statement as the bank prints it: a head, two lines an item, the totals after a line of dots.

/// An amount in its printed column of 18 characters, with the sign column behind it.
inline QByteArray column(QByteArray printed) {
    const bool negative = printed.endsWith('-');
    if (negative)
        printed.chop(1);
    return printed.rightJustified(18) + (negative ? "-" : " ");
}

inline QByteArray head(const char* vypno = "15", const char* opening = "10 000,00",
                       const char* account = "000019-2000145 399/0800") {
    return QByteArray("            BANKA PRIKLAD a.s.                            Strana 1\r\n") +
           "  Vypis   : " + vypno + "                                     Dne: 15.01.26\r\n" + "  " +
           account + "     Stav ze dne 31.12.25:  " + column(opening) + "\r\n" +
           " Protistrana            Ucet                            Castka\r\n";
}

/// The first line of an item: a name of 20 characters makes it wider than 70, and the account follows it.
inline QByteArray itemLine(const char* name, const char* account, const char* amount) {
    const QByteArray named = name ? QByteArray(name).leftJustified(20, ' ', true) + ' ' : QByteArray();
    return "  " + named + QByteArray(account).leftJustified(name ? 35 : 30) + column(amount) + "\r\n";
}

inline QByteArray symbolLine(const char* vs, const char* doklno, const char* ks, const char* ss) {
    const auto field = [](const char* value) { return QByteArray(value).leftJustified(10); };
    if (!vs)
        return "   | " + field(doklno) + "   " + field(ks) + "   " + ss + "\r\n";
    return "   " + field(vs) + "   " + field(doklno) + "   " + field(ks) + "   " + ss + "   \r\n";
}

inline const QByteArray dots = "   " + QByteArray(60, '.') + "\r\n";

inline QByteArray totals(const char* credit, const char* debit, const char* closing) {
    QByteArray block = dots;
    if (credit)
        block += "   Obraty    K R E D I T       " + column(credit) + "\r\n";
    if (debit)
        block += "             D E B E T         " + column(debit) + "\r\n";
    return block + "   Konecny   S T A V           " + column(closing) + "\r\n";
}

} // namespace tavelorn::bank::printed
