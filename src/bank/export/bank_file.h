#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/error.h"
#include "platform/values/record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace tavelorn::bank {

/// What a payment-order writer is given: the orders of the selected list in the list's order (rows of the
/// unit's header table), the sending unit's row of SYJEDN00 and the firm's row of MAIN.
struct PaymentOrderList {
    std::vector<Record> orders;
    Record unit;
    Record firm;
    Date workingDate; ///< the session's gdatum
    Date today;       ///< the computer's date
    QString homeCurrency = QStringLiteral("Kč");
};

/// The file that a writer made: where it goes (a writer may choose its own name in the given folder) and
/// its bytes.
struct WrittenFile {
    QString path;
    QByteArray bytes;
};

/// A payment-order writer, called with the full name of the file that the user chose.
using PaymentOrderWriter = WrittenFile (*)(const QString& path, const PaymentOrderList& list);

/// The lines of a bank file, built field by field: text in code page 1250, every line ended by CR LF, the
/// last one too.
class BankFile {
public:
    /// As it stands.
    BankFile& text(QStringView text);
    BankFile& blanks(int count = 1);
    /// Blanks up to and including `position`, counted from 1 as the banks' layouts count.
    BankFile& blanksTo(int position);
    /// Right-aligned in `width` positions with leading zeros.
    BankFile& digits(qint64 value, int width);
    /// A whole number that a field stores as a decimal (an account, a bank code), likewise.
    BankFile& digits(const Decimal& value, int width);
    /// Right-aligned in `width` positions with leading blanks.
    BankFile& rightAligned(qint64 value, int width);
    /// The amount × 100 to the nearest whole number, in `width` digits.
    BankFile& hundredths(const Decimal& amount, int width);
    /// Exactly `width` characters: the first ones of the text, or the text filled with blanks.
    BankFile& left(QStringView text, int width);
    /// The text without leading and trailing blanks, padded on the left with "0" to `width`.
    BankFile& zeroPadded(QStringView text, int width);
    /// The first `width` characters of a text field taken with the blanks of its stored width.
    BankFile& field(const Record& row, FieldHandle field, int width);
    /// The same, folded (see bankFold).
    BankFile& foldedField(const Record& row, FieldHandle field, int width);
    /// Ends the line.
    BankFile& end();

    /// The characters of the line being built so far.
    int column() const { return int(line_.size()); }
    int lines() const { return lines_; }
    QByteArray bytes() const { return bytes_; }
    /// Writes the lines into the file, replacing one of that name.
    WrittenFile save(const QString& path) const;

private:
    QString line_;
    QByteArray bytes_;
    int lines_ = 0;
};

/// The bank fold: the 52 accented letters of Czech and its neighbours to their plain letters of the same case
/// ("ŽĎÁR a.s." gives "ZDAR a.s."); every other character unchanged, as the banks' old formats want it, so
/// that a letter outside the 52 stays for the code page to refuse rather than become another.
QString bankFold(QStringView text);

/// An amount in hundredths: × 100 to the nearest whole number, half away from zero.
qint64 hundredthsOf(const Decimal& amount);

QString ddmmyy(const Date& date);
QString yymmdd(const Date& date);
QString yyyymmdd(const Date& date);

/// The 16 digits of a domestic account (6 of the prefix, 10 of the number) in the order that some banks
/// code it: 16; 14, 15; 12; 7-11; 13; 1-6 (`KodujCU`).
QString kodujCU(qint64 prefix, qint64 number);
/// The modulo-11 check of a domestic account: 0 when prefix and number both pass, else 1 (`KontrCU`).
int kontrCU(qint64 prefix, qint64 number);

/// Orders that a domestic file cannot carry, because they are in another currency than the unit's own.
/// The window that saves the file tells the user with EXPORT 11.
struct ForeignCurrencyOrders : Error {
    ForeignCurrencyOrders(QString currency, QStringList documents);
    QString currency;
    QStringList documents;
};

/// Refuses a domestic file for orders in another currency than the unit's own, naming them: a bank would take
/// an order of EUR 1,000.00 for CZK 1,000.00.
/// Gives the unit's own currency, in which every order then is.
QString requireOwnCurrency(const PaymentOrderList& list);
/// The bank's currency code of a currency: "CZK" for the home currency "Kč", else the code upper-cased.
QString bankCurrency(const QString& currency);

} // namespace tavelorn::bank
