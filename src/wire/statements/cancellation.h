#pragma once

namespace tavelorn {

/// Cancels the statement row of a page with its production order: every delivery of the order, receipts
/// first, its requests' quantities and the row itself go in one transaction. When the rules refuse any of it
/// (the output has been used meanwhile) nothing changes and the user is told why. True when it was cancelled.
bool cancelStatement(int page, int id);

} // namespace tavelorn
