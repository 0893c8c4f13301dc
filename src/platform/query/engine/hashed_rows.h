#pragma once

#include "platform/query/engine/plan.h"

#include <QHash>

namespace tavelorn::query {

/// The rows of a joined source, held in memory and found by its equalities with the sources before it.
///
/// `a = b` on text compares only as many characters as b has, so texts are hashed by no more characters than
/// every comparison looks at. There is one hash table for each set of lengths that is asked for.
class HashedRows {
public:
    /// Reads nothing yet.
    HashedRows(const Plan& plan, int source);

    /// Whether it can do better than offer every row.
    bool hasEqualities() const { return !equalities_.empty(); }
    /// In stored order: every row that can join `earlier`, and perhaps some that cannot.
    std::vector<StoredRow> candidatesFor(const Combination& earlier);

private:
    struct Equality {
        enum class Compared { Whole, UpToOwnEnd, UpToOtherEnd };

        Formula own;
        Formula other;
        Compared compared;
        qsizetype shortestOwn = std::numeric_limits<qsizetype>::max();
    };
    using Values = std::vector<Value>;
    using Lengths = std::vector<qsizetype>;

    void addIfEquality(const Formula& condition);
    void load();
    std::optional<Values> sides(Formula Equality::*side, const Combination& rows) const;
    Lengths lengthsFor(const Values& sought) const;
    const QHash<QByteArray, std::vector<int>>& tableFor(const Lengths& lengths);

    const Plan& plan_;
    const int source_;
    std::vector<Formula> ownConditions_;
    std::vector<Equality> equalities_;

    bool isLoaded_ = false;
    std::vector<StoredRow> rows_;
    std::vector<Values> values_; // of each row, by equality
    std::map<Lengths, QHash<QByteArray, std::vector<int>>> tables_;
};

} // namespace tavelorn::query
