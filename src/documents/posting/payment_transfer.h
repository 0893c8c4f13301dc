#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Carries what was paid on one document, typically an advance on an order, over to another, typically the
/// invoice of that order: a payment-transfer document of the unit `module` + `unit`, with a line of cause E
/// that draws on the source and one that pays the target, each with its exchange difference. As much is
/// carried as the source has free and the target can take; when that is nothing, nothing is written.
/// What goes wrong is told to the firm's error log only.
void PrevodUhrad(Database& firm, const QString& module, const QString& unit, const DocumentNumber& source,
                 const DocumentNumber& target);

} // namespace tavelorn
