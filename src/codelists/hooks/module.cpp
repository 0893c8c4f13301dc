/*
 * Ties the names by which formulas reach the hook list, its forms and its routines to the C++ code
 * behind them. SavePol, VWhenEdit and VValidEdit act on the form open at that moment, and throw
 * Error without one.
 */
#include "codelists/hooks/module.h"

#include "codelists/hooks/function_editor.h"
#include "codelists/hooks/hook_forms.h"
#include "codelists/hooks/hook_list.h"

namespace tavelorn {

void registerHookEditors(Registry& names) {
    registerList<HookList>(names, "syedit");
    names.routine("InsPol", &InsPol);
    names.routine("EdiPol", &EdiPol);

    names.window<sytyed00>("sytyed00");
    registerEditor<sypoed00>(names, "sypoed00");
    registerEditor<sybued00>(names, "sybued00");
    names.routine("SavePol", [] { return HookForm::current().save(); });
    names.routine("VWhenEdit", [] { HookForm::current().VWhenEdit(); });
    names.routine("VValidEdit", [] { HookForm::current().VValidEdit(); });
    names.routine("EditFc", &EditFc);
}

} // namespace tavelorn
