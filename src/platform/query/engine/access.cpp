/*
 * Picks how the rows of one source are reached, by a tag or in stored order, and reads them in
 * batches. chooseAccess lets KeyFinder work out from the conditions which keys of each tag can
 * match, lets TagOrder check whether a tag yields the wanted order, and counts keys where the
 * candidates call for it. The Access it returns goes to scan, which feeds the rows to a visitor. A
 * KeyFinder can also treat other sources' fields as constants taken from given rows.
 */
#include "platform/query/engine/access.h"

namespace tavelorn::query {
namespace {

using Piece = KeyFormula::Piece;

constexpr int firstBatch = 32;
constexpr int largestBatch = 512;
/// Ranges are compared by counting their keys, up to this many.
constexpr int manyRows = 2000;

/// Tells whether reading the first source by a tag gives the order that the statement asks for.
class TagOrder {
public:
    explicit TagOrder(const Plan& plan) : plan_(plan) {}

    bool isGivenBy(const KeyFormula& key, int fixedPieces) const {
        if (plan_.orderBy.empty() || plan_.isGrouped())
            return false;
        const std::vector<Piece>& pieces = key.pieces();
        int next = 0;
        for (const Plan::Term& term : plan_.orderBy) {
            // A tag is read forwards or backwards as a whole, so terms in mixed directions cannot
            // come from it.
            if (term.descending != plan_.orderBy.front().descending)
                return false;
            for (const Expression& part : partsOf(term.value, key)) {
                // A fixed piece has one value in all the rows read, so it may be passed over. With
                // pieces A, B, C and A fixed, an order by B is given; with nothing fixed it is
                // not, since B is then sorted just within each A.
                while (next < fixedPieces && !sortsAs(part, pieces[next], key))
                    ++next;
                if (next == std::ssize(pieces) || !sortsAs(part, pieces[next], key))
                    return false;
                ++next;
            }
        }
        return true;
    }

private:
    /// Texts of fixed widths sort the same joined as one after another.
    std::vector<Expression> partsOf(const Expression& term, const KeyFormula& key) const {
        if (term.field || key.type() != ValueType::Text)
            return {term};
        std::vector<Expression> parts;
        for (const Syntax* node : term.formula.syntax().chain(Syntax::Operator::Plus))
            parts.push_back({term.formula.part(*node), plan_.sources.fieldOf(*node)});
        return parts;
    }

    /// A number does not sort as its STR() does, for it may be negative.
    bool sortsAs(const Expression& part, const Piece& piece, const KeyFormula& key) const {
        if (piece.form == Piece::Form::Other && key.type() == ValueType::Text)
            return false; // its length may vary
        if (!part.field)
            return isSame(part.formula.syntax(), piece.formula.syntax());
        if (part.field->source != 0 || part.field->index != piece.field)
            return false;
        const bool isDate = plan_.sources.definitionOf(*part.field).type == FieldType::Date;
        return piece.form == Piece::Form::Plain || (piece.form == Piece::Form::Dtos && isDate);
    }

    bool isSame(const Syntax& node, const Syntax& ofKey) const {
        return meansTheSame(node, ofKey, plan_.sources[0].structure(), [this](const Syntax& name) {
            const std::optional<SourceField> field = plan_.sources.fieldOf(name);
            return Operand{.field = field && field->source == 0 ? field->index : -1};
        });
    }

    const Plan& plan_;
};

struct Candidate {
    Access access;
    KeyBounds bounds;
    int rows = manyRows;
};

/// The tags that narrow what is read or give the order, the likeliest first, and at last the stored order.
std::vector<Candidate> candidatesFor(const Plan& plan, int source) {
    const TableShape& shape = *plan.sources[source].shape;
    const Combination noRows(plan.sources);
    KeyFinder finder(plan, source, noRows);
    std::vector<Candidate> candidates;
    for (int tag = 0; tag < std::ssize(shape.definition().tags); ++tag) {
        const KeyBounds bounds = finder.bounds(tag);
        const bool givesOrder = source == 0 && TagOrder(plan).isGivenBy(shape.key(tag), bounds.fixedPieces);
        const bool backwards = givesOrder && plan.orderBy.front().descending;
        if (givesOrder || bounds.narrows())
            candidates.push_back(
                {{shape.definition().tags[tag].name, bounds.range, backwards, givesOrder}, bounds});
    }
    // Greater puts true before false: narrowing tags lead, then those with more fixed pieces, then
    // those in the wanted order. The sort is stable, so equals keep the order of definition.
    // countRows and chooseAccess rely on narrowing tags being in front.
    std::ranges::stable_sort(candidates, std::greater(), [](const Candidate& each) {
        return std::tuple(each.bounds.narrows(), each.bounds.fixedPieces, each.access.givesOrder);
    });
    // Stored order is there for any source, so the list is never empty. It counts as ordered only
    // when no order is asked for and nothing is grouped.
    candidates.push_back({.access = {.givesOrder = plan.orderBy.empty() && !plan.isGrouped()}});
    return candidates;
}

void countRows(std::vector<Candidate>& candidates, Table& table) {
    int limit = manyRows;
    for (Candidate& each : candidates) {
        if (!each.bounds.narrows())
            break;
        const RowRequest request{.tag = each.access.tag,
                                 .range = each.access.range,
                                 .limit = limit,
                                 .fields = std::vector<NameId>()};
        if (const int rows = static_cast<int>(table.read(request).size()); rows < limit) {
            each.rows = rows;
            // The next count may stop one past the best so far. After 40 rows the limit is 41: a
            // tag with 40 still ties, while one that fills the limit keeps its 2000 and loses.
            limit = rows + 1;
        }
    }
}

} // namespace

KeyFinder::KeyFinder(const Plan& plan, int source, const Combination& rows, SourceSet known)
    : plan_(plan), source_(source), rows_(rows), known_(known) {}

KeyBounds KeyFinder::bounds(int tag) {
    const std::vector<Formula>& conditions = plan_.steps[source_].conditions;
    std::vector<const Syntax*> trees;
    for (const Formula& condition : conditions)
        trees.push_back(&condition.syntax());

    const Source& source = plan_.sources[source_];
    return keyBounds(source.shape->key(tag), source.structure(), trees, [&](const Syntax& node) {
        // Results, empty ones included, are kept by node and never renewed, so a finder serves one
        // state of rows_.
        if (const auto known = operands_.find(&node); known != operands_.end())
            return known->second;
        const auto holdsNode = [&](const Formula& condition) {
            bool found = false;
            condition.syntax().forEach([&](const Syntax& each) { found |= &each == &node; });
            return found;
        };
        return operands_[&node] = operandOf(*std::ranges::find_if(conditions, holdsNode), node);
    });
}

Operand KeyFinder::operandOf(const Formula& condition, const Syntax& node) const {
    if (const auto field = plan_.sources.fieldOf(node); field && field->source == source_)
        return {.field = field->index};
    if ((plan_.sources.usedBy(node) & ~known_).any())
        return {};
    try {
        return {.constant = condition.part(node).evaluate(rows_)};
    } catch (const Error&) {
        return {}; // An earlier condition may guard it. If none does, testing the rows reports the fault.
    }
}

Access chooseAccess(const Plan& plan, int source, Aim aim) {
    std::vector<Candidate> candidates = candidatesFor(plan, source);
    const auto narrowing = std::ranges::count_if(candidates, &KeyBounds::narrows, &Candidate::bounds);
    const bool wantsOrder = aim == Aim::FirstRows;
    // Counting costs reads, so it is done where it can change the choice: between narrowing tags,
    // or when the one narrowing tag lacks the order that another way may give.
    if (narrowing > 1 || (narrowing == 1 && wantsOrder && !candidates.front().access.givesOrder))
        countRows(candidates, *plan.sources[source].table);
    // Fewer rows win, then, for first rows, the wanted order, then the earlier candidate. A
    // narrowing tag without the order wins at 300 rows, but at the cap of 2000 a tag that gives
    // the order beats it.
    return std::ranges::min(candidates, {},
                            [&](const Candidate& each) {
                                return std::pair(each.rows, wantsOrder && !each.access.givesOrder);
                            })
        .access;
}

void scan(const Plan& plan, int source, const Access& access, const std::function<bool(StoredRow&)>& visit,
          std::optional<RowPosition> after) {
    RowRequest request{.tag = access.tag,
                       .range = access.range,
                       .backwards = access.backwards,
                       .after = std::move(after),
                       .limit = firstBatch,
                       .fields = plan.steps[source].fields};
    while (true) {
        std::vector<StoredRow> batch = plan.sources[source].table->read(request);
        // A batch short of its limit is the last. If the rows end exactly with a full batch, one
        // more read comes back empty and ends the loop.
        const bool isLast = std::ssize(batch) < request.limit;
        // Taken before the visits, since visit gets the rows to change and may move their contents
        // away.
        if (!isLast)
            request.after = RowPosition{batch.back().key, batch.back().number};
        if (!std::ranges::all_of(batch, std::cref(visit)) || isLast)
            return;
        // Limits run 32, 64, 128, 256, 512 and stay there, so a visitor that stops early costs
        // little.
        request.limit = std::min(2 * request.limit, largestBatch);
    }
}

} // namespace tavelorn::query
