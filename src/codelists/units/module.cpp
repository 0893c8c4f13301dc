/*
 * Enters the unit editors, list, window and two routines in the registry under fixed names.
 * Callers use these strings: openEditor() asks for "syjeed" and SPRAVAJEDN for "sysprj".
 */
#include "codelists/units/module.h"

#include "codelists/units/unit_administration.h"
#include "codelists/units/unit_editor.h"
#include "codelists/units/unit_list.h"
#include "codelists/units/unit_wizard.h"

namespace tavelorn {

void registerUnits(Registry& names) {
    registerEditor<syjeed>(names, "syjeed");
    registerEditor<syjewi>(names, "syjewi");
    registerList<UnitList>(names, "syjedn");
    names.window<UnitAdministration, QString>("sysprj");
    names.routine("SPRAVAJEDN", &SPRAVAJEDN);
    names.routine("STAVJEDN", &STAVJEDN);
}

} // namespace tavelorn
