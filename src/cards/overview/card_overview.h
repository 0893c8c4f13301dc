#pragma once

#include "platform/values/value.h"

namespace tavelorn {

class Registry;

// The overview of the card plant's production orders, `DocKorvadine` ("Přehled karet"): one row per batch
// (S/N) and due date, with the card ordered and its price, the personalisation, the cards made in each quality
// and dispatched, the order's dates and the product specification.

/// The results' aliases.
inline const QString cardOverviewAlias = "DocKorvadine";
inline const QString shortCardOverviewAlias = "DocSpKorvadine";

/// `GENDOCKORVADINE`: builds the overview from the selected production order headers, afresh at every call,
/// and leaves it selected. The batch flag takes the cards as the items whose codes begin with "P" instead of
/// "K".
bool GENDOCKORVADINE(const Value& batch);
/// `INITDOCKORVADINE`: the empty overview, the caller's table staying selected.
bool INITDOCKORVADINE();
/// `DELDOCKORVADINE`: closes the overview.
bool DELDOCKORVADINE();

/// `GENDOCSPKORVADINE`, `INITDOCSPKORVADINE`, `DELDOCSPKORVADINE`: the shorter overview `DocSpKorvadine`, without
/// the product specification and the dispatch dates, with the plastic, overlay and overhead work of each order and every
/// card row of the customer's order counted.
bool GENDOCSPKORVADINE(const Value& batch);
bool INITDOCSPKORVADINE();
bool DELDOCSPKORVADINE();

void registerCardOverview(Registry& names);

} // namespace tavelorn
