#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

// What a payment order knows of the document that it pays, while its window is open, and how choosing that
// document fills the order. Free functions over the order's header, so that a window of either layout, or
// none, fills it alike.

/// The two layouts of the payment order window, which read a paid document in their own ways.
enum class OrderLayout { First, Second };

/// The working values of an open order window (`otyp`, `iodoklad`, `odevuhraz`, `omena`, `ouhraz`) and its
/// screen-only choice of the paid module, unit and visible number.
struct PaidState {
    /// The kind of the paid module (`otyp`): 1 keeps paid sums and posts its header, 2 (first layout) keeps
    /// them without posting its header and is an order, 3 (or 2 in the second layout) keeps them otherwise, 0
    /// keeps none.
    int otyp = 0;
    /// A paid module is chosen, through the module field or an account bound to a unit (`iodoklad`).
    bool iodoklad = false;
    Decimal odevuhraz; ///< the paid document's unpaid amount in its currency
    QString omena;     ///< and that currency
    Decimal ouhraz;    ///< the unpaid amount at home, when the document was chosen or taken over
    QString omodul;
    QString ojednno;
    Decimal ocislodokl;
};

/// `otyp` of a module row in a layout.
int paidKindOf(const Record& module, OrderLayout layout);
/// The module row of a code; an empty row for a code that is missing.
Record paidModuleRow(const QString& module);

/// The order's unit defaults for an empty constant or specific symbol.
void takeUnitSymbols(const Unit& orders, Record& order);

/// The bank of the bank list that `BAKOD` names, with its type and address: true when it was found.
bool takeBank(const Unit& orders, Record& order);

/// The paid document chosen in the number field: its unpaid rest, currency, rate, partner and bank details.
/// `ucmena` is the accounting currency; under `BPDLEFP` the bank details are those written on the document.
void takePaidDocument(const Unit& orders, Record& order, PaidState& state, const Record& paid,
                      const QString& ucmena, OrderLayout layout);

/// Leaving the module or the account field empty, or the number field emptied: the order pays nothing.
/// `all` empties module, unit and account too.
void clearPaidDocument(const Unit& orders, Record& order, PaidState& state, bool all);

/// Opening a stored order: the module, unit and visible number of what it pays, with its unpaid rest.
void showPaidDocument(const Unit& orders, const Record& order, PaidState& state);

/// The own account's balance while an order is edited (`vratzust`): the linked bank unit's balance after its
/// last statement, less the orders of the unit issued since that are not settled yet, leaving out `own`.
Decimal accountBalance(const Unit& orders, const DocumentNumber& own);

/// The paid document taken over into a new order (`doklimp`), or the order copied while `_kopie_dokladu`
/// holds "ANO". False, the user told, when it cannot be read; the header is then as it was.
bool takeOverIntoOrder(EditedDocument& order, const DocumentNumber& paid, bool side, PaidState& state);

} // namespace tavelorn
