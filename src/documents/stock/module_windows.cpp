/*
 * Builds the window of a module without a register: buttons that open three popup menus, a unit
 * chooser and a place for a subclass's buttons. The menu names and the help topic are derived from
 * the module, and choosing a unit from the menu ends in seljedn, which switches the window and
 * redraws it.
 */
#include "documents/stock/module_windows.h"

#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "platform/forms/menu.h"
#include "platform/forms/prompter.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"
#include "ui/windows/captions.h"

#include <QScopeGuard>

namespace tavelorn {

ucmodul::ucmodul(const QString& name, const QString& module, const QString& unit)
    : basemodul(name, module, unit) {
    setMaximizable(false);
    property("menupop", menupop);
    property("cislpop", cislpop);
    property("aktipop", aktipop);
    property({"helpcontextid", [this] { return Value(helpTopic_); }, nullptr});
    method("seljedn", [this](const QString& unit) { seljedn(unit); });
}

Layout ucmodul::layout() {
    return Column{
        Buttons{
            button("menu", "\\<Menu sestav", [this] { showPopup(menupop); }),
            button("cisel", "Čís\\<elníky", [this] { showPopup(cislpop); }),
            button("aktivity", "\\<Periodické aktivity", [this] { showPopup(aktipop); }),
            button("zmena", "Změna \\<aktuální jednotky", [this] { chooseUnit(); }),
            moreButtons(),
            closeButton("konec", CB_KONEC),
        },
    };
}

// Fills only names that are still empty, so a subclass's presets survive, and so do names set by
// an earlier call. With `Modul` "UC" the first becomes "UCSEST".
void ucmodul::ulozjedn() {
    if (menupop.isEmpty())
        menupop = Modul + "SEST";
    if (cislpop.isEmpty())
        cislpop = Modul + "CISL";
    if (aktipop.isEmpty())
        aktipop = Modul + "PERI";
}

bool ucmodul::initmodul() {
    // The two digits of the module's help number, then the code of a module window.
    const int help = unit().moduleRow()[symods::helpid];
    // A help number of 12 gives 120100 and 7 gives 70100; a negative one, or one from 100 up,
    // gives 0.
    helpTopic_ = help >= 0 && help < 100 ? help * 10000 + 100 : 0;
    return true;
}

void ucmodul::chooseUnit() {
    Menu& units = defineMenu("uc_jednotky");
    Cursor rows = unit().firm().open(syjedn::table.inSet("00"), "jednno");
    for (const Record& row : rows.startingWith(Modul)) {
        const QString number = row[syjedn::jednno];
        // The action captures its own copy of the number, since it runs when the user picks the
        // line, after the loop has gone on to other rows.
        units.add({.prompt = number + " " + row[syjedn::nazev].trimmed(),
                   .action = [this, number] { seljedn(number); }});
    }
    showMenu(units);
    releaseMenu("uc_jednotky");
}

void ucmodul::seljedn(const QString& number) {
    Chyba("SYMODS", 4, {.notice = true});
    // The notice tells of the switch only while it runs, however it ends.
    const auto clear = qScopeGuard([] { prompter().clearNotice(); });
    // The unit changes before the refresh, so that the redrawn window shows the new one.
    changeUnit(number);
    refresh();
}

Layout skmodul::moreButtons() {
    return button("stav", "Stav \\<zásob", [] { STAVZB(); });
}

} // namespace tavelorn
