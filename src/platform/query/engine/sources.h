#pragma once

#include "platform/formula/row_scope.h"
#include "platform/formula/syntax.h"
#include "platform/tables/table.h"

#include <bitset>
#include <map>

namespace tavelorn::query {

/// One table of the FROM clause.
struct Source {
    NameId alias;
    std::shared_ptr<Table> table;
    SharedShape shape;

    const Structure& structure() const { return *shape->structure(); }
};

/// Sources by their position.
using SourceSet = std::bitset<32>;

struct SourceField {
    int source;
    int index;
    NameId id;
};

/// What the names in a statement's formulas stand for: its bound values and the fields of its sources.
class Sources {
public:
    void add(const QString& alias, std::shared_ptr<Table> table);
    void bind(const QString& name, Value value);

    int size() const { return static_cast<int>(sources_.size()); }
    const Source& operator[](int position) const { return sources_[position]; }
    auto begin() const { return sources_.begin(); }
    auto end() const { return sources_.end(); }
    /// -1 when no source has the alias.
    int positionOf(NameId alias) const;

    /// The formula with the bound values.
    Formula bound(Formula formula) const;
    bool isBound(NameId name) const;

    /// The field that the node names. A bare name belongs to the first source that has it.
    std::optional<SourceField> fieldOf(const Syntax& node) const;
    const FieldDefinition& definitionOf(const SourceField& field) const;
    /// The fields that evaluating the node may read: all there are, if it evaluates a text.
    std::vector<SourceField> fieldsIn(const Syntax& node) const;
    SourceSet usedBy(const Syntax& node) const;
    std::vector<SourceField> allFieldsOf(int source) const;

private:
    void collectFields(const Syntax& node, std::vector<SourceField>& fields) const;

    std::vector<Source> sources_;
    std::map<NameId, std::pair<QString, Value>> values_;
};

/// One row of each source, as the statement's formulas see them, and the totals of the group that they stand
/// for. A source without a row has a blank one numbered 0.
class Combination : public RowScope {
public:
    /// `sources` must outlive it.
    explicit Combination(const Sources& sources);

    void set(int source, StoredRow row) { rows_[source] = std::move(row); }
    void setBlank(int source);
    void setTotal(NameId name, Value value) { totals_[name] = std::move(value); }

    const StoredRow& operator[](int source) const { return rows_[source]; }
    std::vector<RecordNumber> numbers() const;
    /// Text is not padded.
    const Value& valueOf(const SourceField& field) const;
    bool meets(const std::vector<Formula>& conditions) const;

    std::optional<Value> field(NameId name) const override;
    std::optional<Value> field(NameId alias, NameId name) const override;

private:
    const Sources* sources_;
    std::vector<StoredRow> rows_;
    std::map<NameId, Value> totals_;
};

/// Whether the node is a call that reads a formula from a text, such as EVALUATE().
bool evaluatesText(const Syntax& node);
/// Whether anything in the formula calls a routine or a method, or may do so.
bool callsOut(const Formula& formula);

} // namespace tavelorn::query
