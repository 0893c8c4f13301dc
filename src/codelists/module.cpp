#include "codelists/module.h"

#include "codelists/definitions/module.h"
#include "codelists/editors/save_hooks.h"
#include "codelists/locations/location_editor.h"
#include "codelists/locations/location_list.h"

namespace tavelorn {

void registerCodeLists(Registry& names) {
    registerList<sycisl>(names, "sycisl");
    registerSaveHooks(names);
    registerDefinitions(names);

    registerList<LocationList>(names, "skjelo");
    registerEditor<skjled>(names, "skjled");
}

} // namespace tavelorn
