#pragma once

#include "core/context/unit.h"
#include "platform/values/field.h"

#include <initializer_list>

namespace tavelorn::bench {

/// A unit of `unit`'s module numbered `number`, with the tables `stems` of its own, made empty as `unit` has
/// them: the document or stock set that holds each of them is numbered `number`, the other sets are `unit`'s.
/// A second plant in the same firm, so that the two plants' figures can be timed in turns.
Unit plantBeside(const Unit& unit, const QString& number, std::initializer_list<TableStem> stems);
/// The same, with every table of `home` that `unit` has: a plant whose orders' lines and records are its own.
Unit plantBeside(const Unit& unit, const QString& number, TableHome home);
/// The same, with every table of each of `homes`. The partners' tables stand in the document set.
Unit plantBeside(const Unit& unit, const QString& number, std::initializer_list<TableHome> homes);

} // namespace tavelorn::bench
