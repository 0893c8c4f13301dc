#pragma once

#include "documents/framework/document_save.h"

namespace tavelorn {

/// A delivered transfer item that the user cancelled and wrote anew with less (a replacement), as a lower
/// quantity than was delivered must be written, keeps its row and takes the lower quantity in place: its
/// deliveries first give back what it no longer moves, the receipt at the destination first. Cancelled whole,
/// it would take back its whole receipt, of which the destination may have issued goods on already; lowered,
/// the destination gives back what it still holds of the receipt and the goods issued from it keep their
/// value. Runs in the save, after the header and before the items, where deliveries of cancelled items go
/// with them.
///
/// Where the deliveries cannot give it back, the user is told why and the save is incomplete: the two rows
/// are set aside, so that the replacement does not move its goods beside what the item still moves, and
/// their numbers in the copy answered. markChangedAgain() takes them back once the items are saved, so that
/// the copy stays as the user wrote it.
std::vector<RecordNumber> keepReplacedItems(EditedDocument& document, SaveOutcome& outcome);
void markChangedAgain(EditedDocument& document, const std::vector<RecordNumber>& setAside);

} // namespace tavelorn
