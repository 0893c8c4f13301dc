#pragma once

#include "core/context/unit.h"
#include "platform/values/document_number.h"

namespace tavelorn {

/// The reason of an intervention, entered with the material consumed at a state.
struct ConsumptionReason {
    DocumentNumber doklad;
    QString stav; ///< the document's state when the consumption was entered
    QString duvod;
};

/// Appends the reason to VYDUVO of the current production unit (the document's own when none is current),
/// making the table when the unit has none yet.
void keepInProduction(const Unit& document, const ConsumptionReason& reason);

/// Appends the reason to the document's own long texts, as the next text of its blank block: blank and "0"
/// for the first, else the character after that of its highest text.
void keepInTexts(const Unit& document, const ConsumptionReason& reason);

} // namespace tavelorn
