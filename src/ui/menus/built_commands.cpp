/*
 * Finds out, without running a command, which routines and classes it needs that the registry
 * lacks. Launchers are declared at registration into one shared map; missingNames later parses the
 * command as a formula, walks its calls and asks each declared launcher which classes it would
 * open. A launcher declared after such a check has no part in its result.
 */
#include "ui/menus/built_commands.h"

#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/syntax.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

std::map<QString, ClassesOpened> launchers;

/// Every command that can open a window can also be written as a formula.
std::optional<Formula> asFormula(const QString& command) {
    // Rewrites the command form as a call: "DO stav WITH 1, 2" becomes "stav( 1, 2)" and a bare
    // "stav" becomes "stav()". Text that is already a call does not match and is parsed as it
    // stands.
    static const QRegularExpression call(R"(^(?:DO\s+)?(\w+)(?:\s+WITH\b(.*))?$)",
                                         QRegularExpression::CaseInsensitiveOption);
    QString text = command.trimmed();
    if (const QRegularExpressionMatch match = call.match(text); match.hasMatch())
        text = match.captured(1) + u'(' + match.captured(2) + u')';
    try {
        return Formula(text.startsWith(u'=') ? text.mid(1) : text);
    } catch (const FormulaError&) {
        return std::nullopt; // one of the other commands, such as RELEASE
    }
}

QStringList classesOpenedBy(const Syntax& node) {
    // Keys are stored in upper case and looked up by the name as the syntax tree gives it.
    if (node.kind != Syntax::Kind::Call || !launchers.contains(node.name))
        return {};
    std::vector<Value> arguments;
    for (const Syntax& operand : node.operands)
        arguments.push_back(operand.kind == Syntax::Kind::Literal ? operand.value : Value());
    return launchers.at(node.name)(arguments);
}

} // namespace

void declareLauncher(const QString& routine, ClassesOpened classes) {
    launchers.insert_or_assign(upper(routine), std::move(classes));
}

void declareLauncher(const QString& routine, const QString& fixedClass, std::vector<int> classArguments) {
    declareLauncher(routine, [=](std::span<const Value> arguments) {
        QStringList classes{fixedClass};
        for (const int position : classArguments) {
            // A class name computed at run time is not text here, so it is passed over and never
            // reported.
            if (position < std::ssize(arguments) && arguments[position].is(ValueType::Text))
                classes << arguments[position].text();
        }
        return classes;
    });
}

bool isRegistered(const QString& name) {
    return name.endsWith("()") ? registry().hasRoutine(name.chopped(2)) : registry().hasClass(name);
}

QStringList missingNames(const QString& command) {
    if (isBlank(command))
        return {};
    QStringList missing = routinesOfCommand(command);
    missing.removeIf([](const QString& name) { return registry().hasRoutine(name); });

    if (const std::optional<Formula> formula = asFormula(command)) {
        formula->syntax().forEach([&](const Syntax& node) {
            for (const QString& name : classesOpenedBy(node)) {
                // Blank names come from launchers declared with "" as their fixed class.
                if (!isBlank(name) && !isRegistered(name.trimmed()))
                    missing << upper(name.trimmed()).remove("()");
            }
        });
    }
    return missing;
}

} // namespace tavelorn
