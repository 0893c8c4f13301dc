#pragma once

#include "documents/checks/document_vat.h"

namespace tavelorn {

/// A transfer needs a target location (`KONTRPRES`): 0, or ULOZENI 22.
int KONTRPRES(EditedDocument& document);

/// A transport type that charges freight needs its work item among the items (`KONTRDOPR`): 0, or
/// ULOZENI 30.
int KONTRDOPR(EditedDocument& document);

/// Where the checks of the document base stopped a save.
struct SaveCheck {
    /// 0, or the ULOZENI message that refuses; negative refuses without a message.
    int result = 0;
    /// The serial numbers refused: the save opens their window on the current item row instead of the
    /// message, and shows ULOZENI `result` only when it cannot.
    bool serialNumbers = false;
};

/// The checks that the document base runs before every save, after the class's own header checks and in
/// this order: KONTRDPH, KONTRPRES, KONTRMONT and KONTRSC. The first that refuses ends them. The issued
/// invoice runs KONTRDOPR and its discount check before these.
SaveCheck checkBeforeSave(EditedDocument& document, const TotalRounding& roundTotal = {});

} // namespace tavelorn
