/*
 * Guards the deletion of a state and mends the sequence after it. mayDelete looks through the
 * document headers for one in that state and refuses with a message if it finds one; zrusakce
 * hands the deleted row to closeUpAfter, which works on the rows that remain.
 */
#include "service/register/state_list.h"

#include "core/context/session.h"
#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"

namespace tavelorn {

namespace st = state_definition;

bool stateInUse(const Unit& unit, const QString& state) {
    Cursor headers = openHeaders(unit);
    const QString own = unit.module() + unit.number();
    for (const Record& header : headers.all()) {
        // The prefix is compared case-sensitively, which is what leaves out the cancelled keys.
        if (header[sypohb::doklad].text().startsWith(own) && header[sypohb::stav] == state)
            return true;
    }
    return false;
}

void closeUpAfter(Cursor& states, const Record& deleted) {
    const int place = deleted[st::poradi];
    if (place == 0)
        return;
    const QString code = deleted[st::stav];
    Cursor all = states.clone();
    for (bool more = all.top(); more; more = all.next()) {
        const Record& state = all.record();
        if (state[st::stav] == code)
            continue;
        // With places 1, 2, 3 and 4 and the state at 2 deleted, 3 becomes 2, 4 becomes 3 and 1
        // stays.
        if (state[st::poradi] > place)
            all.update({{st::poradi, state[st::poradi] - 1}});
        if (all.record()[st::dalsistav] == code)
            all.update({{st::dalsistav, QString()}, {st::typzmen, 1}});
    }
}

szstav::szstav(const ListCall& call) : sycisl(call) {}

bool szstav::mayDelete(const Record& row) {
    const QString state = row[st::stav];
    if (!stateInUse(Unit(session().firm(), list().modul, list().aktjedn), state))
        return true;
    const Scope lent{{"stav", state.trimmed()}};
    Chyba("SKCISL", 9);
    return false;
}

bool szstav::allows(const QString& right) const {
    // Only adding and changing depend on the editor's class; other rights go straight to the base
    // list.
    if ((right == u"INS" || right == u"EDIT") && !registry().hasClass(call.editor))
        return false;
    return sycisl::allows(right);
}

void szstav::zrusakce(const Record& row) {
    closeUpAfter(table(), row);
}

} // namespace tavelorn
