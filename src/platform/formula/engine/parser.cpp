/*
 * Turns the tokens of a Lexer into a Syntax tree by recursive descent, looking one token ahead and
 * never going back. expression joins operands by the rank of the operators between them, prefixed
 * takes signs and negation, and operand reads a value with the members and indexes that follow it.
 * Nodes record where they begin and end in the text, so later errors can point there. Calls are
 * tied to their built-in functions while parsing, and isPlace and collectRoutines rely on that.
 */
#include "platform/formula/engine/parser.h"

#include "platform/formula/engine/limits.h"
#include "platform/formula/formula.h"
#include "platform/formula/functions/built_in.h"

namespace tavelorn {
namespace {

using Kind = Syntax::Kind;
using Operator = Syntax::Operator;

/// How tightly an operator binds.
enum Rank { Either, Both, Negation, Comparison, Sum, Product, Sign, Exponent };

struct Infix {
    const char* spelling;
    Operator op;
    Rank rank;
};

// The parser compares ranks as numbers, so the order of the Rank values is the precedence.
constexpr Infix infixes[] = {
    {".OR.", Operator::Or, Either},
    {"OR", Operator::Or, Either},
    {".AND.", Operator::And, Both},
    {"AND", Operator::And, Both},
    {"=", Operator::Equal, Comparison},
    {"==", Operator::Same, Comparison},
    {"<>", Operator::NotEqual, Comparison},
    {"!=", Operator::NotEqual, Comparison},
    {"#", Operator::NotEqual, Comparison},
    {"<", Operator::Less, Comparison},
    {"<=", Operator::LessOrEqual, Comparison},
    {"=<", Operator::LessOrEqual, Comparison},
    {">", Operator::Greater, Comparison},
    {">=", Operator::GreaterOrEqual, Comparison},
    {"=>", Operator::GreaterOrEqual, Comparison},
    {"$", Operator::Within, Comparison},
    {"+", Operator::Plus, Sum},
    {"-", Operator::Minus, Sum},
    {"*", Operator::Times, Product},
    {"/", Operator::Divide, Product},
    {"%", Operator::Remainder, Product},
    {"^", Operator::Power, Exponent},
    {"**", Operator::Power, Exponent},
};

const Infix* infixOf(const Token& token) {
    const auto found =
        std::ranges::find_if(infixes, [&](const Infix& infix) { return token.is(infix.spelling); });
    return found == std::end(infixes) ? nullptr : found;
}

class Parser {
public:
    explicit Parser(Lexer& lexer) : lexer_(lexer) {}

    /// Takes the operators of rank `weakest` and tighter ones.
    Syntax expression(int weakest = Either) {
        // Counts expressions still open, such as brackets and right sides. A chain like a + b + c
        // closes each right side before the next, so only its height grows, which attach limits.
        // After a failure the count is not restored, as the Parser is given up.
        if (++nesting_ > limits::nesting)
            lexer_.fail("Výraz je příliš složitý");
        Syntax left = prefixed();
        for (const Infix* infix; (infix = infixOf(lexer_.peek())) && infix->rank >= weakest;) {
            lexer_.take();
            left = around(std::move(left), Kind::Binary);
            left.op = infix->op;
            // One rank tighter on the right makes equal operators group to the left: 8 - 3 - 2 is
            // (8 - 3) - 2, and 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, or 64.
            attach(left, expression(infix->rank + 1));
        }
        --nesting_;
        return left;
    }

    Syntax operand() {
        Syntax node = primary();
        // Each suffix wraps what was read so far, so a.b[1] is a Cell around a Member around a.
        while (true) {
            if (lexer_.accept(".") || lexer_.accept("->")) {
                node = member(std::move(node));
            } else if (lexer_.accept("[")) {
                node = around(std::move(node), Kind::Cell);
                arguments(node, "]");
            } else {
                return node;
            }
        }
    }

    Syntax callWith() {
        Syntax call = named(Kind::Call);
        if (lexer_.accept("WITH")) {
            do {
                // Must be looked at before the argument is read, since brackets leave no node. In
                // WITH a, (b) the first is passed as a Reference and the second as a value.
                const bool bracketed = lexer_.peek().is("(");
                Syntax given = argument();
                const bool isVariable = given.kind == Kind::Name || given.kind == Kind::Variable;
                attach(call, isVariable && !bracketed ? around(std::move(given), Kind::Reference)
                                                      : std::move(given));
            } while (lexer_.accept(","));
        }
        bindBuiltIn(call);
        return call;
    }

private:
    // An empty range at the next token. An Omitted argument stays like this.
    Syntax starting(Kind kind) const {
        return {.kind = kind, .begin = lexer_.peek().begin, .end = lexer_.peek().begin};
    }

    Syntax named(Kind kind) {
        Syntax node = starting(kind);
        readName(node);
        return node;
    }

    void readName(Syntax& node) {
        node.name = lexer_.expectName();
        node.id = nameId(node.name);
        node.end = lexer_.position();
    }

    void attach(Syntax& parent, Syntax child) const {
        // Every child goes through here, so no tree gets higher than the limit and code that walks
        // it recursively has a bounded depth.
        parent.height = std::max(parent.height, child.height + 1);
        if (parent.height > limits::height)
            lexer_.fail("Výraz je příliš dlouhý");
        parent.end = lexer_.position();
        parent.operands.push_back(std::move(child));
    }

    /// A new node with `first` as its first operand.
    Syntax around(Syntax first, Kind kind) const {
        Syntax node{.kind = kind, .begin = first.begin};
        attach(node, std::move(first));
        return node;
    }

    Syntax prefixed() {
        const Token& next = lexer_.peek();
        const bool negation = next.is("!") || next.is(".NOT.") || next.is("NOT");
        if (!negation && !next.is("-") && !next.is("+"))
            return operand();

        Syntax node = starting(Kind::Unary);
        node.op = negation ? Operator::Not : next.is("-") ? Operator::Minus : Operator::Plus;
        lexer_.take();
        // A negation takes in comparisons, a sign only powers: NOT a = b is NOT (a = b), and -2 ^
        // 2 is -(2 ^ 2), or -4.
        attach(node, expression(negation ? Negation : Sign));
        return node;
    }

    Syntax primary() {
        const int begin = lexer_.peek().begin;
        // Braced initialisers run in order, so the literal has been taken when position() gives
        // its end.
        if (lexer_.peek().kind == Token::Kind::Literal)
            return {.kind = Kind::Literal,
                    .value = lexer_.take().value,
                    .begin = begin,
                    .end = lexer_.position()};

        if (lexer_.accept("(")) {
            Syntax inner = expression();
            lexer_.expect(")");
            // The range grows to cover the brackets, while the node stays that of the inner
            // expression.
            inner.begin = begin;
            inner.end = lexer_.position();
            return inner;
        }

        // Operator words such as OR are names to the lexer too, but cannot stand as a value.
        if (lexer_.peek().kind != Token::Kind::Name || infixOf(lexer_.peek()))
            lexer_.fail("Chybí hodnota");
        Syntax node = named(Kind::Name);
        // The name after the dot replaces M, and brackets then hold indexes: M.x(2) is a Cell,
        // while plain x(2) is a Call.
        if (node.name == u"M" && (lexer_.accept(".") || lexer_.accept("->"))) {
            node.kind = Kind::Variable;
            readName(node);
            if (lexer_.accept("(")) {
                node = around(std::move(node), Kind::Cell);
                arguments(node, ")");
            }
        } else if (lexer_.accept("(")) {
            node.kind = Kind::Call;
            if (node.name == u"COUNT") // a query's COUNT(*) is read as COUNT()
                lexer_.accept("*");
            arguments(node, ")");
            bindBuiltIn(node);
        }
        return node;
    }

    Syntax member(Syntax owner) {
        // The owner is operand 0, so the arguments of a method start at operand 1.
        Syntax node = around(std::move(owner), Kind::Member);
        readName(node);
        if (lexer_.accept("(")) {
            node.kind = Kind::MethodCall;
            arguments(node, ")");
        }
        return node;
    }

    void arguments(Syntax& node, const char* closing) {
        if (!lexer_.peek().is(closing)) {
            do
                attach(node, argument());
            while (lexer_.accept(","));
        }
        lexer_.expect(closing);
        node.end = lexer_.position();
    }

    Syntax argument() {
        // A gap counts as an argument: f(1,,2) has three and f(1,) has two. Before "]" there is no
        // such case, so a[1,] fails for want of a value.
        if (lexer_.peek().is(",") || lexer_.peek().is(")"))
            return starting(Kind::Omitted);
        if (!lexer_.peek().is("@"))
            return expression();

        Syntax reference = starting(Kind::Reference);
        lexer_.take();
        attach(reference, expression());
        // Checked on the finished expression, so @a + b is refused as a whole.
        if (!isPlace(reference.operands[0]))
            throw FormulaError("Odkazem lze předat jen proměnnou", lexer_.text(), reference.begin);
        return reference;
    }

    void bindBuiltIn(Syntax& call) const {
        // Needs the operands in place, as it counts them, Omitted ones included. A name that is no
        // built-in function is left with a null builtIn and any number of arguments.
        call.builtIn = findBuiltIn(call.id);
        const auto count = std::ssize(call.operands);
        if (call.builtIn && (count < call.builtIn->fewest || count > call.builtIn->most))
            throw FormulaError(QString("Funkce %1 má nesprávný počet argumentů").arg(call.name),
                               lexer_.text(), call.begin);
    }

    Lexer& lexer_;
    int nesting_ = 0;
};

} // namespace

// Stops at the first token that cannot continue the expression and leaves it in the lexer for the
// caller.
Syntax parseExpression(Lexer& lexer) {
    return Parser(lexer).expression();
}

Syntax parseOperand(Lexer& lexer) {
    return Parser(lexer).operand();
}

Syntax parseCallWith(Lexer& lexer) {
    return Parser(lexer).callWith();
}

bool isPlace(const Syntax& node) {
    // A Call counts unless it is built in, because x(2) parses the same way whether x is an array
    // or a routine.
    return node.kind == Kind::Name || node.kind == Kind::Variable || node.kind == Kind::Member ||
           node.kind == Kind::Cell || node.kind == Kind::MethodCall ||
           (node.kind == Kind::Call && !node.builtIn);
}

void collectRoutines(const Syntax& syntax, QStringList& names) {
    syntax.forEach([&](const Syntax& node) {
        // For the same reason x(2) is listed even if x turns out to be an array. Names already in
        // the list are not added again.
        if (node.kind == Kind::Call && !node.builtIn && !names.contains(node.name))
            names << node.name;
    });
}

} // namespace tavelorn
