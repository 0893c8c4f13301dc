#include "platform/formula/variables.h"

#include "platform/formula/lent.h"

namespace tavelorn {
namespace {

using SharedVariable = std::shared_ptr<const Variable>;

// A variable may hold the last reference to an object whose destructor uses variables itself. So whatever
// leaves these tables is destroyed only after they are consistent again.
struct Tables {
    std::unordered_map<NameId, std::vector<SharedVariable>> lent; // innermost last
    std::unordered_map<NameId, SharedVariable> published;
};

Tables& tables() {
    static auto* const all = new Tables; // never destroyed: a static object may still hold a Scope
    return *all;
}

} // namespace

Variable::Variable(QString name, Value value) : name(std::move(name)) {
    const auto cell = std::make_shared<Value>(std::move(value));
    get = [cell] { return *cell; };
    set = [cell](const Value& next) { const Value previous = std::exchange(*cell, next); };
}

Variable::Variable(QString name, std::function<Value()> get, std::function<void(const Value&)> set)
    : name(std::move(name)), get(std::move(get)), set(std::move(set)) {}

void Variable::assign(const Value& value) const {
    if (!set)
        throw Error(QString("Proměnnou %1 nelze změnit.").arg(name));
    set(value);
}

Scope::Scope(std::initializer_list<Variable> variables) : Scope(std::vector<Variable>(variables)) {}

Scope::Scope(std::vector<Variable> variables) {
    for (Variable& variable : variables) {
        const auto& added = variables_.emplace_back(std::make_shared<const Variable>(std::move(variable)));
        tables().lent[nameId(added->name)].push_back(added);
    }
}

Scope::~Scope() {
    for (const SharedVariable& variable : variables_) {
        const auto namesakes = tables().lent.find(nameId(variable->name));
        std::erase(namesakes->second, variable);
        if (namesakes->second.empty())
            tables().lent.erase(namesakes);
    }
}

Value Scope::operator[](const QString& name) const {
    for (auto variable = variables_.rbegin(); variable != variables_.rend(); ++variable) {
        if (nameId((*variable)->name) == nameId(name))
            return (*variable)->get();
    }
    throw Error(QString("Proměnná %1 neexistuje.").arg(name));
}

namespace variables {

void publish(Variable variable) {
    const NameId id = nameId(variable.name);
    const auto replaced =
        std::exchange(tables().published[id], std::make_shared<const Variable>(std::move(variable)));
}

void release(const QString& name) {
    const auto released = tables().published.extract(nameId(name));
}

void releaseAll() {
    const auto released = std::exchange(tables().published, {});
}

SharedVariable lookUp(NameId name) {
    const Tables& all = tables();
    if (const auto lent = all.lent.find(name); lent != all.lent.end())
        return lent->second.back();
    const auto published = all.published.find(name);
    return published == all.published.end() ? nullptr : published->second;
}

bool isLent(NameId name) {
    return tables().lent.contains(name);
}

bool exists(const QString& name) {
    return lookUp(nameId(name)) != nullptr;
}

std::optional<Value> find(const QString& name) {
    const auto variable = lookUp(nameId(name));
    return variable ? std::optional(variable->get()) : std::nullopt;
}

void assign(const QString& name, const Value& value) {
    if (const auto variable = lookUp(nameId(name)))
        variable->assign(value);
    else
        publish({name, value});
}

} // namespace variables
} // namespace tavelorn
