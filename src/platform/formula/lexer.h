#pragma once

#include "platform/values/value.h"

namespace tavelorn {

struct Token {
    enum class Kind {
        End,
        Name,    ///< also a word such as SELECT or AND
        Literal, ///< a number, a text, a date, .T. or .F.
        Symbol,  ///< an operator, .AND., a bracket, or any other character
    };

    Kind kind = Kind::End;
    QString text; ///< of a name or a symbol, in upper case
    Value value;  ///< of a literal
    int begin = 0;
    int end = 0;

    /// Whether it is this word (given in upper case) or symbol.
    bool is(const char* wordOrSymbol) const { return text == QLatin1String(wordOrSymbol); }
};

/// Reads formulas, commands and statements token by token. Formula::read() takes a whole expression from it.
/// To look further ahead, read from a copy. Whatever fails throws FormulaError.
class Lexer {
public:
    explicit Lexer(QString text, int position = 0);

    const QString& text() const { return text_; }
    const Token& peek() const { return next_; }
    bool atEnd() const { return next_.kind == Token::Kind::End; }
    /// Where the token last taken ends.
    int position() const { return position_; }

    Token take();
    /// Takes the next token if it is this word or symbol.
    bool accept(const char* wordOrSymbol);
    void expect(const char* wordOrSymbol);
    /// In upper case.
    QString expectName();
    void expectEnd() const;

    /// Reports a fault at the next token.
    [[noreturn]] void fail(const QString& reason) const;

private:
    QString text_;
    int position_;
    Token next_;
};

} // namespace tavelorn
