#include "documents/fields/items/price_fields.h"

#include "core/access/rights.h"
#include "documents/fields/items/item_prices.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

const QString amountMask = "999999999.99";

QString unitPriceMask(const Unit& unit) {
    const RightPlace place = placeOf(unit);
    if (Ispris("DJCENA5", place))
        return "99999999.99999";
    if (Ispris("DJCENA4", place))
        return "99999999.9999";
    if (Ispris("DJCENA3", place))
        return "99999999.999";
    return amountMask;
}

bool isPricedPerDistributionUnit(const ItemEntry& entry) {
    const Record& header = entry.document.header();
    return upper(IsprisText("POLWDNO", placeOf(entry.unit())).trimmed()) == u"S3" ||
           (header.has(sypohb::prikno) && header[sypohb::prikno].trimmed() == u"S3");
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
    if (const ItemEntry* entry = itemEntryOf(window()))
        mask(unitPriceMask(entry->unit()));
    setEnabled([this] {
        const ItemEntry* entry = itemEntryOf(window());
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

void poldcenabez::onPlaced() {
    bind(Binding::computed([this]() -> Value {
        const ItemEntry* entry = itemEntryOf(window());
        return entry ? entry->item[dcena] - entry->item[dcenadph] : Decimal(0);
    }));
    setEnabled([this] {
        const ItemEntry* entry = itemEntryOf(window());
        return entry && !entry->document.jencist && Ispris("UPRAVADCEN", placeOf(entry->unit()));
    });
}

void poldcenabez::onEnter() {
    // The entry memory is the total, which the hook compares, not the base shown.
    if (!isInEntry())
        return startEntry(item()[dcena]);
    item().set(dcena, entryMemory().as<Decimal>());
}

Verdict poldcenabez::check() {
    return acceptNetTotal(entry(), value().as<Decimal>());
}

poldcenadph::poldcenadph() {
    mask(amountMask);
}

void poldcenadph::keepBases() {
    const Record& line = item();
    documentBase_ = line[dcena] - line[dcenadph];
    homeBase_ = line[cena] - line[cenadph];
}

void poldcenadph::onEnter() {
    ItemTextBox::onEnter();
    totalsStay_ = entry().bezdph.value_or(false);
    keepBases();
}

Verdict poldcenadph::check() {
    if (!totalsStay_)
        item().set(dcena, documentBase_ + item()[dcenadph]).set(cena, homeBase_ + item()[cenadph]);
    return ItemTextBox::check();
}

void poldcenadph::onLeave() {
    if (!totalsStay_)
        item().set(dcena, documentBase_ + item()[dcenadph]).set(cena, homeBase_ + item()[cenadph]);
    ItemTextBox::onLeave();
}

} // namespace tavelorn
