#pragma once

#include "documents/framework/document_save.h"

namespace tavelorn {

/// The checks and steps of a service intervention (`szdoklad01`) or, `claim`, of a claim (`redoklad01`),
/// for a save without a window too. Beside every document's: the volume discount offered first (not for a
/// claim), the variable symbol and project of a new intervention given in the header's transaction, the
/// texts of the work done, the fault and the customer's information, the internal open item of the estimate,
/// and, once all that is written, the first state of a new document.
DocumentSaving serviceSaving(bool claim);

/// The project that a new intervention of a unit under `editvyrno` is given: the unit's function's, else its
/// unit and serial. Never empty, so that no project is ever made without a code; `description` gets what
/// the function left in `_projpopis`.
QString newServiceProject(const EditedDocument& document, QString& description);

} // namespace tavelorn
