#pragma once

#include "documents/fields/header/document_picker.h"
#include "documents/framework/edited_document.h"

namespace tavelorn {

// A production order made for an item of a received order: the item's key stands in `doklno`, its order in
// `odoklad`, and the order's customer, addresses and dates come over with them.

/// The header of a new production order from the order item `key` (20 characters): a copy of the order's
/// header with what makes it a document of its own cleared and the production unit's own settings.
bool headerFromOrderItem(EditedDocument& order, const QString& key, bool receipt);

/// How a production order is filled from its order item.
struct OrderFill {
    /// Whether the product row keeps its components undelivered (`bezdod`); none follows the unit's setting,
    /// which a caller that fills orders of its own kind overrules without touching the shared unit row.
    std::optional<bool> bezdod;
};

/// Fills a new production order from its order item `source` (`plndoc`): in a unit that does not keep the
/// components on the product row, the items from the order item; in one that does (`bezdod`), the product,
/// its quantity and due date from the item, and its components, with those of a companion item under
/// KORVADINE, onto the product row.
void plndoc(EditedDocument& order, const QString& source, const OrderFill& fill = {});

} // namespace tavelorn

namespace tavelorn {

/// What the order item `doklno` still asks to be made beyond the other production orders made for it; none
/// for an order made for no order item.
std::optional<Decimal> leftToMake(EditedDocument& order);

/// The product's quantity, just typed, against what is left to make: when the copies of one save would make
/// more, they are lowered to what fits, at least 1, and the user is told (ULOZENI 26).
void limitCopies(EditedDocument& order, int& copies);

/// The most copies that one save may make: what fits of the product's quantity into what is left, else 999.
int mostCopies(EditedDocument& order);

// The linked document changed by hand (ZMENODOKL): an order or a service document of another module.

/// The modules whose documents may be linked: orders and service, which keep no stock side.
Items linkableModules();

/// The headers of the unit that may be linked: with a `partner` (its padded code and its set), only that
/// partner's, and those that the module's own condition (`kontfiltr`) admits; its columns are the module's
/// `sqlpole`.
DocumentOffer linkableDocuments(const QString& module, const QString& unit, const QString& partner);

/// Links the order to the header `linked`: its customer and addresses, its project where the order has none,
/// its comment unless BLOKPOPIS holds, and from a service document its product. The order item that the
/// order was made for belongs to the order it leaves, so it no longer counts what this one makes.
void linkDocument(EditedDocument& order, const Record& linked);

/// Links the order to no document.
void unlinkDocument(EditedDocument& order);

} // namespace tavelorn
