#include "documents/framework/document_state.h"

#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

QString stateTable(const Unit& unit) {
    return unit.module() + "STAV" + unit.number();
}

bool keepsStates(const Unit& unit) {
    return !unit.module().isEmpty() && unit.firm().has(stateTable(unit));
}

std::optional<Record> stateRow(const Unit& unit, const QString& code) {
    if (!keepsStates(unit))
        return std::nullopt;
    Cursor states = unit.firm().open(stateTable(unit), "STAV");
    if (!states.seek(code))
        return std::nullopt;
    return states.record();
}

bool allowsEditing(const Unit& unit, const QString& code) {
    if (!keepsStates(unit) || code.trimmed().isEmpty())
        return true;
    const std::optional<Record> state = stateRow(unit, code);
    return state && (*state)[state_definition::editdokl];
}

} // namespace

std::optional<Record> currentState(const EditedDocument& document) {
    return stateRow(document.unit(), document.header()[sypohb::stav]);
}

bool stateAllowsEditing(const EditedDocument& document) {
    return document.isNew() || allowsEditing(document.unit(), document.header()[sypohb::stav]);
}

bool stillEditableInItsState(const EditedDocument& document) {
    if (document.isNew())
        return true;
    Cursor headers = openHeaders(document.unit());
    if (!headers.seek(document.number()))
        return true; // the save itself reports the missing header
    const QString stored = headers[sypohb::stav];
    if (allowsEditing(document.unit(), stored))
        return true;
    const Scope lent{{"stav", stored.trimmed()}};
    return Chyba("STAVY", 40), false;
}

} // namespace tavelorn
