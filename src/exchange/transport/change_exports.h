#pragma once

#include <QString>

namespace tavelorn {

// The server's answers to a client's requests for what changed since its reference, the time of the last
// answer it applied. A row counts as changed when its DATOPRA is at or after the reference: the time has
// whole seconds, so a row changed in the very second of the reference may not be in that answer yet, and one
// sent twice is only written over by its key. The time in the head is taken before any row is read, so a
// row changed while the block is written goes again with the next request.

/// Writes a CISLRET block into the answer: the changed rows of every code list that the exchange settings
/// export, or of those whose IMPORT begins with `stem`.
void EXP_XML_CISL(const QString& reference, const QString& stem);

/// Writes a DENIRET block into the answer: the changed rows of the document tables of the server's current
/// sets. FIFO rows are not among them: the rules delete and rewrite them, and a deleted row could not reach
/// a client, which would keep it beside its successor and count the stock twice.
void EXP_XML_DENIK(const QString& reference);

} // namespace tavelorn
