/*
 * Looks routines up by upper-cased name in one shared map, and turns to the formula registry only
 * when the map has no match.
 */
#include "documents/framework/document_routines.h"

#include "platform/formula/registry.h"

#include <map>

namespace tavelorn {
namespace {

std::map<QString, DocumentRoutine>& routines() {
    static std::map<QString, DocumentRoutine> all;
    return all;
}

} // namespace

void registerDocumentRoutine(const QString& name, DocumentRoutine routine) {
    // Registering a name again replaces the earlier routine.
    routines().insert_or_assign(name.toUpper(), std::move(routine));
}

bool hasDocumentRoutine(const QString& name) {
    return routines().contains(name.toUpper()) || registry().hasRoutine(name);
}

int runDocumentRoutine(const QString& name, EditedDocument& document) {
    if (const auto found = routines().find(name.toUpper()); found != routines().end())
        return found->second(document);
    if (!registry().hasRoutine(name))
        return 0;
    const Value result = registry().call(name, {document.windowName});
    // An empty or logical result counts as 0, so true is not taken for check number 1.
    return result.isEmpty() || result.type() == ValueType::Logical ? 0 : result.as<int>();
}

} // namespace tavelorn
