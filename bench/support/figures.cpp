/*
 * Times pieces of work, reads this process's memory from /proc, and prints each figure beside its
 * limit. The timing functions all rest on timed(), and most take a median over rounds, so that a
 * few disturbed runs do not decide a figure. A missed limit is remembered in one flag for the
 * whole process, which exitStatus() turns into the exit code, so it has to be asked after the last
 * report().
 */
#include "support/figures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <vector>

namespace tavelorn::bench {
namespace {

// Once set it stays set: later figures within their limits do not clear it.
bool missedAny = false;

double timed(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    // Makes the compiler treat all memory as read and written here, so it cannot drop the work's
    // stores as unused.
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `rounds` must be at least 1. With 15 samples it returns index 7; with an even number, the upper
// of the two middle ones.
double median(int rounds, const std::function<double()>& sample) {
    std::vector<double> samples(rounds);
    std::ranges::generate(samples, sample);
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

} // namespace

double seconds(const Work& work, int rounds) {
    return median(rounds, [&] { return timed(work); });
}

double fastest(const Work& work, int rounds) {
    // The first run stands outside the loop to give std::min a start, so the work runs once even
    // when `rounds` is below 1.
    double best = timed(work);
    for (int round = 1; round < rounds; ++round)
        best = std::min(best, timed(work));
    return best;
}

double ratio(const Work& work, const Work& yardstick, int rounds) {
    return median(rounds, [&] {
        // A statement of its own, because the operands of a division have no fixed order of
        // evaluation: the work is to run before its yardstick.
        const double ours = timed(work);
        return ours / timed(yardstick);
    });
}

namespace {

/// Of each pair, the work and its yardstick.
std::vector<Turns> timeInTurns(const std::vector<std::pair<const Work*, const Work*>>& pairs, int rounds) {
    struct Samples {
        std::vector<double> works, yardsticks, ratios;
    };
    std::vector<Samples> samples(pairs.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
            const auto [work, yardstick] = pairs[pair];
            Samples& of = samples[pair];
            (*work)();
            of.works.push_back(timed(*work));
            (*yardstick)();
            of.yardsticks.push_back(timed(*yardstick));
            of.ratios.push_back(of.works.back() / of.yardsticks.back());
        }
    }
    // Sorts in place, which loses the rounds' order, so the ratios must have been taken before.
    // The three medians may come from different rounds: works 2, 4, 9 against yardsticks 1, 4, 3
    // give the ratio 2, though the medians are 4 and 3.
    const auto median = [](std::vector<double>& samples) {
        std::ranges::sort(samples);
        return samples[samples.size() / 2];
    };
    std::vector<Turns> turns;
    for (Samples& of : samples)
        turns.push_back({median(of.ratios), median(of.works), median(of.yardsticks)});
    return turns;
}

} // namespace

Turns inTurns(const Work& work, const Work& yardstick, int rounds) {
    return timeInTurns({{&work, &yardstick}}, rounds).front();
}

std::vector<Turns> inTurns(const std::vector<std::pair<Work, Work>>& pairs, int rounds) {
    // Pointers into the caller's `pairs`, which outlives the call, so no function is copied.
    std::vector<std::pair<const Work*, const Work*>> each;
    for (const auto& [work, yardstick] : pairs)
        each.emplace_back(&work, &yardstick);
    return timeInTurns(each, rounds);
}

namespace {

/// A figure of /proc/self/status, such as "VmRSS:", in megabytes.
double statusMegabytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    // Reads word by word: "VmRSS: 102400 kB" matches at its name, and the number after it becomes
    // 100 megabytes.
    for (std::string word; status >> word;) {
        double kilobytes = 0;
        if (word == name && status >> kilobytes)
            return kilobytes / 1024;
    }
    throw std::runtime_error("the memory figure " + name + " of this process is unknown");
}

} // namespace

double residentMegabytes() {
    return statusMegabytes("VmRSS:");
}

double peakMegabytes() {
    return statusMegabytes("VmHWM:");
}

void restartPeak() {
    // Trimming comes first, since writing 5 to clear_refs resets the peak to what is resident at
    // that moment.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

void report(const std::string& name, double value, double limit) {
    // A value equal to its limit passes; one that is not a number fails.
    const bool ok = value <= limit;
    missedAny |= !ok;
    std::printf("%s %.2f %g %s\n", name.c_str(), value, limit, ok ? "ok" : "MISSED");
    std::fflush(stdout);
}

int exitStatus() {
    return missedAny ? 1 : 0;
}

} // namespace tavelorn::bench
