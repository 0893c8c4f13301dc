/*
 * Writes the payment formats whose files are a run of lines per order: numbered pairs, tagged
 * lines, comma-separated fields and one long line. Each public writer fills one BankFile by
 * calling its helper for one order after another in the list's order, and saves at the end. The
 * domestic writers call requireOwnCurrency first, so a foreign order stops them before anything is
 * written. Two formats close with a trailer, whose sum is gathered in the same loop that writes
 * the orders.
 */
#include "bank/export/line_formats.h"

#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"

namespace tavelorn::bank {
namespace {

QString foldedUpper(const QString& text) {
    return bankFold(text).toUpper();
}

/// The partner's name as the banks' short name fields want it: trimmed, the first 20 characters, folded,
/// then upper-cased.
QString shortName(const Record& order) {
    // Folding and upper-casing follow the cut; the fold changes no length, so the 20 characters
    // are counted in the stored name.
    return foldedUpper(order[sypohb::nazev].trimmed().left(20));
}

/// Characters `from` (counted from 1) to `from + 34` of a text field taken with its blanks, folded, then
/// upper-cased; empty where the field ends before them.
QString part35(const Record& row, FieldHandle field, int from) {
    return foldedUpper(row.padded(field).mid(from - 1, 35));
}

/// A whole number without leading zeros.
QString plain(const Decimal& value) {
    // Zero gives "0", not an empty text, so callers that want nothing for a missing prefix test
    // isZero() first.
    return QString::number(value.rounded(0).toInt64());
}

/// A whole number in `width` digits with leading zeros.
QString zeroFilled(const Decimal& value, int width) {
    // Fills but does not cut: 800 in 4 digits gives "0800", while a number of more digits stays
    // whole.
    return plain(value).rightJustified(width, u'0');
}

QString twoDecimals(const Decimal& amount) {
    return amount.toString(2);
}

// 5 March 2024 is "050324" in ddmmyy and "05/03/24" here.
QString slashedDate(const Date& date) {
    const QString digits = ddmmyy(date);
    return digits.left(2) + u'/' + digits.mid(2, 2) + u'/' + digits.right(2);
}

/// A field number and its value, each on a line.
void pair(BankFile& file, QStringView number, QStringView value) {
    // An empty value still takes its line, so numbers and values keep alternating for whatever
    // fields are written through here.
    file.text(number).end().text(value).end();
}

// The variable symbol goes out twice, as fields 3 and 14. Symbols are trimmed and not zero-filled,
// while bank code, number and prefix have their full 4, 10 and 6 digits.
void pairedDomestic(BankFile& file, const PaymentOrderList& list, const QString& currency,
                    const Record& order) {
    pair(file, u"0", bankCurrency(currency));
    pair(file, u"1", twoDecimals(order[sypohb::devcastka]));
    pair(file, u"2", slashedDate(order[sypohb::phdat]));
    pair(file, u"3", order[sypohb::vsymbol].trimmed());
    // Taken with the blanks of the stored width, unlike the trimmed values around it.
    pair(file, u"4", list.unit.padded(syjedn::fob).left(10));
    pair(file, u"10", zeroFilled(order[sypohb::cucet3], 4));
    pair(file, u"11", zeroFilled(order[sypohb::cucet2], 10));
    pair(file, u"12", zeroFilled(order[sypohb::cucet1], 6));
    pair(file, u"13", order[sypohb::ssymbol].trimmed());
    pair(file, u"14", order[sypohb::vsymbol].trimmed());
    pair(file, u"15", shortName(order));
    pair(file, u"16", u"11");
    pair(file, u"17", order[sypohb::ksymbol].trimmed());
    file.text(u"-1").end();
}

// Fields 2, 3, 8 to 10 and 12 to 14 are written as the number alone, with no value line after it,
// which is why they bypass pair(). The currency comes from the order itself, so orders of
// different currencies can stand in one file.
void pairedForeign(BankFile& file, const PaymentOrderList& list, const Record& order) {
    pair(file, u"0", u"CITIBANK PRAGUE");
    pair(file, u"1", u"TT");
    file.text(u"2").end().text(u"3").end();
    pair(file, u"4", bankCurrency(order[sypohb::mena]));
    pair(file, u"5", twoDecimals(order[sypohb::devcastka]));
    pair(file, u"6", slashedDate(order[sypohb::phdat]));
    pair(file, u"7", zeroFilled(list.unit[syjedn::ucet2], 10));
    file.text(u"8").end().text(u"9").end().text(u"10").end();
    pair(file, u"11", u"N");
    file.text(u"12").end().text(u"13").end().text(u"14").end();
    pair(file, u"15", u"0");
    // The bank takes four lines of 35 characters; the rest of a longer description is not sent.
    const QString description = foldedUpper(order[sypohb::popis].trimmed());
    // Field 16 is written even for an empty description; the loop adds 17 to 19 only while text
    // remains. A description of 80 characters fills 16 and 17 with 35 each and 18 with the last
    // 10.
    pair(file, u"16", description.left(35));
    for (int line = 1; line < 4 && description.size() > 35 * line; ++line)
        pair(file, QString::number(16 + line), description.mid(35 * line, 35));
    file.text(u"-1").end();
}

void tagged(BankFile& file, const PaymentOrderList& list, const QString& currency, const Record& order) {
    const Record& unit = list.unit;
    file.text(u"HD:11 ").text(yymmdd(order[sypohb::phdat])).blanks();
    file.digits(unit[syjedn::ucet3], 4).blanks();
    // Characters 7 to 12 of the document number, passed through a number to drop leading zeros:
    // "000042" gives "42". Six characters that are not a number give "0".
    file.text(QString::number(order[sypohb::doklad].padded().mid(6, 6).toLongLong())).blanks();
    file.digits(order[sypohb::cucet3], 4).end();
    // Hundredths without padding or a decimal point: 1,234.50 is written "123450".
    file.text(u"KC:").text(QString::number(hundredthsOf(order[sypohb::devcastka])));
    file.text(u" 000000 ").text(bankCurrency(currency)).end();
    file.text(u"UD:").text(plain(unit[syjedn::ucet1])).blanks().text(plain(unit[syjedn::ucet2]));
    file.blanks(21).end();
    file.text(u"AD:0").blanks(9).end();
    // Each party has four lines of name and address: characters 1-35 and 36-70 of the name, then
    // two lines of 35 blanks. The second line is written even where the name field ends before it,
    // which keeps the count of lines constant.
    file.text(u"DI:").text(part35(list.firm, symain::nazev, 1)).end();
    file.text(part35(list.firm, symain::nazev, 36)).end();
    file.blanks(35).end().blanks(35).end();
    // A zero prefix of the beneficiary is left out and its separating blank stays, whereas the
    // unit's own zero prefix is written "0" in "UD:".
    const Decimal prefix = order[sypohb::cucet1];
    file.text(u"UK:").text(prefix.isZero() ? QString() : plain(prefix)).blanks();
    file.text(plain(order[sypohb::cucet2])).blanks(21).end();
    // The symbols keep the blanks of their stored width in this format, so they are taken with
    // padded() and not trimmed.
    file.text(u"AK:").text(order.padded(sypohb::ssymbol)).end();
    file.text(u"KI:").text(part35(order, sypohb::nazev, 1)).end();
    file.text(part35(order, sypohb::nazev, 36)).end();
    file.blanks(35).end().blanks(35).end();
    file.text(u"EC:").text(order.padded(sypohb::ksymbol)).end();
    file.text(u"ZD:").text(order.padded(sypohb::vsymbol)).end();
    file.text(u"ZK:").text(order.padded(sypohb::vsymbol)).blanks(35).end();
    file.text(u"AV:").blanks(140).end();
}

QString quoted(QStringView text) {
    return u'"' + text.toString() + u'"';
}

/// The file of the comma-separated format: the given folder, the unit's code, the computer's date and the
/// lowest number not taken yet, so that a second file of the day keeps the first.
QString lcyPath(const QString& path, const PaymentOrderList& list) {
    // Keeps everything up to the later of the two kinds of separator. Without any, lastIndexOf
    // gives -1 twice, the folder is empty and the name is relative.
    const QString folder = path.left(qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1);
    // A code of more than 10 characters is replaced in the file name by another field of the
    // unit's row.
    QString code = list.unit[syjedn::fob].trimmed();
    if (code.size() > 10)
        code = list.unit[syjedn::doprava].trimmed();
    const QString stem = folder + "LCY-" + code + u'-' + yyyymmdd(list.today) + u'-';
    // With 001 and 003 taken, 002 is chosen: gaps are filled first. When all 999 names exist the
    // function throws, and since it runs before the save, no file is written.
    for (int number = 1; number <= 999; ++number) {
        const QString name = stem + QString::number(number).rightJustified(3, u'0') + ".TXT";
        if (!fileExists(name))
            return name;
    }
    throw Error(QStringLiteral("Soubory %1001.TXT až %1999.TXT už existují.").arg(stem));
}

void commaSeparated(BankFile& file, const PaymentOrderList& list, int index, const Record& order) {
    const Decimal prefix = order[sypohb::cucet1];
    // The type and the amount stand without quotes, the other fields within them. The date joins
    // the first four characters of two formats: 5 March 2024 gives "0503" and "2024", so
    // "05032024".
    const QString fields[] = {
        QStringLiteral("1"),
        quoted(QString::number(index).rightJustified(3, u'0')),
        quoted(plain(list.unit[syjedn::ucet2])),
        quoted(u""),
        quoted(ddmmyy(order[sypohb::phdat]).left(4) + yyyymmdd(order[sypohb::phdat]).left(4)),
        twoDecimals(order[sypohb::devcastka]),
        quoted(prefix.isZero() ? QString() : plain(prefix)),
        quoted(plain(order[sypohb::cucet2])),
        quoted(zeroFilled(order[sypohb::cucet3], 4)),
        quoted(order[sypohb::ksymbol].trimmed()),
        quoted(order[sypohb::vsymbol].trimmed()),
        quoted(order[sypohb::ssymbol].trimmed()),
        quoted(u""),
    };
    file.text(QStringList(std::begin(fields), std::end(fields)).join(u',')).end();
}

// The unit's and the partner's account are written number first and prefix second, the reverse of
// the other formats. The widths add up to the 195 characters only while no number or symbol is
// longer than its field, since digits() and zeroPadded() do not cut.
void oneLine(BankFile& file, const PaymentOrderList& list, const QString& currency, const Record& order) {
    const Record& unit = list.unit;
    file.digits(unit[syjedn::ucet2], 10).digits(unit[syjedn::ucet1], 6);
    file.digits(order[sypohb::cucet2], 10).digits(order[sypohb::cucet1], 6).digits(order[sypohb::cucet3], 4);
    file.digits(0, 3).digits(0, 10).zeroPadded(order[sypohb::ssymbol], 10);
    file.digits(0, 10).zeroPadded(order[sypohb::vsymbol], 10);
    // shortName() may be shorter than 20 characters after trimming, and left() fills it up again.
    // The same name fills two fields.
    file.left(shortName(order), 20).left(shortName(order), 20);
    file.zeroPadded(order[sypohb::ksymbol], 10).hundredths(order[sypohb::devcastka], 14).blanks();
    file.text(yyyymmdd(order[sypohb::phdat])).left(bankCurrency(currency), 3).text(u"100000").blanks(5);
    // The variable symbol once more, here left-aligned with blanks in 13 positions, after its
    // zero-filled form in 10.
    file.digits(0, 8).text(yyyymmdd(order[sypohb::vystdat])).left(order[sypohb::vsymbol].trimmed(), 13).end();
}

} // namespace

WrittenFile baexpcat(const QString& path, const PaymentOrderList& list) {
    // The orders of a domestic file are in the unit's own currency, which the file names once per order.
    const QString currency = requireOwnCurrency(list);
    BankFile file;
    for (const Record& order : list.orders)
        pairedDomestic(file, list, currency, order);
    return file.save(path);
}

WrittenFile baexpcaz(const QString& path, const PaymentOrderList& list) {
    BankFile file;
    for (const Record& order : list.orders)
        pairedForeign(file, list, order);
    return file.save(path);
}

WrittenFile baexpcfd(const QString& path, const PaymentOrderList& list) {
    const QString currency = requireOwnCurrency(list);
    BankFile file;
    Decimal sum;
    for (const Record& order : list.orders) {
        tagged(file, list, currency, order);
        sum += order[sypohb::devcastka];
    }
    file.text(u"S1:").text(QString::number(list.orders.size())).blanks();
    // Orders of 100.00 and 50.50 give "S1:2 15050".
    file.text(QString::number(hundredthsOf(sum))).end();
    file.text(u"S3:0 0").end();
    return file.save(path);
}

WrittenFile baexpciz(const QString& path, const PaymentOrderList& list) {
    // Only the check is needed: neither the order lines nor the trailer names a currency.
    requireOwnCurrency(list);
    BankFile file;
    Decimal sum;
    int index = 0;
    for (const Record& order : list.orders) {
        // Incremented before use, so the first order is "001".
        commaSeparated(file, list, ++index, order);
        sum += order[sypohb::devcastka];
    }
    // The bank counts the trailer among the lines.
    file.text(u"9,").text(quoted(QString::number(index + 1).rightJustified(3, u'0')));
    file.text(u",").text(twoDecimals(sum)).end();
    // The name is chosen after the lines are built, and it differs from `path`; the caller learns
    // it from the returned WrittenFile.
    return file.save(lcyPath(path, list));
}

WrittenFile baexpge(const QString& path, const PaymentOrderList& list) {
    const QString currency = requireOwnCurrency(list);
    BankFile file;
    for (const Record& order : list.orders)
        oneLine(file, list, currency, order);
    return file.save(path);
}

} // namespace tavelorn::bank
