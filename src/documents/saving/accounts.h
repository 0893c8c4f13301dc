#pragma once

#include "documents/saving/item_kind.h"
#include "rules/fifo/movements.h"

namespace tavelorn {

// The accounts of an item follow from its card's accounting group and from that of its document's header.
// These put UCETTRZ and UCETUCT into the row, answer the accounts of its stock movement, and test that all
// exist. What is missing they throw as a Refusal of the group ULOZ, 7 to 10.

/// For a row about to be inserted. It may turn the posting side of a reversed work item.
StockAccounts NaplnNove(const Unit& unit, ItemKind kind, const Record& header, Record& row);
/// For a stored row about to be changed or cancelled.
StockAccounts KontrUcty(const Unit& unit, ItemKind kind, const Record& header, Record& row);
/// For a production voucher. `onlyAccount` replaces both accounts of the row.
StockAccounts KontrVyrUcty(const Unit& unit, const Record& header, Record& voucher,
                           const std::optional<QString>& onlyAccount);

} // namespace tavelorn
