#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

/// A transfer needs a target location (`KONTRPRES`): 0, or ULOZENI 22.
int KONTRPRES(EditedDocument& document);

/// A transport type that charges freight needs its work item among the items (`KONTRDOPR`): 0, or
/// ULOZENI 30.
int KONTRDOPR(EditedDocument& document);

} // namespace tavelorn
