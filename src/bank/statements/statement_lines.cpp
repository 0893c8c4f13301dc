/*
 * Holds the bookkeeping behind statement lines: what a new line inherits, and the two halves of an
 * exchange difference settlement. settleExchangeDifference() must run first, since it writes the
 * side and amount into the header, and postSettlement() then reads both to build the opposite
 * ledger row.
 */
#include "bank/statements/statement_lines.h"

#include "documents/posting/conversions.h"
#include "documents/posting/ledger_lines.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmeny.h"

namespace tavelorn {

void carryOver(Record& next, const Record& previous) {
    next.set(sypohb::vypno, previous[sypohb::vypno]);
    next.set(sypohb::vystdat, previous[sypohb::vystdat]);
    // The posting date starts from the previous line's issue date, not from its posting date.
    next.set(sypohb::phdat, previous[sypohb::vystdat]);
    next.set(sypohb::ksymbol, previous[sypohb::ksymbol]);
    next.set(sypohb::ssymbol, previous[sypohb::ssymbol]);
    next.set(sypohb::ucstr, previous[sypohb::ucstr]);
}

Decimal lastStatementNumber(const Unit& unit) {
    Cursor headers = openHeaders(unit);
    return headers.seekLast(Prefix{unit.module() + unit.number()}) ? headers[sypohb::vypno] : Decimal(0);
}

bool keepsForeignBalance(const Unit& unit, const QString& currency) {
    return !currency.isEmpty() && currency != unit.homeCurrency();
}

void settleExchangeDifference(EditedDocument& line) {
    const Unit& unit = line.unit();
    Record& header = line.header();
    // A new line has no stored number to leave out, so an empty one is passed.
    const UnitBalance balance =
        unitBalanceUpTo(unit, header[sypohb::phdat], line.isNew() ? DocumentNumber() : line.number());
    if (!balance.any)
        return;
    const Decimal converted =
        PlnCastky(unit, balance.amounts.foreign, header[sypohb::mena], header[sypohb::kurzmn]);
    const Decimal home = balance.amounts.home;
    // With 2550 converted against 2500 at home the line becomes a receipt of 50; with 2450 it
    // becomes a payment of 50, and equal sums give a payment of 0.
    header.set(sypohb::ucstr, converted > home);
    header.set(sypohb::castka, (converted - home).abs());
    header.set(sypohb::devcastka, 0);
}

void postSettlement(EditedDocument& line) {
    const Unit& unit = line.unit();
    const Record& header = line.header();
    Cursor currencies = unit.open(ucmeny::table, "mena");
    if (!currencies.seek(header[sypohb::mena]))
        return;
    const QString account = currencies[header[sypohb::ucstr] ? ucmeny::ucetkzi : ucmeny::ucetkzt];
    if (account.isEmpty())
        return;
    Cursor lines = unit.open(uckohb::table, "doklad");
    // An existing `Z` row is taken up again, so saving a settlement once more starts from its
    // counter line instead of a new one.
    if (!lines.seek(line.number(), "Z"))
        lines.goToEnd();
    Record counter = lines.atEnd() ? lines.newRecord() : lines.record();
    fillFromHeader(counter, header, 0);
    counter.set({{uckohb::pricina, "Z"},
                 {uckohb::ucetno, account},
                 {uckohb::ucstr, !header[sypohb::ucstr]},
                 {uckohb::castka, header[sypohb::castka]},
                 {uckohb::datum, header[sypohb::phdat]}});
    storeLine(unit, lines, counter);
}

} // namespace tavelorn
