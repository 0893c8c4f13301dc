/*
 * Shows a single read-only number, handed over at construction and not counted again here.
 */
#include "output/generator/statistics_window.h"

#include "core/context/session.h"
#include "ui/windows/shell_link.h"

namespace tavelorn {

statsest::statsest(Decimal count) : detform("Statistika"), pocet_(count) {}

Layout statsest::layout() {
    return Column{
        Form{
            {"Počet nalezených záznamů", field("pocet", pocet_).readOnly().width(12)},
        },
        Buttons{
            spacer(),
            closeButton("konec", "S\\<končit").asCancel().asDefault(),
        },
    };
}

void statsest::whenActivated(bool /*firstTime*/) {
    // Reset before the refresh, so that the toolbar is redrawn after the state of the previously
    // active window is gone.
    session().ggrid.clear();
    session().gsydata = false;
    session().gsymark = false;
    shell::refreshDataToolbar();
}

} // namespace tavelorn
