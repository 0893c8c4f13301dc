/*
 * Turns the general list window into that of the locations by giving its choose button another
 * task and checking a location before it is deleted.
 */
#include "codelists/locations/location_list.h"

#include "core/messages.h"
#include "handles/skjelo.h"
#include "handles/skstlo.h"

namespace tavelorn {

LocationList::LocationList(const ListCall& given) : sycisl(given) {
    call.target.clear();
    property("riokno", riokno_);
}

Layout LocationList::layout() {
    const Layout base = sycisl::layout();
    base["aktual"].setVisible(false);
    base["vyber"].setCaption("Roční \\<inventura");
    base["vyber"].setVisible(true);
    return base;
}

bool LocationList::mayDelete(const Record& location) {
    // The message appears only when SKSTLO has a row under the location's code; without one the
    // deletion may go on.
    return !unit().open(skstlo::table, "kod").seek(location[skjelo::lokace]) || !Chyba("SKCISL", 8);
}

void LocationList::vyber() {
    if (!findRow())
        return;
    polozky().setFocus();
    editRow(riokno_, Ispris("INVENTURA", list().place()));
}

} // namespace tavelorn
