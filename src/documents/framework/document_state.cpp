/*
 * Finds a document's state as a row of its unit's state table and takes from that row whether the
 * document may be edited. The table is known by a name built from the unit's module and number,
 * and where the firm has no such table the editing checks pass. An open document is judged by the
 * header it holds, and once more by the stored header when its edit is saved. A new document must
 * have its header stored first, since its first state is written into that row.
 */
#include "documents/framework/document_state.h"

#include "core/context/unit_tables.h"
#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"

namespace tavelorn {

QString stateTableName(const Unit& unit) {
    return unit.module() + "STAV" + unit.number();
}

bool hasStates(const Unit& unit) {
    return !unit.module().isEmpty() && unit.firm().has(stateTableName(unit));
}

Cursor openHistory(const Unit& unit) {
    if (unit.has(systhb::table))
        return unit.open(systhb::table, "DOKLAD", Direction::Descending);
    const QString own = unit.module() + "STHB" + unit.number();
    // The table takes the structure of set 01 in the template folder under the unit's own name, so
    // module OP with number 01 gets OPSTHB01.
    if (!unit.firm().has(own))
        unit.firm().create(Database::at(templateFolder).definition(systhb::table.inSet("01")).named(own));
    return unit.firm().open(own, "DOKLAD", Direction::Descending);
}

namespace {

std::optional<Record> stateRow(const Unit& unit, const QString& code) {
    if (!hasStates(unit))
        return std::nullopt;
    Cursor states = unit.firm().open(stateTableName(unit), "STAV");
    if (!states.seek(code))
        return std::nullopt;
    return states.record();
}

// An empty code passes, but a code without a row in the table is refused, as there is no flag to
// permit the edit.
bool allowsEditing(const Unit& unit, const QString& code) {
    if (!hasStates(unit) || code.trimmed().isEmpty())
        return true;
    const std::optional<Record> state = stateRow(unit, code);
    return state && (*state)[state_definition::editdokl];
}

} // namespace

// A unit without states may keep documents whose headers have no state field at all (travel orders), so
// the field is read only where the unit has a state table.
std::optional<Record> currentState(const EditedDocument& document) {
    if (!hasStates(document.unit()))
        return std::nullopt;
    return stateRow(document.unit(), document.header()[sypohb::stav]);
}

bool stateAllowsEditing(const EditedDocument& document) {
    return document.isNew() || !hasStates(document.unit()) ||
           allowsEditing(document.unit(), document.header()[sypohb::stav]);
}

bool stillEditableInItsState(const EditedDocument& document) {
    if (document.isNew() || !hasStates(document.unit()))
        return true;
    // The header is sought afresh because the copy in the window still holds the state read at
    // opening.
    Cursor headers = openHeaders(document.unit());
    if (!headers.seek(document.number()))
        return true; // the save itself reports the missing header
    const QString stored = headers[sypohb::stav];
    if (allowsEditing(document.unit(), stored))
        return true;
    const Scope lent{{"stav", stored.trimmed()}};
    // The result is false whatever the user answers to the message.
    return Chyba("STAVY", 40), false;
}

void enterFirstState(const DocumentNumber& document) {
    const std::optional<Unit> unit = Unit::of(session().firm(), document);
    if (!unit || !hasStates(*unit) || !registry().hasRoutine("INITSTAV"))
        return;
    Cursor headers = openHeaders(*unit);
    if (!headers.seek(document))
        return;
    // A state that the table knows is kept, and INITSTAV is still called for it.
    if (!stateRow(*unit, headers[sypohb::stav])) {
        Cursor states = unit->firm().open(stateTableName(*unit), "PORADI");
        // Rows with order 0 stand outside the sequence: of 0, 10 and 20, the row with 10 is taken.
        // If no row is left, the header stays as it was and INITSTAV is not called.
        states.setTest([](const Record& state) { return state[state_definition::poradi] != 0; });
        if (!states.top())
            return;
        headers.update({{sypohb::stav, states[state_definition::stav]},
                        {sypohb::konecst, !states[state_definition::prubezne]},
                        {sypohb::ukonceno, false}});
    }
    registry().call("INITSTAV", {document});
}

} // namespace tavelorn
