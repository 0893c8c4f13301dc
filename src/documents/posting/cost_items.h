#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Gives the document that a line on a work-in-progress account (kind VY) names in SALDO, typically a
/// production order, a work item (VK) of the account's VYKOD with the line's amount, tied to the line by
/// AKOD: written once, rewritten when the line is processed again. With `ident` the line alone; with none,
/// or one that does not qualify, every B and Z line of `doklad` that does.
void KOHB_ZAPIS_PZHB_POL(const Unit& unit, const DocumentNumber& doklad, const QString& ident = {});

/// Takes the cost of a cancelled line out of its document's items: the item tied to it keeps its quantity,
/// open again, and no price.
void removeCostItem(const Unit& unit, const Record& cancelledLine);

} // namespace tavelorn
