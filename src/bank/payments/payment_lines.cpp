/*
 * Builds the item row by which a payment made of items pays another document, and later the rows
 * that take the paid sum off that document. givePaymentLine works on the draft: it finds a work
 * item, takes the open amounts, derives VAT from the home amount and adds one row.
 * deductPaymentLines reads the stored payment back by its number, so it can run only after the
 * payment is saved. The two are tied together by the work item's code on the line and by the unit
 * which that work item names as paid.
 */
#include "bank/payments/payment_lines.h"

#include "core/writes/working_copy.h"
#include "documents/saving/save_document.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/vat.h"

namespace tavelorn {
namespace {

/// The number of the payment's one line, after its module, unit and eight letters Z.
constexpr int paymentLine = 100;

// Module and unit number joined without a separator. Work items are matched against this text, and
// the key of the payment line starts with it.
QString unitCode(const Unit& unit) {
    return unit.module() + unit.number();
}

// Trimmed because the comparisons ask for exact equality, which padding in the stored field would
// defeat.
QString paidUnits(const Record& work) {
    return QString(work[vkcisl::prkod]).trimmed();
}

/// The first work item by code that pays the documents of the unit, else the first that pays those of its
/// whole module.
std::optional<Record> payingWork(const Unit& payments, const Unit& paid) {
    // The order by code decides which of several matching work items is found first.
    Cursor work = payments.open(vkcisl::table, "kod");
    std::optional<Record> forModule;
    for (const Record& row : work.all()) {
        // An exact unit ends the search even after a module match: if item A names the whole
        // module and item B the unit, B is returned although A was read first.
        if (paidUnits(row) == unitCode(paid))
            return row;
        // Keeps the first module match and reads on, since a later row may still name the unit
        // itself.
        if (!forModule && paidUnits(row) == paid.module())
            forModule = row;
    }
    return forModule;
}

// One open amount in two currencies; both values are equal when the payment is in the home
// currency.
struct LineAmounts {
    Decimal document; ///< in the payment's currency
    Decimal home;
};

/// What is still to be paid, in the payment's currency and at home. A payment in a third currency, neither
/// the paid document's nor the home one, has no amount.
std::optional<LineAmounts> amountsOf(const Unit& payments, const Record& payment, const PaidByLine& paid) {
    const QString currency = QString(payment[sypohb::mena]).trimmed();
    const QString home = payments.homeCurrency().trimmed();
    // Tested before the home case, so two documents in the same currency use the open amount as it
    // stands. The home value is then converted at the payment's rate, not at the paid document's.
    if (currency == QString(paid.header[sypohb::mena]).trimmed()) {
        const Decimal amount = openAmount(paid.header, paid.kind);
        return LineAmounts{amount, currency == home
                                       ? amount
                                       : VRATCENU(payments, amount, currency, payment[sypohb::kurzmn], 2)};
    }
    // A foreign document paid in home currency gives its own home rest, so no rate is needed and
    // both amounts are that one figure.
    if (currency == home) {
        const Decimal amount = openHomeAmount(paid.header);
        return LineAmounts{amount, amount};
    }
    return std::nullopt;
}

} // namespace

// Any skltyp that is not blank counts; which value it holds makes no difference here.
bool paysByLines(const Unit& payments) {
    return !QString(payments.moduleRow()[symods::skltyp]).trimmed().isEmpty();
}

void givePaymentLine(PaymentDraft& payment, const PaidByLine& paid) {
    EditedDocument& document = payment.document();
    Cursor& items = document.items();
    // Starts again from the top after each removal, so the loop does not depend on where the
    // cursor stands once a row is gone.
    while (items.top())
        items.remove();
    // Summed while the copy is empty, so that the early return below does not leave totals of the
    // removed items behind.
    document.sumTotals();
    const Unit& payments = document.unit();
    const Record& header = document.header();
    const std::optional<Record> work = payingWork(payments, paid.unit);
    const std::optional<LineAmounts> amounts = amountsOf(payments, header, paid);
    // Both are needed: the work item supplies the code and the VAT code, the amounts supply the
    // prices.
    if (!work || !amounts)
        return;
    const QString currency = QString(header[sypohb::mena]).trimmed();
    const bool receipt = header[sypohb::skstr];
    const QString vatCode = (*work)[receipt ? vkcisl::dphnak : vkcisl::dphprod];
    // VAT is worked out once, from the home amount, and only then converted, so the document's VAT
    // follows from the home VAT.
    const Decimal vat = ZJDPH(payments, amounts->home, vatCode).amount;
    const Decimal documentVat = currency == payments.homeCurrency().trimmed()
                                    ? vat
                                    : VRATDCENU(payments, vat, currency, header[sypohb::kurzmn], 2);
    // The number is padded to eight digits, so 100 ends the key as "ZZZZZZZZ00000100".
    const QString key =
        unitCode(payments) + "ZZZZZZZZ" + QString::number(paymentLine).rightJustified(8, u'0');
    const DocumentNumber paidNumber = paid.header[sypohb::doklad];
    Record line = items.newRecord();
    // The quantity is one, so the unit price and the line's total in the payment's currency are
    // the same amount.
    line.set({{skuchb::cislouc, key},
              {skuchb::cislopz, key},
              {skuchb::typ, "VK"},
              {skuchb::kod, (*work)[vkcisl::kod]},
              {skuchb::popis, "Úhrada dokladu " + paidNumber.text()},
              {skuchb::skstr, receipt},
              {skuchb::ucstr, receipt},
              {skuchb::datum, session().gdatum},
              {skuchb::datusk, header[sypohb::phdat]},
              {skuchb::projekt, header[sypohb::projekt]},
              {skuchb::stredisko, header[sypohb::stredisko]},
              {skuchb::prkod, header[sypohb::prkod]},
              {skuchb::prno, header[sypohb::prno]},
              {skuchb::dphkod, vatCode},
              {skuchb::mnoz, Decimal(1)},
              {skuchb::djcena, amounts->document},
              {skuchb::cena, amounts->home},
              {skuchb::cenadph, vat},
              {skuchb::dcena, amounts->document},
              {skuchb::dcenadph, documentVat}});
    // A line without VAT settles the paid document's open item itself.
    if (vat.isZero())
        line.set(skuchb::saldo, paidNumber);
    document.addItem(line);
}

void deductPaymentLines(const DocumentNumber& payment, const PaidByLine& paid) {
    const DocumentNumber paidNumber = paid.header[sypohb::doklad];
    const std::optional<Unit> payments = Unit::of(paid.unit.firm(), payment);
    if (!payments || payment.isEmpty())
        return;
    Cursor headers = openHeaders(*payments);
    // The stored header must point back to this paid document; otherwise its lines pay something
    // else and nothing is deducted.
    if (!headers.seek(payment) || DocumentNumber(headers[sypohb::odoklad]) != paidNumber)
        return;
    Cursor work = payments->open(vkcisl::table, "kod");
    Cursor deductions = MkDoc(paid.unit.open(skpzhb::table));
    for (const Record& line : payments->open(skuchb::table, "cislouc").startingWith(payment).records()) {
        // The seek has to come before the unit test, because it places the cursor on the work item
        // that the test reads. Here the work item must name the exact unit; one that names only
        // the module does not lead to a deduction.
        if (line[skuchb::zruseno] || !work.seek(QString(line[skuchb::kod])) ||
            paidUnits(work.record()) != unitCode(paid.unit))
            continue;
        const bool receipt = line[skuchb::skstr];
        // A line of 500 in its currency and 12500 at home becomes quantity 1, unit price 500,
        // totals -500 and -12500. skstr is reversed while ucstr keeps the line's own side.
        deductions.insert({{skpzhb::cislopz, paidNumber.text() + "ZZZZZZZZ"},
                           {skpzhb::typ, "VK"},
                           {skpzhb::kod, line[skuchb::kod]},
                           {skpzhb::popis, line[skuchb::popis]},
                           {skpzhb::mjedn, work[vkcisl::mjedn]},
                           {skpzhb::mnoz, Decimal(1)},
                           {skpzhb::mnpovo, Decimal(1)},
                           {skpzhb::datum, line[skuchb::datum]},
                           {skpzhb::datusk, line[skuchb::datum]},
                           {skpzhb::djcena, line[skuchb::dcena]},
                           {skpzhb::dcena, -line[skuchb::dcena]},
                           {skpzhb::cena, -line[skuchb::cena]},
                           {skpzhb::dcenadph, -line[skuchb::dcenadph]},
                           {skpzhb::cenadph, -line[skuchb::cenadph]},
                           {skpzhb::dphkod, line[skuchb::dphkod]},
                           {skpzhb::prno, paid.header[sypohb::prno]},
                           {skpzhb::prkod, paid.header[sypohb::prkod]},
                           {skpzhb::stredisko, paid.header[sypohb::stredisko]},
                           {skpzhb::projekt, paid.header[sypohb::projekt]},
                           {skpzhb::zadaval, session().gaktjmeno},
                           {skpzhb::skstr, !receipt},
                           {skpzhb::ucstr, receipt},
                           {skpzhb::zmena, true}});
    }
    // With no matching line the paid document is not saved at all.
    if (deductions.rowCount() > 0)
        SaveDoc(paid.unit, paidNumber, {deductions});
}

} // namespace tavelorn
