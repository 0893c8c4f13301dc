#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

/// Where a filler puts the items that it makes: the document's own item copy, which keeps the totals, or a
/// copy of the caller's from which the user picks. Serial numbers and components always go to the
/// document's own copies.
class ItemTarget {
public:
    explicit ItemTarget(EditedDocument& document, Cursor* rows = nullptr) : document(document), rows_(rows) {}

    EditedDocument& document;
    const Unit& unit() const { return document.unit(); }
    const Record& header() const { return document.header(); }

    /// A blank row of the copy's structure.
    Record newRecord() { return copy().newRecord(); }
    /// Appends a row, marked changed.
    void append(const Record& row);

private:
    Cursor& copy() { return rows_ ? *rows_ : document.items(); }

    Cursor* rows_;
};

/// A module's row of SYMODS in the unit's firm; blank when there is none.
Record moduleRowOf(const Unit& unit, const QString& module);
/// The columns that a list of a module's documents shows: the fields of its select list (`SQLPOLE`, where
/// "CISLODOKL AS CISLO" names the field CISLODOKL), or the number, date, partner and amounts.
QStringList documentListColumns(const Record& module);

/// Whether a stock location takes invoices and credit notes: the user has no ZAMEK for it, and it exists
/// unlocked.
bool isLocationOpen(const Unit& unit, const QString& location);

/// "       4.000": a quantity as the item's OPRAVIL carries it while it is filled.
QString quantityText(Decimal quantity);

} // namespace tavelorn
