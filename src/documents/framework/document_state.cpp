#include "documents/framework/document_state.h"

#include "handles/state_definition.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

QString stateTable(const Unit& unit) {
    return unit.module() + "STAV" + unit.number();
}

bool keepsStates(const Unit& unit) {
    return !unit.module().isEmpty() && unit.firm().has(stateTable(unit));
}

} // namespace

std::optional<Record> currentState(const EditedDocument& document) {
    const Unit& unit = document.unit();
    if (!keepsStates(unit))
        return std::nullopt;
    Cursor states = unit.firm().open(stateTable(unit), "STAV");
    if (!states.seek(QString(document.header()[sypohb::stav])))
        return std::nullopt;
    return states.record();
}

bool stateAllowsEditing(const EditedDocument& document) {
    if (document.isNew() || !keepsStates(document.unit()) || document.header()[sypohb::stav].isEmpty())
        return true;
    const std::optional<Record> state = currentState(document);
    return state && (*state)[state_definition::editdokl];
}

} // namespace tavelorn
