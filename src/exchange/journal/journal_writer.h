#pragma once

namespace tavelorn {

struct RowWrite;

/// The hook after every write (rules::setAfterWrite): a change of a journaled table's row adds one row to
/// the firm's change journal SYDENI00, in the order of the changes. Only an installation with a mark
/// journals, since a lone one has nobody to send its changes to; a write that asks to stay out of the
/// journal (the import of a journal among them, so that received rows never go back) is not journaled.
void journalChange(const RowWrite& write);

} // namespace tavelorn
