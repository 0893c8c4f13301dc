#pragma once

#include "pricing/card.h"
#include "pricing/prices/stock_prices.h"

#include <functional>

// A set sold on a document line carries its components, each with its own quantity and price. The user edits
// them one at a time; a change prices that component again, and nothing else: the whole set is priced anew
// only on request.

namespace tavelorn {

/// The component row being edited in the components window, with its line.
struct ComponentEntry {
    Unit unit;
    /// The header of the document, whose partner, currency and discounts price a new component.
    Record header;
    /// The row (`dokldata`) and the value of the field on entry (`puvodni`).
    Record row;
    Value puvodni;
    LineKeys line;
    /// The description of the component's card, as the window shows it (`popis`).
    QString popis;
    /// Where a code chosen in the code list goes: the value of the window's code field.
    QString codeTarget;
};

/// Offers the code list of the type ("SK", "VK"), starting at what was typed. A code chosen there goes into
/// the code field, which is checked again when it is left.
using ComponentCodePick =
    std::function<void(ComponentEntry& entry, const QString& type, const QString& typed)>;
/// Opens the code list of the program.
void pickComponentCode(ComponentEntry& entry, const QString& type, const QString& typed);

/// Whether the row keeps this line price. One that is more than its field holds would fail the row's write,
/// so the value that led to it is refused where it was typed, and the user is told so in passing.
bool keepsLinePrice(const Record& row, const Decimal& price);
/// Prices one component by its line's stock components (`VYKCENA`): a share of their quantity times unit
/// price, less its own discount where it takes one. False, the row unchanged, when the row cannot keep it.
bool VYKCENA(Record& row, const Cursor& copy, const LineKeys& line);
/// Prices a component after a change: by share for proportional work, else quantity times unit price less its
/// discount. False, the row unchanged, when the row cannot keep the price.
bool priceComponent(Record& row, const Cursor& copy, const LineKeys& line);
/// Starts the row afresh for a card (`NULROZKL`): one piece at the document's price.
void NULROZKL(const Unit& unit, const Record& header, Record& row, const Card& card);

// The hooks of the components window. Each answers whether the value is taken; an unchanged one always is.

/// `V_ROZKOD`: a known code fills the row; an unknown one offers the code list and keeps the focus.
bool checkComponentCode(ComponentEntry& entry, const Cursor& copy,
                        const ComponentCodePick& pick = pickComponentCode);
/// `V_ROZMNOZ`: a positive quantity prices the row again.
bool checkComponentQuantity(ComponentEntry& entry, const Cursor& copy);
/// `V_ROZDJCEN`, `V_ROZSLPRO`, `V_ROZSLTYP` and `V_ROZCNTYP`: any value prices the row again.
bool repriceComponent(ComponentEntry& entry, const Cursor& copy, FieldHandle field);
/// `V_ROZCNPRO`: a percentage prices the row by its share.
bool checkComponentShare(ComponentEntry& entry, const Cursor& copy);

} // namespace tavelorn
