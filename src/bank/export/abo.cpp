/*
 * Builds the text of an ABO payment file in memory and saves it in one go. The public writers
 * differ in their ItemLayout alone and share one path: the currency check, the client header, the
 * file header, three lines for each order, the closing line. The lines are appended to one
 * BankFile, so the order of the calls is the order in the file, and an error thrown before the
 * save leaves nothing written.
 */
#include "bank/export/abo.h"

#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"

namespace tavelorn::bank {
namespace {

/// How the item line of one member of the family is laid out.
struct ItemLayout {
    int amountDigits;
    bool bankCodeFirst; ///< the bank code before the constant symbol
};

qint64 whole(const Decimal& number) {
    return number.rounded(0).toInt64();
}

void clientHeader(BankFile& file, const PaymentOrderList& list) {
    file.text(u"UHL1")
        .text(ddmmyy(list.workingDate))
        .left(bankFold(list.firm.padded(symain::nazev).left(20).toUpper()), 20)
        .digits(whole(list.unit[syjedn::ucet2]), 10)
        .text(u"001999000000000000")
        .end();
}

void fileHeader(BankFile& file, const PaymentOrderList& list) {
    file.text(u"1 1501 001000 ").digits(whole(list.unit[syjedn::ucet3]), 4).end();
}

void item(BankFile& file, const PaymentOrderList& list, const Record& order, ItemLayout layout) {
    // Cut to 4 characters here because zeroPadded fills but does not cut: a longer text would push
    // the fields after it to the right. "308" comes out as "0308".
    const QString constant = order[sypohb::ksymbol].trimmed().left(4);
    file.digits(whole(list.unit[syjedn::ucet1]), 6)
        .text(u"-")
        .digits(whole(list.unit[syjedn::ucet2]), 10)
        .blanks()
        .digits(whole(order[sypohb::cucet1]), 6)
        .text(u"-")
        .digits(whole(order[sypohb::cucet2]), 10)
        .blanks()
        .hundredths(order[sypohb::devcastka], layout.amountDigits)
        .blanks()
        .zeroPadded(order[sypohb::vsymbol], 10)
        .blanks();
    if (layout.bankCodeFirst)
        file.digits(whole(order[sypohb::cucet3]), 4).zeroPadded(constant, 4);
    else
        file.zeroPadded(constant, 4).digits(whole(order[sypohb::cucet3]), 4);
    file.blanks().zeroPadded(order[sypohb::ssymbol], 10).end();
}

/// Every order is a group of its own, also beside another of the same date.
WrittenFile aboFile(const QString& path, const PaymentOrderList& list, ItemLayout layout) {
    // Called for its throw: the result is dropped because no line of this format names a currency.
    requireOwnCurrency(list);
    BankFile file;
    clientHeader(file, list);
    fileHeader(file, list);
    for (const Record& order : list.orders) {
        // The group has one order, so its total is that order's amount. It takes 14 digits
        // whatever the item's width: 1,234.50 is "00000000123450" here, and "000000123450" in an
        // item of 12 digits.
        file.text(u"2  ")
            .hundredths(order[sypohb::devcastka], 14)
            .blanks()
            .text(ddmmyy(order[sypohb::phdat]))
            .end();
        item(file, list, order, layout);
        file.text(u"3 +").end();
    }
    file.text(u"5 +").end();
    return file.save(path);
}

} // namespace

WrittenFile baexpabo(const QString& path, const PaymentOrderList& list) {
    return aboFile(path, list, {.amountDigits = 14, .bankCodeFirst = false});
}

WrittenFile baexpocs(const QString& path, const PaymentOrderList& list) {
    return aboFile(path, list, {.amountDigits = 12, .bankCodeFirst = true});
}

WrittenFile baexpok1(const QString& path, const PaymentOrderList& list) {
    return aboFile(path, list, {.amountDigits = 14, .bankCodeFirst = true});
}

WrittenFile baexpokb(const QString& path, const PaymentOrderList& list) {
    return baexpok1(path, list);
}

} // namespace tavelorn::bank
