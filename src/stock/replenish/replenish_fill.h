#pragma once

#include "documents/filling/item_target.h"

namespace tavelorn {

// Request items that a location needs: from its stock state and limits, from open orders, and from the demand
// of issue requests. Each proposes one item per code into the target, through PLNPZSTPOL.

/// Where the proposals of one filling go and whom they may come from.
struct ReplenishPlace {
    QString location;  ///< the target location, whose state or demand is read
    QString reference; ///< the source location of a transfer: what it can give caps the proposals; or empty
    QString supplier;  ///< only goods of this main supplier; empty for all
};

/// How PLNPZSTAV reads the state of a location.
struct StockRule {
    QString mode; ///< "MIN", "MAX", "CHYBI", "NULA", or empty for the plain top-up to the minimum
    bool ignoreOrdered = false; ///< "Ignorovat již objednané zásoby": incoming counts 0
    bool topUp = false;         ///< "Doplnit do max. je-li stav>min": the threshold is 0
    bool itemSettings = false;  ///< the row's own NEOBJ and NADMIN replace the two options above
    bool overLocations = false; ///< the state of the listed locations is totalled per code
    QString locations;          ///< comma list of location prefixes; empty takes every location
};

/// Proposes what the target location lacks by the rule. Codes that a transfer's source cannot give in full
/// are listed, under ZOBRREP, in NEDODANO.TXT.
void PLNPZSTAV(ItemTarget& target, const ReplenishPlace& place, const StockRule& rule);
/// Proposes what is still ordered (MNOBJE) on the request rows whose key begins with one of the comma-listed
/// document numbers (every row when there are none), one item per code and planned date.
void PLNPZOPSTAV(ItemTarget& target, const ReplenishPlace& place, const QString& documents);
/// Proposes what the issue requests of the target location dated from `from` to `to` keep ordered and
/// reserved, from the highest code to the lowest. Only the empty mode proposes anything.
void PLNPZPOZAD(ItemTarget& target, const ReplenishPlace& place, const QString& mode, Date from, Date to);

/// Adds one proposal of a stock item for a quantity, in the supplier's order unit under NAKDLEPKOD, priced
/// and on the unit's default level. Nothing for a quantity that comes to 0.
void PLNPZSTPOL(ItemTarget& target, const ReplenishPlace& place, const Record& card, Decimal quantity);

} // namespace tavelorn
