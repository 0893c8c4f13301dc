#include "support/figures.h"
#include "support/trials/trials.h"

#include <iostream>
#include <limits>

/// bench_trials [seed]: each trial in full on each kind of store.
int main(int argc, char** argv) {
    using namespace tavelorn;
    const unsigned seed = argc > 1 ? std::stoul(argv[1]) : 1;

    for (const TrialStore& store : trialStores()) {
        const std::string kind = "trials_" + store.name + "_";
        for (const auto& run : {
                 std::function([&] { return tradeTogether(store, 8, 60, seed); }),
                 std::function([&] { return killWhileSaving(store, 200, seed); }),
                 std::function([&] { return failEachWrite(store, 0, seed); }),
                 std::function([&] { return fillTheDisk(store); }),
             }) {
            const TrialReport report = run();
            for (const QString& fault : report.faults)
                std::cerr << fault.toStdString() << '\n';
            for (const auto& [name, value] : report.figures)
                bench::report(kind + name.substr(7), value, std::numeric_limits<double>::infinity());
            bench::report(kind + "faults", report.faults.size(), 0);
        }
    }
    return bench::exitStatus();
}
