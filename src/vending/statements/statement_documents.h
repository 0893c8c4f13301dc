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

/// Gives back, from the deliveries of each transfer item that the line lowers, what they moved beyond the new
/// quantity, so that the item can be lowered in place: cancelled, it would take back its whole receipt from
/// the car, whose goods may have gone on into the machines. Answers how many items were so lowered, or
/// nothing when the stock refused it and the user has been told why; the document must then be opened again.
std::optional<int> lowerDelivered(EditedDocument& document, const Record& line);

/// Cancels the items of which the line takes less than was stored (a transfer's are lowered in place, see
/// lowerDelivered), or none, and answers how many. Less cannot
/// be taken from what was delivered of an item: it is cancelled with its delivery, and saved so, before the
/// new quantity is written anew, so that the goods that it gives back are there for it, as a user would do it
/// in the document's window.
int takeBackLowered(EditedDocument& document, const Record& line, const std::optional<Record>& twin);

/// Brings the document's items to the line's codes and quantities, with the twin's as what a VENDO machine
/// distributed. False, with the user told why, when an item is refused; the document is then not to be saved.
bool putLineItems(EditedDocument& document, const Record& line, const std::optional<Record>& twin);

/// Whether a line has no code with a quantity, so that a transfer made of it would move nothing.
bool takesNothing(const Record& line);

} // namespace tavelorn
