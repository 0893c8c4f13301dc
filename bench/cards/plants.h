#pragma once

#include "core/context/unit.h"
#include "platform/values/field.h"

#include <initializer_list>

namespace tavelorn::bench {

/// A unit of `unit`'s module numbered `number`, whose stock and document sets are its own, with the tables
/// `stems` made empty as `unit` has them: a second plant in the same firm, so that the two plants' figures
/// can be timed in turns.
Unit plantBeside(const Unit& unit, const QString& number, std::initializer_list<TableStem> stems);

} // namespace tavelorn::bench
