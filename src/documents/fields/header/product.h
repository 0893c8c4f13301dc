#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

/// `V_KODSEST`(product, control path, form set, kind): the product of an assembly ("JM" or empty) or of a
/// production ("VY"). It names the header after the product, builds the product's head row and, for a
/// production, fills the components or lets the user take the product from the source order.
bool V_KODSEST(const QString& product, const QString& path, const QString& formSet, const QString& kind);

} // namespace tavelorn
