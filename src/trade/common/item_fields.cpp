/*
 * Small tests and field descriptions for item windows. The tests look at the window's current
 * record and document on each call, so a caller that keeps an answer must ask again once the item
 * or the header changes.
 */
#include "trade/common/item_fields.h"

#include "core/access/rights.h"
#include "documents/framework/basepol.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"

namespace tavelorn::item_fields {

bool has(basepol& window, const QString& right) {
    return Ispris(right, placeOf(window.document().unit()));
}

bool isStock(basepol& window) {
    return window.record()[skpzhb::typ] == u"SK";
}

bool foreign(basepol& window) {
    const EditedDocument& document = window.document();
    // The home currency comes from the document's own unit, so the same currency may be foreign in
    // one unit and not in another.
    return document.header()[sypohb::mena] != document.unit().homeCurrency();
}

bool editable(basepol& window) {
    return !window.jencist;
}

ItemField currencyBeside(const QString& name, const QString& page) {
    // The currency is read from the header when computed, so it belongs to the document and not to
    // the item.
    return {.field = name,
            .page = page,
            .compute = [](basepol& w) { return Value(w.document().header()[sypohb::mena]); },
            .width = 4,
            .besidePrevious = true};
}

ItemField labelled(QString field, QString page, QString label, QString control, QString labelName) {
    return {.field = std::move(field),
            .page = std::move(page),
            .label = std::move(label),
            .control = std::move(control),
            .labelName = std::move(labelName)};
}

} // namespace tavelorn::item_fields
