/*
 * Evaluates filters and index formulas on rows that no cursor stands on, and works out from their
 * syntax what they need. The constructor notes whether a formula can look beyond its row; if so, a
 * Trial makes the owner seem to stand on the row during evaluation. For filters, FilterOperands
 * sorts operands into fields, constants and unknowns, from which the range of possible keys is
 * derived. When the owner is gone, the reading cursor takes its place throughout.
 */
#include "platform/tables/engine/row_formula.h"

#include "platform/tables/engine/area_list.h"
#include "platform/tables/engine/cursor_state.h"
#include "platform/tables/key_conditions.h"

namespace tavelorn {
namespace {

using Kind = Syntax::Kind;

// Tests a node before its operands and stops at the first hit.
bool anyNode(const Syntax& node, const std::function<bool(const Syntax&)>& test) {
    return test(node) ||
           std::ranges::any_of(node.operands, [&](const Syntax& operand) { return anyNode(operand, test); });
}

/// Says what the operands of a filter are for the rows of one cursor.
struct FilterOperands {
    const Formula& filter;
    const Structure& structure;
    const CursorState& owner;

    // An empty operand means unknown. For ITEM = "A1", the name gives its field index and the
    // literal its value, while an operand such as ITEM + "x" stays unknown because it varies by
    // row.
    Operand operator()(const Syntax& node) const {
        if (const int index = field(node); index >= 0)
            return {.field = index};
        if (node.kind == Kind::Literal)
            return {.constant = node.value};
        if (!isConstant(node))
            return {};
        try {
            // An empty record is enough here, as isConstant() found no field in the operand.
            return {.constant = filter.part(node).evaluate(Record())};
        } catch (const FormulaError&) {
            return {}; // the filter fails by itself if it gets as far as this operand
        }
    }

    const CursorState* aliasOf(const Syntax& member) const {
        const Syntax& holder = member.operands[0];
        const Cursor* cursor = holder.kind == Kind::Name ? areaList().find(holder.id) : nullptr;
        return cursor ? cursor->state().get() : nullptr;
    }

    // A name that the filter has bound is not a field, even if a field is called the same. A
    // qualified name counts only when its alias is the owner's.
    int field(const Syntax& node) const {
        const bool bare = node.kind == Kind::Name && !filter.bound(node.name);
        const bool qualified = node.kind == Kind::Member && aliasOf(node) == &owner;
        return bare || qualified ? structure.indexOf(node.id) : -1;
    }

    bool isConstant(const Syntax& operand) const {
        return !anyNode(operand, [&](const Syntax& node) {
            // A cursor that the owner leads moves with the owner's rows, so its fields vary during
            // the filtering. Those of an unrelated cursor stay put and count as constant.
            const CursorState* named = node.kind == Kind::Member ? aliasOf(node) : nullptr;
            return mayReadAnything(node) || field(node) >= 0 || (named && owner.leads(*named));
        });
    }
};

} // namespace

// The shared pointer comes first, so that it is released last: the other two members are built on
// the cursor and must end while it still exists.
struct RowFormula::Trial::Pretence {
    std::shared_ptr<CursorState> cursor;
    Subject subject;
    CursorState::StandIn standIn;

    Pretence(std::shared_ptr<CursorState> owner, const StoredRow& row)
        : cursor(std::move(owner)), subject(*cursor), standIn(*cursor, row) {}
};

RowFormula::Trial::Trial(const RowFormula& formula, const StoredRow& row, CursorState& reader) {
    // A formula that reads only its own row needs no pretence; the record is enough.
    if (formula.looksAround_)
        pretence_ = std::make_unique<Pretence>(formula.owner(reader), row);
}

RowFormula::Trial::~Trial() = default;

RowFormula::RowFormula(Formula formula, CursorState& owner)
    : formula_(std::move(formula)), owner_(owner.weak_from_this()),
      looksAround_(anyNode(formula_.syntax(), [](const Syntax& node) {
          return node.kind == Kind::Member || mayReadAnything(node);
      })) {}

std::shared_ptr<CursorState> RowFormula::owner(CursorState& reader) const {
    std::shared_ptr<CursorState> owner = owner_.lock();
    return owner ? owner : reader.shared_from_this();
}

bool RowFormula::holds(const StoredRow& row, CursorState& reader) const {
    if (formula_.isEmpty())
        return true;
    // Must be named, so that it lives until the evaluation is over.
    const Trial trial(*this, row, reader);
    return formula_.holds(row.record);
}

KeyRange RowFormula::allowedKeys(const KeyFormula& key, const Structure& structure,
                                 CursorState& reader) const {
    const FilterOperands operands{formula_, structure, *owner(reader)};
    // Splits the filter at its top-level And, so that single terms can narrow the range.
    return keyBounds(key, structure, formula_.syntax().chain(Syntax::Operator::And), operands).range;
}

bool RowFormula::addFieldsTo(std::vector<NameId>& fields, const Structure& structure,
                             CursorState& reader) const {
    // The relation keys of the owner's children may read fields that the formula does not name.
    if (looksAround_ && !owner(reader)->links().empty())
        return false;
    // The test also collects, skipping fields already listed. When the walk stops early, the
    // result is false and `fields` may be only partly filled.
    return !anyNode(formula_.syntax(), [&](const Syntax& node) {
        const bool names = node.kind == Kind::Name || node.kind == Kind::Member;
        if (names && structure.indexOf(node.id) >= 0 && std::ranges::count(fields, node.id) == 0)
            fields.push_back(node.id);
        return mayReadAnything(node);
    });
}

} // namespace tavelorn
