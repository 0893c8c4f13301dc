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

bool missedAny = false;

double timed(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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
    double best = timed(work);
    for (int round = 1; round < rounds; ++round)
        best = std::min(best, timed(work));
    return best;
}

double ratio(const Work& work, const Work& yardstick, int rounds) {
    return median(rounds, [&] {
        const double ours = timed(work);
        return ours / timed(yardstick);
    });
}

Turns inTurns(const Work& work, const Work& yardstick, int rounds) {
    std::vector<double> works, yardsticks, ratios;
    for (int round = 0; round < rounds; ++round) {
        work();
        works.push_back(timed(work));
        yardstick();
        yardsticks.push_back(timed(yardstick));
        ratios.push_back(works.back() / yardsticks.back());
    }
    const auto median = [](std::vector<double>& samples) {
        std::ranges::sort(samples);
        return samples[samples.size() / 2];
    };
    return {median(ratios), median(works), median(yardsticks)};
}

namespace {

/// A figure of /proc/self/status, such as "VmRSS:", in megabytes.
double statusMegabytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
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
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

void report(const std::string& name, double value, double limit) {
    const bool ok = value <= limit;
    missedAny |= !ok;
    std::printf("%s %.2f %g %s\n", name.c_str(), value, limit, ok ? "ok" : "MISSED");
    std::fflush(stdout);
}

int exitStatus() {
    return missedAny ? 1 : 0;
}

} // namespace tavelorn::bench
