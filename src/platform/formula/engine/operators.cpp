/*
 * Computes the result of an operator from operands that are already evaluated. The type of the
 * left operand mostly decides what happens, and the conversions of Value reject operands that do
 * not fit. The order operators and, except for objects, the equality ones share compareLeading,
 * while subtraction falls back on plus with a negated number.
 */
#include "platform/formula/engine/operators.h"

#include "platform/formula/engine/limits.h"

namespace tavelorn {
namespace {

using Operator = Syntax::Operator;

QString joined(const QString& left, const QString& right) {
    limits::checkTextLength(left.size() + right.size());
    return left + right;
}

Value plus(const Value& left, const Value& right) {
    switch (left.type()) {
    case ValueType::Text: return joined(left.text(), right.text());
    case ValueType::Date: return left.date() + right.number().toInt();
    case ValueType::DateTime: return left.dateTime() + right.number().toInt();
    default: break;
    }
    // A number before a date is swapped, so 3 + date gives date + 3. The second call ends at once,
    // as its left side is a date.
    if (left.is(ValueType::Number) && (right.is(ValueType::Date) || right.is(ValueType::DateTime)))
        return plus(right, left);
    return left.number() + right.number();
}

Value minus(const Value& left, const Value& right) {
    if (left.is(ValueType::Text)) { // joins, moving the left side's trailing blanks to the end
        // The length is taken before trimming: "ab  " - "cd" gives "abcd" padded to 6 characters.
        const auto length = static_cast<int>(left.text().size() + right.text().size());
        limits::checkTextLength(length);
        return padded(trimmedRight(left.text()) + right.text(), length);
    }
    if (left.is(ValueType::Date) && right.is(ValueType::Date))
        return left.date() - right.date();
    if (right.is(ValueType::Date) || right.is(ValueType::DateTime))
        return Decimal(left.dateTime() - right.dateTime());
    return plus(left, -right.number());
}

bool equal(const Value& left, const Value& right) {
    if (left.is(ValueType::Object))
        return left.object() == right.object();
    return compareLeading(left, right) == 0;
}

} // namespace

// The sides are not interchangeable: "abc" = "ab" compares only "ab" with "ab" and holds. A right
// side of no length therefore equals any text.
int compareLeading(const Value& left, const Value& right) {
    if (left.is(ValueType::Text))
        return compareText(QStringView(left.text()).left(right.text().size()), right.text());
    return compare(left, right);
}

Value applyUnary(Operator op, const Value& operand) {
    if (op == Operator::Not)
        return !operand.logical();
    // A plus sign changes nothing but still demands a number.
    return op == Operator::Minus ? -operand.number() : operand.number();
}

Value applyBinary(Operator op, const Value& left, const Value& right) {
    switch (op) {
    case Operator::Equal: return equal(left, right);
    case Operator::NotEqual: return !equal(left, right);
    // Compares whole texts, so "abc" == "ab" is false although "abc" = "ab" is true.
    case Operator::Same: return left.is(ValueType::Text) ? compare(left, right) == 0 : equal(left, right);
    case Operator::Less: return compareLeading(left, right) < 0;
    case Operator::LessOrEqual: return compareLeading(left, right) <= 0;
    case Operator::Greater: return compareLeading(left, right) > 0;
    case Operator::GreaterOrEqual: return compareLeading(left, right) >= 0;
    // Qt finds an empty text in every text; here it is within none.
    case Operator::Within: return right.text().contains(left.text()) && !left.text().isEmpty();
    case Operator::Plus: return plus(left, right);
    case Operator::Minus: return minus(left, right);
    case Operator::Times: return left.number() * right.number();
    case Operator::Divide: return left.number() / right.number();
    case Operator::Remainder: return left.number() % right.number();
    case Operator::Power: return power(left.number(), right.number());
    default: throw std::logic_error("not an eager binary operator");
    }
}

} // namespace tavelorn
