#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

/// The header of a new document made from another one (`doklimp`): a copy of the source's header with its
/// number, amounts and payments cleared, the new unit's account, sides, VAT code and rounding, a visible
/// number, the working date, and the partner's terms, posting group and rate. False, with the user told why
/// and the header as it was, when there is no source or it cannot be found.
bool doklimp(EditedDocument& document, const DocumentNumber& source, bool receipt);

} // namespace tavelorn
