/*
 * Ties a currency field to its rate field, once for the document header and once for an item
 * window. A checked currency fetches its rate into the record, then the sibling `kurzmn` is
 * refreshed and validated, and that validation recomputes the amounts. The header controls work on
 * the loaded document, the item controls on their window's record.
 */
#include "documents/fields/header/currency_controls.h"

#include "core/access/rights.h"
#include "documents/fields/header/exchange_rate.h"
#include "documents/fields/header/header_context.h"
#include "documents/fields/header/header_field.h"
#include "handles/sypohb.h"
#include "handles/uccppl.h"
#include "handles/ucmeny.h"
#include "platform/forms/window.h"

namespace tavelorn {

void dokmena::onPlaced() {
    const Unit unit = headerUnit(*this);
    from(unit, ucmeny::table, "mena", {ucmeny::mena, ucmeny::popis});
    setReadOnly([this] { return Ispris("BLOKMENU", placeOf(headerUnit(*this))); });
}

// The rate field's verdict becomes the currency's own, so a refused rate also holds the user on
// the currency. A header without a rate column ends the check early.
Verdict dokmena::check() {
    if (!maincombo::check())
        return false;
    EditedDocument& doc = headerDocument(*this);
    if (!doc.header().has(sypohb::kurzmn))
        return true;
    takeCurrency(doc);
    // checkedCurrency_ is replaced in the same step as it is compared, so checking the same
    // currency twice calls tellUnlistedRate once.
    if (const QString currency = doc.header()[sypohb::mena]; std::exchange(checkedCurrency_, currency) != currency)
        tellUnlistedRate(doc);
    if (Control* rate = sibling(*this, "kurzmn")) {
        rate->refresh();
        return rate->validate();
    }
    return true;
}

dokkurzmn::dokkurzmn() {
    mask("99999999.999");
}

void dokkurzmn::onPlaced() {
    // The test can run before a document is loaded; the field stays hidden until then.
    setVisible([this] {
        const EditedDocument* doc = loadedDocument(*this);
        return doc && isForeign(*doc);
    });
}

Verdict dokkurzmn::checkAfterHook() {
    recomputeForRate(document());
    return true;
}

// The item controls edit the record of the item window.

void polmena::onPlaced() {
    from(headerUnit(*this), ucmeny::table, "mena", {ucmeny::mena, ucmeny::popis});
}

// The refresh must follow takeItemCurrency, and the validation comes last so that it works with
// the fetched rate.
Verdict polmena::check() {
    if (!maincombo::check())
        return false;
    Record& item = window().record();
    if (!item.has(uccppl::kurzmn))
        return true;
    takeItemCurrency(headerDocument(*this), item);
    if (Control* rate = sibling(*this, "kurzmn")) {
        rate->refresh();
        return rate->validate();
    }
    return true;
}

polkurzmn::polkurzmn() {
    mask("99999999.999");
}

void polkurzmn::onPlaced() {
    setVisible([this] {
        const Record& item = window().record();
        // The column test comes first, as not every item record has a currency.
        return item.has(uccppl::mena) && item[uccppl::mena] != headerUnit(*this).homeCurrency();
    });
}

Verdict polkurzmn::check() {
    recomputeItemForRate(headerUnit(*this), window().record());
    return true;
}

} // namespace tavelorn
