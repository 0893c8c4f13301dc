#pragma once

namespace tavelorn {

/// Waits until a descriptor that another library made and drives itself, such as a database connection's
/// socket, may be read, or written when `forWriting`. False when `timeoutMs` (negative: none) passed first;
/// true on an error of the descriptor too, which that library then meets.
bool waitForDescriptor(int descriptor, bool forWriting, int timeoutMs);

} // namespace tavelorn
