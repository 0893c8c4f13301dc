/*
 * Checks the traveller code typed into an order's header against the partner table and, once
 * found, copies that partner's details into the header. Name, address and project are copied
 * first, then the account and the currency with its rate, each under its own condition.
 */
#include "accounting/travel/traveller_code.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/header/exchange_rate.h"
#include "documents/fields/header/partner_fill.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/uccpri.h"

namespace tavelorn {

cpprkod::cpprkod() {
    upper();
}

Verdict cpprkod::check() {
    EditedDocument& doc = document();
    const UnitScope current(doc.unit());
    Record& order = doc.header();
    const QString code = value().text().trimmed();
    // An empty code passes and leaves the name and address already in the header as they are.
    if (code.isEmpty())
        return true;
    Cursor partners = doc.unit().open(obprtn::table, "partner");
    if (!partners.seek(order[uccpri::prno], code)) {
        // The list opens on the code typed, and the partner chosen there comes back into the field.
        showPartnerList(doc, code, path() + ".value");
        Chyba("POLOZKY", 66, {.notice = true});
        return false;
    }
    order.set(uccpri::nazev, partners[obprtn::nazev])
        .set(uccpri::ulice, partners[obprtn::ulice])
        .set(uccpri::mesto, partners[obprtn::mesto])
        .set(uccpri::psc, partners[obprtn::psc])
        .set(uccpri::projekt, partners[obprtn::oprojekt]);
    const RightPlace place = placeOf(doc.unit());
    if (Ispris("PRKODUCET", place) && !partners[obprtn::kodskup].isEmpty())
        order.set(uccpri::ucetno, partners[obprtn::kodskup]);
    // The partner's currency counts only where the unit keeps none of its own.
    const QString currency = partners[obprtn::mena];
    // With the unit's currency empty, an order in CZK and a partner in EUR, the order turns to EUR
    // and gets a new rate; a partner in CZK leaves the order's rate untouched.
    if (!currency.isEmpty() && doc.unit().row()[syjedn::mena].isEmpty() && currency != order[uccpri::mena]) {
        order.set(uccpri::mena, currency);
        Decimal rate = order[uccpri::kurzmn];
        W_KURZMN(currency, Ispris("KURZVDAT", place) ? order[uccpri::vystdat] : order[uccpri::phdat], rate);
        order.set(uccpri::kurzmn, rate);
    }
    return true;
}

} // namespace tavelorn
