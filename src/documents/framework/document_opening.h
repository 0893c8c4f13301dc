#pragma once

#include "documents/framework/edited_document.h"

#include <functional>

namespace tavelorn {

// How a document comes to be edited, with or without a window: a new one filled from its unit's defaults,
// or a stored one read.

/// The working date of a user who keeps to today's date (`UDRZDATUM` of SY): making a document, with its
/// window or without, puts him on today, so that what it dates by the working date is dated today, whatever
/// date he or a run had set.
void keepWorkingDateToday();

/// What a new document is made with.
struct NewDocument {
    /// The direction of a unit whose sides follow the document: true for a receipt (`DoStr`).
    bool receipt = false;
    /// What fills the header from its source in place of `doklimp`, for a kind of document that takes over
    /// in its own way; the same answer and the same messages are expected of it.
    std::function<bool(EditedDocument&, const DocumentNumber&, bool receipt)> takeOver;
};

/// Gives the document an empty header and fills it from the unit and the working date (`nactinova`: without
/// a source `plnzjedn`, with one `doklimp`; then `plndefa`), with its block "A" of long texts. A document
/// with a source (`impdoklad`) that cannot be read gets the unit's defaults.
void nactinova(EditedDocument& document, const NewDocument& options = {});

/// Makes the empty item copies of a new document and fills them from its source (`novydoc`), through the
/// filling routine of its kind, with the totals and the rounding line.
void novydoc(EditedDocument& document);

/// The unit's defaults (`plnzjedn`): visible number, account, currency and rate, partner, sides, bank, the
/// rounding flag and the source location. A refused credit check of the partner stops it.
void plnzjedn(EditedDocument& document, const NewDocument& options = {});

/// The visible number of a new document: in a unit that numbers by hand the next free one, else 0 for the
/// insert to give.
void giveVisibleNumber(EditedDocument& document);

/// The dates (`plndefa`): issue, tax and due date, and who enters it.
void plndefa(EditedDocument& document);

/// Reads a stored document's header and long texts (`nactidata`); false, with SYMODS 1, when it is not there.
bool nactidata(EditedDocument& document, const DocumentNumber& number);

/// A stored document read for a window that edits its items without its document window: its header and texts
/// as `nactidata` reads them, and working copies of its items, positioned on the first.
bool readForEditing(EditedDocument& document, const DocumentNumber& number, const QString& windowName);

/// Whether a stored document may not be taken for editing (`jencist`): asked read-only and not issued today
/// with LEDIT, its tax date in a closed period, or blocked by a negative edit counter.
bool opensReadOnly(const EditedDocument& document, bool asked);

/// Whether a read-only document may still be saved, as its window then offers its save button: only within
/// the days after its issue that EDITUJDO of its unit allows, counted from the working date.
bool savesReadOnly(const EditedDocument& document);

} // namespace tavelorn
