/*
 * Turns the formulas of a grid view into ones that can run on the tables at hand. The marks are
 * first swapped for aliases, then the result is tested against the rows. A column formula that
 * fails the test gets a second try with prefixed field names, and an access formula that fails
 * denies.
 */
#include "ui/grids/placeholders.h"

#include "platform/formula/registry.h"
#include "platform/formula/syntax.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

constexpr QStringView marks = u"&@#?";

// Walks the syntax tree and is true only if each field, variable, table member and routine in it
// exists now. It evaluates nothing, so the row's values have no say.
bool knowsNames(const Syntax& node, const Cursor& rows) {
    if (node.kind == Syntax::Kind::Name)
        return rows.has(node.name) || variables::exists(node.name);
    if (node.kind == Syntax::Kind::Variable)
        return variables::exists(node.name);
    if (node.kind == Syntax::Kind::Member) {
        const Cursor* table = workAreas::find(node.operands[0].name);
        return table && table->has(node.name);
    }
    if (node.kind == Syntax::Kind::Call && !node.builtIn && !registry().hasRoutine(node.name))
        return false;
    return std::ranges::all_of(node.operands,
                               [&](const Syntax& operand) { return knowsNames(operand, rows); });
}

/// Names come first, so that a formula that fails only on the present row, as by dividing by zero, stays.
std::optional<Formula> usable(const QString& text, const Cursor& rows) {
    try {
        const Formula formula = text;
        if (!knowsNames(formula.syntax(), rows))
            rows.evaluate(formula);
        return formula;
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

QString Placeholders::replacedIn(QString text) const {
    QString alias;
    for (int index = 0; index < marks.size(); ++index) {
        // The alias carries over to the marks after it: with {"A", "", "B", ""}, "&" and "@" give
        // A, "#" and "?" give B.
        if (!aliases[index].isEmpty())
            alias = aliases[index];
        if (alias.isEmpty())
            text.remove(QString(marks[index]) + u'.');
        text.replace(marks[index], alias);
    }
    return text;
}

std::optional<Formula> Placeholders::columnFormula(const QString& given, const Cursor& rows) const {
    QString text = given.startsWith(u'%') ? given.mid(1) : given;
    if (!window.isEmpty())
        text.replace("gaktobj", window);
    if (auto formula = usable(replacedIn(text), rows))
        return formula;

    // The results of reports hold the fields of related tables under the prefixes A_, B_ and C_.
    QString owner = "&.";
    // With T as the first related alias "@.KOD" becomes T.A_KOD; without one it becomes "&.KOD",
    // which replacedIn() then resolves.
    for (int index = 1; index < marks.size(); ++index) {
        if (!aliases[index].isEmpty())
            owner = aliases[index] + u'.' + QChar(u'A' + index - 1) + u'_';
        text.replace(QString(marks[index]) + u'.', owner);
    }
    return usable(replacedIn(text), rows);
}

bool Placeholders::allows(const QString& access, const Cursor& rows) const {
    try {
        return isBlank(access) || rows.evaluate(replacedIn(access)).logical();
    } catch (const Error&) {
        return false;
    }
}

} // namespace tavelorn
