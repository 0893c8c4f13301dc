#pragma once

namespace tavelorn {

class StateActions;

/// The actions that work on a document's items: the check of delivery, the invoicing types, the prices of
/// received items, the print of the items to repair and the order to the carrier.
void registerItemActions(StateActions& actions);

} // namespace tavelorn
