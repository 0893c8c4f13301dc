#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tavelorn::bench {

using Work = std::function<void()>;

/// Seconds that one run of `work` takes: the median of `rounds` runs.
double seconds(const Work& work, int rounds = 9);
/// The fastest of `rounds` runs of `work`: what other work on the machine only ever adds to is left out, for
/// figures that compare runs made one after the other, minutes apart.
double fastest(const Work& work, int rounds);

/// How many times as long `work` takes as `yardstick`. They run in turns, so a noisy machine slows both.
double ratio(const Work& work, const Work& yardstick, int rounds = 15);

/// Two works timed in turns, each timed run right after an untimed one of the same work, so that neither
/// finds the caches as the other left them, and what the machine does meanwhile falls on both alike.
struct Turns {
    double ratio;     ///< the median of the rounds' ratios of `work` to `yardstick`
    double work;      ///< the median seconds of a run of `work`
    double yardstick; ///< and of `yardstick`
};
Turns inTurns(const Work& work, const Work& yardstick, int rounds = 15);
/// Several pairs timed in the same turns: each round times every pair as above, one pair after the other, so
/// that a figure and those measured beside it met the machine in the same moods. Their Turns, in their order.
std::vector<Turns> inTurns(const std::vector<std::pair<Work, Work>>& pairs, int rounds = 15);

/// Resident memory of this process.
double residentMegabytes();
/// The most that this process has held in memory.
double peakMegabytes();
/// Gives back to the system what the process has freed, and starts its peak anew from what it holds now,
/// so that peakMegabytes() after some work tells the most that the work held.
void restartPeak();

/// Prints "name value limit ok|MISSED".
void report(const std::string& name, double value, double limit);

/// What main() returns: 1 when a reported figure missed its limit.
int exitStatus();

} // namespace tavelorn::bench
