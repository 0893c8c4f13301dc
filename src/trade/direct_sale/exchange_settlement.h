#pragma once

#include "core/messages.h"
#include "platform/forms/controls/handlers.h"

namespace tavelorn {

class EditedDocument;

/// "Vyrovnání KR": the line that brings the home amounts of a till kept in another currency level with
/// what its currency balance is worth at the document's rate. The balance is that of every document of the
/// unit up to this one's tax-point date, this one as stored. Refused while the document holds an item.
Verdict settleTillDifference(EditedDocument& document);

} // namespace tavelorn
