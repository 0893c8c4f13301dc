#include "bank/export/fixed_records.h"

#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"

namespace tavelorn::bank {
namespace {

/// Where the header and the trailer differ between the two files: their length, and the position of the
/// trailer's five zeros.
struct Frame {
    int length;
    int trailerZeros;
};

constexpr Frame domestic{351, 219};
constexpr Frame foreign{882, 750};

void header(BankFile& file, const PaymentOrderList& list, const Frame& frame) {
    file.text(u"HI000000000").text(yymmdd(list.workingDate)).blanksTo(47);
    file.digits(list.unit[syjedn::ucet2], 10).blanksTo(frame.length).end();
}

void trailer(BankFile& file, const PaymentOrderList& list, const Frame& frame) {
    Decimal sum;
    for (const Record& order : list.orders)
        sum += order[sypohb::devcastka];
    file.text(u"TI000000000").text(yymmdd(list.workingDate));
    file.rightAligned(qint64(list.orders.size()), 6).rightAligned(hundredthsOf(sum), 18);
    file.blanksTo(frame.trailerZeros - 1).text(u"00000").blanksTo(frame.length).end();
}

QString lastFive(const Record& order) {
    return order[sypohb::doklad].padded().right(5);
}

/// An account with the order's symbols and the partner's name, which the record carries for the sender's
/// account and again for the beneficiary's.
void domesticParty(BankFile& file, const Decimal& bank, const Decimal& prefix, const Decimal& number,
                   const Record& order) {
    file.digits(bank, 4).digits(prefix, 6).digits(number, 10);
    file.zeroPadded(order[sypohb::vsymbol], 10).zeroPadded(order[sypohb::ssymbol], 10);
    file.foldedField(order, sypohb::nazev, 30);
}

void domesticOrder(BankFile& file, const PaymentOrderList& list, const QString& currency,
                   const Record& order) {
    file.text(u"01").text(lastFive(order));
    file.text(yyyymmdd(order[sypohb::vystdat])).text(yyyymmdd(order[sypohb::phdat]));
    file.left(bankCurrency(currency), 3).hundredths(order[sypohb::devcastka], 15).text(u"00000");
    file.zeroPadded(order[sypohb::ksymbol].trimmed().left(4), 10).blanksTo(199);
    const Record& unit = list.unit;
    domesticParty(file, unit[syjedn::ucet3], unit[syjedn::ucet1], unit[syjedn::ucet2], order);
    file.blanks(3);
    domesticParty(file, order[sypohb::cucet3], order[sypohb::cucet1], order[sypohb::cucet2], order);
    file.blanksTo(domestic.length).end();
}

/// Name, street, town and country, 35 characters each.
void address(BankFile& file, const Record& row, std::initializer_list<FieldHandle> fields) {
    for (FieldHandle field : fields)
        file.foldedField(row, field, 35);
}

void foreignOrder(BankFile& file, const PaymentOrderList& list, const Record& order) {
    file.text(u"01").blanks(6).text(lastFive(order));
    file.text(yyyymmdd(order[sypohb::vystdat])).text(yyyymmdd(order[sypohb::phdat]));
    file.left(bankCurrency(order[sypohb::mena]), 3).hundredths(order[sypohb::devcastka], 14);
    file.text(u"OUR").digits(0, 16).blanks(3).text(u"X").zeroPadded(order[sypohb::vsymbol], 10).blanksTo(119);
    const Record& unit = list.unit;
    file.digits(unit[syjedn::ucet3], 4).digits(unit[syjedn::ucet1], 6).digits(unit[syjedn::ucet2], 10);
    file.left(bankCurrency(unit[syjedn::mena]), 3).blanksTo(282);
    address(file, list.firm, {symain::nazev, symain::ulice, symain::mesto, symain::stat});
    // Folded text keeps the case of unaccented letters here.
    file.foldedField(order, sypohb::popis, 140).text(u"/").foldedField(order, sypohb::znazev, 34);
    address(file, order, {sypohb::nazev, sypohb::ulice, sypohb::mesto, sypohb::stat});
    address(file, order, {sypohb::prnazev, sypohb::prulice, sypohb::prmesto, sypohb::prstat});
    file.blanksTo(881).end();
}

} // namespace

WrittenFile baexpbet(const QString& path, const PaymentOrderList& list) {
    // Every order of the file is in the unit's own currency: the bank would pay an order of EUR 1,000.00
    // among crowns as CZK 1,000.00, and the trailer's sum would add the two.
    const QString currency = requireOwnCurrency(list);
    BankFile file;
    header(file, list, domestic);
    for (const Record& order : list.orders)
        domesticOrder(file, list, currency, order);
    trailer(file, list, domestic);
    return file.save(path);
}

WrittenFile baexpbez(const QString& path, const PaymentOrderList& list) {
    BankFile file;
    header(file, list, foreign);
    for (const Record& order : list.orders)
        foreignOrder(file, list, order);
    trailer(file, list, foreign);
    return file.save(path);
}

} // namespace tavelorn::bank
