/*
 * Keeps running totals for one group and finds what a formula yields when there are no rows to
 * ask. Group::add folds each combination into one value per total, and totals puts them into a
 * copy of the sample, on which formulas can then be evaluated. sampleValue evaluates on made-up
 * rows; totals uses it to give a blank extreme its type.
 */
#include "platform/query/engine/group.h"

namespace tavelorn::query {
namespace {

using Kind = Plan::Total::Kind;

bool isExtreme(Kind kind) {
    return kind == Kind::Minimum || kind == Kind::Maximum;
}

/// No two numbers are the same, so that no difference is 0.
Combination filledRows(const Sources& sources) {
    Combination rows(sources);
    // The serial runs on across the sources, so fields of two tables differ as well. As a date,
    // serial 3 gives 4 January 2000.
    int serial = 0;
    for (int source = 0; source < sources.size(); ++source) {
        QList<Value> values;
        for (const FieldDefinition& field : sources[source].structure().fields()) {
            ++serial;
            switch (field.valueType()) {
            case ValueType::Number: values << serial; break;
            case ValueType::Text: values << field.fitted(QString(std::max(field.width, 1), u'1')); break;
            case ValueType::Logical: values << true; break;
            default: values << field.fitted(Date(2000, 1, 1) + serial);
            }
        }
        rows.set(source, {.record = Record(sources[source].shape->structure(), values)});
    }
    return rows;
}

Value valueAsGroupOfOne(const Plan& plan, const Formula& formula, Combination rows) {
    formula.syntax().forEach([&](const Syntax& node) {
        const auto total = std::ranges::find(plan.totals, node.id, &Plan::Total::name);
        // Over one row a sum, average or extreme is the argument itself. The rows come by value,
        // so setting totals leaves the caller's alone.
        if (total != plan.totals.end())
            rows.setTotal(total->name, total->kind == Kind::Count ? 1 : total->argument.evaluate(rows));
    });
    return formula.evaluate(rows);
}

} // namespace

Group::Group(const Plan& plan, Combination sample)
    : plan_(&plan), sample_(std::move(sample)), values_(plan.totals.size(), Value(0)) {}

void Group::add(const Combination& rows) {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const Plan::Total& total = plan_->totals[i];
        const Value value = total.argument.evaluate(rows);
        Value& soFar = values_[i];
        if (total.kind == Kind::Count)
            soFar = soFar.number() + (value.isEmpty() ? 0 : 1);
        else if (!isExtreme(total.kind))
            soFar = soFar.number() + value.number();
        else if (rows_ == 0 || (compare(value, soFar) < 0) == (total.kind == Kind::Minimum))
            soFar = value;
    }
    ++rows_;
}

Combination Group::totals() const {
    Combination rows = sample_;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const Plan::Total& total = plan_->totals[i];
        // An average is kept as a sum until here: 10, 20 and 30 give 60 / 3 = 20. With no rows it
        // stays 0 and nothing is divided; extremes become a blank of the argument's type.
        if (rows_ == 0 && isExtreme(total.kind))
            rows.setTotal(total.name, Value::blank(sampleValue(*plan_, total.argument).type()));
        else if (rows_ > 0 && total.kind == Kind::Average)
            rows.setTotal(total.name, values_[i].number() / rows_);
        else
            rows.setTotal(total.name, values_[i]);
    }
    return rows;
}

Value sampleValue(const Plan& plan, const Formula& formula) {
    try {
        return valueAsGroupOfOne(plan, formula, Combination(plan.sources));
    } catch (const Error&) {
        return valueAsGroupOfOne(plan, formula, filledRows(plan.sources));
    }
}

} // namespace tavelorn::query
