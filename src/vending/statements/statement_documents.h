#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

// A statement line becomes its document as the user would write it in the document's own window: the header
// filled, each item typed into an item window (its code, then its quantity, then saved into the copy), an
// item cancelled by the item list's cancel. So the item hooks spread a transfer's quantity over its levels,
// test the stock and price it, as for any transfer or internal document written by hand.

/// The document of a line: the one it was saved as, opened for editing, or a new one of its unit.
std::optional<EditedDocument> openLineDocument(const Unit& unit, const Record& line);

/// Fills the header from the line; a machine's line names the machine, its customer and its figures, and
/// whether it has a twin.
void fillLineHeader(EditedDocument& document, const Record& line, const std::optional<Record>& twin);

/// Brings the document's items to the line's codes and quantities, with the twin's as what a VENDO machine
/// distributed; an item of a code that stands in no slot of either stays as it is. An item of which the line
/// takes less is cancelled with its delivery and written anew, as a user would do it in the document's
/// window, and the document saved once: the replacement's stock test counts what the cancelled item gives
/// back, and a transfer's save keeps a lowered item in place (keepReplacedItems), so that the car gives back
/// only what it still holds of the loading. False, with the user told why, when an item is refused; the
/// document is then not to be saved.
bool putLineItems(EditedDocument& document, const Record& line, const std::optional<Record>& twin);

/// Whether a line has no code with a quantity, so that a transfer made of it would move nothing.
bool takesNothing(const Record& line);

} // namespace tavelorn
