/*
 * Reads the text of a SELECT into a SelectStatement without opening a table. SelectParser takes
 * the columns, then the sources, then the clauses, and formulas are read from the same lexer, so
 * each step starts where the last one stopped. Where one token cannot settle what follows, a copy
 * of the lexer reads ahead and replaces `lexer_` only when the guess holds. A parser serves for
 * one statement, which parse() moves out.
 */
#include "platform/query/engine/statement.h"

#include "platform/formula/lexer.h"

#include <QRegularExpression>

namespace tavelorn::query {
namespace {

// SourceSet has 32 bits, so each source that passes this limit has one of its own.
constexpr std::size_t mostSources = 30;

/// The words that may follow a source, and so are never its alias. Those that the language lacks are here
/// too, so that RIGHT JOIN is refused and not read as the inner join of a source called RIGHT.
bool isKeyword(const Token& token) {
    static constexpr const char* keywords[] = {"FROM",  "WHERE", "GROUP", "HAVING", "ORDER", "INTO", "JOIN",
                                               "INNER", "LEFT",  "RIGHT", "FULL",   "OUTER", "ON",   "UNION"};
    return std::ranges::any_of(keywords, [&](const char* word) { return token.is(word); });
}

bool isPlainName(const Token& token) {
    return token.kind == Token::Kind::Name && !isKeyword(token);
}

bool isLiteral(const Token& token, ValueType type) {
    return token.kind == Token::Kind::Literal && token.value.is(type);
}

/// SYPOLE00 of MAIN\SYPOLE00.DBF
QString stemOf(const QString& path) {
    // Both slashes part a path, and the name ends at its first point: `data/items.old.dbf` gives
    // ITEMS.
    static const QRegularExpression separator(R"([\\/])");
    return upper(path.section(separator, -1).section(u'.', 0, 0));
}

class SelectParser {
public:
    explicit SelectParser(const QString& text) : lexer_(text) { statement_.text = text; }

    SelectStatement parse() {
        lexer_.expect("SELECT");
        statement_.distinct = lexer_.accept("DISTINCT");
        readTop();
        do
            statement_.columns.push_back(column());
        while (lexer_.accept(","));
        lexer_.expect("FROM");
        readSources();
        while (readClause()) {
        }
        // A second WHERE is left unread by readClause() and refused here.
        lexer_.expectEnd();
        return std::move(statement_);
    }

private:
    Formula formula() {
        // Otherwise `SELECT kod, FROM items` could take FROM for a field.
        if (lexer_.peek().is("FROM"))
            lexer_.fail("Chybí hodnota");
        return Formula::read(lexer_);
    }

    /// TOP without a number is a field of that name.
    void readTop() {
        Lexer ahead = lexer_;
        if (!ahead.accept("TOP") || !isLiteral(ahead.peek(), ValueType::Number))
            return;
        const Decimal count = ahead.peek().value.number();
        // Checked before toInt(), as `top` is an int: TOP 2.5 and TOP 3000000000 are refused.
        if (!count.isWhole() || count > std::numeric_limits<int>::max())
            ahead.fail("Neplatný počet řádků");
        ahead.take();
        statement_.top = count.toInt();
        lexer_ = ahead;
    }

    SelectStatement::Column column() {
        if (lexer_.accept("*"))
            return {};
        Lexer ahead = lexer_;
        // `items.kod` fails at the last test, and formula() then reads it from its start, as
        // `lexer_` has not moved.
        if (const Token alias = ahead.take(); isPlainName(alias) && ahead.accept(".") && ahead.accept("*")) {
            lexer_ = ahead;
            return {.source = alias.text};
        }
        SelectStatement::Column column{.formula = formula()};
        if (lexer_.accept("AS"))
            column.name = lexer_.expectName();
        return column;
    }

    void readSources() {
        addSource();
        while (true) {
            if (lexer_.accept(",")) {
                addSource();
                continue;
            }
            // JOIN alone means INNER JOIN. Anything else ends the sources and is left for
            // readClause().
            const bool isOptional = lexer_.accept("LEFT");
            if (isOptional)
                lexer_.accept("OUTER");
            else if (!lexer_.accept("INNER") && !lexer_.peek().is("JOIN"))
                return;
            lexer_.expect("JOIN");
            // Refers into the vector, so it holds only until the next addSource(), which may move
            // the elements.
            SelectStatement::Source& joined = addSource();
            joined.isOptional = isOptional;
            lexer_.expect("ON");
            joined.on = formula();
        }
    }

    SelectStatement::Source& addSource() {
        // Kept so that the errors below point at the source's name and not behind its alias.
        const Lexer start = lexer_;
        const QString name = nameOrPath();
        const QString alias =
            lexer_.accept("AS") || isPlainName(lexer_.peek()) ? lexer_.expectName() : stemOf(name);
        if (std::ranges::count(statement_.sources, alias, &SelectStatement::Source::alias) > 0)
            start.fail(QString("Alias %1 je v dotazu dvakrát").arg(alias));
        if (statement_.sources.size() == mostSources)
            start.fail("Dotaz má příliš mnoho tabulek");
        return statement_.sources.emplace_back(SelectStatement::Source{.name = name, .alias = alias});
    }

    /// A path is no token, so without quotes it is read up to a blank or a comma.
    QString nameOrPath() {
        // \G ties the match to where the next token begins; without it the search could skip
        // ahead.
        static const QRegularExpression path(R"(\G[^\s,]+)");
        if (isLiteral(lexer_.peek(), ValueType::Text))
            return lexer_.take().value.text().trimmed();
        const QRegularExpressionMatch match = path.match(lexer_.text(), lexer_.peek().begin);
        if (!match.hasMatch() || isKeyword(lexer_.peek()))
            lexer_.fail("Chybí název tabulky");
        // The lexer restarts behind the path, since it would split `MAIN\SYPOLE00.DBF` into
        // several tokens.
        lexer_ = Lexer(lexer_.text(), static_cast<int>(match.capturedEnd()));
        return match.captured();
    }

    /// The clauses come in any order, each at most once.
    bool readClause() {
        // An empty member means that the clause has not been read, so a repeated one falls through
        // to false.
        if (statement_.where.isEmpty() && lexer_.accept("WHERE")) {
            statement_.where = formula();
        } else if (statement_.groupBy.empty() && lexer_.accept("GROUP")) {
            lexer_.expect("BY");
            do
                statement_.groupBy.push_back(formula());
            while (lexer_.accept(","));
        } else if (statement_.having.isEmpty() && lexer_.accept("HAVING")) {
            statement_.having = formula();
        } else if (statement_.orderBy.empty() && lexer_.accept("ORDER")) {
            lexer_.expect("BY");
            // Braces evaluate from left to right, so the formula is read before its direction.
            // Without ASC or DESC the order ascends.
            do
                statement_.orderBy.push_back({formula(), !lexer_.accept("ASC") && lexer_.accept("DESC")});
            while (lexer_.accept(","));
        } else if (statement_.into.isEmpty() && lexer_.accept("INTO")) {
            lexer_.expect("CURSOR");
            statement_.into = lexer_.expectName();
        } else {
            return false;
        }
        return true;
    }

    Lexer lexer_;
    SelectStatement statement_;
};

} // namespace

SelectStatement SelectStatement::parse(const QString& text) {
    return SelectParser(text).parse();
}

} // namespace tavelorn::query
