/*
 * Works out the part of an order's value that can be delivered, and a payment symbol from a
 * document number.
 */
#include "trade/orders/order_advance.h"

#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "pricing/amounts/rounding.h"

namespace tavelorn {
namespace {

constexpr int symbolLength = 10;

} // namespace

Decimal deliverableAdvance(EditedDocument& document) {
    Decimal sum;
    Cursor items = document.items().clone();
    for (const Record& row : items.all()) {
        // Skipping zero quantities also protects the division below.
        if (row[skpzhb::zruseno] || row[skpzhb::kod].startsWith("ZAOKR") || row[skpzhb::mnoz].isZero())
            continue;
        // With 10 ordered, 6 in mnpovo, 2 in dodano and a line total of 1000, the share is 800.
        sum += (row[skpzhb::mnpovo] + row[skpzhb::dodano]) * row[skpzhb::dcena] / row[skpzhb::mnoz];
    }
    if (!document.header()[sypohb::prrozl])
        return sum.rounded(2);
    const Record& unit = document.unit().row();
    return ZAOKR(sum, unit[syjedn::zaokr], unit[syjedn::zaokrzp]);
}

QString symbolOfNumber(const QString& number) {
    QString digits;
    for (const QChar c : number) {
        // Digits past the tenth are dropped.
        if (c.isDigit() && digits.size() < symbolLength)
            digits += c;
    }
    return digits;
}

} // namespace tavelorn
