#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

// How a document comes to be edited, with or without a window: a new one filled from its unit's defaults,
// or a stored one read.

/// What a new document is made with.
struct NewDocument {
    /// The direction of a unit whose sides follow the document: true for a receipt (`DoStr`).
    bool receipt = false;
};

/// Gives the document an empty header and fills it from the unit and the working date (`nactinova`
/// without a source: `plnzjedn`, then `plndefa`), with its block "A" of long texts.
void nactinova(EditedDocument& document, const NewDocument& options = {});

/// The unit's defaults (`plnzjedn`): visible number, account, currency and rate, partner, sides, bank, the
/// rounding flag and the source location. A refused credit check of the partner stops it.
void plnzjedn(EditedDocument& document, const NewDocument& options = {});

/// The dates (`plndefa`): issue, tax and due date, and who enters it.
void plndefa(EditedDocument& document);

/// Reads a stored document's header and long texts (`nactidata`); false, with SYMODS 1, when it is not there.
bool nactidata(EditedDocument& document, const DocumentNumber& number);

/// Whether a stored document may not be taken for editing (`jencist`): asked read-only and not issued today
/// with LEDIT, its tax date in a closed period, or blocked by a negative edit counter.
bool opensReadOnly(const EditedDocument& document, bool asked);

} // namespace tavelorn
