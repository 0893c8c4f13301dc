#pragma once

#include "consistency/consistency.h"

#include <span>

namespace tavelorn::consistency {

class Inspection;

/// What the scope list of a test holds.
enum class ScopeKind { Ignored, Locations, Units };

struct TestDescription {
    ConsistencyTest test;
    QString name;
    void (*routine)(Inspection&);
    ScopeKind scope;
    QString caption; ///< in the window

    // Its log
    QString logFile;
    QString title;
    std::optional<QString> beforeFolder = ""; ///< what the line with the folder begins with, if it has one
    int hyphens = 47;
};

/// In the order of ConsistencyTest.
std::span<const TestDescription> consistencyTests();
const TestDescription& describe(ConsistencyTest test);

} // namespace tavelorn::consistency
