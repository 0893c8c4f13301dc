/*
 * Finds the document that a cash document pays and carries its data over. takeOverPaid builds a
 * whole new header from it, while fillFromPaid only fills gaps in a header being edited. Both take
 * the amount from openRestOf, and the second may use homeRestOf instead.
 */
#include "bank/cash/cash_payment.h"

#include "core/messages.h"
#include "documents/framework/document_opening.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

// A setting of 0 fixes false and 1 fixes true; any other, such as 2, leaves the choice to the
// caller's flag.
bool sideOf(int setting, bool otherwise) {
    return setting == 0 ? false : setting == 1 ? true : otherwise;
}

QString kindOf(const Unit& unit) {
    return unit.moduleRow()[symods::typm];
}

QString paymentText(const DocumentNumber& paid) {
    return QString(PO_KOMENT) + " " + paid.text();
}

void takePartner(Record& header, const Record& paid) {
    for (const Field<QString> field : {sypohb::prno, sypohb::prkod, sypohb::nazev, sypohb::ulice,
                                       sypohb::mesto, sypohb::psc, sypohb::stat, sypohb::ico, sypohb::dic})
        header.set(field, paid[field]);
}

} // namespace

// With 1000 in devcastka, 200 in devpouzit and 500 in devuhraz the rest is 700; kinds O and S
// start from fdevcastka and leave devpouzit out. An overpaid document gives a negative rest, which
// is not cut to zero.
Decimal openRestOf(const Record& paid, const QString& moduleKind) {
    if (moduleKind == u"O" || moduleKind == u"S")
        return paid[sypohb::fdevcastka] - paid[sypohb::devuhraz];
    return paid[sypohb::devcastka] + paid[sypohb::devpouzit] - paid[sypohb::devuhraz];
}

Decimal homeRestOf(const Record& paid) {
    return paid[sypohb::castka] + paid[sypohb::pouzit] - paid[sypohb::uhraz];
}

// The checks go from number to unit to header, since each needs the one before. The comma shows
// the message first and then returns nothing.
std::optional<PaidDocument> paidDocument(const Unit& payment, const DocumentNumber& paid) {
    if (paid.isEmpty())
        return Chyba("SYMODS", 5), std::nullopt;
    const std::optional<Unit> paidUnit = Unit::find(payment.firm(), paid.module(), paid.unit());
    if (!paidUnit)
        return Chyba("SYSTEM", 4), std::nullopt;
    Cursor headers = openHeaders(*paidUnit);
    if (!headers.seek(paid))
        return Chyba("SYMODS", 1), std::nullopt;
    return PaidDocument{*paidUnit, headers.record()};
}

bool takeOverPaid(EditedDocument& document, const DocumentNumber& paid, bool sideFlag) {
    const std::optional<PaidDocument> found = paidDocument(document.unit(), paid);
    if (!found)
        return false;
    const Record& source = found->header;
    const Unit& paidUnit = found->unit;
    const Record& own = document.unit().row();

    Record header = document.header();
    header.copyFrom(source);
    header.set(sypohb::doklad, DocumentNumber()).set(sypohb::vsymbol, "").set(sypohb::odoklad, paid);
    // The copy is a document of this installation, not the exchanged one, and it settles no exchange
    // difference because the paid document bears a penalty; a blocked paid document blocks no payment.
    header.set(sypohb::exdoklad, DocumentNumber()).set(sypohb::penaliz, false).set(sypohb::pocopra, 0);
    // The window shows no purpose: one copied from the paid document would post a second counter line beside
    // the payment's under UCELUCET.
    header.set(sypohb::ucel, QString());
    header.set(sypohb::ucetno, own[syjedn::ucetno]);
    // copyFrom also brought the paid document's sums; they are cleared so that the payment does
    // not start with them, and devcastka gets the open rest below.
    for (const Field<Decimal> amount :
         {sypohb::devcastka, sypohb::castka, sypohb::dph, sypohb::mdcastka, sypohb::dalcastka,
          sypohb::nevyrov, sypohb::devnevyrov, sypohb::devuhraz, sypohb::devpouzit, sypohb::uhraz,
          sypohb::pouzit, sypohb::cislodokl, sypohb::jcastka})
        header.set(amount, 0);
    header.set(sypohb::dphkod, own[syjedn::dphkod]).set(sypohb::kodp, own[syjedn::kodp]);
    header.set(sypohb::ucstr, sideOf(own[syjedn::stavstr], sideFlag));
    header.set(sypohb::skstr, sideOf(own[syjedn::skstr], sideFlag));
    header.set(sypohb::vystdat, session().gdatum);
    takePartner(header, source);
    header.set(sypohb::popis, paymentText(paid));
    header.set(sypohb::devcastka, openRestOf(source, kindOf(paidUnit)));
    // The new header is built aside and assigned in one go; giveVisibleNumber works on the
    // document, so it must follow the assignment.
    document.header() = header;
    giveVisibleNumber(document);
    return true;
}

// The paid number is stored before the lookup, so it stays in the header even when nothing is
// found to fill from.
void fillFromPaid(EditedDocument& document, const DocumentNumber& paid) {
    Record& header = document.header();
    header.set(sypohb::odoklad, paid);
    const std::optional<Unit> paidUnit = Unit::of(document.unit().firm(), paid);
    Cursor headers = openHeaders(document.unit());
    if (paid.isEmpty() || !paidUnit || !headers.seek(paid))
        return;
    const Record source = headers.record();
    if (header[sypohb::prkod].isEmpty())
        takePartner(header, source);
    if (header[sypohb::popis].isEmpty())
        header.set(sypohb::popis, paymentText(paid));
    if (!header[sypohb::devcastka].isZero())
        return;
    // With CZK as home currency, a EUR payment of a EUR document takes the foreign rest and a CZK
    // payment the home rest. A USD payment of it gets no amount, as neither rest is in USD.
    if (header[sypohb::mena] == source[sypohb::mena])
        header.set(sypohb::devcastka, openRestOf(source, kindOf(*paidUnit)));
    else if (header[sypohb::mena] == document.unit().homeCurrency())
        header.set(sypohb::devcastka, homeRestOf(source));
}

} // namespace tavelorn
