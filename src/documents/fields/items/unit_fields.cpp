#include "documents/fields/items/unit_fields.h"

#include "core/access/rights.h"
#include "documents/fields/items/item_units.h"
#include "handles/skdjed.h"
#include "handles/skkusy.h"
#include "handles/skpzhb.h"

namespace tavelorn {
namespace {

/// The item windows of layout S3 price their lines per distribution unit.
bool pricesPerDistributionUnit(const Control& control) {
    const EditedItem* entry = editedItemOf(control.window());
    return entry && upper(IsprisText("POLWDNO", placeOf(entry->unit())).trimmed()) == u"S3";
}

} // namespace

void polmjedn::onPlaced() {
    ItemControl::onPlaced();
    if (const EditedItem* entry = editedItemOf(window()))
        from(entry->unit(), skkusy::table, "mjedn", {skkusy::mjedn, skkusy::popis}).columns({12, 37});
}

Verdict polmjedn::check() {
    // The list's own check comes first; the hook table has no say in the unit.
    if (const Verdict verdict = maincombo::check(); !verdict)
        return verdict;
    if (fills_)
        takeBaseUnit(item(), value().text());
    return true;
}

void poldistjedn::onPlaced() {
    ItemControl::onPlaced();
    perDistributionUnit_ = pricesPerDistributionUnit(*this);
    if (const EditedItem* entry = editedItemOf(window()))
        from(entry->unit(), skdjed::table, "kod", {skdjed::mjedn, skdjed::dmnoz}).columns({12, 12});
    only([this](const Record& row) {
        return !row[skdjed::zruseno] && row[skdjed::kod] == item()[skpzhb::kod];
    });
}

void poldistjedn::onEnter() {
    // The unit shown is remembered at every entering, to be put back only by a refusal.
    ItemControl::onEnter();
    startEntry(value());
}

Verdict poldistjedn::check() {
    return acceptDistributionUnit(entry(), perDistributionUnit_);
}

poldistmnoz::poldistmnoz() {
    mask("99999999.999");
}

void poldistmnoz::onPlaced() {
    ItemTextBox::onPlaced();
    perDistributionUnit_ = pricesPerDistributionUnit(*this);
}

Verdict poldistmnoz::check() {
    return acceptDistributionQuantity(entry(), perDistributionUnit_);
}

} // namespace tavelorn
