#include "support/figures.h"
#include "support/random_business.h"

#include <iostream>

/// bench_soak [seed [steps]]
int main(int argc, char** argv) {
    using namespace tavelorn;
    const unsigned seed = argc > 1 ? std::stoul(argv[1]) : 1;
    const int steps = argc > 2 ? std::stoi(argv[2]) : 10'000;

    const BusinessReport run = doRandomBusiness(seed, steps);
    for (const QString& fault : run.faults)
        std::cerr << fault.toStdString() << '\n';
    bench::report("soak_faults", run.faults.size(), 0);

    // Books stay right most easily when nothing is written to them.
    for (const auto& [kind, count] : run.steps)
        bench::report("soak_" + kind.toStdString() + "_percent_not_done", 100 * (1 - count.doneShare()), 50);
    return bench::exitStatus();
}
