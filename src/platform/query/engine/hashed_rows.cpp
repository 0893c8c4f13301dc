/*
 * Finds the rows of one source that may join with given rows of the earlier ones, by hash instead
 * of by a scan each time. The constructor sorts out the conditions on this source alone, which
 * filter the rows in load, and the equalities with other sources, which become hash keys. Rows
 * load on the first call of candidatesFor, which may answer with more rows than match, so the
 * conditions still have to be tested.
 */
#include "platform/query/engine/hashed_rows.h"

#include "platform/query/engine/access.h"

namespace tavelorn::query {
namespace {

using Operator = Syntax::Operator;

/// A date is compared with a date-time as its midnight.
Value comparable(const Value& value) {
    return value.is(ValueType::Date) ? value.dateTime() : value;
}

bool haveSameTypes(const std::vector<Value>& a, const std::vector<Value>& b) {
    return std::ranges::equal(a, b, {}, &Value::type, &Value::type);
}

QByteArray hashKey(const std::vector<Value>& values, const std::vector<qsizetype>& lengths) {
    QByteArray key;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Value& value = values[i];
        key += KeyFormula::ofValue(value.is(ValueType::Text) ? trimmedRight(value.text().left(lengths[i]))
                                                             : value);
        // The separator keeps neighbours apart: without it "ab", "c" and "a", "bc" would give one
        // key.
        key += '\0';
    }
    return key;
}

} // namespace

HashedRows::HashedRows(const Plan& plan, int source) : plan_(plan), source_(source) {
    for (const Formula& condition : plan.steps[source].conditions) {
        if (plan.sources.usedBy(condition.syntax()).reset(source).none())
            ownConditions_.push_back(condition);
        else
            addIfEquality(condition);
    }
}

void HashedRows::addIfEquality(const Formula& condition) {
    const Syntax& node = condition.syntax();
    if (node.op != Operator::Equal && node.op != Operator::Same)
        return;
    for (const int side : {0, 1}) {
        const Syntax& own = node.operands[side];
        const Syntax& other = node.operands[1 - side];
        // One side must use this source and no other, and the other side must not use it; else the
        // two could not be computed apart, one for the table and one for the search.
        if (plan_.sources.usedBy(own) != SourceSet().set(source_) ||
            plan_.sources.usedBy(other).test(source_))
            continue;
        using enum Equality::Compared;
        // The comparison of = runs to the end of its right operand, so it matters which side is
        // this source's.
        const auto compared = node.op == Operator::Same ? Whole : side == 1 ? UpToOwnEnd : UpToOtherEnd;
        equalities_.push_back({condition.part(own), condition.part(other), compared});
    }
}

std::vector<StoredRow> HashedRows::candidatesFor(const Combination& earlier) {
    if (!isLoaded_)
        load();
    // Without usable equalities, and below where the values sought fail or differ in type, the
    // loaded rows are all candidates: slower, but none is lost.
    if (rows_.empty() || equalities_.empty())
        return rows_;
    const std::optional<Values> sought = sides(&Equality::other, earlier);
    if (!sought || !haveSameTypes(*sought, values_.front()))
        return rows_;

    const Lengths lengths = lengthsFor(*sought);
    std::vector<StoredRow> candidates;
    for (const int row : tableFor(lengths).value(hashKey(*sought, lengths)))
        candidates.push_back(rows_[row]);
    return candidates;
}

void HashedRows::load() {
    Combination alone(plan_.sources);
    const Access access = chooseAccess(plan_, source_, Aim::AllRows);
    std::vector<StoredRow> rows;
    scan(plan_, source_, access, [&](StoredRow& row) {
        alone.set(source_, row);
        if (alone.meets(ownConditions_))
            rows.push_back(std::move(row));
        return true;
    });
    // A tag gives key order; the rows go back to record order, which their indexes in the tables
    // then follow.
    if (!access.tag.isEmpty())
        std::ranges::sort(rows, {}, &StoredRow::number);
    rows_ = std::move(rows);
    isLoaded_ = true;

    for (const StoredRow& row : rows_) {
        alone.set(source_, row);
        std::optional<Values> values = sides(&Equality::own, alone);
        // One row that fails or differs in type makes the keys unusable, so the equalities are
        // dropped and each later call gets all the loaded rows.
        if (!values || (!values_.empty() && !haveSameTypes(*values, values_.front())))
            return equalities_.clear();
        for (std::size_t i = 0; i < values->size(); ++i) {
            if (const Value& value = (*values)[i]; value.is(ValueType::Text))
                equalities_[i].shortestOwn = std::min(equalities_[i].shortestOwn, value.text().size());
        }
        values_.push_back(std::move(*values));
    }
}

/// Nothing when one of them cannot be evaluated. Another condition may guard it; if none does, testing the
/// candidates reports the fault.
std::optional<HashedRows::Values> HashedRows::sides(Formula Equality::*side, const Combination& rows) const {
    Values values;
    try {
        for (const Equality& equality : equalities_)
            values.push_back(comparable((equality.*side).evaluate(rows)));
    } catch (const Error&) {
        return std::nullopt;
    }
    return values;
}

HashedRows::Lengths HashedRows::lengthsFor(const Values& sought) const {
    Lengths lengths(sought.size(), std::numeric_limits<qsizetype>::max());
    for (std::size_t i = 0; i < sought.size(); ++i) {
        // The shortest own text sets the cut. With own values "ab" and "abc" the length is 2, so a
        // sought "abd" finds both, and the later test drops "abc".
        if (equalities_[i].compared == Equality::Compared::UpToOwnEnd)
            lengths[i] = equalities_[i].shortestOwn;
        else if (equalities_[i].compared == Equality::Compared::UpToOtherEnd && sought[i].is(ValueType::Text))
            lengths[i] = sought[i].text().size();
    }
    return lengths;
}

const QHash<QByteArray, std::vector<int>>& HashedRows::tableFor(const Lengths& lengths) {
    // Each set of lengths has its own table, built once and kept. Under UpToOtherEnd, sought texts
    // of lengths 2 and 5 lead to two tables.
    const auto [table, isNew] = tables_.try_emplace(lengths);
    for (int row = 0; isNew && row < std::ssize(rows_); ++row)
        table->second[hashKey(values_[row], lengths)].push_back(row);
    return table->second;
}

} // namespace tavelorn::query
