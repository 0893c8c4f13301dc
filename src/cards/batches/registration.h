#pragma once

namespace tavelorn {

/// The personalisation batches and the runs that come back from personalisation, with their state actions.
void registerBatches();

} // namespace tavelorn
