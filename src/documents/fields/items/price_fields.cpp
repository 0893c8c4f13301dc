/*
 * Connects the amount boxes of an item window to the item being edited, so that a typed price,
 * total or VAT is judged and worked into the line. Some boxes edit a stored column; others show an
 * amount worked out from the item and pass the typed value on as an argument. Entry comes first,
 * for it fixes the remembered total or the VAT-free base from which the later check starts. The
 * two VAT boxes carry that base, and whether totals stay, from onEnter through check to onLeave.
 */
#include "documents/fields/items/price_fields.h"

#include "core/access/rights.h"
#include "documents/fields/items/item_prices.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

// Grouped as the grids and the prints show amounts; typed digits may come with or without the blanks.
const QString amountMask = "999 999 999.99";

// The rights are tried from the finest down, so a place holding both DJCENA5 and DJCENA3 gets five
// decimals. With none of them the price has two, like the amounts.
QString unitPriceMask(const Unit& unit) {
    const RightPlace place = placeOf(unit);
    if (Ispris("DJCENA5", place))
        return "99 999 999.99999";
    if (Ispris("DJCENA4", place))
        return "99 999 999.9999";
    if (Ispris("DJCENA3", place))
        return "99 999 999.999";
    return amountMask;
}

bool isPricedPerDistributionUnit(const EditedItem& entry) {
    const Record& header = entry.document.header();
    // The text under POLWDNO counts in either case, while the header's `prikno` must be a capital
    // S3. A header may lack that column, hence the test before reading it.
    return upper(IsprisText("POLWDNO", placeOf(entry.unit())).trimmed()) == u"S3" ||
           (header.has(sypohb::prikno) && header[sypohb::prikno].trimmed() == u"S3");
}

/// The window places the field enabled or not; the right enables it anyway where the window is not read-only.
void enableWithRight(Control& control, const QString& right) {
    const EditedItem* entry = editedItemOf(control.window());
    // Nothing is ever disabled here: without the right, or without an edited item, the control
    // stays as the window left it.
    if (entry && !control.window().isReadOnly() && Ispris(right, placeOf(entry->unit())))
        control.setEnabled(true);
}

} // namespace

poldjcena::poldjcena() {
    mask(amountMask);
}

void poldjcena::onEnter() {
    ItemTextBox::onEnter();
    if (!perDistributionUnit_)
        perDistributionUnit_ = isPricedPerDistributionUnit(entry());
}

Verdict poldjcena::check() {
    return acceptUnitPrice(entry(), {.fromField = true, .perDistributionUnit = perDistributionUnit_});
}

void poldjcena::onPlaced() {
    ItemTextBox::onPlaced();
    // The rights depend on the unit, which is known only through the window's item; until then the
    // mask of the constructor serves.
    if (const EditedItem* entry = editedItemOf(window()))
        mask(unitPriceMask(entry->unit()));
    setEnabled([this] {
        const EditedItem* entry = editedItemOf(window());
        return !entry || !entry->document.editace || !Ispris("EDITDJCENU", placeOf(entry->unit()));
    });
}

poldcena::poldcena() {
    mask(amountMask);
}

Verdict poldcena::check() {
    return acceptTotal(entry(), true);
}

poldcenabez::poldcenabez() {
    mask(amountMask);
}

Value poldcenabez::shown() const {
    return item()[dcena] - item()[dcenadph];
}

void poldcenabez::onPlaced() {
    ShownItemBox::onPlaced();
    enableWithRight(*this, "UPRAVADCEN");
}

void poldcenabez::onEnter() {
    // The entry memory is the total, which the hook compares, not the base shown.
    if (!isInEntry())
        return startEntry(item()[dcena]);
    // On coming back within the same entry, the total returns to the remembered one, so the next
    // net amount is judged from the same start as the first.
    item().set(dcena, entryMemory().as<Decimal>());
}

Verdict poldcenabez::check() {
    return acceptNetTotal(entry(), value().as<Decimal>());
}

poldcenadph::poldcenadph() {
    mask(amountMask);
}

void poldcenadph::onPlaced() {
    ItemTextBox::onPlaced();
    enableWithRight(*this, "UPRAVADPH");
}

// The bases hold only for the entry that took them: a total of 121 with VAT of 21 keeps 100, and
// VAT retyped as 12 then gives 112.
void poldcenadph::keepBases() {
    const Record& line = item();
    documentBase_ = line[dcena] - line[dcenadph];
    homeBase_ = line[cena] - line[cenadph];
}

void poldcenadph::onEnter() {
    ItemTextBox::onEnter();
    // An unset `bezdph` counts as false, so the totals follow the VAT.
    totalsStay_ = entry().bezdph.value_or(false);
    keepBases();
}

Verdict poldcenadph::check() {
    // The totals are set before the hook runs, so it meets a line that already adds up. They are
    // built from the kept base, not from the previous total, so repeating the step adds nothing
    // twice.
    if (!totalsStay_)
        item().set(dcena, documentBase_ + item()[dcenadph]).set(cena, homeBase_ + item()[cenadph]);
    return ItemTextBox::check();
}

void poldcenadph::onLeave() {
    // Summed once more in case the VAT has changed since the check set the totals.
    if (!totalsStay_)
        item().set(dcena, documentBase_ + item()[dcenadph]).set(cena, homeBase_ + item()[cenadph]);
    ItemTextBox::onLeave();
}

namespace {

/// Shown only for a foreign document, under ZMENUCCENU.
void showOnlyForHomeAmounts(Control& control) {
    // The condition keeps a reference to the control, so it must not outlive it. Without an edited
    // item the box is hidden.
    control.setVisible([&control] {
        const EditedItem* entry = editedItemOf(control.window());
        return entry && showsHomeAmounts(*entry);
    });
}

} // namespace

polcena::polcena() {
    mask(amountMask);
}

void polcena::onPlaced() {
    ItemTextBox::onPlaced();
    showOnlyForHomeAmounts(*this);
}

Verdict polcena::check() {
    return acceptHomeTotal(entry());
}

polcenabez::polcenabez() {
    mask(amountMask);
}

Value polcenabez::shown() const {
    return item()[cena] - item()[cenadph];
}

void polcenabez::onPlaced() {
    ShownItemBox::onPlaced();
    showOnlyForHomeAmounts(*this);
}

void polcenabez::onEnter() {
    if (!isInEntry())
        return startEntry(item()[cena]);
    item().set(cena, entryMemory().as<Decimal>());
}

Verdict polcenabez::check() {
    return acceptHomeNetTotal(entry(), value().as<Decimal>());
}

polcenadph::polcenadph() {
    mask(amountMask);
}

void polcenadph::onPlaced() {
    ItemTextBox::onPlaced();
    showOnlyForHomeAmounts(*this);
}

void polcenadph::onEnter() {
    ItemTextBox::onEnter();
    totalsStay_ = entry().bezdph.value_or(false);
    homeBase_ = item()[cena] - item()[cenadph];
}

Verdict polcenadph::check() {
    // acceptHomeVat is given no amount, only the entry, so the home total must already agree with
    // the typed VAT.
    if (!totalsStay_)
        item().set(cena, homeBase_ + item()[cenadph]);
    return acceptHomeVat(entry());
}

void polcenadph::onLeave() {
    if (!totalsStay_)
        item().set(cena, homeBase_ + item()[cenadph]);
    ItemTextBox::onLeave();
}

polucjcena::polucjcena() {
    mask(amountMask);
}

Value polucjcena::shown() const {
    return homeUnitPrice(entry());
}

void polucjcena::onPlaced() {
    ShownItemBox::onPlaced();
}

Verdict polucjcena::check() {
    return acceptHomeUnitPrice(entry(), value().as<Decimal>());
}

polskcena::polskcena() {
    mask(amountMask);
    setReadOnly(true);
}

poldn::poldn() {
    mask(amountMask);
}

Value poldn::shown() const {
    return extraCost(entry());
}

void poldn::onPlaced() {
    ShownItemBox::onPlaced();
    setEnabled([this] {
        const EditedItem* entry = editedItemOf(window());
        return entry && entry->document.editace && takesExtraCost(*entry);
    });
}

// The check passes for any amount, so this box never refuses what was typed.
Verdict poldn::check() {
    acceptExtraCost(entry(), value().as<Decimal>());
    return true;
}

} // namespace tavelorn
