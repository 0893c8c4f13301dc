/*
 * Sets up the data that the steps of a state change share, and turns a state row into what the
 * history writer needs.
 */
#include "workflow/states/state_run.h"

#include "handles/state_definition.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {

StateRun::StateRun(const Unit& unit, QString performer, const BulkRun* bulk)
    : unit(unit), states(openStates(unit)), performer(std::move(performer)), bulk(bulk),
      pending(unit.firm()) {}

// Trimming turns a blank vykonej into an empty action, for which ZAPISSTAV runs nothing.
StateToWrite stateToWrite(const Record& state) {
    return {.code = state[state_definition::stav],
            .description = state[state_definition::popis],
            .right = state[state_definition::pravo],
            .action = state[state_definition::vykonej].trimmed().toUpper(),
            .sequence = state[state_definition::poradi]};
}

} // namespace tavelorn
