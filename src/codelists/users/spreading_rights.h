#pragma once

#include "platform/tables/database.h"

namespace tavelorn {

/// The template user whose rights the administrator of a new firm inherits.
inline const QString administratorTemplate = "- Správce";

/// Carries every definition of a right into the firm's catalogue, for its module, units and locations, and
/// gives the administrator's template the rights that it lacks.
///
/// The first `settled` definitions reach only the catalogue: an update must not give back a right that was
/// taken away.
void aktpris(Database& firm, RecordNumber settled = 0);

/// Carries only the definitions that are marked changed into the catalogue, and grants nothing.
void AktPrava(Database& firm);

} // namespace tavelorn
