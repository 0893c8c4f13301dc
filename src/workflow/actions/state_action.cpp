/*
 * Keeps two name tables of workflow actions, turns an action's answer into what becomes of the
 * state row, and sets up the unit in which work on a document runs. A document's action goes
 * through run, which looks up the name, asks gateOpen and then calls the routine; group actions go
 * through runGroup and have no gate. Registration has to come before the first call by name, since
 * an unknown name throws. The tables and the spread values are function-local statics, so one
 * instance of each serves the process.
 */
#include "workflow/actions/state_action.h"

#include "core/context/unit.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/values/text.h"

namespace tavelorn {

SpreadValues& spreadValues() {
    static SpreadValues values;
    return values;
}

bool gateOpen(Gate gate, const StateActionCall& call) {
    switch (gate) {
    case Gate::None: return true;
    case Gate::Finished: return call.finished;
    // The null test must come before krokstavu is read: an initial state has no change, so this
    // gate is closed for it and run answers true.
    case Gate::FinishedForward: return call.finished && call.change && call.change->krokstavu > 0;
    }
    return false;
}

ActionOutcome outcomeOf(const Value& result) {
    if (result.is(ValueType::Number)) {
        const Decimal number = result.number();
        // The two reserved numbers are tested before the sign, because both are positive and would
        // otherwise come out as Write. So 9998 gives WriteHeldDocument, 1 gives Write, 0 gives
        // Refuse and -1 gives Skip.
        if (number == serviceStateResult)
            return ActionOutcome::WriteServiceState;
        if (number == heldDocumentResult)
            return ActionOutcome::WriteHeldDocument;
        if (number < 0)
            return ActionOutcome::Skip;
        return number > 0 ? ActionOutcome::Write : ActionOutcome::Refuse;
    }
    if (result.is(ValueType::Text))
        return result.text().isEmpty() ? ActionOutcome::Refuse : ActionOutcome::Write;
    return result.is(ValueType::Logical) && result.logical() ? ActionOutcome::Write : ActionOutcome::Refuse;
}

void StateActions::add(const QString& name, Gate gate, StateActionRoutine routine) {
    // Both tables are searched, so one name cannot stand for an action and a group action at once.
    if (has(name) || hasGroup(name) || !actions_.emplace(upper(name), Entry{gate, std::move(routine)}).second)
        throw Error("Stavová akce " + name + " je registrována dvakrát.");
}

void StateActions::addGroup(const QString& name, GroupActionRoutine routine) {
    if (has(name) || !groups_.emplace(upper(name), std::move(routine)).second)
        throw Error("Stavová akce " + name + " je registrována dvakrát.");
}

bool StateActions::has(const QString& name) const {
    return actions_.contains(upper(name.trimmed()));
}

bool StateActions::hasGroup(const QString& name) const {
    return groups_.contains(upper(name.trimmed()));
}

QStringList StateActions::names() const {
    QStringList all;
    for (const auto& [name, entry] : actions_)
        all << name;
    for (const auto& [name, routine] : groups_)
        all << name;
    all.sort();
    return all;
}

Value StateActions::run(const QString& name, StateActionCall& call) const {
    const QString key = upper(name.trimmed());
    if (key.isEmpty())
        return true;
    const auto found = actions_.find(key);
    if (found == actions_.end())
        throw NotAvailable(name.trimmed());
    if (!gateOpen(found->second.gate, call))
        return true;
    return found->second.routine(call);
}

void StateActions::runGroup(const QString& call, const Decimal& stMnoz) const {
    const QString name = upper(call.section(u'(', 0, 0).trimmed());
    if (name.isEmpty())
        return;
    const auto found = groups_.find(name);
    if (found == groups_.end())
        throw NotAvailable(name);
    found->second(stMnoz);
}

StateActions& stateActions() {
    static StateActions actions;
    return actions;
}

Value inDocumentFrame(const DocumentNumber& document, const Value& whenMissing,
                      const std::function<Value(const ActionDocument& document)>& work) {
    const std::optional<Unit> unit = Unit::find(session().firm(), document.module(), document.unit());
    if (!unit || !unit->has(sypohb::table))
        return whenMissing;
    Cursor headers = unit->open(sypohb::table, "doklad");
    if (!headers.seek(document))
        return whenMissing;
    const Record header = headers.record();
    // The scope lives until work has returned or thrown, and so do the unit and the header that
    // work receives by reference. Work must not keep those references after it ends.
    const UnitScope current(*unit);
    return work({*unit, header});
}

} // namespace tavelorn
