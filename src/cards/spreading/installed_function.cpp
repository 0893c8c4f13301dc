/*
 * Resolves a name to a callable function, preferring a registered routine to a source file, and
 * makes every call through the registry by that name.
 */
#include "cards/spreading/installed_function.h"

#include "platform/formula/registry.h"

namespace tavelorn {

InstalledFunction::InstalledFunction(QString name) : name_(std::move(name)) {}

std::unique_ptr<InstalledFunction> InstalledFunction::find(const QString& name, const QString& firmFolder) {
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<InstalledFunction> function(new InstalledFunction(name));
    if (registry().hasRoutine(name))
        return function;
    // A bare name is a file of the start folder.
    for (const QString& path : {firmFolder + name, name}) {
        // The folder is joined to the name as it stands, so it must end with a separator.
        if (SourceFile::exists(path)) {
            function->source_.emplace(path);
            return function;
        }
    }
    return nullptr;
}

Value InstalledFunction::call(std::vector<Value> arguments) const {
    return registry().call(name_, std::move(arguments));
}

} // namespace tavelorn
