#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

// A production order's components to issue, made from the product's set definition or from the components
// that the order item it is made for keeps. Each replaces the items that the order held before.

/// The items from the order item `doklno` when it has components, else from the product's set definition
/// (`PLNOBJDOC`).
void PLNOBJDOC(EditedDocument& order);
/// The items from the set definition of the product `kodsest`: its stock items first, then its work items,
/// a work item priced as a share of the stock items before it (`PLNCISKOMP`).
void PLNCISKOMP(EditedDocument& order);
/// The items from the components of the order item `request`, or of `doklno` when it is empty, each in the
/// order item's quantity of pieces unless the user holds JENVZORMN (`PLNOBJKOMP`).
void PLNOBJKOMP(EditedDocument& order, const QString& request = {});

/// Chooses the product of an order made for the received order `odoklad`, among the products of that order
/// that are still to be made, and sets what is to be made of it (`VYBERZDOC`). A product made a piece at a
/// time makes `copies` orders of one piece each. False, with `kodsest` empty, when there is no product.
bool VYBERZDOC(EditedDocument& order, int& copies);

/// A work item priced as a percentage of the stock sum, less the discount when `discounted` (`VYKONCENA`).
Decimal VYKONCENA(Decimal stockSum, Decimal percentage, bool discounted, Decimal discount);

} // namespace tavelorn
