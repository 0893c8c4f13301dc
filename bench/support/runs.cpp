/*
 * Collects named groups of figures while static variables are initialised, before main(), and then
 * runs them in the order of their registration.
 */
#include "support/runs.h"

#include "support/figures.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <span>
#include <vector>

namespace tavelorn::bench {
namespace {

struct Run {
    const char* name;
    void (*run)();
};

std::vector<Run>& runs() {
    // Created at the first call, so it exists whichever file registers first.
    static std::vector<Run> all;
    return all;
}

} // namespace

bool addRun(const char* name, void (*run)()) {
    runs().push_back({name, run});
    return true;
}

int runAll(int argc, char** argv) {
    // Leaves out argv[0], the program's name.
    const std::span<char*> named(argv + 1, argv + argc);
    for (const Run& run : runs())
        if (named.empty() ||
            std::ranges::any_of(named, [&](const char* name) { return std::strcmp(name, run.name) == 0; }))
            run.run();
    if (runs().empty())
        std::cerr << "No figures are registered.\n";
    return exitStatus();
}

} // namespace tavelorn::bench
