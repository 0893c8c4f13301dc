/*
 * Shows the form that moves one document to another state. The window checks the document, takes
 * its edit lock and works out a proposal; the user may change it, and uloz hands the choice to
 * changeState and closes. aktdokl ties these steps together: it is emptied on each refusal,
 * because destrmodul takes a filled number to mean that the lock is held. Lookups open their own
 * cursor on the states, so finding a description does not move the row on which propose stands.
 */
#include "workflow/states/state_change_window.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/state_definition.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/values/text.h"
#include "ui/combos/code_combos.h"
#include "ui/launchers/launchers.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {
namespace {

namespace st = state_definition;

constexpr int noDocument = 5;       ///< SYMODS 5
constexpr int documentMissing = 1;  ///< SYMODS 1
constexpr int documentFinished = 15; ///< SYMODS 15
constexpr int reopen = 16;          ///< STAVY 16, a question
constexpr int noNewState = 15;      ///< STAVY 15

/// A production order's state must say at which stage of production it stands, or it could not be written.
bool belongsToProduction(const Record& state) {
    return state[st::predvyd] || state[st::prubvyd] || state[st::povyd] || state[st::poprij];
}

} // namespace

void openStateChange(const DocumentNumber& document, const QString& opener) {
    showNamedWindow("stav" + document.text(), "zmenstav",
                    {document.module(), document.unit(), 0, document, opener});
}

// An empty value and 0 both mean no document, which initmodul then refuses. The modal setting is
// read only when there is a unit, because the place it is looked up for comes from the unit.
zmenstav::zmenstav(const QString& name, const QString& module, const QString& unit, const Value& /*alias*/,
                   const Value& doklad, const Value& opener)
    : basemodul(name, module, unit),
      aktdokl(doklad.isEmpty() || doklad == Value(0) ? DocumentNumber() : doklad.as<DocumentNumber>()),
      zaklad(opener.text()) {
    property({"aktdokl", [this] { return Value(padded(aktdokl.text(), 12)); }, nullptr});
    property("zaklad", zaklad);
    property({"helpcontextid", [this] { return Value(helpTopic_); }, nullptr});
    method("uloz", [this] { uloz(); });
    if (hasUnit())
        setModal(Ispris("MODALSTAV", placeOf(this->unit())));
}

QString zmenstav::captionText() const {
    return "Změna stavu dokladu " + aktdokl.text();
}

Layout zmenstav::layout() {
    const auto states = [this] {
        return openStates(unit(), Ispris("RIPRIDX", placeOf(unit())) ? "RIPR" : "PORADI");
    };
    auto& chosen = field<maincombo>("nstav", nstav)
                       .from(states, {st::stav, st::popis, st::poradi})
                       .toolTip("Stav následující po ukončení tohoto stavu")
                       .changed([this] {
                           // The form shows nnazev as a computed field, so it has to be brought in
                           // line with nstav here.
                           nnazev = descriptionOf(nstav);
                           refresh();
                       });
    if (Modul == "VY")
        chosen.only(belongsToProduction);
    // A state's description takes up to 50 characters, and a description cut short names no state.
    constexpr int description = 50;
    return Column{
        Form{
            {"Aktuální stav",
             Row{computed("pstav", [this] { return Value(pstav); }).width(15),
                 computed("pnazev", [this] { return Value(pnazev); }).width(description).stretch(1)}},
            {"\\<Nový stav",
             Row{chosen.width(15),
                 computed("nnazev", [this] { return Value(nnazev); }).width(description).stretch(1)}},
            {"\\<Provedl", field("provedl", provedl).length(15)},
        },
        Buttons{
            spacer(),
            button("uloz", "Změna stav\\<u", [this] { uloz(); }).asDefault(),
            closeButton("konec", "S\\<končit").asCancel(),
        },
    };
}

bool zmenstav::initmodul() {
    // A helpid of 7 gives the topic "075000".
    helpTopic_ = zeroPadded(unit().moduleRow()[symods::helpid], 2) + "5000";
    if (aktdokl.isEmpty())
        return Chyba("SYMODS", noDocument), false;
    Cursor header = unit().open(sypohb::table, "DOKLAD");
    // hasStates comes first because propose opens the state table, and openStates throws for a
    // unit that has none.
    if (!hasStates(unit()) || !header.seek(aktdokl)) {
        aktdokl = {};
        return Chyba("SYMODS", documentMissing), false;
    }
    // Only a user who may reopen is asked; the others go straight to the refusal. The question
    // comes before the lock, so this window does not hold the document while it waits for the
    // answer.
    if (header[sypohb::ukonceno] && !(mayReopen() && Chyba("STAVY", reopen))) {
        aktdokl = {};
        return Chyba("SYMODS", documentFinished), false;
    }
    if (!ZamkniD(header)) {
        aktdokl = {};
        return false;
    }
    // The lock has to be freed here: once aktdokl is empty, destrmodul returns without doing so.
    if (!propose(header)) {
        OdemkniD(header);
        aktdokl = {};
        return Chyba("SYMODS", documentFinished), false;
    }
    provedl = session().gaktjmeno;
    return true;
}

bool zmenstav::propose(Cursor& header) {
    pstav = header[sypohb::stav];
    pnazev = descriptionOf(pstav);
    // The current state has not ended, so it is offered again: ZAPISSTAV finishes the newest
    // history row when it is given that row's own code.
    if (!header[sypohb::konecst]) {
        nstav = pstav;
        nnazev = pnazev;
        return true;
    }
    Cursor states = openStates(unit());
    const bool known = states.seek(pstav);
    const int sequence = known ? states[st::poradi] : 0;
    std::optional<Record> proposal;
    if (known && sequence != 0) {
        proposal = nextSequenceState(unit(), sequence);
        if (!proposal) {
            // After the last state of the sequence, a user who may not reopen gets the header
            // marked as finished and a refusal; one who may gets an empty field and has to choose
            // the state.
            if (!mayReopen()) {
                header.update({{sypohb::ukonceno, true}});
                return false;
            }
            nstav = nnazev = {};
            return true;
        }
    } else if (known) {
        const std::optional<Record> last = lastSequenceState(unit(), aktdokl);
        // Sequence 0 lies outside the sequence, so typzmen decides. If the document last reached
        // 20 of 10, 20 and 30, type 1 offers 30, type 2 offers 20 and type 3 the state in
        // dalsistav; another type offers nothing.
        switch (states[st::typzmen]) {
        case 1: proposal = nextSequenceState(unit(), last ? (*last)[st::poradi] : 0); break;
        case 2: proposal = last; break;
        case 3:
            if (states.seek(states[st::dalsistav]))
                proposal = states.record();
            break;
        default: return true;
        }
        // With nothing found, the current state is offered. It is sought again because type 3 may
        // have moved the cursor.
        if (!proposal && states.seek(pstav))
            proposal = states.record();
    }
    if (proposal) {
        nstav = (*proposal)[st::stav];
        nnazev = (*proposal)[st::popis];
    }
    return true;
}

QString zmenstav::descriptionOf(const QString& state) const {
    Cursor states = openStates(unit());
    return !state.isEmpty() && states.seek(state) ? states[st::popis] : QString();
}

bool zmenstav::mayReopen() const {
    return Ispris("VRATSTAV", placeOf(unit()));
}

void zmenstav::uloz() {
    if (nstav.trimmed().isEmpty()) {
        Chyba("STAVY", noNewState);
        return;
    }
    if (provedl.trimmed().isEmpty())
        provedl = session().gaktjmeno;
    // The answer is not used: the window closes after a refusal as well.
    changeState(unit(), aktdokl, Value(nstav), provedl);
    close();
}

void zmenstav::destrmodul() {
    if (aktdokl.isEmpty())
        return;
    // The cursor of initmodul was local to it, so the header is looked up again.
    Cursor header = unit().open(sypohb::table, "DOKLAD");
    if (header.seek(aktdokl))
        OdemkniD(header);
}

} // namespace tavelorn
