/*
 * Reaches the parts of `yksystem` by name at run time, member by member, so callers need not know
 * their types. call() and set() go through part() and drop the request when it finds nothing.
 */
#include "ui/windows/shell_link.h"

#include "platform/formula/variables.h"
#include "platform/values/object.h"

#include <QStringList>

namespace tavelorn::shell {
namespace {

Object* objectIn(const std::optional<Value>& value) {
    return value && value->is(ValueType::Object) ? value->object() : nullptr;
}

} // namespace

Object* part(const QString& path) {
    Object* found = objectIn(variables::find("yksystem"));
    // One missing name leaves null for the rest of the path; empty parts are skipped, so an empty
    // path gives `yksystem` itself.
    for (const QString& name : upper(path).split(u'.', Qt::SkipEmptyParts))
        found = found ? objectIn(found->member(name)) : nullptr;
    return found;
}

void call(const QString& path, const QString& method, std::vector<Value> arguments) {
    if (Object* target = part(path); target && target->hasMethod(upper(method)))
        target->callMethod(upper(method), arguments);
}

void set(const QString& path, const QString& property, const Value& value) {
    if (Object* target = part(path))
        target->setMember(upper(property), value);
}

void refreshDataToolbar() {
    call("systemtool", "obnov");
}

void resetIdleTimer() {
    call("stopky", "reset");
}

} // namespace tavelorn::shell
