/*
 * Rewrites key and filter formulas held as text in one pass over their characters, without a parse
 * tree. Characters gather in a token until a separator outside quotes ends it; the token is then
 * judged by that separator and by flags left from the earlier ones. A name is taken for a field
 * only if typeOf resolves it, so the result depends on what is open when the call is made.
 */
#include "core/expression_rewriting.h"

#include "platform/formula/formula.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

/// Tells the characters of a quoted text, which are never operators, from the others.
class Quotes {
public:
    // Must be given each character once and in order, since it carries the state. The closing
    // quote already answers false, but joins the token because quotes are not separators. Within
    // double quotes an apostrophe is plain text.
    bool enclose(QChar character) {
        if (open_.isNull() && (character == u'"' || character == u'\''))
            open_ = character;
        else if (character == open_)
            open_ = {};
        return !open_.isNull();
    }

private:
    QChar open_;
};

// Good for one expression: the written text and the flags are not reset between calls of rewrite.
class AliasInserter {
public:
    explicit AliasInserter(const QString& alias) : alias_(alias.trimmed()) {}

    QString rewrite(const QString& expression) {
        Quotes quotes;
        for (const QChar character : expression) {
            if (quotes.enclose(character) || !QStringView(u".+,)=}(!").contains(character)) {
                inDate_ = inDate_ || character == u'{';
                token_ += character;
                continue;
            }
            written_ += character == u'.' ? tokenBeforePoint() : tokenBefore(character);
            written_ += character;
            token_.clear();
        }
        return written_ + (mayPrefix_ && !afterAlias_ && !inDate_ ? prefixed() : token_);
    }

private:
    // Inserts the alias after leading spaces, so that the spacing of the formula is kept.
    QString prefixed() const {
        const QString name = token_.trimmed();
        if (name.isEmpty() || !typeOf(alias_ + "." + name))
            return token_;
        return QString(token_).insert(token_.indexOf(name), alias_ + ".");
    }

    // With alias h, "A=1.AND.k.B" becomes "h.A=1.AND.k.B" if k is an open alias: the points after
    // 1 and AND allow a prefix again, the one after k forbids it for B.
    QString tokenBeforePoint() {
        if (token_.isEmpty())
            return token_;
        if (token_ == u"NOT" || token_ == u"AND" || token_ == u"OR") {
            mayPrefix_ = true;
        } else if (workAreas::find(token_.trimmed())) {
            afterAlias_ = true;
        } else if (mayPrefix_ && !inDate_ && !afterAlias_) {
            return prefixed();
        } else {
            mayPrefix_ = true;
            afterAlias_ = false;
        }
        return token_;
    }

    // In "A=B+C" the = forbids a prefix, so B stays bare, and the + allows it again for C.
    QString tokenBefore(QChar separator) {
        const bool opens = separator == u'(' || separator == u'!';
        const bool adds = separator == u'+';
        const bool prefixes = !opens && !afterAlias_ && (mayPrefix_ || !adds);
        mayPrefix_ = opens || adds;
        afterAlias_ = false;
        inDate_ = inDate_ && separator != u'}';
        return prefixes ? prefixed() : token_;
    }

    QString alias_;
    QString written_;
    QString token_;
    bool mayPrefix_ = true;
    bool afterAlias_ = false;
    // Set within braces, so that the points of {1.2.2024} are not taken for the end of a field
    // name.
    bool inDate_ = false;
};

/// A constant is left out, since a query would take a number for the position of a column.
bool isKnownName(const QString& token) {
    return !token.isEmpty() && (token.front().isLetter() || token.front() == u'_') && typeOf(token);
}

} // namespace

QString VLOZALIAS(const QString& expression, const QString& alias) {
    return AliasInserter(alias).rewrite(expression);
}

QString VRATSQLORDER(const QString& key) {
    QStringList names;
    QString token;
    bool mayAdd = true; // false in the further arguments of a function
    Quotes quotes;
    // The added + ends the last token, which would otherwise be dropped.
    for (const QChar character : key + u'+') {
        if (quotes.enclose(character) || !QStringView(u"+*,)(").contains(character)) {
            token += character;
            continue;
        }
        if (mayAdd && character != u'(' && isKnownName(token.trimmed()))
            names << token.trimmed();
        // In "DOKLAD+STR(PORADI,3)" the comma stops the adding and the bracket keeps it stopped
        // until the next + or * or opening bracket.
        mayAdd = character != u',' && character != u')';
        token.clear();
    }
    return names.join(u',');
}

} // namespace tavelorn
