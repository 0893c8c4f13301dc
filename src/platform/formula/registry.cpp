/*
 * Keeps routines, classes and commands in three separate maps, so one name may stand in each of
 * them. Registration goes through add(), which refuses a second entry in the same map, and calls
 * go through run(), which finds the entry by its name's id and throws NotAvailable when there is
 * none. Functions of loaded source files are not stored here; calls by name look for them first,
 * so they hide routines of the same name.
 */
#include "platform/formula/registry.h"

#include "platform/formula/engine/source.h"

namespace tavelorn {

NotAvailable::NotAvailable(const QString& name)
    : Error(QString("Funkce %1 není v této verzi k dispozici.").arg(name)), name(name) {}

void Registry::add(Entries& entries, const QString& name, Routine routine, bool ofValues) {
    Entry entry{upper(name), std::make_shared<const Routine>(std::move(routine)), ofValues};
    // emplace() leaves an existing entry as it was, so the first registration still works after
    // this throw.
    if (!entries.emplace(nameId(entry.name), entry).second)
        throw Error(QString("Název %1 je zaregistrován dvakrát.").arg(name));
}

QStringList Registry::namesOf(const Entries& entries) {
    QStringList names;
    for (const auto& [id, entry] : entries)
        names << entry.name;
    // The map is unordered, so without sorting the lists could differ from one run to the next.
    names.sort();
    return names;
}

Value Registry::run(const Entries& entries, NameId id, const QString& name, std::span<Value> arguments) {
    const auto found = entries.find(id);
    if (found == entries.end())
        throw NotAvailable(name);
    const auto routine = found->second.routine; // it may change the registry while it runs
    return (*routine)(arguments);
}

void Registry::addRoutine(const QString& name, Routine routine, bool ofValues) {
    add(routines_, name, std::move(routine), ofValues);
}

void Registry::addClass(const QString& name, Routine make) {
    add(classes_, name, std::move(make));
}

void Registry::command(const QString& leadingWords, std::function<void(const QString&)> run) {
    add(commands_, leadingWords.simplified(), makeRoutine(std::move(run)));
}

void Registry::commandForm(const QString& leadingWords, std::function<bool(const QString&)> tryToRun) {
    const auto entry = commands_.find(nameId(leadingWords.simplified()));
    if (entry == commands_.end())
        throw NotAvailable(leadingWords);
    std::shared_ptr<const Routine>& run = entry->second.routine;
    // The new form holds the routine it replaces, which makes a chain: the form added last is
    // asked first, and each false passes the same text on to the one before. The command's
    // original routine ends the chain.
    run = std::make_shared<const Routine>([tryToRun, earlier = run](std::span<Value> rest) {
        return tryToRun(rest.front().text()) ? Value(true) : (*earlier)(rest);
    });
}

bool Registry::hasRoutine(const QString& name) const {
    return routines_.contains(nameId(name));
}

bool Registry::isValueRoutine(NameId id) const {
    const auto found = routines_.find(id);
    // A source function of the same name would be called in place of the routine, and nothing
    // vouches that it only computes a value.
    return found != routines_.end() && found->second.ofValues && !findSourceFunction(id);
}

bool Registry::hasClass(const QString& name) const {
    return classes_.contains(nameId(name));
}

QStringList Registry::routineNames() const {
    return namesOf(routines_);
}

QStringList Registry::classNames() const {
    return namesOf(classes_);
}

QStringList Registry::commandNames() const {
    return namesOf(commands_);
}

Value Registry::call(const QString& name, std::vector<Value> arguments) const {
    // The arguments are this method's own copy, so whatever the routine leaves in its reference
    // parameters is lost on return.
    return callByReference(name, arguments);
}

Value Registry::callByReference(const QString& name, std::span<Value> arguments) const {
    return callByReference(nameId(upper(name)), name, arguments);
}

Value Registry::callByReference(NameId id, const QString& name, std::span<Value> arguments) const {
    // This must use the same lookup as isValueRoutine(), or that check would answer for a
    // different function than the one called here.
    if (const auto function = findSourceFunction(id))
        return function->call(arguments);
    return run(routines_, id, name, arguments);
}

Value Registry::create(const QString& className, std::vector<Value> arguments) const {
    return run(classes_, nameId(className), className, arguments);
}

void Registry::runCommand(const QString& leadingWords, const QString& rest) const {
    Value argument = rest;
    // Commands get exactly one argument, the rest of the text, even when it is empty; the wrapper
    // made in commandForm() relies on this when it reads the first one.
    run(commands_, nameId(leadingWords), leadingWords, {&argument, 1});
}

// Loaded source functions stay callable, and a routine that is running survives through the
// pointer that run() holds.
void Registry::clear() {
    *this = {};
}

Registry& registry() {
    static Registry names;
    return names;
}

} // namespace tavelorn
