#include "support/runs.h"
#include "year_closing.h"

#include <string>

/// bench_closing [name [part]]: the figures of every group, or of the one named; the year closing of that
/// part of the largest firm.
int main(int argc, char** argv) {
    if (tavelorn::bench::isClosingOnServer(argc, argv))
        return tavelorn::bench::closeHereOnServer();
    if (argc > 2)
        tavelorn::bench::closeAPartOfTheScale(std::stoi(argv[2]));
    return tavelorn::bench::runAll(argc, argv);
}
