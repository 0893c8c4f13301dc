/*
 * Shows the users' states in a grid, with buttons that take and end the exclusive mode. Each
 * action changes the rows first and then calls nastavsql(), which rereads the two flags and the
 * grid; the buttons are enabled by those flags alone.
 */
#include "codelists/users/exclusive_mode_window.h"

#include "codelists/users/exclusive_mode.h"
#include "codelists/users/user_rows.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/sypole.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {

sysrezim::sysrezim(const QString& name)
    : mainform("Nastavení výhradního/sdíleného režimu", name), users_(usersOf(session().gfino)) {
    setModal(true);
    setClosable(false);
}

Layout sysrezim::layout() {
    return Column{
        listGrid("uzivatele", {"SY", "LUSK", "02"})
            .over(users_)
            .related(openTable(sypole::table, "polekod"), "PADR('LUSK', 10) + status")
            .hlklic("")
            .lines(10),
        Buttons{
            button("vyhradni", "\\<Výhradní", [this] { makeExclusive(); }).enabled([this] {
                return !holdsMode_;
            }),
            button("sdileny", "S\\<dílený", [this] { makeShared(); }).enabled([this] {
                // A request that is still pending can be ended here too, whichever user made it.
                return holdsMode_ || isPending_;
            }),
            spacer(),
            closeButton("konec", "S\\<končit"),
        },
    };
}

bool sysrezim::init() {
    nastavsql();
    control<maingrid>("uzivatele").becomeCurrent();
    return true;
}

void sysrezim::nastavsql() {
    holdsMode_ = holdsExclusiveMode();
    isPending_ = isExclusiveModePending();
    control<maingrid>("uzivatele").reload();
}

void sysrezim::makeExclusive() {
    // The message comes only when others are still logged in. A false answer to it takes the
    // request back; a true one leaves it pending, so the others stay kept out.
    if (!requestExclusiveMode() && !Chyba("SYSTEM", 17))
        withdrawRequest();
    nastavsql();
}

void sysrezim::makeShared() {
    returnToSharedMode();
    nastavsql();
}

} // namespace tavelorn
