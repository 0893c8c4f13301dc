#include "codelists/lists/pick_target.h"

#include "platform/forms/controls/control.h"
#include "platform/formula/formula.h"

namespace tavelorn {
namespace {

/// Null when the path names no live object.
Object* objectAt(const QString& path) {
    return !path.isEmpty() && typeOf(path) == ValueType::Object ? Formula(path).evaluate().object() : nullptr;
}

/// Document windows keep the value that a field had on entry, and validate only a change of it.
void forgetOriginalValue(Object* window) {
    if (const std::optional<Value> puvodni = window ? window->member("PUVODNI") : std::nullopt)
        window->setMember("PUVODNI", Value::blank(puvodni->type()));
}

} // namespace

void assignTo(const QString& target, const Value& value) {
    const Scope lent{{"_vybrano", value}};
    runCommand(target + " = m._vybrano");
}

void enterInto(const QString& target, const Value& value) {
    Object* owner = objectAt(target.section(u'.', 0, -2));
    if (!owner)
        return;
    if (!owner->hasMethod("VALID"))
        return assignTo(target, value);

    forgetOriginalValue(objectAt(target.section(u'.', 0, 0)));
    auto* control = dynamic_cast<Control*>(owner);
    if (control && upper(target.trimmed()).endsWith(".VALUE")) {
        control->enterValue(value);
    } else {
        assignTo(target, value);
        owner->callMethod("VALID", {});
    }
}

} // namespace tavelorn
