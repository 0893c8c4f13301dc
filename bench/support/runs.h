#pragma once

namespace tavelorn::bench {

/// A group of figures in a file of its own, for a benchmark program of several:
///     const bool registered = addRun("vat_settlement", &settleVat);
bool addRun(const char* name, void (*run)());

/// Runs every group, or only the ones that the arguments name; what main() returns.
int runAll(int argc, char** argv);

} // namespace tavelorn::bench
