#include "bank/payments/document_payments.h"

#include "bank/payments/payment_draft.h"
#include "bank/payments/payment_lines.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/ucplat.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

constexpr int writePaymentNow = 17; ///< SYMODS 17

struct PaidDocument {
    Unit unit;
    Record header;
    QString kind; ///< TYPM of its module
};

std::optional<PaidDocument> paidDocument(const DocumentNumber& number) {
    const std::optional<Unit> unit = Unit::of(session().firm(), number);
    if (!unit)
        return std::nullopt;
    Cursor headers = openHeaders(*unit);
    if (number.isEmpty() || !headers.seek(number))
        return std::nullopt;
    return PaidDocument{*unit, headers.record(), unit->moduleRow()[symods::typm].trimmed()};
}

/// The user may write payments there for a document of this side.
bool mayPay(const Unit& payments, bool side) {
    return Ispris(side ? "INSP" : "INSV", placeOf(payments));
}

/// The unit that `code` (module and unit) names; empty, the current unit of `module`.
std::optional<Unit> paymentUnitOf(const QString& code, const QString& module) {
    const QString wanted = code.trimmed();
    const QString own = wanted.isEmpty() ? module : wanted.left(2);
    const QString number = wanted.isEmpty() ? session().currentUnit(module) : wanted.mid(2, 2);
    return Unit::find(session().firm(), own, number);
}

/// Under DATDLEVYST, DATDLESPL and DATDLEPH the payment takes the issue, due or tax date of what it pays,
/// the later of them winning.
void takeDates(const Unit& payments, Record& payment, const Record& paid) {
    const RightPlace place = placeOf(payments);
    const std::pair<const char*, Field<Date>> rules[] = {
        {"DATDLEVYST", sypohb::vystdat}, {"DATDLESPL", sypohb::spldat}, {"DATDLEPH", sypohb::phdat}};
    for (const auto& [right, date] : rules) {
        if (Ispris(right, place))
            payment.set(sypohb::vystdat, paid[date]).set(sypohb::phdat, paid[date]);
    }
}

} // namespace

void PLATDOKLAD() {
    const std::optional<Value> saved = variables::find("_Ulozeny_Doklad");
    const std::optional<PaidDocument> paid =
        paidDocument(DocumentNumber(saved ? saved->toDisplay().trimmed() : ""));
    if (!paid || !QString("OFS").contains(paid->kind) || paid->kind.isEmpty())
        return;
    if (openAmount(paid->header, paid->kind).isZero())
        return;
    Cursor types = paid->unit.open(ucplat::table, "platba");
    if (!types.seek(paid->header[sypohb::platba]) || types[ucplat::modul].isEmpty() ||
        types[ucplat::jednno].isEmpty())
        return;
    const std::optional<Unit> payments =
        Unit::find(paid->unit.firm(), types[ucplat::modul], types[ucplat::jednno]);
    if (!payments || !mayPay(*payments, paid->header[sypohb::ucstr]) || !Chyba("SYMODS", writePaymentNow))
        return;
    const KeptUnits kept;
    PaymentDraft payment(*payments, paid->header[sypohb::doklad], "PODOKLAD");
    takeDates(*payments, payment.header(), paid->header);
    if (!payment.header()[sypohb::devcastka].isZero()) {
        payment.save();
        return;
    }
    // A payment of items takes no amount from what it pays: it is given one line of it. Another payment
    // without an amount is left unwritten.
    EditedDocument& document = payment.document();
    if (!paysByLines(*payments) || !document.hasCopies() || !document.keepsTotals)
        return;
    const PaidByLine paidByLine{paid->unit, paid->header, paid->kind};
    givePaymentLine(payment, paidByLine);
    const bool written = payment.save();
    const QChar first = paid->header[sypohb::doklad].text().front();
    if (written && first != u'F' && first != u'P')
        deductPaymentLines(payment.number(), paidByLine);
}

bool UHRAD_PLATBU(const QString& document, const QString& paymentUnit) {
    const QString kind = Unit::current().moduleRow()[symods::typm].trimmed();
    if (kind.isEmpty() || !QString("OFSZ").contains(kind))
        return true;
    const std::optional<PaidDocument> paid = paidDocument(DocumentNumber(document.trimmed()));
    if (!paid || openAmount(paid->header, kind).isZero())
        return true;
    const std::optional<Unit> payments = paymentUnitOf(paymentUnit, "BP");
    if (!payments)
        return true;
    const KeptUnits kept;
    PaymentDraft payment(*payments, paid->header[sypohb::doklad], "BPDOKLAD");
    if (!payment.header()[sypohb::devcastka].isZero())
        payment.save();
    return true;
}

void POZOBJ(const QString& document, const QString& paymentUnit) {
    const std::optional<PaidDocument> order = paidDocument(DocumentNumber(document.trimmed()));
    if (!order || (order->kind != u"O" && order->kind != u"S"))
        return;
    const std::optional<Unit> payments = paymentUnitOf(paymentUnit, "PO");
    if (!payments || !mayPay(*payments, order->header[sypohb::ucstr]))
        return;
    // The user finishes the payment in its window; without one the order is not settled either.
    const QString className =
        paymentDocumentClass(payments->firm(), payments->module(), payments->number(), "PODOKLAD");
    if (!registry().hasClass(className))
        throw NotAvailable(className);
    Cursor items = order->unit.open(skpzhb::table, "cislopz");
    const DocumentNumber number = order->header[sypohb::doklad];
    // Only an order of text items alone is settled here: any goods or work on it would be marked delivered
    // and invoiced without either, however many text items stood beside them.
    bool anyItem = false, onlyText = true;
    for (const Record& item : items.startingWith(number)) {
        anyItem = true;
        onlyText = onlyText && item[skpzhb::typ] == u"NE";
    }
    if (!anyItem || !onlyText)
        return;
    QStringList descriptions;
    Decimal sum;
    {
        // The order is invoiced by these writes themselves, so its invoiced sums are written as they stand.
        WriteContext settling(order->unit, number);
        settling.Neaktualizovat_MnozUC = true;
        GuardedTransaction transaction(order->unit.firm());
        for (Record item : items.startingWith(number).records()) {
            item.set({{skpzhb::mnobje, Decimal(0)},
                      {skpzhb::mnreze, Decimal(0)},
                      {skpzhb::mnblok, Decimal(0)},
                      {skpzhb::mnpovo, Decimal(0)},
                      {skpzhb::mnozuc, item[skpzhb::mnoz]},
                      {skpzhb::dodano, item[skpzhb::mnoz]},
                      {skpzhb::ucena, item[skpzhb::dcena]},
                      {skpzhb::ucenadph, item[skpzhb::dcenadph]}});
            items.seek(item[skpzhb::cislopz]);
            MainEdit(items, item, settling);
            descriptions << item[skpzhb::popis].trimmed();
            sum += item[skpzhb::dcena];
        }
        transaction.commit();
    }
    const KeptUnits kept;
    PaymentDraft payment(*payments, number, "PODOKLAD");
    payment.header().set({{sypohb::odoklad, DocumentNumber()},
                          {sypohb::doklno, number.text()},
                          {sypohb::popis, descriptions.join(u';')},
                          {sypohb::castka, Decimal(0)},
                          {sypohb::devcastka, sum},
                          {sypohb::zadaval, session().gaktjmeno},
                          {sypohb::zodpoved, session().gaktjmeno}});
    payment.showToUser();
}

} // namespace tavelorn
