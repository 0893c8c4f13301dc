#pragma once

#include "documents/saving/save.h"

namespace tavelorn {

/// Runs `write` in one transaction with all that it writes, which stays only when every item that it delivers
/// at once has its goods; otherwise the save's result lists those items, each with its location and what is
/// short there, and says that nothing was written.
void writeDeliveringWhole(Save& save, const std::function<void()>& write);

/// Tells the user, as soon as no transaction is open, that nothing of a save refused whole was written, and
/// why.
void tellRefusedWhole(const DocumentNumber& doklad, const SaveResult& result);
/// Its failures, a line each.
QString failuresText(const SaveResult& result);

} // namespace tavelorn
