/*
 * Assembles bank files line by line and holds the conversions that the writers share: folding,
 * hundredths, dates, account codes and the currency check. The field methods append to the line
 * being built and return the file, so calls chain in the order of the columns. end() encodes the
 * line and moves it to the bytes, and save() writes those bytes, so text that no end() followed is
 * not in the file. The free functions keep no state.
 */
#include "bank/export/bank_file.h"

#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/values/code_page.h"

#include <QStringList>

namespace tavelorn::bank {
namespace {

/// The plain letter of each folded one.
constexpr struct {
    char16_t plain;
    const char16_t* letters;
} folds[] = {
    {u'a', u"áäÁÄ"}, {u'c', u"ćčĆČ"},   {u'd', u"ďĎ"},   {u'e', u"ěéëĚÉË"}, {u'i', u"íÍ"},
    {u'l', u"ĺľĹĽ"}, {u'n', u"ňŇńŃ"},   {u'o', u"óöÓÖ"}, {u'r', u"ŕřŔŘ"},   {u's', u"śšŚŠ"},
    {u't', u"ťŤ"},   {u'u', u"úůüÚŮÜ"}, {u'y', u"ýÝ"},   {u'z', u"źžŹŽ"},
};

// One table entry serves both cases: "Ž" is found in the entry of "z", isUpper() holds, and "Z"
// comes out. One character gives one character, so folding leaves field widths as they are.
QChar folded(QChar character) {
    for (const auto& fold : folds)
        if (std::u16string_view(fold.letters).find(character.unicode()) != std::u16string_view::npos)
            return character.isUpper() ? QChar(fold.plain).toUpper() : QChar(fold.plain);
    return character;
}

QString twoDigits(int value) {
    return QString::number(value % 100).rightJustified(2, u'0');
}

/// The 16 digits of prefix and number, positions 1-16.
QString accountDigits(qint64 prefix, qint64 number) {
    // Filled, then cut to the last 6 and the last 10 characters, so that the positions by which
    // kodujCU and kontrCU pick digits hold for longer numbers too.
    return QString::number(prefix).rightJustified(6, u'0').right(6) +
           QString::number(number).rightJustified(10, u'0').right(10);
}

} // namespace

BankFile& BankFile::text(QStringView text) {
    line_ += text;
    return *this;
}

BankFile& BankFile::blanks(int count) {
    line_ += QString(count, u' ');
    return *this;
}

// From column 17, blanksTo(47) adds 30 blanks. A line already at or past the position stays as it
// is, since a QString of zero or negative size is empty.
BankFile& BankFile::blanksTo(int position) {
    return blanks(position - column());
}

BankFile& BankFile::digits(const Decimal& value, int width) {
    return digits(value.rounded(0).toInt64(), width);
}

BankFile& BankFile::rightAligned(qint64 value, int width) {
    line_ += QString::number(value).rightJustified(width, u' ');
    return *this;
}

// The sign takes the first of the `width` positions: -5 in 4 gives "-005". A positive number with
// more digits than `width` is written whole and lengthens the line.
BankFile& BankFile::digits(qint64 value, int width) {
    const QString number = QString::number(value < 0 ? -value : value).rightJustified(width, u'0');
    line_ += value < 0 ? u'-' + number.right(width - 1) : number;
    return *this;
}

BankFile& BankFile::hundredths(const Decimal& amount, int width) {
    return digits(hundredthsOf(amount), width);
}

BankFile& BankFile::left(QStringView text, int width) {
    line_ += text.left(width).toString().leftJustified(width, u' ');
    return *this;
}

// A blank text gives `width` zeros. A text longer than `width` is not cut, so a caller that must
// hold a fixed column has to cut it first.
BankFile& BankFile::zeroPadded(QStringView text, int width) {
    line_ += text.trimmed().toString().rightJustified(width, u'0');
    return *this;
}

BankFile& BankFile::field(const Record& row, FieldHandle field, int width) {
    return left(row.padded(field), width);
}

BankFile& BankFile::foldedField(const Record& row, FieldHandle field, int width) {
    return left(bankFold(row.padded(field).left(width)), width);
}

BankFile& BankFile::end() {
    bytes_ += encode(line_);
    bytes_ += "\r\n";
    line_.clear();
    ++lines_;
    return *this;
}

WrittenFile BankFile::save(const QString& path) const {
    writeBytes(path, bytes_);
    return {path, bytes_};
}

QString bankFold(QStringView text) {
    QString plain = text.toString();
    for (QChar& character : plain)
        character = folded(character);
    return plain;
}

qint64 hundredthsOf(const Decimal& amount) {
    return (amount * Decimal(100)).rounded(0).toInt64();
}

QString ddmmyy(const Date& date) {
    return twoDigits(date.day()) + twoDigits(date.month()) + twoDigits(date.year());
}

QString yymmdd(const Date& date) {
    return twoDigits(date.year()) + twoDigits(date.month()) + twoDigits(date.day());
}

QString yyyymmdd(const Date& date) {
    return QString::number(date.year()).rightJustified(4, u'0') + twoDigits(date.month()) +
           twoDigits(date.day());
}

// Prefix 19 and number 1234567890 make the digits 0000191234567890, which come out as
// 0896123457000019.
QString kodujCU(qint64 prefix, qint64 number) {
    const QString digits = accountDigits(prefix, number);
    auto at = [&](int position) { return digits.mid(position - 1, 1); };
    return at(16) + at(14) + at(15) + at(12) + digits.mid(6, 5) + at(13) + digits.left(6);
}

// The weight of a position is 2 to the power of (16 - position), modulo 11: from the right 1, 2,
// 4, 8, 5, 10, 9, 7, 3, 6. It starts again at 1 with position 6, so the prefix is weighed like a
// number of its own. Prefix 19 gives 9 × 1 + 1 × 2 = 11 and passes; a prefix of 0 passes with the
// sum 0.
int kontrCU(qint64 prefix, qint64 number) {
    const QString digits = accountDigits(prefix, number);
    int prefixSum = 0;
    int numberSum = 0;
    for (int position = 1; position <= 16; ++position) {
        int weight = 1;
        for (int power = 0; power < 16 - position; ++power)
            weight = weight * 2 % 11;
        (position <= 6 ? prefixSum : numberSum) += digits[position - 1].digitValue() * weight;
    }
    return prefixSum % 11 == 0 && numberSum % 11 == 0 ? 0 : 1;
}

// The base is initialised before the members, so the message reads both arguments before they are
// moved from.
ForeignCurrencyOrders::ForeignCurrencyOrders(QString currency, QStringList documents)
    : Error(QStringLiteral("Příkazy %1 nejsou v měně %2.").arg(documents.join(u", "), currency)),
      currency(std::move(currency)), documents(std::move(documents)) {}

// A blank currency of the unit stands for the home currency. A blank one of an order is accepted
// only if the unit's own is the home currency: in a unit of "EUR" such an order counts as foreign.
// The loop runs to the end before the throw, so the error names all the foreign documents and not
// just the first.
QString requireOwnCurrency(const PaymentOrderList& list) {
    QString own = list.unit[syjedn::mena].trimmed();
    if (own.isEmpty())
        own = list.homeCurrency;
    QStringList foreign;
    for (const Record& order : list.orders) {
        const QString currency = order[sypohb::mena].trimmed();
        if (currency.compare(own, Qt::CaseInsensitive) != 0 &&
            !(currency.isEmpty() && own.compare(list.homeCurrency, Qt::CaseInsensitive) == 0))
            foreign << order[sypohb::doklad].text();
    }
    if (!foreign.isEmpty())
        throw ForeignCurrencyOrders(own, foreign);
    return own;
}

// Matched by its beginning after trimming and upper-casing: "Kč" gives "CZK", " eur" gives "EUR".
QString bankCurrency(const QString& currency) {
    const QString code = currency.trimmed().toUpper();
    return code.startsWith(u"KČ") ? QStringLiteral("CZK") : code;
}

} // namespace tavelorn::bank
