#pragma once

#include "platform/query/engine/plan.h"

namespace tavelorn::query {

/// Adds up the plan's totals over the rows of one group.
class Group {
public:
    /// `sample` stands for the group in whatever is not a total. `plan` must outlive it.
    Group(const Plan& plan, Combination sample);

    void add(const Combination& rows);
    /// The sample with the totals. Those of a group without rows are blank.
    Combination totals() const;

private:
    const Plan* plan_;
    Combination sample_;
    int rows_ = 0;
    std::vector<Value> values_; // by total
};

/// What the formula gives on made-up rows, a group of one: blank rows or, where it fails on those as a
/// division does, rows with something in every field. It tells the type when there is no real row to ask.
Value sampleValue(const Plan& plan, const Formula& formula);

} // namespace tavelorn::query
