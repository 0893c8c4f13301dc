/*
 * Turns text into logical lines and answers questions about statements that are already parsed.
 * splitLines() strips comments and joins continuations before any parsing, and each line keeps the
 * file and number with which placed() later completes an error. calledRoutines() walks the
 * finished statements, nested bodies included.
 */
#include "platform/formula/engine/statement.h"

#include "platform/formula/engine/parser.h"

namespace tavelorn {
namespace {

QString withoutComment(const QString& text) {
    if (!text.contains(u"&&"))
        return text;
    try { // only the lexer knows whether the mark stands inside quotes
        Lexer lexer(text);
        while (!lexer.atEnd())
            lexer.take();
        return text.left(lexer.position());
    } catch (const FormulaError&) {
        return text; // the parser meets the same fault, and knows the line
    }
}

// Calls and arrays are gathered separately, since a read such as `a(1)` looks like a call and its
// declaration may come later or in a nested body.
void collect(const Block& block, QStringList& calls, QStringList& arrays) {
    using enum Statement::Kind;
    for (const Statement& statement : block) {
        const auto kind = statement.kind;
        const bool declares = kind == Public || kind == Private || kind == Local || kind == Dimension ||
                              kind == Parameters || kind == LocalParameters;
        for (const Syntax& part : statement.parts) {
            collectRoutines(part, calls);
            if (declares)
                arrays << declaredName(part).name;
        }
        collect(statement.body, calls, arrays);
    }
}

} // namespace

QString SourceLine::keyword() const {
    qsizetype end = 0;
    while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'_'))
        ++end;
    // `loop = 1` gives an empty keyword, while `IF x = 1` gives IF, because only the sign right
    // after the first word counts.
    return QStringView(text).mid(end).trimmed().startsWith(u'=') ? QString() : upper(text.left(end));
}

FormulaError SourceLine::placed(const FormulaError& error) const {
    if (file.isEmpty() || !error.place.isEmpty())
        return error;
    return {error.reason, error.formula, error.position,
            QString("%1, řádek %2").arg(file, QString::number(number))};
}

std::vector<SourceLine> splitLines(const QString& text, const QString& file) {
    std::vector<SourceLine> lines;
    bool continued = false;
    int number = 0;
    for (const QString& written : text.split(u'\n')) {
        ++number;
        QString code = withoutComment(written).trimmed();
        // Within a continuation a leading `*` is a multiplication and a blank line simply ends the
        // statement, so neither is skipped there.
        if (!continued && (code.isEmpty() || code.startsWith(u'*')))
            continue;
        if (!continued)
            lines.push_back({.file = file, .number = number});
        continued = code.endsWith(u';');
        if (continued)
            code.back() = u' ';
        lines.back().text += code;
    }
    return lines;
}

const Syntax& declaredName(const Syntax& declaration) {
    return declaration.kind == Syntax::Kind::Cell ? declaration.operands[0] : declaration;
}

std::span<const Syntax> declaredSizes(const Syntax& declaration) {
    // A Cell holds the name first, so `a[3, 2]` skips one operand to give 3 and 2; `a(3)` is a
    // Call, whose operands are all sizes.
    return std::span(declaration.operands).subspan(declaration.kind == Syntax::Kind::Cell ? 1 : 0);
}

QStringList calledRoutines(const Block& block) {
    QStringList calls;
    QStringList arrays;
    collect(block, calls, arrays);
    calls.removeIf([&](const QString& name) { return arrays.contains(name); });
    return calls;
}

} // namespace tavelorn
