#pragma once

#include "platform/values/name.h"
#include "platform/values/value.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tavelorn {

class Lexer;
class Record;
class RowScope;
struct Surroundings;
struct Syntax;

/// A formula that cannot be read or evaluated. The message shows the text and the position.
class FormulaError : public Error {
public:
    FormulaError(const QString& reason, const QString& formula, int position, const QString& place = {});

    QString reason;
    QString formula;
    int position;  ///< from 0
    QString place; ///< the file and line, for a formula in a source file
};

/// A formula that a user typed for data reaches for what it may not: it is refused before that runs.
class FormulaRefused : public FormulaError {
public:
    enum class Reach {
        Function, ///< one that does more than compute a value, or a method of an object
        Table,    ///< one that the user may not read, named by its alias
        Variable, ///< passed by reference, so that the call could change it
    };

    FormulaRefused(Reach reach, const QString& name, const QString& formula = {}, int position = 0);

    Reach reach;
    QString name; ///< as written, in upper case
};

/// An expression of the formula language (docs/formulas.md), compiled once per text. Copying is cheap.
///
/// A bare name is looked for among the bound values, then in the row, then among the variables. The row is
/// the one given to evaluate(), or else that of the selected work area.
class Formula {
public:
    /// The empty formula, like one of blank text, is true.
    Formula();
    /// Throws FormulaError.
    Formula(const QString& text);
    Formula(const char* text) : Formula(QString::fromUtf8(text)) {}

    /// Text that a user typed for data, such as a value computed for each imported row. Unlike text that the
    /// installation's data holds, it may only compute a value: it reads the row that it is given and the
    /// variables, calls the language's functions of values and the routines registered as such
    /// (Registry::valueRoutine), and reads other tables through their aliases only where
    /// setReadableTables() allows. It may not call a method, pass a variable by reference or call anything
    /// else; what EVALUATE() and TYPE() get is held to the same. Throws FormulaRefused, naming the first such
    /// thing, before anything runs; a table named by a computed alias is refused when it is reached.
    static Formula typed(const QString& text);
    bool isTyped() const { return typed_; }

    /// The formula that begins at the lexer's next token and goes as far as it can. The lexer is left at the
    /// first token that is no part of it: a comma, a word such as FROM, the end.
    static Formula read(Lexer& lexer);

    /// A copy in which `name` stands for `value`. Values are bound, never pasted into the text:
    ///     Formula("PRKOD == partner").with("partner", code)
    [[nodiscard]] Formula with(const QString& name, Value value) const;
    /// The value bound to `name`, or null.
    const Value* bound(const QString& name) const;
    /// The bound values that the text names, in its order.
    std::vector<std::pair<QString, Value>> boundValues() const;

    /// Exactly as it was given.
    const QString& text() const;
    bool isEmpty() const;
    const Syntax& syntax() const;
    /// A node of syntax() as a formula of its own, with the same bound values.
    Formula part(const Syntax& node) const;
    /// The names that it calls and that are not built in, in upper case: routines, or arrays read as name(1).
    QStringList calledRoutines() const;

    Value evaluate() const;
    Value evaluate(const Record& row) const;
    /// An alias that `rows` does not know is looked for among the work areas.
    Value evaluate(const RowScope& rows) const;

    /// As a condition: a result that is not logical is an error.
    bool holds() const;
    bool holds(const Record& row) const;
    bool holds(const RowScope& rows) const;

private:
    struct Compiled;

    Value evaluateIn(Surroundings surroundings) const;
    bool holdsIn(const Surroundings& surroundings) const;

    std::shared_ptr<const Compiled> compiled_;
    QList<std::pair<NameId, Value>> bound_;
    bool typed_ = false;
};

/// Which tables a typed formula may read through an alias, by the name of the table behind it. The layer
/// that knows the user's rights sets it; until then such a formula reads no table but the row it is given.
void setReadableTables(std::function<bool(const QString& table)> mayRead);
/// Whether the innermost formula that this thread evaluates was typed by a user, so that the tables it
/// reaches are checked.
bool readsAreChecked();
/// For a routine that reaches a work area which the formula names: throws FormulaRefused when the formula
/// that calls it was typed by a user who may not read that table.
void checkReadable(const QString& alias, const QString& table);
/// A formula of text that the running formula hands to a routine, as LOOKUP() gets one: typed when that
/// formula is.
Formula passedFormula(const QString& text);

/// The type that `text` evaluates to, or nothing when it cannot be read or evaluated. Never throws.
std::optional<ValueType> typeOf(const QString& text);

/// Whether the language itself has a function of this name.
bool isBuiltIn(const QString& name);

/// Runs a command held in data, such as that of a menu row: a call, an assignment, DO ... WITH. Throws
/// FormulaError; what a called routine throws passes through unchanged.
void runCommand(const QString& text);
/// Only compiles a command. Throws FormulaError.
void checkCommand(const QString& text);
/// What Formula::calledRoutines() is for a formula.
QStringList routinesOfCommand(const QString& text);

} // namespace tavelorn
