#pragma once

#include "platform/values/record.h"

namespace tavelorn {

/// Headers have no mark of their own; they are cancelled by lowering their number.
bool isCancelled(const Record& row);

/// Marks a row cancelled and lowers these keys, which takes it out of every look-up by them.
void markCancelled(Record& row, std::initializer_list<FieldHandle> keys);

} // namespace tavelorn
