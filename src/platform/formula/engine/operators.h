#pragma once

#include "platform/formula/syntax.h"

namespace tavelorn {

// Each throws Error for operands of types that it does not take.

Value applyUnary(Syntax::Operator op, const Value& operand);
/// Any binary operator but And and Or, which do not always evaluate both sides.
Value applyBinary(Syntax::Operator op, const Value& left, const Value& right);

/// The order that "=", "<" and ">" go by: text is compared up to the end of `right`.
int compareLeading(const Value& left, const Value& right);

} // namespace tavelorn
