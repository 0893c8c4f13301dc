#include "support/runs.h"

#include "support/figures.h"

#include <cstring>
#include <iostream>
#include <vector>

namespace tavelorn::bench {
namespace {

struct Run {
    const char* name;
    void (*run)();
};

std::vector<Run>& runs() {
    static std::vector<Run> all;
    return all;
}

} // namespace

bool addRun(const char* name, void (*run)()) {
    runs().push_back({name, run});
    return true;
}

int runAll(int argc, char** argv) {
    for (const Run& run : runs())
        if (argc < 2 || std::strcmp(argv[1], run.name) == 0)
            run.run();
    if (runs().empty())
        std::cerr << "No figures are registered.\n";
    return exitStatus();
}

} // namespace tavelorn::bench
