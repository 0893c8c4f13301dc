/*
 * Works out and writes the work of one document. takeShare cuts a document's part from the shared
 * spread values; recordWork puts an amount on the document's work item and, for a quantity, may
 * first empty the invoice line made from it. Changes are made in working copies and stored through
 * SaveDoc, the invoice and the document each in a save of its own.
 */
#include "workflow/actions/work/work_done.h"

#include "core/writes/working_copy.h"
#include "documents/saving/save_document.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "pricing/card.h"
#include "pricing/prices/price_engine.h"

namespace tavelorn {
namespace {

/// Takes the invoice line made from the item down to nothing, so that the item may be invoiced anew.
void emptyInvoiceLine(const Unit& unit, const QString& itemKey) {
    Cursor lines = unit.open(skuchb::table, "cislopz");
    if (!lines.seek(itemKey))
        return;
    // The invoice may belong to another unit than the item, so its unit is found from its number.
    const DocumentNumber invoice(lines[skuchb::cislouc]);
    const std::optional<Unit> owner = Unit::of(unit.firm(), invoice);
    if (!owner)
        return;
    Cursor copy = MkDoc(owner->open(skuchb::table), "cislouc", {invoice});
    if (!copy.seek(lines[skuchb::cislouc]))
        return;
    // The line stays on the invoice with zero quantity and prices; it is not deleted.
    copy.update({{skuchb::mnoz, 0}, {skuchb::dcena, 0}, {skuchb::cena, 0}, {skuchb::zmena, true}});
    SaveDoc(*owner, invoice, {copy});
}

} // namespace

std::optional<WorkShare> takeShare(SpreadValues& spread, WorkMeasure measure, const Decimal& kssest) {
    if (!spread.celkMnoz || spread.celkMnoz->isZero())
        return std::nullopt;
    Decimal& left = measure == WorkMeasure::Quantity ? spread.mnoz : spread.cena;
    // A price of 100 over KSSEST 1 and 2: the first document gets 1 * 100 / 3 = 33.33, the second
    // 2 * 66.67 / 2 = 66.67, so rounding loses nothing.
    const Decimal share =
        (kssest * left / *spread.celkMnoz).rounded(measure == WorkMeasure::Quantity ? 3 : 2);
    // The amount left and the KSSEST left must go down together, or the next document's ratio
    // would be wrong.
    left -= share;
    *spread.celkMnoz -= kssest;
    if (share.isZero())
        return std::nullopt;
    return WorkShare{spread.vykon, share};
}

Decimal workItemPrice(const Unit& unit, const Record& header, const Record& workItem) {
    const Terms terms{.priceType = PriceType::of(header[sypohb::cena]),
                      .date = session().gdatum,
                      .currency = {QString(), 1}};
    return URCI_CENU(unit, Card{"VK", workItem}, terms).amount;
}

void recordWork(const Unit& unit, const Record& header, WorkMeasure measure, const Record& workItem,
                const Decimal& amount) {
    const DocumentNumber doklad = header[sypohb::doklad];
    const QString code = workItem[vkcisl::kod];
    // A cancelled item never matches, so its code gets a new item and the cancelled one stays as
    // it is.
    const auto isTheWork = [&](const Record& item) {
        return item[skpzhb::typ] == u"VK" && item[skpzhb::kod] == code && !item[skpzhb::zruseno];
    };
    // The invoice goes first, so that the item is copied with what the invoice then leaves it.
    for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(doklad)) {
        // Equality counts: with 5 invoiced, recording 5 empties the invoice line and recording 6
        // leaves it. A lump price does not touch the invoice.
        if (isTheWork(item) && measure == WorkMeasure::Quantity && !item[skpzhb::mnozuc].isZero() &&
            amount <= item[skpzhb::mnozuc])
            emptyInvoiceLine(unit, item[skpzhb::cislopz]);
    }
    Cursor items = MkDoc(unit.open(skpzhb::table), "cislopz", {doklad});
    const bool found = items.locate(isTheWork);
    Record item = found ? items.record() : items.newRecord();
    if (!found) {
        item.set({{skpzhb::cislopz, doklad.text()},
                  {skpzhb::typ, "VK"},
                  {skpzhb::kod, code},
                  {skpzhb::lokace, session().gvklokace.isEmpty() ? QString("01") : session().gvklokace},
                  {skpzhb::popis, workItem[vkcisl::popis]},
                  {skpzhb::datum, session().gdatum},
                  {skpzhb::datusk, session().gdatum},
                  {skpzhb::prkod, header[sypohb::prkod]},
                  {skpzhb::prno, header[sypohb::prno]},
                  {skpzhb::skstr, false},
                  {skpzhb::ucstr, false}});
        // Only a new item takes its unit price from the list; an existing one keeps its own, which
        // the total below multiplies.
        if (measure == WorkMeasure::Quantity)
            item.set(skpzhb::mjedn, workItem[vkcisl::mjedn])
                .set(skpzhb::djcena, workItemPrice(unit, header, workItem));
    }
    if (measure == WorkMeasure::Price) {
        // One unit, so that the unit price and the total can both be the lump price.
        if (!found)
            item.set(skpzhb::mnoz, 1).set(skpzhb::mnpovo, 1);
        item.set({{skpzhb::djcena, amount}, {skpzhb::dcena, amount}, {skpzhb::cena, amount}});
    } else {
        // With 4 invoiced, a quantity of 10 leaves 6 in mnpovo; a quantity not above the invoiced
        // one goes there whole.
        const Decimal invoiced = item[skpzhb::mnozuc];
        const Decimal total = amount * item[skpzhb::djcena];
        item.set({{skpzhb::mnoz, amount},
                  {skpzhb::mnpovo, amount > invoiced ? amount - invoiced : amount},
                  {skpzhb::dcena, total},
                  {skpzhb::cena, total}});
    }
    item.set(skpzhb::zmena, true);
    if (found)
        items.update(item);
    else
        items.insert(item);
    SaveDoc(unit, doklad, {items});
}

} // namespace tavelorn
