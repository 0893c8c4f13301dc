#pragma once

#include "documents/framework/document_save.h"

namespace tavelorn {

/// The checks and steps of a service intervention (`szdoklad01`) or, `claim`, of a claim (`redoklad01`),
/// for a save without a window too. Beside every document's: the volume discount offered first (not for a
/// claim), the variable symbol and project of a new intervention given in the header's transaction, the
/// texts of the work done, the fault and the customer's information, the internal open item of the estimate,
/// and, once all that is written, the first state of a new document. Without `allTexts` (the seller's
/// layouts) only the first block of texts is kept, and no discount is offered.
///
/// An `event` writes its items within the header's transaction, with the invoiced figures that they carry
/// where those differ from the copy as it was made; the others keep those that the store has now, so that an
/// invoice written meanwhile by another user is not undone.
///
/// The layout with the device's `accessories` keeps a variable symbol that was typed and makes no project of
/// the number: it registers under `editvyrno` only the project that the document names.
DocumentSaving serviceSaving(bool claim, bool allTexts = true, bool event = false, bool accessories = false);

/// The project that a new intervention of a unit under `editvyrno` is given: the unit's function's, else its
/// unit and serial. Never empty, so that no project is ever made without a code; `description` gets what
/// the function left in `_projpopis`.
QString newServiceProject(const EditedDocument& document, QString& description);

} // namespace tavelorn
