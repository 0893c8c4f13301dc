/*
 * Splits formula text into tokens, one ahead of the reader. A Scanner skips blanks and comments
 * and reads the single token after a position; the Lexer keeps that token in next_, and take()
 * hands it out and scans the following one. What a bracket or a point means can depend on the
 * character just before it, so the Scanner gets the whole text and not only the rest.
 */
#include "platform/formula/lexer.h"

#include "platform/formula/formula.h"
#include "platform/values/czech.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool startsName(QChar c) {
    return c.isLetter() || c == u'_';
}

bool continuesName(QChar c) {
    return startsName(c) || isDigit(c);
}

/// What stands between the braces of a date or date-time.
std::optional<Value> dateLiteral(QString text) {
    static const QRegularExpression yearFirst(R"(^\^\s*(\d{4})[-./](\d\d?)[-./](\d\d?)(?:[\s,T]+(.*))?$)");
    static const QRegularExpression blank(R"(^[\s./:,^-]*$)");

    text = text.trimmed();
    // Braces with nothing but separators hold an empty date, or an empty date-time when there is a
    // colon.
    if (blank.match(text).hasMatch())
        return text.contains(u':') ? Value(DateTime()) : Value(Date());
    // The year-first form is turned round for the Czech parser: ^2024-05-01 13:30 becomes
    // 01.05.2024 13:30.
    if (const auto parts = yearFirst.match(text); parts.hasMatch())
        text =
            parts.captured(3) + '.' + parts.captured(2) + '.' + parts.captured(1) + ' ' + parts.captured(4);

    if (!text.contains(u':')) {
        if (const auto date = czech::parseDate(text))
            return *date;
    }
    if (const auto moment = czech::parseDateTime(text))
        return *moment;
    return std::nullopt;
}

/// Finds the one token that follows a position.
class Scanner {
public:
    Scanner(const QString& text, int position) : text_(text), begin_(position) {}

    Token scan() {
        skipBlanksAndComments();
        if (begin_ >= text_.size())
            return token(Token::Kind::End, 0);

        const QChar first = at(0);
        if (startsName(first))
            return token(Token::Kind::Name, lengthWhile(0, continuesName));
        // A leading point begins a number, as in .5, only where no operand stands directly before
        // it.
        if (isDigit(first) || (first == u'.' && isDigit(at(1)) && !followsOperand()))
            return number();
        if (first == u'"' || first == u'\'')
            return quoted(first);
        if (first == u'[' && !followsOperand())
            return quoted(u']');
        if (first == u'{')
            return date();
        return first == u'.' ? dotted() : symbol();
    }

private:
    // A place outside the text gives a null QChar, which belongs to no class, so looking ahead or
    // back needs no bounds check.
    QChar at(int offset) const {
        const int index = begin_ + offset;
        return index >= 0 && index < text_.size() ? text_[index] : QChar();
    }

    QStringView ahead(int length) const { return QStringView(text_).mid(begin_, length); }

    bool startsWith(const char* word) const {
        return QStringView(text_).mid(begin_).startsWith(QLatin1String(word), Qt::CaseInsensitive);
    }

    int lengthWhile(int length, bool (*belongs)(QChar)) const {
        while (belongs(at(length)))
            ++length;
        return length;
    }

    /// Tells the bracket of a[1] from that of a quoted [text].
    bool followsOperand() const { return continuesName(at(-1)) || at(-1) == u')' || at(-1) == u']'; }

    void skipBlanksAndComments() {
        while (at(0).isSpace() || startsWith("&&")) {
            // A blank moves on by one; a comment runs up to the line break, which the outer loop
            // then skips as a blank.
            const bool comment = !at(0).isSpace();
            do
                ++begin_;
            while (comment && begin_ < text_.size() && at(0) != u'\n');
        }
    }

    // Upper case lets names and words be compared however they were typed; begin and end still
    // point at the original.
    Token token(Token::Kind kind, int length) const {
        return {
            .kind = kind, .text = upper(ahead(length).toString()), .begin = begin_, .end = begin_ + length};
    }

    Token literal(Value value, int length) const {
        return {
            .kind = Token::Kind::Literal, .value = std::move(value), .begin = begin_, .end = begin_ + length};
    }

    [[noreturn]] void fail(const QString& reason) const { throw FormulaError(reason, text_, begin_); }

    Token number() const {
        int length = lengthWhile(0, isDigit);
        if (at(length) == u'.' && !startsName(at(length + 1))) // the point of 1.AND. is not the number's
            length = lengthWhile(length + 1, isDigit);
        // The added 0 turns .5 into 0.5, and 5. becomes 05 once its point is dropped.
        QString digits = '0' + ahead(length).toString();
        if (digits.endsWith(u'.'))
            digits.chop(1);
        const auto value = Decimal::parse(digits);
        if (!value)
            fail("Číslo je příliš velké");
        return literal(*value, length);
    }

    QString enclosed(QChar closing) const {
        // The first closing character ends the content, as there is no escape; a text that holds
        // one kind of quote needs another kind around it.
        const auto end = text_.indexOf(closing, begin_ + 1);
        if (end < 0)
            fail(QString("Chybí uzavírací znak %1").arg(closing));
        return text_.mid(begin_ + 1, end - begin_ - 1);
    }

    Token quoted(QChar closing) const {
        const QString content = enclosed(closing);
        return literal(content, static_cast<int>(content.size()) + 2);
    }

    Token date() const {
        const QString content = enclosed(u'}');
        const auto value = dateLiteral(content);
        if (!value)
            fail("Neplatné datum");
        return literal(*value, static_cast<int>(content.size()) + 2);
    }

    Token dotted() const {
        for (const char* word : {".AND.", ".OR.", ".NOT."}) {
            if (startsWith(word))
                return token(Token::Kind::Symbol, static_cast<int>(qstrlen(word)));
        }
        // At the first point of a.f.AND.b, at(3) is the A, so .f. is read as a member and not as
        // false; in x = .F. no operand stands directly before the point.
        const bool isMember = followsOperand() && startsName(at(3)); // the field f of a.f.AND.b
        if (!isMember && (startsWith(".T.") || startsWith(".F.")))
            return literal(startsWith(".T."), 3);
        return token(Token::Kind::Symbol, 1);
    }

    Token symbol() const {
        // Pairs are tried first, or <= would fall into two tokens. Any other character becomes a
        // symbol of its own, so refusing unknown ones is left to whoever reads the tokens.
        for (const char* pair : {"==", "<>", "!=", "<=", ">=", "=<", "=>", "**", "->"}) {
            if (startsWith(pair))
                return token(Token::Kind::Symbol, 2);
        }
        return token(Token::Kind::Symbol, 1);
    }

    // Only a reference, so the text must outlive the Scanner.
    const QString& text_;
    int begin_;
};

} // namespace

// next_ is scanned from the member text_, which therefore has to be initialised before it.
Lexer::Lexer(QString text, int position)
    : text_(std::move(text)), position_(position), next_(Scanner(text_, position).scan()) {}

Token Lexer::take() {
    // The following token is scanned at once, so an error in it is thrown here, while the one
    // before it is being taken. At the end of the text the End token comes again.
    position_ = next_.end;
    return std::exchange(next_, Scanner(text_, position_).scan());
}

bool Lexer::accept(const char* wordOrSymbol) {
    if (!next_.is(wordOrSymbol))
        return false;
    take();
    return true;
}

void Lexer::expect(const char* wordOrSymbol) {
    if (!accept(wordOrSymbol))
        fail(QString("Chybí „%1“").arg(wordOrSymbol));
}

QString Lexer::expectName() {
    if (next_.kind != Token::Kind::Name)
        fail("Chybí název");
    return take().text;
}

void Lexer::expectEnd() const {
    // Quoted from the text itself, since a literal token carries no text and a name is in upper
    // case.
    if (!atEnd())
        fail(QString("Nečekané „%1“").arg(text_.mid(next_.begin, next_.end - next_.begin)));
}

void Lexer::fail(const QString& reason) const {
    throw FormulaError(reason, text_, next_.begin);
}

} // namespace tavelorn
