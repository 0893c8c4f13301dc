/*
 * Decides which field or value a name in a formula stands for, first for planning and then for
 * rows. add() and bind() fill Sources, fieldOf() resolves a single node, and fieldsIn() and
 * usedBy() apply it to whole formulas. A Combination holds one row per source at the same
 * positions and gives formulas their values through field(). It sizes its rows when made, so the
 * sources must be added before it.
 */
#include "platform/query/engine/sources.h"

#include "platform/tables/key_conditions.h"

namespace tavelorn::query {
namespace {

using Kind = Syntax::Kind;

std::optional<Value> fieldIn(const Record& record, NameId name) {
    const int index = record.structure().indexOf(name);
    return index < 0 ? std::nullopt : std::optional(record.paddedAt(index));
}

/// Whether the node's first operand is the name of an alias or an object, which is never a field.
bool hasNamedOwner(const Syntax& node) {
    return (node.kind == Kind::Member || node.kind == Kind::MethodCall) &&
           node.operands[0].kind == Kind::Name;
}

} // namespace

void Sources::add(const QString& alias, std::shared_ptr<Table> table) {
    // Read before the move below, which leaves `table` null.
    SharedShape shape = table->shape();
    sources_.push_back({nameId(alias), std::move(table), std::move(shape)});
}

void Sources::bind(const QString& name, Value value) {
    values_[nameId(name)] = {name, std::move(value)};
}

int Sources::positionOf(NameId alias) const {
    const auto found = std::ranges::find(sources_, alias, &Source::alias);
    return found == sources_.end() ? -1 : static_cast<int>(found - sources_.begin());
}

Formula Sources::bound(Formula formula) const {
    for (const auto& [id, named] : values_)
        formula = formula.with(named.first, named.second);
    return formula;
}

bool Sources::isBound(NameId name) const {
    return values_.contains(name);
}

std::optional<SourceField> Sources::fieldOf(const Syntax& node) const {
    const bool isBare = node.kind == Kind::Name && !isBound(node.id);
    // hasNamedOwner() also accepts method calls, which name no field, so the kind is tested as
    // well.
    const bool hasAlias = node.kind == Kind::Member && hasNamedOwner(node);
    for (int source = 0; source < size(); ++source) {
        if (isBare || (hasAlias && sources_[source].alias == node.operands[0].id)) {
            if (const int index = sources_[source].structure().indexOf(node.id); index >= 0)
                return SourceField{source, index, node.id};
        }
    }
    return std::nullopt;
}

const FieldDefinition& Sources::definitionOf(const SourceField& field) const {
    return sources_[field.source].structure()[field.index];
}

std::vector<SourceField> Sources::fieldsIn(const Syntax& node) const {
    std::vector<SourceField> fields;
    collectFields(node, fields);
    return fields;
}

void Sources::collectFields(const Syntax& node, std::vector<SourceField>& fields) const {
    // Tested first, since the operands of `items.kod` must not be searched once the whole node is
    // a field. A field named twice is listed twice.
    if (const std::optional<SourceField> field = fieldOf(node)) {
        fields.push_back(*field);
    } else if (evaluatesText(node)) {
        for (int source = 0; source < size(); ++source)
            std::ranges::copy(allFieldsOf(source), std::back_inserter(fields));
    } else {
        // In `form.total(kod)` only `kod` is searched, even if a source has a field called `form`.
        for (const Syntax& operand : std::span(node.operands).subspan(hasNamedOwner(node) ? 1 : 0))
            collectFields(operand, fields);
    }
}

SourceSet Sources::usedBy(const Syntax& node) const {
    SourceSet used;
    for (const SourceField& field : fieldsIn(node))
        used.set(field.source);
    return used;
}

std::vector<SourceField> Sources::allFieldsOf(int source) const {
    std::vector<SourceField> fields;
    // The size before each push is the field's index: 0, then 1, and so on.
    for (const FieldDefinition& field : sources_[source].structure().fields())
        fields.push_back({source, static_cast<int>(fields.size()), nameId(field.name)});
    return fields;
}

Combination::Combination(const Sources& sources) : sources_(&sources), rows_(sources.size()) {
    // Every source starts blank, so a formula can be evaluated before any row is set.
    for (int source = 0; source < sources.size(); ++source)
        setBlank(source);
}

void Combination::setBlank(int source) {
    rows_[source] = {.record = Record((*sources_)[source].shape->structure())};
}

std::vector<RecordNumber> Combination::numbers() const {
    std::vector<RecordNumber> numbers;
    for (const StoredRow& row : rows_)
        numbers.push_back(row.number);
    return numbers;
}

const Value& Combination::valueOf(const SourceField& field) const {
    // By name, since the table may have been altered under a result that is still being read.
    const Record& record = rows_[field.source].record;
    // If a field was since put ahead of it, index 2 in `field` is 3 here.
    const int index = record.structure().indexOf(field.id);
    return index >= 0 ? record.at(index) : record.value(sources_->definitionOf(field).name);
}

bool Combination::meets(const std::vector<Formula>& conditions) const {
    // True for no conditions; the first that fails ends the check, so later ones are not
    // evaluated.
    return std::ranges::all_of(conditions, [this](const Formula& each) { return each.holds(*this); });
}

std::optional<Value> Combination::field(NameId name) const {
    // A total wins over a field of the same name.
    if (const auto total = totals_.find(name); total != totals_.end())
        return total->second;
    // The same order as in Sources::fieldOf(), so a bare name reads the field that the planning
    // counted on.
    for (const StoredRow& row : rows_) {
        if (std::optional<Value> value = fieldIn(row.record, name))
            return value;
    }
    return std::nullopt;
}

std::optional<Value> Combination::field(NameId alias, NameId name) const {
    const int source = sources_->positionOf(alias);
    // An unknown alias and a source without the field both give null; totals have no alias and are
    // not asked.
    return source < 0 ? std::nullopt : fieldIn(rows_[source].record, name);
}

bool evaluatesText(const Syntax& node) {
    return node.kind == Kind::Call && (node.name == u"EVALUATE" || node.name == u"TYPE");
}

bool callsOut(const Formula& formula) {
    bool calls = false;
    formula.syntax().forEach([&](const Syntax& node) { calls |= mayReadAnything(node); });
    return calls;
}

} // namespace tavelorn::query
