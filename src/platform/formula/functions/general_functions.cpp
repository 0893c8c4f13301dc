/*
 * Chooses between arguments, evaluates text as a formula, asks for types and members, makes
 * objects and compares values. Functions entered as steer get the call unevaluated and evaluate
 * its operands through the Evaluator, which lets them skip some or catch errors; the others get
 * finished values. The table at the end decides which of the two ways a name takes.
 */
#include "platform/formula/engine/evaluator.h"
#include "platform/formula/engine/operators.h"
#include "platform/formula/functions/built_in.h"
#include "platform/formula/registry.h"
#include "platform/values/object.h"

namespace tavelorn {
namespace {

QString textOf(const Evaluator& evaluator, const Syntax& node) {
    const Value value = evaluator.valueOf(node);
    return evaluator.at(node, [&] { return value.as<QString>(); });
}

// The values of ValueType are themselves the letters; no type gives U.
QString typeLetter(std::optional<ValueType> type) {
    return QChar::fromLatin1(type ? static_cast<char>(*type) : 'U');
}

/// IIF and ICASE: pairs of a condition and a result, then perhaps a result for when none holds.
Value choose(const Evaluator& evaluator, const Syntax& call) {
    // ICASE(a, 1, b, 2, 3) has 5 operands: the pairs begin at 0 and 2, and operand 4 is the result
    // when neither condition holds. With an even number nothing is left over and the result is the
    // empty Value. Results that are not chosen are not evaluated, so an error in them does not
    // surface.
    std::size_t next = 0;
    for (; next + 1 < call.operands.size(); next += 2) {
        if (evaluator.isTrue(call.operands[next]))
            return evaluator.valueOf(call.operands[next + 1]);
    }
    return next < call.operands.size() ? evaluator.valueOf(call.operands[next]) : Value();
}

Value evaluateText(const Evaluator& evaluator, const Syntax& call) {
    return evaluator.valueOfText(textOf(evaluator, call.operands[0]));
}

Value typeOfText(const Evaluator& evaluator, const Syntax& call) {
    return typeLetter(evaluator.typeOfText(textOf(evaluator, call.operands[0])));
}

Value typeOfValue(const Evaluator& evaluator, const Syntax& call) {
    // Only a FormulaError becomes U; other exceptions pass through.
    try {
        return typeLetter(evaluator.valueOf(call.operands[0]).type());
    } catch (const FormulaError&) {
        return typeLetter(std::nullopt);
    }
}

Value createObject(const Evaluator& evaluator, const Syntax& call) {
    const QString className = textOf(evaluator, call.operands[0]);
    // The arguments are evaluated from left to right, before create() runs.
    std::vector<Value> arguments;
    for (const Syntax& argument : std::span(call.operands).subspan(1))
        arguments.push_back(evaluator.valueOf(argument));
    return registry().create(className, std::move(arguments));
}

/// PEMSTATUS(object, name, 5); 5 asks whether the member exists, and is the only question there is.
Value hasMember(Arguments a) {
    if (a.whole(2, 5) != 5)
        throw Error("Třetím argumentem funkce PEMSTATUS může být jen 5");
    Object* object = a[0].object();
    const QString name = upper(a.text(1).trimmed());
    // The null check comes first, so a null object has no members.
    return object && (object->hasMethod(name) || object->member(name).has_value());
}

Value isListed(Arguments a) {
    return std::ranges::any_of(a.all().subspan(1), [&](const Value& item) {
        return applyBinary(Syntax::Operator::Equal, a[0], item).logical();
    });
}

Value isBetween(Arguments a) {
    // Both bounds belong to the range.
    return compareLeading(a[0], a[1]) >= 0 && compareLeading(a[0], a[2]) <= 0;
}

bool isLess(const Value& a, const Value& b) {
    return compare(a, b) < 0;
}

// MIN and MAX need at least one argument, since they dereference the element found; of equal
// values the first is returned.
constexpr BuiltIn functions[] = {
    {.name = "IIF", .fewest = 3, .most = 3, .steer = choose},
    {.name = "ICASE", .fewest = 2, .most = BuiltIn::any, .steer = choose},
    {.name = "EVALUATE", .fewest = 1, .most = 1, .steer = evaluateText},
    {.name = "TYPE", .fewest = 1, .most = 1, .steer = typeOfText},
    {.name = "VARTYPE", .fewest = 1, .most = 1, .steer = typeOfValue},
    {.name = "CREATEOBJECT", .fewest = 1, .most = BuiltIn::any, .steer = createObject, .ofValues = false},
    {"PEMSTATUS", 2, 3, hasMember},
    {"EMPTY", 1, 1, [](Arguments a) -> Value { return a[0].isEmpty(); }},
    {"EVL", 2, 2, [](Arguments a) { return a[0].isEmpty() ? a[1] : a[0]; }},
    {"BETWEEN", 3, 3, isBetween},
    {"INLIST", 2, BuiltIn::any, isListed},
    // With one argument these two are the totals of a query, which must get past the parser.
    {"MIN", 1, BuiltIn::any, [](Arguments a) { return *std::ranges::min_element(a.all(), isLess); }},
    {"MAX", 1, BuiltIn::any, [](Arguments a) { return *std::ranges::max_element(a.all(), isLess); }},
};

} // namespace

std::span<const BuiltIn> generalFunctions() {
    return functions;
}

} // namespace tavelorn
