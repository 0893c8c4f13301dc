#pragma once

#include "platform/values/name.h"
#include "platform/values/value.h"

#include <functional>
#include <vector>

namespace tavelorn {

struct BuiltIn;

/// A parsed formula. Keys and queries read it to find the pieces of a key, ranges and the fields in use.
struct Syntax {
    enum class Kind {
        Literal,    ///< `value`
        Name,       ///< `name`: a field or a variable
        Variable,   ///< m.`name`
        Member,     ///< operands[0].`name`: a field of an alias or a member of an object
        Call,       ///< `name`(operands...)
        MethodCall, ///< operands[0].`name`(operands[1]...)
        Cell,       ///< operands[0][operands[1]...]
        Reference,  ///< @operands[0], as an argument
        Omitted,    ///< an argument left out between commas
        Unary,      ///< `op` operands[0]
        Binary,     ///< operands[0] `op` operands[1]
    };

    /// On text, every comparison but Same stops at the end of the right operand, so "3991" <= "399" holds;
    /// a shorter left operand is filled with blanks.
    enum class Operator {
        None,
        Or,
        And,
        Not,
        Equal, ///< "=": on text, "begins with"
        Same,  ///< "==": on text, equal but for trailing blanks
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        Within, ///< "$"
        Plus,
        Minus,
        Times,
        Divide,
        Remainder,
        Power,
    };

    Kind kind = Kind::Literal;
    Operator op = Operator::None;
    QString name; ///< upper case
    NameId id{};  ///< of `name`
    Value value;
    std::vector<Syntax> operands;
    int begin = 0; ///< where it stands in the text; that stretch is a formula of its own
    int end = 0;
    int height = 1;                   ///< of the tree; the parser limits it, so walking may recurse
    const BuiltIn* builtIn = nullptr; ///< of a Call; null for a routine or an array

    /// The operands of a chain of `joiner`, left to right: a, b and c of a+b+c; otherwise only this node.
    std::vector<const Syntax*> chain(Operator joiner) const;
    /// Visits this node and all below it, parents first.
    void forEach(const std::function<void(const Syntax&)>& visit) const;
};

} // namespace tavelorn
