/*
 * Extends a row of the first source to full combinations by depth-first recursion, one source per
 * level, in one shared combination where each level overwrites its own position. A level takes its
 * candidates from a tag's key range or from the hashed rows, and tests each one against the step's
 * conditions, as candidates need not join.
 */
#include "platform/query/engine/joins.h"

#include "platform/query/engine/access.h"

namespace tavelorn::query {
namespace {

// A mask with one bit per earlier source: 0 gives the empty set, 2 gives binary 11.
SourceSet before(int source) {
    return (1ul << source) - 1;
}

} // namespace

Joins::Joins(const Plan& plan) : plan_(plan), rows_(plan.sources) {
    for (int source = 0; source < plan.sources.size(); ++source)
        lookUps_.push_back({HashedRows(plan, source)});
}

void Joins::forEach(StoredRow first, const Visit& visit) {
    rows_.set(0, std::move(first));
    if (rows_.meets(plan_.steps.front().conditions))
        extend(1, visit);
}

void Joins::extend(int source, const Visit& visit) {
    // The visitor sees the shared combination itself, which the next candidate overwrites, so it
    // must copy what it keeps.
    if (source == plan_.sources.size())
        return visit(rows_);

    const Plan::Step& step = plan_.steps[source];
    const auto goOn = [&] {
        if (rows_.meets(step.filters))
            extend(source + 1, visit);
    };
    bool isJoined = false;
    for (StoredRow& row : candidatesOf(source)) {
        rows_.set(source, std::move(row));
        if (rows_.meets(step.conditions)) {
            // Set before the filters are tested: a row that joins but is filtered out must not
            // bring in the blank row.
            isJoined = true;
            goOn();
        } else {
            --lookUps_[source].patience;
        }
    }
    if (!isJoined && step.isOptional) {
        rows_.setBlank(source);
        goOn();
    }
}

std::vector<StoredRow> Joins::candidatesOf(int source) {
    LookUp& lookUp = lookUps_[source];
    const Source& joined = plan_.sources[source];
    if (!lookUp.tag) {
        lookUp.tag = chooseTag(source);
        lookUp.patience = *lookUp.tag < 0 ? 0 : joined.table->rowCount();
    }
    // With 100 rows in the table, the 101st failed candidate makes this negative. Without
    // equalities the hashed rows would offer everything, so the tag stays.
    if (lookUp.patience < 0 && lookUp.hashed.hasEqualities())
        lookUp.tag = -1;
    if (*lookUp.tag < 0)
        return lookUp.hashed.candidatesFor(rows_);

    const KeyBounds bounds = KeyFinder(plan_, source, rows_, before(source)).bounds(*lookUp.tag);
    std::vector<StoredRow> rows;
    scan(plan_, source, {joined.shape->definition().tags[*lookUp.tag].name, bounds.range},
         [&](StoredRow& row) {
             rows.push_back(std::move(row));
             return true;
         });
    std::ranges::sort(rows, {}, &StoredRow::number);
    return rows;
}

/// Of the tags that the earlier sources' rows narrow, the one of whose key they tell the most.
int Joins::chooseTag(int source) const {
    KeyFinder alone(plan_, source, rows_);
    KeyFinder joined(plan_, source, rows_, before(source));
    int best = -1;
    std::pair<int, qsizetype> mostKnown(-1, 0);
    for (int tag = 0; tag < std::ssize(plan_.sources[source].shape->definition().tags); ++tag) {
        const KeyRange anyway = alone.bounds(tag).range;
        const auto [range, fixedPieces] = joined.bounds(tag);
        const std::pair known(fixedPieces, range.from.value_or(Key()).size());
        // Fixed pieces outweigh key length, so (2, 5) beats (1, 30); on a tie the earlier tag
        // stays.
        if ((range.from != anyway.from || range.before != anyway.before) && known > mostKnown) {
            best = tag;
            mostKnown = known;
        }
    }
    return best;
}

} // namespace tavelorn::query
