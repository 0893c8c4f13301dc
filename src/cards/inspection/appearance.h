#pragma once

#include "platform/forms/lists/items.h"

namespace tavelorn {

// The cards' appearance, by which the inspection line and the sorting of cards keep their records apart: the
// level stands in the measure code where the other operations have their hyphen, "KAHDOBRE" for the good
// cards with a hot stamp and no chip.

/// The rows of "Vzhled karty": the level and its text.
Items appearances();

/// The level of the appearance chosen; "-" while none is.
QString levelOf(const QString& appearance);

} // namespace tavelorn
