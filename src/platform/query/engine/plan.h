#pragma once

#include "platform/query/engine/sources.h"
#include "platform/query/engine/statement.h"

namespace tavelorn::query {

/// A column, or something to group or order by.
struct Expression {
    Formula formula;                  ///< empty for a field that came from `*`
    std::optional<SourceField> field; ///< when it is nothing but a field

    Value valueIn(const Combination& rows) const {
        return field ? rows.valueOf(*field) : formula.evaluate(rows);
    }
};

/// A statement with its names resolved, its totals taken out and its conditions dealt out to the sources.
struct Plan {
    /// How one source joins those before it.
    struct Step {
        bool isOptional = false;
        /// What a row must meet to join. They use no later source.
        std::vector<Formula> conditions;
        /// The parts of WHERE that wait for an optional source; its blank row must meet them too.
        std::vector<Formula> filters;
        std::vector<NameId> fields; ///< those that need to be read
    };

    struct Column {
        QString name;
        Expression value;
    };

    /// A call such as SUM(mnoz). The other formulas have `name` in its place.
    struct Total {
        enum class Kind { Sum, Count, Minimum, Maximum, Average };

        NameId name;
        Kind kind;
        Formula argument; ///< empty for COUNT(*)
    };

    struct Term {
        Expression value;
        bool descending = false;
    };

    Plan(const SelectStatement& statement, Sources sources);

    bool isGrouped() const { return !groupBy.empty() || !totals.empty(); }
    /// Visits every formula, and lets `visit` replace it by one that reads no other fields.
    void forEachFormula(const std::function<void(Formula&)>& visit);

    Sources sources;
    std::vector<Step> steps;
    std::vector<Column> columns;
    std::vector<Total> totals;
    std::vector<Expression> groupBy;
    Formula having;
    std::vector<Term> orderBy;
    bool distinct;
    std::optional<int> top;
};

/// The formula's text with the nodes that `replacement` answers for replaced; what lies below those is not
/// offered.
QString rewritten(const Formula& formula,
                  const std::function<std::optional<QString>(const Syntax&)>& replacement);

} // namespace tavelorn::query
