/*
 * Builds document items out of the items of an invoice, as credits or as plain copies. PLNUCDOBR
 * walks the invoice and works out what is still to be credited of each item; PLNDOBRPOL turns one
 * item and a quantity into a new row, then copies its serial numbers and components under the new
 * key. A credit row records its source in oprcislo, and a later run sums the rows with that link
 * so as not to credit the same pieces twice.
 */
#include "documents/filling/credit_items.h"

#include "core/access/rights.h"
#include "handles/skkomp.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"
#include "pricing/prices/stock_prices.h"
#include "rules/module_kinds.h"

namespace tavelorn {
namespace {

/// What of an invoice item earlier credit items took back; cancelled ones take nothing.
Decimal credited(const Unit& unit, const QString& item) {
    // Credit rows carry the quantity as PLNDOBRPOL was given it, without a minus, so a plain sum
    // will do: live credits of 3 and 1 give 4, and no credits give 0.
    Decimal sum;
    for (const Record& credit : unit.open(skuchb::table, "oprcislo").startingWith(item)) {
        if (!credit[skuchb::zruseno])
            sum += credit[skuchb::mnoz];
    }
    return sum;
}

// Each live number becomes a new record tied to the new item by both key fields, and takes that
// item's side. A document without a cursor for serial numbers gets none.
void copySerialNumbers(ItemTarget& target, const Record& item, const QString& key, bool receipt) {
    Cursor* numbers = target.document.serialNumbers();
    if (!numbers)
        return;
    for (const Record& number :
         target.unit().open(skschb::table, "cislouc").startingWith(item[skuchb::cislouc])) {
        if (number[skschb::zruseno])
            continue;
        Record copy = numbers->newRecord().copyFrom(number);
        copy.set({{skschb::cislouc, key},
                  {skschb::cislopz, key},
                  {skschb::nrrec, 0},
                  {skschb::skstr, receipt},
                  {skschb::zmena, true}});
        if (copy[skschb::urrez].isEmpty())
            copy.set(skschb::urrez, "P");
        numbers->insert(copy);
    }
}

void copyComponents(ItemTarget& target, const Record& item, const QString& key) {
    Cursor* components = target.document.components();
    if (!components)
        return;
    for (const Record& component :
         target.unit().open(skkomp::table, "cislouc").startingWith(item[skuchb::cislouc])) {
        if (component[skkomp::zruseno])
            continue;
        Record copy = components->newRecord().copyFrom(component);
        components->insert(copy.set(
            {{skkomp::cislouc, key}, {skkomp::cislopz, key}, {skkomp::nrrec, 0}, {skkomp::zmena, true}}));
    }
}

} // namespace

void PLNUCDOBR(ItemTarget& target, const DocumentNumber& invoice) {
    const Unit& unit = target.unit();
    const Record& module = unit.moduleRow();
    if (!keepsInvoiceItems(module) || !module[symods::uchlav])
        return;
    const bool side = target.header()[sypohb::skstr];
    for (const Record& item : unit.open(skuchb::table, "cislouc").startingWith(invoice).records()) {
        if (item[skuchb::zruseno] || item[skuchb::mnoz].isZero() || item[skuchb::skstr] != side)
            continue;
        if (item[skuchb::typ] == u"SK" && !isLocationOpen(unit, item[skuchb::lokace]))
            continue;
        const Decimal creditable = item[skuchb::mnoz];
        if (creditable <= 0)
            continue;
        // With 10 invoiced and 4 credited, 6 are taken over; with all 10 credited the item is
        // passed by.
        if (const Decimal done = credited(unit, item[skuchb::cislouc]); creditable > done)
            PLNDOBRPOL(target, item, creditable - done);
    }
}

void PLNDOBRPOL(ItemTarget& target, const Record& item, Decimal mnoz, CreditMode mode) {
    // Only FromInvoice is resolved here, by whether the variable exists and not by its value; a
    // mode given as Credit or Copy stands.
    if (mode == CreditMode::FromInvoice)
        mode = variables::exists("_toto_neni_dobropis") ? CreditMode::Copy : CreditMode::Credit;
    const bool credits = mode == CreditMode::Credit;
    const Unit& unit = target.unit();
    const Record& header = target.header();
    const QString key = target.document.nextItemKey();
    // A location set in DOBRLOK replaces the item's own on the new row; the stock price is still
    // looked up at the item's own location.
    const QString location = IsprisText("DOBRLOK", placeOf(unit));
    // A credit turns the side and negates the amounts but does not negate the quantity. A copy
    // keeps side and sign and gets an empty oprcislo, so it does not count as a credit of the
    // item.
    const bool receipt = credits ? !item[skuchb::skstr] : item[skuchb::skstr];

    Record row = target.newRecord();
    for (const Field<QString> field : {skuchb::typ, skuchb::kod, skuchb::popis, skuchb::mjedn, skuchb::zeme,
                                       skuchb::stredisko, skuchb::projekt, skuchb::distjedn})
        row.set(field, item[field]);
    for (const Field<Decimal> field : {skuchb::djcena, skuchb::sleva, skuchb::distmnoz, skuchb::snc})
        row.set(field, item[field]);
    // The amounts are the item's share of its line: crediting 6 of 10 pieces credits six tenths of them.
    const Decimal share = item[skuchb::mnoz].isZero() ? Decimal(1) : mnoz / item[skuchb::mnoz];
    const int sign = credits ? -1 : 1;
    // The full quantity takes the amounts over without rounding, so they match the invoice
    // exactly. Crediting 6 of 10 pieces turns an amount of 99.99 into -59.994, stored as -59.99. A
    // source quantity of 0 gives a share of 1, which avoids a division by zero.
    const auto part = [&](Field<Decimal> amount) {
        return mnoz == item[skuchb::mnoz] ? sign * item[amount] : (sign * item[amount] * share).rounded(2);
    };
    const QString vat = header[sypohb::dphkod];
    row.set({{skuchb::cislopz, key},
             {skuchb::cislouc, key},
             {skuchb::ucstr, item[skuchb::ucstr]},
             {skuchb::saldo, item[skuchb::saldo]},
             {skuchb::lokace, location.isEmpty() ? QString(item[skuchb::lokace]) : location},
             {skuchb::skstr, receipt},
             {skuchb::mnoz, mnoz},
             {skuchb::datum, session().gdatum},
             {skuchb::dphkod, vat.isEmpty() ? QString(item[skuchb::dphkod]) : vat},
             {skuchb::dcena, part(skuchb::dcena)},
             {skuchb::dcenadph, part(skuchb::dcenadph)},
             {skuchb::cena, part(skuchb::cena)},
             {skuchb::cenadph, part(skuchb::cenadph)},
             {skuchb::oprcislo, credits ? QString(item[skuchb::cislouc]) : QString()},
             {skuchb::opravil, quantityText(mnoz)},
             {skuchb::datusk, header[sypohb::phdat]},
             {skuchb::prkod, header[sypohb::prkod]},
             {skuchb::prno, header[sypohb::prno]},
             {skuchb::skcena, URCISKLC(unit, item[skuchb::lokace], item[skuchb::kod], keysOf(item)) * mnoz}});
    target.append(row);
    copySerialNumbers(target, item, key, receipt);
    copyComponents(target, item, key);
}

} // namespace tavelorn
