/*
 * Parses the text of the commands that select a table, move through its rows or change them, and
 * hands the work to a cursor or to the work areas. Each command reads its operands with a Lexer,
 * then an optional IN clause, and checks that the text ends before it acts, so that stray words
 * stop it before anything moves. Operands are evaluated as they are read, except the condition of
 * locate and the new values of replace, which stay formulas.
 */
#include "platform/tables/engine/row_commands.h"

#include "platform/formula/lexer.h"
#include "platform/tables/engine/area_argument.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

/// An alias or a tag is written as it is, or as a formula in brackets.
Value readName(Lexer& words) {
    // A bare word is the name itself, even if a variable is called the same; any other first token
    // starts a formula.
    if (words.peek().kind == Token::Kind::Name)
        return words.expectName();
    return Formula::read(words).evaluate();
}

Value readArea(Lexer& words) {
    return words.accept("IN") ? readName(words) : Value();
}

/// The command ends here, with "IN alias" unless it is for the selected table.
Cursor readTarget(Lexer& words) {
    const Value area = readArea(words);
    words.expectEnd();
    return getCursor(area);
}

// Keeps the IN of a command without an operand from being read as the operand.
bool hasOperand(const Lexer& words) {
    return !words.atEnd() && !words.peek().is("IN");
}

} // namespace

void rowCommands::select(const QString& text) {
    Lexer words(text);
    const Value area = readName(words);
    words.expectEnd();
    if (area.isEmpty())
        return workAreas::select({});
    // A value that matches an open area is replaced by that area's alias; any other goes on as its
    // text.
    const AreaList::Area* found = findArea(area);
    workAreas::select(found ? found->alias : area.toDisplay());
}

void rowCommands::go(const QString& text) {
    Lexer words(text);
    if (words.accept("TOP")) {
        readTarget(words).top();
    } else if (words.accept("BOTTOM")) {
        readTarget(words).bottom();
    } else {
        const int number = Formula::read(words).evaluate().as<int>();
        Cursor cursor = readTarget(words);
        // The number that RECNO() gives at the end leads back to the end.
        if (number < 1 || number > cursor.rowCount() + 1)
            throw Error(QString("Tabulka %1 nemá větu číslo %2.").arg(cursor.tableName()).arg(number));
        cursor.goTo(number);
    }
}

void rowCommands::skip(const QString& text) {
    Lexer words(text);
    const int rows = hasOperand(words) ? Formula::read(words).evaluate().as<int>() : 1;
    readTarget(words).skip(rows);
}

void rowCommands::seek(const QString& text) {
    Lexer words(text);
    // Evaluated before IN is read, so the alias decides which table is searched but not what the
    // key formula sees.
    const Value key = Formula::read(words).evaluate();
    readTarget(words).seekValue(key);
}

void rowCommands::locate(const QString& text) {
    Lexer words(text);
    const Formula condition = words.accept("FOR") ? Formula::read(words) : Formula();
    readTarget(words).locateFor(condition);
}

void rowCommands::replace(const QString& text) {
    Lexer words(text);
    std::vector<std::pair<QString, Formula>> replacements;
    QSet<QString> aliases;
    do {
        QString field = words.expectName();
        // The first name is taken for the field until a dot follows: in A.B, A moves to the
        // aliases and B becomes the field. A field without an alias adds an empty one, which
        // stands for the IN area.
        aliases << (words.accept(".") ? std::exchange(field, words.expectName()) : QString());
        words.expect("WITH");
        replacements.emplace_back(field, Formula::read(words));
    } while (words.accept(","));

    const Value area = readArea(words);
    words.expectEnd();
    std::optional<Cursor> target;
    // The loop above adds at least one alias, so `target` is set after this one. States are
    // compared rather than names, so different aliases of one cursor may be mixed.
    for (const QString& alias : aliases) {
        Cursor cursor = getCursor(alias.isEmpty() ? area : alias);
        if (target && target->state() != cursor.state())
            words.fail("Příkaz REPLACE může měnit jen jednu tabulku");
        target = std::move(cursor);
    }
    target->modify([&](Record& row) {
        // Values are set in the order written, on the same record, so later ones see earlier ones.
        // With QTY at 2, "QTY WITH QTY + 1, TOTAL WITH QTY * 10" gives 3 and 30.
        for (const auto& [field, value] : replacements)
            row.setValue(field, value.evaluate(row));
    });
}

void rowCommands::setOrder(const QString& text) {
    Lexer words(text);
    words.accept("TAG");
    const Value tag = hasOperand(words) ? readName(words) : Value();
    const Value area = readArea(words);
    // The direction comes after IN, and without either word it is ascending.
    const bool descending = !words.accept("ASCENDING") && words.accept("DESCENDING");
    words.expectEnd();
    getCursor(area).orderBy(tag.isEmpty() ? QString() : tag.text(),
                            descending ? Direction::Descending : Direction::Ascending);
}

} // namespace tavelorn
