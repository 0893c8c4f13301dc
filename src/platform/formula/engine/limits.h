#pragma once

#include <QtGlobal>

/// What keeps a formula, however it is written, from overflowing the stack or making a huge value.
namespace tavelorn::limits {

/// Brackets and calls inside one another; blocks inside one another in a source file.
constexpr int nesting = 100;
/// Of a syntax tree, and so of a chain of operators.
constexpr int height = 500;
constexpr int textLength = 16'000'000;
constexpr int arrayCells = 1'000'000;

/// These throw Error beyond the limit.
void checkTextLength(qint64 length);
void checkArraySize(int rows, int columns);

/// Takes `levels` of the stack that all running formulas share. Throws Error when they are used up.
class Descent {
public:
    explicit Descent(int levels);
    Descent(const Descent&) = delete;
    Descent& operator=(const Descent&) = delete;
    ~Descent();

private:
    int levels_;
};

/// Stops formulas with an Error after so many descents, while it lives. The fuzzer ends endless loops so.
class StepLimit {
public:
    explicit StepLimit(qint64 steps);
    StepLimit(const StepLimit&) = delete;
    StepLimit& operator=(const StepLimit&) = delete;
    ~StepLimit();

private:
    qint64 outer_;
};

} // namespace tavelorn::limits
