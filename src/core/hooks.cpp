/*
 * Lets rows of a table decide whether a control may be edited and whether its value is accepted. A
 * place is turned into a key, the row found names a routine and perhaps a source file, and the
 * routine's answer is the verdict. Changes that the routine makes to its arguments are carried
 * back to the caller.
 */
#include "core/hooks.h"

#include "core/context/unit.h"
#include "core/writes/guarded_transaction.h"
#include "handles/syedit.h"
#include "handles/tridy.h"
#include "platform/formula/registry.h"
#include "platform/formula/source_file.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

const QString everyModule = "XX";

/// Blank when the control has no hook.
Record hookRow(const HookPlace& place) {
    // "skcisl" gives module "SK" and word "CISL". A row of the module itself wins outright over
    // the one for "XX"; the two are not merged.
    const QString stem = padded(upper(place.table.isEmpty() ? workAreas::selected() : place.table), 6);
    const QString word = stem.mid(2);
    const QString control = upper(place.control).left(10);
    const QString type = place.type.isEmpty() ? "S" : place.type;

    Cursor hooks = openTable(syedit::table, "kod");
    if (!hooks.seek(stem.left(2), word, control, type))
        hooks.seek(everyModule, word, control, type);
    return hooks.record();
}

bool allows(const QString& function, const QString& file, std::span<Value> arguments) {
    if (function.isEmpty())
        return true;

    // A routine of the program needs no file, whichever one the row names.
    std::optional<SourceFile> loaded;
    // The file is loaded when it exists, or when the routine is not registered. It stays loaded
    // until this function returns, so past the call.
    if (!file.isEmpty() && (SourceFile::exists(file) || !registry().hasRoutine(function)))
        loaded.emplace(file);

    // For a text, a logical and a number, two values are passed, and the second goes back to the
    // third argument. If an exception leaves the call, the caller's arguments keep their old
    // values.
    std::vector<Value*> origins;
    std::vector<Value> passed;
    for (Value& argument : arguments) {
        if (!argument.is(ValueType::Logical)) {
            origins.push_back(&argument);
            passed.push_back(argument);
        }
    }
    Value answer;
    runClosingTransactions([&] { answer = registry().callByReference(function, passed); });
    for (std::size_t i = 0; i < passed.size(); ++i)
        *origins[i] = passed[i];
    // The answer need not be logical: one that is not empty allows.
    return !answer.isEmpty();
}

} // namespace

bool WObj(const HookPlace& place, std::span<Value> arguments) {
    const Record hook = hookRow(place);
    return allows(hook[syedit::whenfc].trimmed(), hook[syedit::whensoub].trimmed(), arguments);
}

bool VObj(const HookPlace& place, std::span<Value> arguments) {
    const Record hook = hookRow(place);
    return allows(hook[syedit::validfc].trimmed(), hook[syedit::validsoub].trimmed(), arguments);
}

bool FINDCLASS(const QString& name) {
    // A blank name is refused before the table is opened.
    return !isBlank(name) && openTable(tridy::table, "trida").seek(name.trimmed());
}

} // namespace tavelorn
