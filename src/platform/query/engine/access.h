#pragma once

#include "platform/query/engine/plan.h"
#include "platform/tables/key_conditions.h"

namespace tavelorn::query {

/// Finds the keys of a source's tags that its conditions allow.
class KeyFinder {
public:
    /// The fields of the `known` sources count as constants, with the values that they have in `rows`.
    KeyFinder(const Plan& plan, int source, const Combination& rows, SourceSet known = {});

    KeyBounds bounds(int tag);

private:
    Operand operandOf(const Formula& condition, const Syntax& node) const;

    const Plan& plan_;
    const int source_;
    const Combination& rows_;
    const SourceSet known_;
    std::map<const Syntax*, Operand> operands_;
};

/// A way through the rows of a source.
struct Access {
    QString tag; ///< empty for stored order
    KeyRange range;
    bool backwards = false;
    /// The rows come in the order that the result is to have.
    bool givesOrder = false;
};

enum class Aim {
    AllRows,   ///< to read as few rows as can be
    FirstRows, ///< to get the first rows of the result soon
};

/// The best way to the rows of a source that does not depend on the other sources' rows.
Access chooseAccess(const Plan& plan, int source, Aim aim);

/// Reads the needed fields of a source's live rows, in growing batches, until `visit` answers false.
void scan(const Plan& plan, int source, const Access& access, const std::function<bool(StoredRow&)>& visit,
          std::optional<RowPosition> after = {});

} // namespace tavelorn::query
