/*
 * Chooses type, length and decimals for a result column. A column that is a plain field takes its
 * source's definition; any other is measured by admit(), which raises running maxima, and
 * definition() turns the measures into a field. Admit values before asking for the field, since
 * without one fitting() falls back on a sample value. foreseen() builds on fitting() and adds room
 * judged from the shape of the formula.
 */
#include "platform/query/engine/result_field.h"

#include "platform/query/engine/group.h"

namespace tavelorn::query {
namespace {

using Kind = Syntax::Kind;

/// Longer text goes into a memo.
constexpr int widestText = 254;
constexpr int foreseenDecimalsOfQuotient = 4;

// Counts the digits behind the point: 12.375 gives 3.
int decimalsOf(Decimal number) {
    return number.isWhole() ? 0 : static_cast<int>(number.toString().section(u'.', 1).size());
}

} // namespace

// Keeps references to both arguments, so the plan and its column must outlive this object.
ResultField::ResultField(const Plan& plan, const Plan::Column& column) : plan_(plan), column_(column) {}

void ResultField::admit(const Value& value) {
    if (column_.value.field)
        return;
    // The first value sets the type, and afterwards only a Date can still become DateTime, so a
    // column that mixes the two keeps the times.
    if (!type_ || (type_ == ValueType::Date && value.is(ValueType::DateTime)))
        type_ = value.type();
    if (value.is(ValueType::Text)) {
        length_ = std::max(length_, static_cast<int>(value.text().size()));
    } else if (value.is(ValueType::Number)) {
        wholeDigits_ = std::max(wholeDigits_, value.number().wholeDigits());
        decimals_ = std::max(decimals_, decimalsOf(value.number()));
    }
}

FieldDefinition ResultField::fitting() {
    if (column_.value.field) {
        FieldDefinition field = plan_.sources.definitionOf(*column_.value.field);
        field.name = column_.name;
        field.defaultFormula.clear(); // it may need fields that the result lacks
        return field;
    }
    // The sample goes through admit() to set the type, without which definition() could not run.
    if (!type_) {
        admit(sampleValue(plan_, column_.value.formula));
        decimals_ = 0; // those of a made-up quotient say nothing
    }
    admitDecimalsOf(column_.value.formula);
    return definition();
}

FieldDefinition ResultField::foreseen() {
    if (column_.value.field)
        return fitting();
    const Syntax& formula = column_.value.formula.syntax();
    // Called for what it leaves in the members; the definition it returns is dropped.
    fitting();
    if (!hasSteadyLength(formula))
        length_ = std::max(length_, widestText);
    // One over the limit makes definition() choose a memo: 255 > 254.
    for (const SourceField& field : plan_.sources.fieldsIn(formula)) {
        if (plan_.sources.definitionOf(field).type == FieldType::Memo && !hasSteadyLength(formula))
            length_ = widestText + 1;
    }
    formula.forEach([this](const Syntax& node) {
        if (node.op == Syntax::Operator::Divide || (node.kind == Kind::Call && !node.builtIn))
            decimals_ = std::max(decimals_, foreseenDecimalsOfQuotient);
    });
    // From 15 this makes 30, so with 4 decimals the field is 36 wide. Each call doubles again.
    wholeDigits_ *= 2;
    return definition();
}

FieldDefinition ResultField::definition() const {
    const QString& name = column_.name;
    switch (*type_) {
    case ValueType::Text:
        return length_ > widestText ? FieldDefinition{name, FieldType::Memo}
                                    : FieldDefinition{name, FieldType::Text, length_};
    case ValueType::Number: return {name, FieldType::Number, wholeDigits_ + decimals_ + 2, decimals_};
    case ValueType::Logical: return {name, FieldType::Logical};
    case ValueType::Date: return {name, FieldType::Date};
    case ValueType::DateTime: return {name, FieldType::DateTime};
    default: throw Error(QString("Sloupcem %1 dotazu nemůže být %2.").arg(name, typeName(*type_)));
    }
}

/// A sum of prices has the decimals of a price, even when it happens to be whole.
void ResultField::admitDecimalsOf(const Formula& formula) {
    // A total stands in the formula as a name, so its own argument is searched in turn; that of a
    // count is not, a count being whole.
    formula.syntax().forEach([this](const Syntax& node) {
        const auto total = std::ranges::find(plan_.totals, node.id, &Plan::Total::name);
        if (total != plan_.totals.end() && total->kind != Plan::Total::Kind::Count)
            admitDecimalsOf(total->argument);
        else if (const std::optional<SourceField> field = plan_.sources.fieldOf(node))
            decimals_ = std::max(decimals_, plan_.sources.definitionOf(*field).decimals);
        else if (node.kind == Kind::Literal && node.value.is(ValueType::Number))
            decimals_ = std::max(decimals_, decimalsOf(node.value.number()));
    });
}

/// Whether a text is as long on every row as on a blank one.
bool ResultField::hasSteadyLength(const Syntax& node) const {
    static const QSet<QString> keepingLength{"UPPER", "LOWER", "LEFT", "RIGHT", "SUBSTR"};
    static const QSet<QString> settingLength{"STR", "DTOS", "DTOC", "PADL", "PADR", "PADC"};
    const auto isSteady = [this](const Syntax& operand) { return hasSteadyLength(operand); };
    const auto isConstant = [this](const Syntax& operand) { return plan_.sources.usedBy(operand).none(); };

    if (const std::optional<SourceField> field = plan_.sources.fieldOf(node))
        return plan_.sources.definitionOf(*field).type == FieldType::Text;
    if (node.kind == Kind::Binary)
        return std::ranges::all_of(node.operands, isSteady);
    if (node.kind != Kind::Call || node.operands.empty())
        return isConstant(node);
    // A width read from a field changes by row: LEFT(name, 3) is steady if `name` is, PADL(name,
    // 10) whatever `name` is, but PADL(name, n) is not when `n` is a field.
    return std::ranges::all_of(std::span(node.operands).subspan(1), isConstant) &&
           (settingLength.contains(node.name) ||
            (keepingLength.contains(node.name) && isSteady(node.operands[0])));
}

} // namespace tavelorn::query
