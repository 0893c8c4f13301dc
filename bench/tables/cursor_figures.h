#pragma once

namespace tavelorn::bench {

/// Seek, ordered scan and durable write, each as a multiple of the time that ByHand takes.
void reportCursorSpeed();
/// The megabytes by which the process grows while it opens a store and walks a million rows.
void reportCursorMemory();

} // namespace tavelorn::bench
