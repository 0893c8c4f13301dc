#include "support/runs.h"

/// bench_vending [name]: the figures of every group, or of the one named.
int main(int argc, char** argv) {
    return tavelorn::bench::runAll(argc, argv);
}
