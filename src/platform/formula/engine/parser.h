#pragma once

#include "platform/formula/lexer.h"
#include "platform/formula/syntax.h"

#include <QStringList>

namespace tavelorn {

/// One expression, as far as it goes.
Syntax parseExpression(Lexer& lexer);
/// An expression without operators, such as the left side of an assignment.
Syntax parseOperand(Lexer& lexer);
/// `name [WITH arguments]` as a call that passes its variables by reference.
Syntax parseCallWith(Lexer& lexer);

/// Whether it may be a variable, a member or an array cell, which can be assigned to.
bool isPlace(const Syntax& node);
/// Adds the names that `syntax` calls, unless they are built in or listed already.
void collectRoutines(const Syntax& syntax, QStringList& names);

} // namespace tavelorn
