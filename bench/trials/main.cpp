/*
 * Runs the chosen trials on the chosen kinds of store, and reports their figures and fault counts.
 * The names on the command line are split into stores and trials, and an empty set of either means
 * no restriction. The test server is started before the first trial and stopped after the last,
 * and the exit status is taken from the reported figures.
 */
#include "support/figures.h"
#include "support/trials/trials.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <set>
#include <string>

namespace {

/// The figures are in by now: a server that will not stop is told, and the run still ends by its figures.
void stopTestServer() {
    try {
        tavelorn::runTestServer("stop", tavelorn::trialServerFolder());
    } catch (const std::exception& failure) {
        std::cerr << "The test server did not stop: " << failure.what() << '\n';
    }
}

} // namespace

/// bench_trials [seed [trial|store...]]: each trial (or each one named) in full on each kind of store (or
/// each one named: sqlite, postgres), the database server started for it.
int main(int argc, char** argv) {
    using namespace tavelorn;
    // The first argument is read as the seed, so names can only follow one; stoul throws on a
    // word.
    const unsigned seed = argc > 1 ? std::stoul(argv[1]) : 1;
    // The min keeps the range empty, not reversed, when there are no arguments.
    std::set<std::string> chosen(argv + std::min(argc, 2), argv + argc), stores;
    const std::vector<TrialStore> kinds = trialStores();
    // Moves store names out of chosen, which then holds trial names alone: "7 sqlite kills" leaves
    // sqlite in stores and kills in chosen. A name that is neither stays in chosen and matches no
    // trial.
    for (const TrialStore& store : kinds)
        if (chosen.erase(store.name))
            stores.insert(store.name);
    runTestServer("start", trialServerFolder());

    for (const TrialStore& store : kinds) {
        if (!stores.empty() && !stores.contains(store.name))
            continue;
        if (const QString absence = store.absence(); !absence.isEmpty()) {
            std::cerr << "The trials on " << store.name << " are skipped: " << absence.toStdString() << '\n';
            continue;
        }
        const std::string kind = "trials_" + store.name + "_";
        // The lambdas hold store and seed by reference, so they must be called within this turn of
        // the loop.
        std::vector<std::pair<std::string, std::function<TrialReport()>>> runs = {
            {"trade", [&] { return tradeTogether(store, 8, 60, seed); }},
            {"kills", [&] { return killWhileSaving(store, 200, seed); }},
            {"stock_kills", [&] { return killWhileSavingStock(store, 0, seed); }},
            {"closing_kills", [&] { return killWhileCarryingOver(store, 0, seed); }},
            {"failing_writes", [&] { return failEachWrite(store, 0, seed); }},
            {"statement_failing_writes", [&] { return failEachWriteOfAStatement(store, 0, seed); }},
            {"statement_kills", [&] { return killWhileSavingAStatement(store, 0, seed); }},
            {"wire_failing_writes", [&] { return failEachWriteOfAWireStatement(store, 0, seed); }},
            {"wire_kills", [&] { return killWhileSavingAWireStatement(store, 0, seed); }},
            {"punching_failing_writes", [&] { return failEachWriteOfAPunching(store, 0, seed); }},
            {"punching_kills", [&] { return killWhileSavingAPunching(store, 0, seed); }},
            {"full_disk", [&] { return fillTheDisk(store); }},
        };
        // The server is made inside the lambda, so it exists only while this trial runs, and not
        // at all if the trial is left out.
        if (store.onServer)
            runs.emplace_back("restarts", [&] {
                const OwnServer server;
                return restartTheServer(server.store, 0, seed);
            });
        for (const auto& [trial, run] : runs) {
            if (!chosen.empty() && !chosen.contains(trial))
                continue;
            const TrialReport report = run();
            for (const QString& fault : report.faults)
                std::cerr << fault.toStdString() << '\n';
            // Cuts seven characters, the length of "trials_", which kind already puts in front; a
            // shorter name would throw. The infinite limit means that these figures are shown but
            // not judged.
            for (const auto& [name, value] : report.figures)
                bench::report(kind + name.substr(7), value, std::numeric_limits<double>::infinity());
            // With a limit of 0, a single fault is over it.
            bench::report(kind + trial + "_faults", report.faults.size(), 0);
        }
    }
    stopTestServer();
    return bench::exitStatus();
}
