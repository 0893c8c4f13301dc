/*
 * Maps class names, compared in lower case, to functions that make their controls; an unregistered
 * class gets a check box or a plain field.
 */
#include "documents/framework/field_controls.h"

#include <map>

namespace tavelorn {
namespace {

std::map<QString, FieldControlMaker>& makers() {
    // Built on first use, so registering during static initialisation finds the map ready.
    static std::map<QString, FieldControlMaker> all;
    return all;
}

} // namespace

void registerFieldControl(const QString& className, FieldControlMaker make) {
    // A later registration of the same class replaces the earlier one.
    makers().insert_or_assign(className.toLower(), std::move(make));
}

bool hasFieldControl(const QString& className) {
    return makers().contains(className.toLower());
}

Control& fieldControl(const QString& className, const QString& name, bool logical) {
    const auto found = makers().find(className.toLower());
    if (found == makers().end())
        return logical ? static_cast<Control&>(field<CheckBox>(name)) : field(name);
    Control& control = found->second(name);
    control.setName(name);
    return control;
}

} // namespace tavelorn
