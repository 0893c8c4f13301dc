#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "ledger/stock/price_rules.h"
#include "ledger/stock/row_sums.h"
#include "rules/fifo/credit_notes.h"
#include "rules/fifo/portions.h"

// The rows linked to invoice, internal-document and credit-note items: issues post what they drew, receipts
// take the item's purchase value, and goods that a credit note takes back the value at which they left.

namespace tavelorn {
namespace {

/// Incidental costs of acquisition, a percentage or an amount, which the stock value of a line carries
/// beyond its price.
bool carriesIncidentalCosts(StockRun& run) {
    const Cursor& cards = run.stockItems();
    return !cards.atEnd() && (cards[skcisl::dn] == 2 || cards[skcisl::dn] == 3);
}

/// Whether the re-posting sets the item's stock value to its price without VAT. An internal document has no
/// other value. Elsewhere a line whose stock and posting sides differ keeps a value that it has; a line with
/// incidental costs is never lowered by it, and with `inneprepdn` not raised either.
bool takesNetValue(StockRun& run, const Record& item) {
    const Decimal net = item[skuchb::cena] - item[skuchb::cenadph];
    const Decimal value = item[skuchb::skcena];
    if (item[skuchb::cislouc].startsWith(u"ID"))
        return true;
    if (item[skuchb::skstr] != item[skuchb::ucstr])
        return value <= 0;
    if (carriesIncidentalCosts(run))
        return !run.options().inneprepdn && value < net;
    return value != net;
}

} // namespace

Pricing priceInvoiceIssue(StockRun& run) {
    if (VYDEJZBOZI(run) == Pricing::Waits)
        return Pricing::Waits;
    run.writePostedValue(run.row()[skrohb::skcena]);
    return Pricing::Done;
}

Decimal VRATNAKCENU(StockRun& run, const Record& item) {
    Decimal value = item[skuchb::skcena];
    if (takesNetValue(run, item)) {
        value = (item[skuchb::cena] - item[skuchb::cenadph]).abs();
        // An item without a stock value of its own is read at its price without VAT everywhere already.
        if (value != item[skuchb::skcena] && !item[skuchb::skcena].isZero())
            run.writeItemValue(item[skuchb::cislouc], value);
    }

    const Decimal quantity = run.row()[skrohb::mnoz];
    if (item[skuchb::mnoz] == quantity)
        return value;
    Decimal posted;
    Decimal placed;
    for (const Record& row : fifoRowsOf(run, "cislouc", item[skuchb::cislouc])) {
        if (run.isPriced(row)) {
            posted += row[skrohb::uccena];
            placed += row[skrohb::mnoz];
        }
    }
    // The item's last row takes what the others left, so that no heller is lost.
    if (item[skuchb::mnoz] == placed + quantity)
        return value - posted;
    return share(value, quantity, item[skuchb::mnoz]);
}

Pricing pricePurchase(StockRun& run) {
    const Decimal value = VRATNAKCENU(run, run.linkedItem()).rounded(2);
    run.logPrice(value);
    run.writeLayer(value, value);
    return Pricing::Done;
}

Decimal VRATDOBRCENU(StockRun& run, const QString& corrected, const QString& delivery, Decimal quantity) {
    return VRATDOBRCENU(run.firm(), run.unit().sets().stock, corrected, delivery, quantity,
                        [&run](const Record& row, RecordNumber) { return run.isPriced(row); });
}

namespace {

/// Whether a row of the corrected item that left is not priced yet, other than one that draws on X itself.
bool stillToLeave(StockRun& run, const QString& corrected) {
    for (const Record& row : fifoRowsOf(run, "cislouc", corrected)) {
        if (!row[skrohb::cislozb].isEmpty() && !run.isPriced(row) &&
            row[skrohb::odkazzb] != run.row()[skrohb::cislozb])
            return true;
    }
    return false;
}

} // namespace

Pricing priceCreditNoteReceipt(StockRun& run) {
    const Record& row = run.row();
    const QString corrected = run.linkedItem()[skuchb::oprcislo];
    Decimal value = VRATDOBRCENU(run, corrected, row[skrohb::cislozb], row[skrohb::mnoz]);
    if (value.isZero()) {
        // Where nothing left under the corrected item, as when it was cancelled since, no pass could price
        // the goods: they keep the value that they came back with. Goods that left at nothing come back at
        // nothing, once all that left is priced; waiting for more would warn of them in every run.
        if (!goodsLeftUnder(run.firm(), run.unit().sets().stock, corrected))
            value = row[skrohb::skcena];
        else if (stillToLeave(run, corrected))
            return Pricing::Waits;
    }
    run.logPrice(value);
    run.writeLayer(value, value);
    return Pricing::Done;
}

} // namespace tavelorn
