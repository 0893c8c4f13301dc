#include "platform/query/engine/access.h"
#include "platform/query/engine/joins.h"
#include "platform/query/engine/result_field.h"
#include "platform/query/engine/results.h"

namespace tavelorn::query {
namespace {

using Kind = Syntax::Kind;
/// The record numbers of a combination's rows.
using Numbers = std::vector<RecordNumber>;

/// Puts values in place of whatever does not depend on the rows: variables, objects and other work areas will
/// have changed or gone by the time the rows are read. False when that cannot be done.
bool freezeSurroundings(Plan& plan) {
    int frozen = 0;
    bool isSound = true;
    plan.forEachFormula([&](Formula& formula) {
        const QString text = rewritten(formula, [&](const Syntax& node) -> std::optional<QString> {
            isSound &= !evaluatesText(node) && node.kind != Kind::Reference && node.kind != Kind::MethodCall;
            if (plan.sources.fieldOf(node))
                return formula.part(node).text();
            if (node.kind == Kind::Literal || node.kind == Kind::Omitted || plan.sources.usedBy(node).any())
                return std::nullopt;
            const QString name = QString("_VALUE%1").arg(++frozen);
            try {
                plan.sources.bind(name, formula.part(node).evaluate(Combination(plan.sources)));
            } catch (const Error&) {
                isSound = false; // it may be guarded; if it is not, the complete result reports it
            }
            return name;
        });
        formula = plan.sources.bound(text);
    });
    return isSound;
}

/// Whether the same rows meet the conditions whenever they are tested.
bool hasSteadyConditions(const Plan& plan) {
    return std::ranges::none_of(plan.steps, [](const Plan::Step& step) {
        return std::ranges::any_of(step.conditions, callsOut) || std::ranges::any_of(step.filters, callsOut);
    });
}

/// The plan's key ranges and the result's fields hold only while a source's fields and tags do; new ones do
/// no harm.
void checkIsIntact(const Source& source) {
    const SharedShape now = source.table->shape();
    const auto keeps = [](const auto& present, const auto& former) {
        return std::ranges::all_of(former,
                                   [&](const auto& each) { return std::ranges::count(present, each) > 0; });
    };
    const TableDefinition& before = source.shape->definition();
    if (now != source.shape &&
        !(keeps(now->definition().fields, before.fields) && keeps(now->definition().tags, before.tags)))
        throw Error(QString("Struktura tabulky %1 se změnila, dotaz je třeba zopakovat.").arg(before.name));
}

SharedShape foreseenShape(const Plan& plan) {
    TableDefinition definition{.name = uniqueName(8), .free = true};
    for (const Plan::Column& column : plan.columns)
        definition.fields.push_back(ResultField(plan, column).foreseen());
    return TableShape::of(std::move(definition));
}

/// Numbers the rows of a result. A row of the first source lends its own number to the first combination that
/// it is seen in, so nothing needs remembering until it is in several.
class Numbering {
public:
    /// For all the combinations of one row of the first source, in order.
    std::vector<RecordNumber> numbersOf(const std::vector<Combination>& combinations) {
        std::vector<RecordNumber> result;
        for (const Combination& each : combinations) {
            const RecordNumber own = each[0].number;
            const bool isLent = byNumber_.contains(own);
            if (combinations.size() == 1 && !isLent)
                return {own};
            const RecordNumber unused = isLent ? firstExtra + static_cast<int>(byNumber_.size()) : own;
            const auto [entry, isNew] = byRows_.try_emplace(each.numbers(), unused);
            if (isNew)
                byNumber_[unused] = entry->first;
            result.push_back(entry->second);
        }
        return result;
    }

    /// At least the number in the first source.
    Numbers rowsOf(RecordNumber number) const {
        const auto found = byNumber_.find(number);
        return found == byNumber_.end() ? Numbers{number} : found->second;
    }

private:
    static constexpr RecordNumber firstExtra = 1'000'000'000;

    std::map<Numbers, RecordNumber> byRows_;
    std::map<RecordNumber, Numbers> byNumber_;
};

/// Its stored order is that of the statement. Its rows carry their key in the first source's tag, which a
/// cursor hands back, so reading goes on from the place that a row had even after the row has moved.
class LazyResult : public Table {
public:
    LazyResult(Plan plan, Access access)
        : plan_(std::move(plan)), access_(std::move(access)), shape_(foreseenShape(plan_)) {}

    SharedShape shape() override { return shape_; }
    Database* database() override { return nullptr; }

    std::vector<StoredRow> read(const RowRequest& request) override {
        std::vector<StoredRow> rows;
        const auto isWanted = [&] { return std::ssize(rows) < request.limit; };
        const auto add = [&](std::vector<Joined> joined) {
            if (request.backwards)
                std::ranges::reverse(joined);
            for (const Joined& each : joined) {
                if (isWanted())
                    rows.push_back(
                        {each.number, false, recordOf(each.rows, request.fields), each.rows[0].key});
            }
            return isWanted();
        };

        std::optional<RowPosition> after;
        if (request.after) {
            after = placeInFirstSource(*request.after);
            if (!add(restOfFirstRow(*after, request.after->number, request.backwards)))
                return rows;
        }
        Access access = access_;
        access.backwards = access_.backwards != request.backwards;
        scan(
            plan_, 0, access, [&](StoredRow& first) { return add(join(std::move(first))); }, after);
        std::ranges::for_each(plan_.sources, checkIsIntact); // a stale range may have met no row
        return rows;
    }

    std::optional<StoredRow> fetch(RecordNumber number) override {
        const std::optional<StoredRow> first = fetchFirst(numbering_.rowsOf(number).front());
        if (!first)
            return std::nullopt;
        for (const Joined& each : join(*first)) {
            if (each.number == number)
                return StoredRow{number, false, recordOf(each.rows, std::nullopt), first->key};
        }
        // It has left the result. Its formulas may have relied on the conditions, so only fields are given.
        Combination alone(plan_.sources);
        alone.set(0, *first);
        return StoredRow{number, true, recordOf(alone, std::vector<NameId>()), first->key};
    }

    int rowCount() override {
        version();
        if (!count_) {
            int count = 0;
            scan(plan_, 0, access_, [&](StoredRow& first) {
                joins()->forEach(std::move(first), [&](const Combination&) { ++count; });
                return true;
            });
            count_ = count;
        }
        return *count_;
    }

    std::uint64_t version() override {
        const auto versionOf = [](const Source& source) { return source.table->version(); };
        if (!std::ranges::equal(plan_.sources, sourceVersions_, {}, versionOf)) {
            sourceVersions_.clear();
            std::ranges::transform(plan_.sources, std::back_inserter(sourceVersions_), versionOf);
            joins_.reset();
            count_.reset();
            ++version_;
        }
        return version_;
    }

    void catchUp() override {
        for (const Source& source : plan_.sources)
            source.table->catchUp();
    }

private:
    struct Joined {
        RecordNumber number;
        Combination rows;
    };

    std::shared_ptr<Joins> joins() {
        version();
        if (!joins_) {
            std::ranges::for_each(plan_.sources, checkIsIntact);
            joins_ = std::make_shared<Joins>(plan_);
        }
        return joins_;
    }

    std::vector<Joined> join(StoredRow first) {
        std::vector<Combination> combinations;
        if (!first.deleted)
            joins()->forEach(std::move(first),
                             [&](const Combination& rows) { combinations.push_back(rows); });
        std::vector<Joined> joined;
        for (const RecordNumber number : numbering_.numbersOf(combinations))
            joined.push_back({number, std::move(combinations[joined.size()])});
        return joined;
    }

    /// With its key in the tag that the result follows.
    std::optional<StoredRow> fetchFirst(RecordNumber number) const {
        const Source& source = plan_.sources[0];
        std::optional<StoredRow> row = source.table->fetch(number);
        const SharedShape shape = source.table->shape();
        if (const int tag = shape->tagIndex(access_.tag); row && tag >= 0)
            row->key = shape->key(tag).of(row->record);
        return row;
    }

    /// A cursor that was sent to a row by its number has no key to hand back.
    RowPosition placeInFirstSource(const RowPosition& place) const {
        const RecordNumber number = numbering_.rowsOf(place.number).front();
        const std::optional<StoredRow> row = place.key.isEmpty() ? fetchFirst(number) : std::nullopt;
        return {row ? row->key : place.key, number};
    }

    /// The combinations of the row at `place` that lie beyond the result's row `number`.
    std::vector<Joined> restOfFirstRow(const RowPosition& place, RecordNumber number, bool backwards) {
        const std::optional<StoredRow> first =
            plan_.sources.size() > 1 ? fetchFirst(place.number) : std::nullopt;
        if (!first || first->key != place.key)
            return {};
        std::vector<Joined> joined = join(*first);
        const Numbers left = numbering_.rowsOf(number);
        std::erase_if(joined, [&](const Joined& each) {
            return each.number == number || (each.rows.numbers() < left) != backwards;
        });
        return joined;
    }

    /// Of the computed columns, only the `wanted` ones are worked out. Numbers are left exact, whatever
    /// decimals were foreseen.
    Record recordOf(const Combination& rows, const std::optional<std::vector<NameId>>& wanted) const {
        const Structure& structure = *shape_->structure();
        QList<Value> values(structure.blanks().begin(), structure.blanks().end());
        for (int i = 0; i < structure.size(); ++i) {
            const Plan::Column& column = plan_.columns[i];
            if (column.value.field) {
                values[i] = column.value.valueIn(rows);
            } else if (!wanted || std::ranges::count(*wanted, nameId(column.name)) > 0) {
                const Value value = column.value.valueIn(rows);
                const bool isNumber = value.is(ValueType::Number) && structure[i].accepts(ValueType::Number);
                values[i] = isNumber ? value : structure[i].fitted(value);
            }
        }
        return Record(shape_->structure(), std::move(values));
    }

    const Plan plan_;
    const Access access_;
    const SharedShape shape_;
    Numbering numbering_;

    std::uint64_t version_ = 0;
    std::vector<std::uint64_t> sourceVersions_;
    std::shared_ptr<Joins> joins_; // this and count_ hold for those versions
    std::optional<int> count_;
};

} // namespace

std::shared_ptr<Table> lazyResult(Plan plan) {
    const bool isRowByRow = !plan.isGrouped() && !plan.distinct && !plan.top && plan.having.isEmpty();
    if (!isRowByRow || !plan.sources[0].table->database() || !freezeSurroundings(plan) ||
        !hasSteadyConditions(plan))
        return nullptr;
    Access access = chooseAccess(plan, 0, Aim::FirstRows);
    return access.givesOrder ? std::make_shared<LazyResult>(std::move(plan), std::move(access)) : nullptr;
}

} // namespace tavelorn::query
