#include "support/figures.h"
#include "support/trials/trials.h"

#include <iostream>
#include <limits>

/// bench_trials [seed]: each trial in full on each kind of store, the database server started for it.
int main(int argc, char** argv) {
    using namespace tavelorn;
    const unsigned seed = argc > 1 ? std::stoul(argv[1]) : 1;
    runTrialServer("start");

    for (const TrialStore& store : trialStores()) {
        if (const QString absence = store.absence(); !absence.isEmpty()) {
            std::cerr << "The trials on " << store.name << " are skipped: " << absence.toStdString() << '\n';
            continue;
        }
        const std::string kind = "trials_" + store.name + "_";
        std::vector<std::function<TrialReport()>> runs = {
            [&] { return tradeTogether(store, 8, 60, seed); },
            [&] { return killWhileSaving(store, 200, seed); },
            [&] { return failEachWrite(store, 0, seed); },
            [&] { return fillTheDisk(store); },
        };
        if (store.controlServer)
            runs.emplace_back([&] { return restartTheServer(store, 0, seed); });
        for (const auto& run : runs) {
            const TrialReport report = run();
            for (const QString& fault : report.faults)
                std::cerr << fault.toStdString() << '\n';
            for (const auto& [name, value] : report.figures)
                bench::report(kind + name.substr(7), value, std::numeric_limits<double>::infinity());
            bench::report(kind + "faults", report.faults.size(), 0);
        }
    }
    runTrialServer("stop");
    return bench::exitStatus();
}
