/*
 * Checks the customer code of an event document when the field is validated and, if it is
 * accepted, carries the partner into the header, the exchange rate and the items. Credit is tested
 * first, then the unit's own procedure runs, and only then is the partner card looked up. A
 * failure at either test returns before the header is filled.
 */
#include "service/documents/event_customer.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/checks/credit.h"
#include "documents/fields/header/exchange_rate.h"
#include "documents/fields/header/header_context.h"
#include "documents/fields/header/partner_controls.h"
#include "documents/fields/header/partner_fill.h"
#include "handles/sypohb.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

szprkod95::szprkod95() {
    upper();
    length(10);
}

// An empty code, a supplier-side document or a missing KREDITINFO right passes without a test.
bool szprkod95::passesCreditCheck(EditedDocument& doc, const QString& code) {
    if (code.isEmpty() || isSupplierSide(doc) || !Ispris("KREDITINFO", placeOf(doc.unit())))
        return true;
    // Only the last accepted code is kept: after A, then B, going back to A tests A again.
    if (creditChecked_ == code)
        return true;
    // A document not stored yet is known by its module and unit.
    const DocumentNumber number =
        doc.number().isEmpty() ? DocumentNumber(doc.unit().module() + doc.unit().number() + QString(8, u' '))
                               : doc.number();
    if (!KONTRDOKLKREDIT(doc.unit().firm(), doc.unit().sets().documents, number, code,
                         doc.header()[sypohb::prno]))
        return false;
    // Stored only after success, so a refused code is tested again on the next attempt.
    creditChecked_ = code;
    return true;
}

Verdict szprkod95::check() {
    EditedDocument& doc = document();
    // Keeps the document's unit current for the rest of the check, whichever return ends it.
    const UnitScope current(doc.unit());
    Record& header = doc.header();
    const QString code = header[sypohb::prkod];
    if (!passesCreditCheck(doc, code))
        return false;
    if (const QString procedure = IsprisText("PRKODFCE", placeOf(doc.unit())).trimmed();
        !procedure.isEmpty() && !code.isEmpty())
        registry().call(procedure, {code});
    if (!partnerCard(doc.unit(), header[sypohb::prno], code)) {
        showPartnerList(doc, code, path() + ".value");
        Chyba("POLOZKY", 66, {.notice = true});
        header.set(sypohb::prkod, QString());
        return false;
    }
    // The currency callback does nothing, because the rate is fetched right after the fill in any
    // case.
    fillFromPartner(doc, {.code = code,
                          .unit = header[sypohb::prno],
                          .changed = true,
                          .currencyChanged = [] {},
                          .keepsPlace = true,
                          .checkedByCaller = true});
    header.set(sypohb::kurzmn, fetchRate(doc, rateDate(doc)));
    // Runs after the header has its new partner and rate, so the items are updated from a finished
    // header.
    partnerToItems(doc);
    window().refresh();
    return true;
}

} // namespace tavelorn
