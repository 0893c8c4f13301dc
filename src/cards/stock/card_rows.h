#pragma once

#include "cards/entry/entry_window.h"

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

/// The locations that cards may be issued from: those neither locked nor kept in another database.
Items cardLocations(const Unit& unit);
/// The card plant's message that refuses the row's quantity, negative or above what the location has; 0
/// where it may go out.
int cardQuantityRefusal(const CardRow& row);

/// An entry window that issues cards to its order by rows of cards, each laid out and checked alike.
class CardIssueWindow : public stkorvabase {
protected:
    using stkorvabase::stkorvabase;

    /// The window's `index`th row.
    virtual CardRow& row(int index) = 0;
    /// What the window makes of a code typed into a row; false keeps the user at the code.
    virtual Verdict takeCode(int index) = 0;

    /// The row after its caption: the location, the code with "...", what is there and what goes out.
    Row cardRow(int index, const QString& caption);
    /// The list of the card items at the row's location, opened on its code field.
    void pickCards(int index, const QString& caption);
    /// The row's quantity, refused where it cannot go out.
    Verdict checkQuantity(int index);
};

} // namespace tavelorn
