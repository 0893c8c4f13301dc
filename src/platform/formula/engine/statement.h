#pragma once

#include "platform/formula/formula.h"
#include "platform/formula/syntax.h"

#include <span>

namespace tavelorn {

/// A line of a command or a source file, joined with its continuations and without its comment.
struct SourceLine {
    QString text;
    QString file; ///< empty in a command
    int number = 0;

    /// The name that it begins with, in upper case; empty when that is a variable being assigned to.
    QString keyword() const;
    /// The error with this line as its place, unless it has one from further in.
    FormulaError placed(const FormulaError& error) const;
};

struct Statement {
    enum class Kind {
        Evaluate,        ///< each of `parts`
        Assign,          ///< parts[0] to each of the others
        Public,          ///< each of `parts`: a name, or a name with the sizes of an array
        Private,         ///< likewise
        Local,           ///< likewise
        Dimension,       ///< likewise
        Parameters,      ///< `parts` are names
        LocalParameters, ///< likewise
        Release,         ///< likewise
        Choice,          ///< IF or DO CASE: the first Branch of `body` that holds
        Branch,          ///< `body`, if parts[0] holds or there is no condition
        While,           ///< parts[0]
        For,             ///< the counter, from, to and perhaps a step
        Exit,
        Loop,
        Return, ///< perhaps with parts[0]
        Added,  ///< the registry's command `words`, given `rest`
    };

    Kind kind = Kind::Evaluate;
    SourceLine line;
    std::vector<Syntax> parts;
    std::vector<Statement> body;
    QString words;
    QString rest;
};

using Block = std::vector<Statement>;

/// Leaves out blank lines and comments.
std::vector<SourceLine> splitLines(const QString& text, const QString& file = {});
/// Throws FormulaError.
Block parseBlock(std::span<const SourceLine> lines);
/// Of `name`, `m.name`, `name(3)` or `name[3, 2]`: the node that holds the name, and the sizes.
const Syntax& declaredName(const Syntax& declaration);
std::span<const Syntax> declaredSizes(const Syntax& declaration);
/// The names that the statements call, without built-in functions and the arrays that they declare.
QStringList calledRoutines(const Block& block);

void runAsCommand(const Block& block);
/// What the function leaves in its parameters stays in `arguments`. Without a RETURN value it gives true.
Value runAsFunction(const Block& block, std::span<Value> arguments);

} // namespace tavelorn
