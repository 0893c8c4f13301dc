#pragma once

#include "rules/books.h"
#include "rules/row_change.h"

namespace tavelorn {

/// The sums that the rules keep on a header start at 0 and stay as stored, whatever a writer's copy holds.
void guardHeaderSums(Books& books, const RowWrite& write);

/// Moves the totals of the header's unit and the balances of its partner.
void sumHeader(Books& books, const RowChange& header);

/// Moves the totals of an order, transfer, assembly or production by a change of its request.
void sumRequestInHeader(Books& books, const RowChange& request);
/// Moves the totals of an invoice, and what its request has had invoiced when stock is re-posted.
void sumItem(Books& books, const RowChange& item);
void sumTravelItem(Books& books, const RowChange& item);

/// A travel item with DCENA and DCENADPH in the currency of its order.
Record inCurrencyOfOrder(Books& books, const Record& order, Record item);

/// A header's state is that of the newest row of its history.
void carryStateToHeader(Books& books, const RowChange& state);
/// The same from the history of the document's own unit, where the firm keeps none for the stock set.
void carryOwnStateToHeader(Books& books, const RowChange& state);

} // namespace tavelorn
