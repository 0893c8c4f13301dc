/*
 * Ties the functions that number, check, sum, post and follow rows to the tables whose writes they
 * serve. registerRules is the way in: it clears what was bound, binds the record number to every
 * table, then adds the rules for firms, documents, stock and change times. Bindings of one table
 * add up, so the clearing has to come first.
 */
#include "rules/module.h"

#include "handles/fvsthb.h"
#include "handles/opsthb.h"
#include "handles/ovsthb.h"
#include "handles/resthb.h"
#include "handles/skbali.h"
#include "handles/skbpol.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skstsc.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sydesc.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/szsthb.h"
#include "handles/uccppl.h"
#include "handles/uccpri.h"
#include "handles/uckohb.h"
#include "handles/ucmevi.h"
#include "handles/vysthb.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "rules/keys/document_keys.h"
#include "rules/keys/row_keys.h"
#include "rules/posting/posting.h"
#include "rules/serial_numbers/line_details.h"
#include "rules/stock/deliveries.h"
#include "rules/stock/items.h"
#include "rules/stock/requests.h"
#include "rules/sums/header_sums.h"
#include "rules/sums/ledger_sums.h"
#include "rules/sums/stock_sums.h"
#include "rules/table_rules.h"

namespace tavelorn {
namespace {

void bindDocumentRules() {
    // numberHeader also remembers the DOKLAD for the firm's folder. Rows numbered while the
    // context names no document take that one, so a header must be written before its items.
    for (TableStem headers : {sypohb::table, uccpri::table})
        bindRules(headers,
                  {.number = numberHeader, .check = guardHeaderSums, .sum = sumHeader, .post = postHeader});
    bindRules(ucmevi::table, {.number = numberHeader});
    // The key comes from the order's own rows, not from a unit's counter: after a last serial of 7
    // the search for a free key starts at 8.
    bindRules(uccppl::table, {.number = numberTravelItem, .sum = sumTravelItem, .post = postTravelItem});
    bindRules(systhb::table, {.sum = carryStateToHeader});
    for (TableStem own :
         {opsthb::table, ovsthb::table, fvsthb::table, vysthb::table, szsthb::table, resthb::table})
        bindRules(own, {.sum = carryOwnStateToHeader});
    bindRules(uckohb::table, {.number = numberLedgerLine, .sum = sumLedgerLine, .sumSet = sumLedgerLines});
}

void bindStockRules() {
    // In a transfer numberRequest may draw two keys at once: with the counter at 7 and both free,
    // the receiving row gets 8 and the issuing row 9.
    bindRules(skpzhb::table, {.number = numberRequest,
                              .check = checkRequest,
                              .sum = sumRequest,
                              .details = storeRequestDetails,
                              .follow = followRequest});
    bindRules(skuchb::table, {.number = numberItem,
                              .check = checkItem,
                              .sum = sumItem,
                              .post = postItem,
                              .details = storeItemDetails,
                              .follow = followItem});
    bindRules(skzbhb::table, {.number = numberDelivery,
                              .check = checkDelivery,
                              .sum = sumDelivery,
                              .details = storeDeliveryDetails,
                              .follow = followDelivery});
    bindRules(skrohb::table, {.number = numberFifoRow, .sum = sumFifoRow, .post = postFifoRow});
    bindRules(skschb::table, {.sum = sumSerialRow});
    bindRules(skcisl::table, {.sum = recountSerialNumbers});
    bindRules(skbali::table, {.number = numberParcel});
    bindRules(skbpol::table, {.sum = sumParcelItem});
}

/// Tables without the audit fields keep only the time of their last change, which clients of the exchange
/// server ask by. A replica keeps the time that it was changed at where it comes from.
void stampChangeTime(const RowWrite& write) {
    // A write may come without a row, and then there is nothing to stamp.
    if (write.row && !write.context<WriteContext>().replica)
        write.row->setValue("DATOPRA", Clock::now());
}

void bindChangeTimes() {
    // The FIFO rows already have their stock rules; this adds the stamp to them.
    for (TableStem stamped : {skrohb::table, sydesc::table, skstsc::table})
        rules::bind(stamped, {.before = stampChangeTime, .beforeSet = rowByRow(stampChangeTime)});
}

} // namespace

void registerRules(Registry& names) {
    names.routine("RETNRREC", [] {
        // With no table in the selected work area the answer is 0; a table of 41 rows answers 42.
        const Cursor* selected = workAreas::find(workAreas::selected());
        return selected ? RETNRREC(*selected) : 0;
    });

    rules::clear(); // rules that were bound twice would count everything twice
    // No table needs an exception here, as numberRecord itself passes over rows without NRREC.
    rules::bindToEveryTable({.before = numberRecord, .beforeSet = rowByRow(numberRecord)});
    // Only new rows are numbered: numberFirm returns at once when the write has an old row.
    rules::bind(symain::table, {.before = numberFirm});
    bindDocumentRules();
    bindStockRules();
    bindChangeTimes();
}

} // namespace tavelorn
