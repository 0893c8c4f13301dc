#pragma once

#include "pricing/prices/discounts.h"

namespace tavelorn {

/// What one line adds to the terms of its document.
struct PriceRequest {
    /// A receipt is priced at the purchase price, unless NAPROCENA is set.
    bool receipt = false;
    /// When it is given, a stock item is priced at its stock price there.
    QString location;
    /// Chooses the tier of an item that has a price category; 0 for no tiers. Its sign does not count.
    Decimal quantity;
    /// The unit of measure that the price is for; empty for the base unit.
    QString measure;
    /// The location whose actions come first.
    QString actionLocation;
};

/// A line's side and quantity, and its location if the module prices at stock prices.
PriceRequest requestOf(const Unit& unit, const Record& line);

struct Price {
    /// Of one unit, in the document's currency.
    Decimal amount;
    /// The discount that goes with this price in place of any other, when an action has won: 0 for an action
    /// price.
    std::optional<Decimal> actionDiscount;
    /// The most of a work item that may be invoiced at the partner's price; 0 is no limit.
    Decimal maxInvoiced;
};

/// The price of an item; 0 when nothing gives one.
///
///     const Price price = URCI_CENU(unit, card, terms, requestOf(unit, line));
///     line.set(skuchb::djcena, price.amount).set(skuchb::sleva, URCISLEV(unit, card, terms, price));
///
/// Stock prices and the result of the function named by JINAPRCENA are not converted.
Price URCI_CENU(const Unit& unit, const Card& card, const Terms& terms, const PriceRequest& request = {});

/// The discount that goes with a price: its action's, or else the usual one.
Decimal URCISLEV(const Unit& unit, const Card& card, const Terms& terms, const Price& price);

/// The short form, without partners, tiers, actions and currencies.
Decimal URCICENU(const Unit& unit, const Card& card, const Terms& terms, const PriceRequest& request = {});

} // namespace tavelorn
