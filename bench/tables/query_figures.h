#pragma once

namespace tavelorn::bench {

/// A query that picks 20 rows by key prefix: its time on 1,000,000 rows as a multiple of that on 10,000.
void reportQuerySpeed();

} // namespace tavelorn::bench
