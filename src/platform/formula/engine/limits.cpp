#include "platform/formula/engine/limits.h"

#include "platform/values/error.h"

#include <limits>

namespace tavelorn::limits {
namespace {

// A level is about one node of a tree. These fit a stack of 8 MB also under the sanitizers.
constexpr int allLevels = 2000;

thread_local int levelsInUse = 0;
thread_local qint64 stepsLeft = std::numeric_limits<qint64>::max();

} // namespace

void checkTextLength(qint64 length) {
    if (length > textLength)
        throw Error("Text je příliš dlouhý");
}

void checkArraySize(int rows, int columns) {
    if (rows < 1 || columns < 0 || qint64(rows) * std::max(columns, 1) > arrayCells)
        throw Error("Neplatné rozměry pole");
}

Descent::Descent(int levels) : levels_(levels) {
    if (levelsInUse + levels > allLevels)
        throw Error("Výrazy a funkce se volají navzájem příliš hluboko.");
    if (--stepsLeft < 0)
        throw Error("Výpočet trvá příliš dlouho.");
    levelsInUse += levels;
}

Descent::~Descent() {
    levelsInUse -= levels_;
}

StepLimit::StepLimit(qint64 steps) : outer_(std::exchange(stepsLeft, steps)) {}

StepLimit::~StepLimit() {
    stepsLeft = outer_;
}

} // namespace tavelorn::limits
