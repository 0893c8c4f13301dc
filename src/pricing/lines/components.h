#pragma once

#include "pricing/prices/stock_prices.h"

// A line that sells a set has a row for each component. Work among them may be priced as a percentage of the
// goods among them, so goods always come first.

namespace tavelorn {

/// The components of one line in a document's working copy of SKKOMP, whose cursor is not moved.
struct Components {
    const Cursor& copy;
    LineKeys line;
};

/// The amount of a component, not rounded.
Decimal KOMPCENA(Decimal quantity, Decimal unitPrice, bool discounted, Decimal discount);

/// Appends the components that a set is defined with, priced for the document, and gives their sum. The
/// quantity, of the line or the product, only chooses tiers.
Decimal PLNKOMP(const Unit& unit, const Record& header, const Components& components, const QString& setCode,
                Decimal quantity);

/// Finds the prices again for a date. The discounts stay.
void AKTKOMP(const Unit& unit, const Record& header, const Components& components, Date date,
             Decimal quantity);

/// Gives one discount to all components that take any.
void SLEVKOMP(const Components& components, Decimal discount);

/// Starts a row of a set's definition afresh for a component; the blank card empties it.
void NULKOMP(Record& definition, const Card& card);

/// Cancels the rows that have `key` in `keyField`, in working copies of components or serial numbers. A copy
/// may be null.
void cancelDetails(Field<QString> keyField, const QString& key, std::initializer_list<const Cursor*> copies);

} // namespace tavelorn
