#pragma once

#include "cards/entry/entry_window.h"

#include <functional>

namespace tavelorn {

/// A row of cards issued to an order: the item from its location, what the location has of it, and what
/// goes out; `zak` the job or serial number it goes out under, where the window asks for one.
struct CardRow {
    QString lokace, karty, zak;
    Decimal stavk, mkarty;
};

/// The names of a row's controls: "lokace", "karty", ... on the first row, "lokace1", ... on the second.
struct CardRowNames {
    QString lokace, karty, vyber, stavk, mkarty, zak;
};
CardRowNames cardRowNames(int index);

/// What a row's fields do as the user works on them.
struct CardRowHandlers {
    /// On leaving a changed code.
    std::function<Verdict()> takeCode;
    /// "...", the item list opened on the code.
    std::function<void()> pick;
    /// On leaving the quantity.
    std::function<Verdict()> checkQuantity;
};

/// The row after its caption: the location, the code with "...", what is there and what goes out.
Row cardRow(const QString& caption, const Unit& unit, CardRow& row, const CardRowNames& names,
            const CardRowHandlers& on);
/// The locations that cards may be issued from: those neither locked nor kept in another database.
Items cardLocations(const Unit& unit);
/// The list of the card items at the row's location, opened on its code field.
void pickCards(const Unit& unit, Control& code, const QString& location, const QString& caption);
/// The card plant's message that refuses the row's quantity, negative or above what the location has; 0
/// where it may go out.
int cardQuantityRefusal(const CardRow& row);

} // namespace tavelorn
