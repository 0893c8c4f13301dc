/*
 * Pays documents and keeps the ledger in step with the payments. A payment is stored first as a
 * header that points to the paid document through `odoklad`; its ledger lines are then made either
 * by the posting routines or by `postPayment`, which reads that header back. A later edit rewrites
 * the header's amounts and goes through `postPayment` again. Both ways end by running
 * `KontujISaldo` on the paid document, after the lines are written.
 */
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/posting/conversions.h"
#include "documents/posting/document_postings.h"
#include "documents/posting/exchange_differences.h"
#include "documents/posting/ledger_lines.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "support/bookkeeper.h"

namespace tavelorn {
namespace {

// The home amount is worked out from the currency and rate already in the header, so both must be
// set before this is called.
void putAmount(const Unit& unit, Record& header, Decimal amount) {
    header.set({{sypohb::devcastka, amount},
                {sypohb::castka, PlnCastky(unit, amount, header[sypohb::mena], header[sypohb::kurzmn])}});
}

} // namespace

DocumentNumber Bookkeeper::pay(const DocumentNumber& document, const Payment& payment) {
    // The rest is read in the transaction, since another workstation may pay the same document meanwhile.
    GuardedTransaction transaction(firm_);
    const Record paid = header(document);
    const Unit own = unit(payment.module);
    const Decimal rest = openRest(document);
    const Decimal amount = payment.amount.value_or(rest);
    // The `!=` flips the side only for a turned payment; otherwise the payment takes the paid
    // document's own side.
    Record paying = newHeader(
        own,
        {.partner = paid[sypohb::prkod],
         .currency = payment.currency.isEmpty() ? paid[sypohb::mena] : payment.currency,
         .rate = payment.rate,
         .fields = {{sypohb::odoklad, document}, {sypohb::ucstr, paid[sypohb::ucstr] != payment.turned}}});
    putAmount(own, paying, payment.turned ? -amount : amount);

    const DocumentNumber number = storeHeader(own, paying);
    // The save of a payment posts only what fits the open rest. Anything else is posted by hand.
    const bool fits = !payment.turned && paying[sypohb::mena] == paid[sypohb::mena] && !amount.isZero() &&
                      amount.sign() == rest.sign() && amount.abs() <= rest.abs();
    // With 1210 open, 1000 in the same currency fits; 1500, -100 or another currency goes to
    // `postPayment`.
    if (fits) {
        KontujHlav(own, number);
        KontujPlat(own, number, document);
        KontujISaldo(firm_, document);
    } else {
        postPayment(number);
    }
    transaction.commit();
    return number;
}

void Bookkeeper::editPayment(const DocumentNumber& payment, Decimal amount, Decimal rate) {
    const Unit own = unitOf(payment);
    GuardedTransaction transaction(firm_);
    Cursor headers = openHeaders(own);
    headers.seek(payment);
    Record changed = headers.record();
    // Must come before `putAmount`, which converts at the header's rate.
    if (!rate.isZero())
        changed.set(sypohb::kurzmn, rate);
    putAmount(own, changed, amount);
    stampChanged(changed);
    MainEdit(headers, changed, WriteContext(own));
    postPayment(payment);
    transaction.commit();
}

void Bookkeeper::cancelPayment(const DocumentNumber& payment) {
    editPayment(payment, 0);
}

/// As a user does in the posting window.
void Bookkeeper::postPayment(const DocumentNumber& payment) {
    const Unit own = unitOf(payment);
    KontujHlav(own, payment);
    const Record paying = header(payment);
    const Record paid = header(paying[sypohb::odoklad]);
    const TwoAmounts amount{paying[sypohb::castka], paying[sypohb::devcastka]};
    Cursor lines = own.open(uckohb::table, "doklad");

    if (amount.foreign.isZero()) {
        // Each seek starts afresh, so the loop ends only once cancelled lines are no longer found
        // under this key.
        while (lines.seek(payment, "D") || lines.seek(payment, "Z"))
            cancelLine(own, lines);
    } else {
        // An existing "Z" line is reused, so posting again after an edit changes it instead of
        // adding a second.
        Record line = lines.seek(payment, "Z") ? lines.record() : lines.newRecord();
        fillFromHeader(line, paying, amount.foreign);
        Decimal rate;
        line.set({{uckohb::pricina, "Z"},
                  {uckohb::ucetno, paid[sypohb::ucetno]},
                  {uckohb::ucstr, !paying[sypohb::ucstr]},
                  {uckohb::datum, paying[sypohb::phdat]},
                  {uckohb::castka, amount.home},
                  {uckohb::saldo, paid[sypohb::doklad]},
                  {uckohb::smena, paid[sypohb::mena]},
                  {uckohb::scastka, PlnSaldoC(own, paid[sypohb::mena], amount, paying[sypohb::mena],
                                              paying[sypohb::phdat], rate)}});
        // The line must be stored first, as its `ident` is taken from the stored row.
        KurzRozdil(own, storeLine(own, lines, line)[uckohb::ident]);
    }
    KontujISaldo(firm_, paid[sypohb::doklad]);
}

// For example, 1210 with `devpouzit` -200 and `devuhraz` 500 leaves 510.
Decimal Bookkeeper::openRest(const DocumentNumber& document) const {
    const Record item = header(document);
    return item[sypohb::devcastka] + item[sypohb::devpouzit] - item[sypohb::devuhraz];
}

} // namespace tavelorn
