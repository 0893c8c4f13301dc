/*
 * Shows what is left to invoice of an item, each box computing its value from the item through
 * shown(). The amounts without VAT and of VAT open for typing only with their own right and in a
 * writable window, and what is typed goes to their accept functions. The total stays disabled.
 */
#include "documents/fields/items/uninvoiced_fields.h"

#include "core/access/rights.h"
#include "documents/fields/items/item_uninvoiced.h"
#include "platform/forms/window.h"

namespace tavelorn {
namespace {

const QString typedMask = "999999999.99", shownMask = "999 999 999.99";

} // namespace

UninvoicedAmount::UninvoicedAmount() {
    mask(shownMask);
}

void UninvoicedAmount::enableWithRight(const QString& right) {
    const EditedItem* entry = editedItemOf(window());
    setEnabled(entry && !window().isReadOnly() && Ispris(right, placeOf(entry->unit())));
}

void UninvoicedAmount::onRefresh() {
    ShownItemBox::onRefresh();
    // The mask is left alone until the enabled state changes. An unset typedMask_ equals neither
    // true nor false, so the first refresh sets one in either state.
    if (typedMask_ == isEnabled())
        return;
    typedMask_ = isEnabled();
    mask(*typedMask_ ? typedMask : shownMask);
}

polneuctcelk::polneuctcelk() {
    mask(shownMask);
}

Value polneuctcelk::shown() const {
    return uninvoicedTotal(item());
}

void polneuctcelk::onPlaced() {
    ShownItemBox::onPlaced();
    setEnabled(false);
}

Value polneuctcena::shown() const {
    return uninvoicedNet(item());
}

void polneuctcena::onPlaced() {
    UninvoicedAmount::onPlaced();
    enableWithRight("UPRAVADCEN");
}

Verdict polneuctcena::check() {
    return acceptUninvoicedNet(entry(), value().as<Decimal>());
}

Value polneuctdph::shown() const {
    return uninvoicedVat(item());
}

void polneuctdph::onPlaced() {
    UninvoicedAmount::onPlaced();
    enableWithRight("UPRAVADPH");
}

Verdict polneuctdph::check() {
    return acceptUninvoicedVat(entry(), value().as<Decimal>());
}

polneuctmn::polneuctmn() {
    mask("99999999.999");
}

Value polneuctmn::shown() const {
    return uninvoicedQuantity(item());
}

Verdict polneuctmn::check() {
    // The hook gets only the window's path, so the typed quantity travels in the entry; leaving
    // the box clears it.
    entry().neuctmnoz = value().as<Decimal>();
    return ItemTextBox::check();
}

void polneuctmn::onLeave() {
    entry().neuctmnoz.reset();
    ShownItemBox::onLeave();
}

} // namespace tavelorn
