/*
 * Takes the standard list window's layout, hides one button and gives other controls new names and
 * captions.
 */
#include "codelists/lists/sycislbr.h"

namespace tavelorn {

Layout sycislbr::layout() {
    // Cleared before the base lays out its controls, so that isPickList() is already false by
    // then.
    call.target.clear();
    const Layout base = sycisl::layout();
    base["aktual"].setVisible(false);
    const auto rename = [&](const QString& name, const QString& newName, const QString& caption) {
        base[name].setCaption(caption);
        base[name].setName(newName);
    };
    rename("konec", "Command1", "\\<Skonči");
    rename("vloz", "Command2", "\\<Vlož");
    rename("edituj", "Command3", "\\<Edituj");
    rename("zrus", "Command4", "\\<Odstraň");
    base["polozky"].setName("grid1");
    return base;
}

} // namespace tavelorn
