#pragma once

#include "pricing/card.h"

namespace tavelorn {

struct FillOptions {
    /// The line is filled in part already. It keeps its quantity, and its description, price, discount and
    /// supplier's code where it has them; it gets no components.
    bool imported = false;
    /// A price is required: a line without any gets the price 1.
    bool nutnacena = false;
    /// The document's working copies. Without the first, a set gets no components.
    const Cursor* components = nullptr;
    const Cursor* serialNumbers = nullptr;
};

/// Fills a line for an item code from the card and the header: texts, quantity, price, discount, VAT code,
/// centre, project, components and amounts. The line must have its key, TYP, SKSTR and UCSTR. The empty code
/// resets it.
void NULUJ(const Unit& unit, const Record& header, Record& line, const QString& code,
           const FillOptions& options = {});

/// Gives a line its VAT code (URCIDPH), and an invoice item the reverse-charge codes that go with it.
void fillVatCode(const Unit& unit, const Record& header, Record& line, const Card& card);

/// Gives a stock line the surcharge that the function named by PLUSREFCN finds, if one is named.
void fillSurcharge(const Unit& unit, const Record& header, Record& line, const Card& card);

} // namespace tavelorn
