#pragma once

#include <QStringList>

#include <map>

namespace tavelorn {

/// How the steps of one kind have ended.
struct StepCount {
    int done = 0;
    int refused = 0; ///< in whole or in part, by a rule of the books
    int idle = 0;    ///< there was no document to do it with

    double doneShare() const { return double(done) / (done + refused + idle); }
};

struct BusinessReport {
    std::map<QString, StepCount> steps;
    /// Each names the seed and the step after which it was first there.
    QStringList faults;
};

/// Does that many random steps of business in a new firm, through the real routines; a seed always gives the
/// same ones. Now and then, and at the end, the invariants must hold, debit must equal credit, the stock
/// account must equal the layers, and the consistency tests must be silent. A fault is traced to its step by
/// doing the same business again.
BusinessReport doRandomBusiness(unsigned seed, int steps);

} // namespace tavelorn
