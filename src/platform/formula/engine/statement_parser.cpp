/*
 * Builds the tree of statements from logical lines by recursive descent. BlockParser takes lines
 * off the front of one shared span: an opening line parses its own text, then reads its body with
 * block(), which stops before the closing word so that the opener can take it. Commands of the
 * registry are tried first, then compound statements, then simple ones, and last an assignment or
 * a call. Errors pass outwards through nextLine(), which gives them the place of the innermost
 * line.
 */
#include "platform/formula/engine/limits.h"
#include "platform/formula/engine/parser.h"
#include "platform/formula/engine/statement.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

using Kind = Statement::Kind;
using Words = std::initializer_list<const char*>;

/// Takes the word that a statement begins with, unless it is the name of a variable there: `loop = 1`.
bool acceptKeyword(Lexer& lexer, const char* word) {
    // Looks one token past the word with a second lexer, so `lexer` has not moved when the answer
    // is no.
    if (!lexer.peek().is(word))
        return false;
    const Token after = Lexer(lexer.text(), lexer.peek().end).peek();
    return !after.is("=") && !after.is(".") && lexer.accept(word);
}

/// Takes DO and the word, if both follow.
bool acceptDo(Lexer& lexer, const char* word) {
    // Works on a copy, because `DO name` must still find its DO when simple() tries it after WHILE
    // and CASE have failed here.
    Lexer ahead = lexer;
    if (!ahead.accept("DO") || !ahead.accept(word))
        return false;
    lexer = ahead;
    return true;
}

bool isVariable(const Syntax& node) {
    return node.kind == Syntax::Kind::Name || node.kind == Syntax::Kind::Variable;
}

void require(bool condition, const Lexer& lexer, const Syntax& node, const QString& reason) {
    if (!condition)
        throw FormulaError(reason, lexer.text(), node.begin);
}

Syntax parseName(Lexer& lexer) {
    Syntax name = parseOperand(lexer);
    require(isVariable(name), lexer, name, "Chybí název proměnné");
    return name;
}

Syntax parseDeclaration(Lexer& lexer) {
    Syntax declared = parseOperand(lexer);
    // `a(3)` arrives as a Call and `a[3]` as a Cell. A built-in function's name in round brackets
    // is refused, since it would read as that function and not as an array.
    const bool isArray = (declared.kind == Syntax::Kind::Call && !declared.builtIn) ||
                         (declared.kind == Syntax::Kind::Cell && isVariable(declared.operands[0]));
    require(isArray || isVariable(declared), lexer, declared, "Chybí název proměnné");
    const auto sizes = declaredSizes(declared).size();
    // `a()` has no sizes and `a(2, 3, 4)` has three, so both are refused.
    require(!isArray || sizes == 1 || sizes == 2, lexer, declared, "Pole má jeden nebo dva rozměry");
    return declared;
}

Syntax parseArrayDeclaration(Lexer& lexer) {
    Syntax declared = parseDeclaration(lexer);
    require(!isVariable(declared), lexer, declared, "Chybí rozměry pole");
    return declared;
}

Syntax parseTarget(Lexer& lexer) {
    Syntax target = parseOperand(lexer);
    require(isPlace(target), lexer, target, "Sem nelze přiřadit hodnotu");
    return target;
}

void parseList(Lexer& lexer, Statement& statement, Syntax (*parseItem)(Lexer&)) {
    do
        statement.parts.push_back(parseItem(lexer));
    while (lexer.accept(","));
}

/// The statements that are a word and a list.
struct ListForm {
    const char* word;
    Kind kind;
    Syntax (*parseItem)(Lexer&);
};

// DIMENSION insists on sizes, PUBLIC, PRIVATE and LOCAL take a name with or without them, and the
// rest take names alone.
constexpr ListForm listForms[] = {
    {"PUBLIC", Kind::Public, parseDeclaration},        {"PRIVATE", Kind::Private, parseDeclaration},
    {"LOCAL", Kind::Local, parseDeclaration},          {"DIMENSION", Kind::Dimension, parseArrayDeclaration},
    {"PARAMETERS", Kind::Parameters, parseName},       {"PARAMETER", Kind::Parameters, parseName},
    {"LPARAMETERS", Kind::LocalParameters, parseName}, {"RELEASE", Kind::Release, parseName},
};

/// Where the words end when the text begins with them, otherwise 0.
qsizetype endOfWords(const QString& text, const QString& words) {
    qsizetype end = 0;
    for (const QString& word : words.split(u' ')) {
        while (end < text.size() && text[end].isSpace())
            ++end;
        if (!QStringView(text).mid(end).startsWith(word, Qt::CaseInsensitive))
            return 0;
        end += word.size();
        // A word must end at a blank or at the end of the text. For the words `SET FILTER`, the
        // text `SET  FILTER x` gives 11, while `SETTING` gives 0 because T follows SET.
        if (end < text.size() && !text[end].isSpace())
            return 0;
    }
    return end;
}

/// A command of the registry. Its rest is not read here: it need not be made of tokens.
bool parseAdded(Statement& statement, const QStringList& commands) {
    for (const QString& words : commands) { // in order, so a longer match comes later
        const qsizetype end = endOfWords(statement.line.text, words);
        const QString rest = statement.line.text.mid(end).trimmed();
        // A following `=` means that a variable with the command's name is being assigned to, so
        // the line is left to the ordinary statements.
        if (end > 0 && !rest.startsWith(u'=')) {
            statement.kind = Kind::Added;
            statement.words = words;
            statement.rest = rest;
        }
    }
    return statement.kind == Kind::Added;
}

/// `target = value`, or a call, whose empty brackets may be left out.
void parseAssignmentOrCall(Lexer& lexer, Statement& statement) {
    // An operand rather than an expression, which would take the `=` for a comparison.
    Syntax first = parseOperand(lexer);
    if (lexer.accept("=")) {
        require(isPlace(first), lexer, first, "Sem nelze přiřadit hodnotu");
        statement.kind = Kind::Assign;
        // The value goes first and the target is appended below, the same order as STORE: `x = 5`
        // gives the parts 5 and x.
        statement.parts.push_back(parseExpression(lexer));
    } else {
        // A lone `name` or `object.name` can only be meant as a call here, since reading it would
        // do nothing. `x + 1` fails below because the lexer is not at its end after x.
        if (first.kind == Syntax::Kind::Name)
            first.kind = Syntax::Kind::Call;
        if (first.kind == Syntax::Kind::Member)
            first.kind = Syntax::Kind::MethodCall;
        const bool isCall = first.kind == Syntax::Kind::Call || first.kind == Syntax::Kind::MethodCall;
        require(isCall && lexer.atEnd(), lexer, first, "Neznámý příkaz");
    }
    statement.parts.push_back(std::move(first));
}

// Holds the position in the lines and the depth counters for one parseBlock() call. An error ends
// the whole parse, so the counters need no restoring when one is thrown.
class BlockParser {
public:
    explicit BlockParser(std::span<const SourceLine> lines) : lines_(lines) {}

    /// Stops before a line that begins with one of the words, or at the end.
    Block block(Words ends = {}) {
        Block statements;
        // Without end words it runs to the last line, and a stray closing word is then refused by
        // simple().
        while (!lines_.empty() && !nextBeginsWith(ends))
            statements.push_back(statement());
        return statements;
    }

private:
    bool nextBeginsWith(Words words) const {
        return !lines_.empty() && std::ranges::any_of(words, [&](const char* word) {
            return lines_.front().keyword() == QLatin1String(word);
        });
    }

    /// Parses the next line into a statement with `parse`, which may go on to further lines.
    template <class Parse>
    Statement nextLine(Parse parse) {
        Statement statement{.line = lines_.front()};
        // The line is taken off before `parse` runs, so block() inside it starts with the line
        // below.
        lines_ = lines_.subspan(1);
        try {
            parse(statement);
        } catch (const FormulaError& error) {
            // Every enclosing statement catches the error in turn, but placed() keeps a place that
            // is already set, so in a source file the innermost line is reported.
            throw statement.line.placed(error);
        }
        return statement;
    }

    Statement statement() {
        return nextLine([this](Statement& statement) {
            if (parseAdded(statement, commands_))
                return;
            Lexer lexer(statement.line.text);
            // Each nested body adds a level of recursion, so the limit keeps deeply nested text
            // from exhausting the stack.
            if (++nesting_ > limits::nesting)
                lexer.fail("Příkazy jsou vnořeny příliš hluboko");
            if (!compound(lexer, statement))
                simple(lexer, statement);
            // For a compound statement this runs after its body was read, so a fault in the body
            // is reported before leftover text on the opening line.
            lexer.expectEnd();
            --nesting_;
        });
    }

    void simple(Lexer& lexer, Statement& statement) const {
        for (const ListForm& form : listForms) {
            if (acceptKeyword(lexer, form.word)) {
                // Optional, and without effect on the kind: `LOCAL ARRAY a[3]` is the same as
                // `LOCAL a[3]`.
                lexer.accept("ARRAY");
                statement.kind = form.kind;
                return parseList(lexer, statement, form.parseItem);
            }
        }
        if (lexer.accept("=")) {
            parseList(lexer, statement, parseExpression);
        } else if (acceptKeyword(lexer, "DO")) {
            statement.parts.push_back(parseCallWith(lexer));
        } else if (acceptKeyword(lexer, "STORE")) {
            statement.kind = Kind::Assign;
            statement.parts.push_back(parseExpression(lexer));
            lexer.expect("TO");
            parseList(lexer, statement, parseTarget);
        } else if (acceptKeyword(lexer, "RETURN")) {
            statement.kind = Kind::Return;
            if (!lexer.atEnd())
                statement.parts.push_back(parseExpression(lexer));
        } else if (const bool exits = acceptKeyword(lexer, "EXIT"); exits || acceptKeyword(lexer, "LOOP")) {
            statement.kind = exits ? Kind::Exit : Kind::Loop;
            // Counts loops of this parse only. A function body has its own parser, so it starts
            // from 0.
            if (loops_ == 0)
                throw FormulaError("Příkaz stojí mimo cyklus", lexer.text(), 0);
        } else if (endsBlock(statement.line)) {
            lexer.fail("Příkaz nepatří k žádnému otevřenému bloku");
        } else {
            parseAssignmentOrCall(lexer, statement);
        }
    }

    static bool endsBlock(const SourceLine& line) {
        static const QStringList words{"ELSE",    "ENDIF", "CASE",   "OTHERWISE",
                                       "ENDCASE", "ENDDO", "ENDFOR", "NEXT"};
        return words.contains(line.keyword());
    }

    bool compound(Lexer& lexer, Statement& statement) {
        if (acceptKeyword(lexer, "IF"))
            condition(lexer, statement);
        else if (acceptKeyword(lexer, "FOR"))
            forLoop(lexer, statement);
        else if (acceptDo(lexer, "WHILE"))
            whileLoop(lexer, statement);
        else if (acceptDo(lexer, "CASE"))
            cases(statement);
        else
            return false;
        return true;
    }

    void condition(Lexer& lexer, Statement& statement) {
        statement.kind = Kind::Choice;
        // The reference stays valid while the body is read, because statement.body grows again
        // only when ELSE is added, after the last use of `then`.
        Statement& then =
            statement.body.emplace_back(Statement{.kind = Kind::Branch, .line = statement.line});
        then.parts.push_back(parseExpression(lexer));
        lexer.accept("THEN");
        then.body = block({"ELSE", "ENDIF"});
        if (nextBeginsWith({"ELSE"}))
            statement.body.push_back(branch({"ENDIF"}));
        close(statement, {"ENDIF"});
    }

    void cases(Statement& statement) {
        statement.kind = Kind::Choice;
        // The line after DO CASE must begin with CASE, OTHERWISE or ENDCASE; with anything else
        // close() reports ENDCASE as absent.
        while (nextBeginsWith({"CASE"}))
            statement.body.push_back(branch({"CASE", "OTHERWISE", "ENDCASE"}));
        if (nextBeginsWith({"OTHERWISE"}))
            statement.body.push_back(branch({"ENDCASE"}));
        close(statement, {"ENDCASE"});
    }

    /// CASE, OTHERWISE or ELSE with its statements.
    Statement branch(Words ends) {
        return nextLine([&](Statement& branch) {
            branch.kind = Kind::Branch;
            Lexer lexer(branch.line.text);
            // ELSE and OTHERWISE leave `parts` empty, which marks a branch that holds without a
            // condition.
            if (lexer.take().is("CASE"))
                branch.parts.push_back(parseExpression(lexer));
            lexer.expectEnd();
            branch.body = block(ends);
        });
    }

    void whileLoop(Lexer& lexer, Statement& statement) {
        statement.kind = Kind::While;
        statement.parts.push_back(parseExpression(lexer));
        loopBody(statement, {"ENDDO"});
    }

    void forLoop(Lexer& lexer, Statement& statement) {
        statement.kind = Kind::For;
        statement.parts.push_back(parseName(lexer));
        // `FOR i = 1 TO 10 STEP 2` gives the parts i, 1, 10 and 2; without STEP there are three.
        for (const char* word : {"=", "TO"}) {
            lexer.expect(word);
            statement.parts.push_back(parseExpression(lexer));
        }
        if (lexer.accept("STEP"))
            statement.parts.push_back(parseExpression(lexer));
        loopBody(statement, {"ENDFOR", "NEXT"});
    }

    void loopBody(Statement& loop, Words ends) {
        // Raised for the body alone. It stays raised through an IF inside the loop, so EXIT is
        // accepted there too.
        ++loops_;
        loop.body = block(ends);
        --loops_;
        close(loop, ends);
    }

    /// Takes the closing line. What follows its word, such as the counter after NEXT, is a remark.
    void close(const Statement& opened, Words ends) {
        if (!nextBeginsWith(ends))
            throw FormulaError(QString("Chybí %1").arg(*ends.begin()), opened.line.text, 0);
        lines_ = lines_.subspan(1);
    }

    // The lines not yet taken. The span does not own them, so the caller's lines must outlive the
    // parser.
    std::span<const SourceLine> lines_;
    // Fetched once per parser, so all lines of one parse see the same commands.
    const QStringList commands_ = registry().commandNames();
    int nesting_ = 0;
    int loops_ = 0;
};

} // namespace

Block parseBlock(std::span<const SourceLine> lines) {
    return BlockParser(lines).block();
}

} // namespace tavelorn
