#pragma once

namespace tavelorn::bench {

/// A group of figures of the reports, in a file of its own:
///     const bool registered = addRun("trial_balance", &trialBalance);
bool addRun(const char* name, void (*run)());

} // namespace tavelorn::bench
