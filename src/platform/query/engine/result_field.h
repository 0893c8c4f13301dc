#pragma once

#include "platform/query/engine/plan.h"

namespace tavelorn::query {

/// Works out the field that holds a column. A plain field keeps its definition, but for the default.
class ResultField {
public:
    ResultField(const Plan& plan, const Plan::Column& column);

    /// Makes room for one of the column's values.
    void admit(const Value& value);
    /// The field that holds every admitted value whole.
    FieldDefinition fitting();
    /// The field for values that are not known yet.
    FieldDefinition foreseen();

private:
    FieldDefinition definition() const;
    void admitDecimalsOf(const Formula& formula);
    bool hasSteadyLength(const Syntax& node) const;

    const Plan& plan_;
    const Plan::Column& column_;
    std::optional<ValueType> type_;
    int length_ = 1;
    int wholeDigits_ = 15; // a result can be written to, so there is room for any amount
    int decimals_ = 0;
};

} // namespace tavelorn::query
