#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

// What the item buttons of a document do to its working copies, with no window needed: a window only calls
// these and refreshes. Nothing here writes a stored item; the document's save does.

/// Whether the document may get a new item: it has a partner, or its module moves stock without one. Raises
/// DOKLAD 4 when it may not.
bool mayAddItem(const EditedDocument& document);

/// Brings the rounding line and the totals up to date after the items' amounts changed (`kontrnezaokrcenu`).
/// Does nothing unless the document rounds its total and keeps totals. The copy stays on its row.
void kontrnezaokrcenu(EditedDocument& document);

/// What a cancel of items may ask and tell. A run without a user says yes to every question.
struct CancelOptions {
    /// Asks POLOZKY 1 before the item goes.
    bool confirm = true;
    /// With the right SKUPDEL of module SK, offers to cancel the other items too (POLOZKY 100).
    bool offerAll = true;
    /// Tests what already depends on the current item; without it the item goes whatever was delivered or
    /// invoiced of it, as an event's planned items do. The others offered are always tested.
    bool testsCurrent = true;
};

/// Cancels the current item of the copy, and on request the others (`delpol`), after testing what already
/// depends on each. False when nothing was cancelled; the user has been told why.
bool delpol(EditedDocument& document, const CancelOptions& options = {});

/// Why an item may not be cancelled, as group and number of its message; none when it may. `quiet` is the
/// test of a group cancel, which asks nothing and keeps every partly fulfilled request.
struct CancelVerdict {
    QString group;
    int number = 0;
    bool asksToList = false; ///< POLOZKY 74: the user may see which documents use the row
    QStringList users;       ///< those documents
    explicit operator bool() const { return number == 0; }
};
CancelVerdict mayCancel(EditedDocument& document, const Record& item, bool quiet);

/// Cancels the current row of a ledger (`delkont`): its keys go to lower case and it is marked cancelled.
/// With `withDifference`, the exchange-rate difference that it links to goes with it. Runs inside the
/// caller's transaction.
void delkont(Cursor& ledger, bool withDifference = false);

} // namespace tavelorn
