#pragma once

#include "documents/framework/document_save.h"

namespace tavelorn {

/// The numbering and the required fields of a travel order (`kontrdoklad`). A missing cost centre, project or
/// traveller outweighs a taken number; neither the order of issue dates nor the unit's own check apply.
CheckResult travelOrderHeaderCheck(EditedDocument& document);

/// The checks and steps with which a travel order is saved, with or without its window: the account, the
/// header check and the re-rating of one-day allowances abroad; the VAT, transfer, assembly and serial number
/// checks of other documents do not apply.
DocumentSaving travelOrderSaving();

} // namespace tavelorn
