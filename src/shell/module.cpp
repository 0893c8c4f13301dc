/*
 * Registers the shell's routines and windows under the names by which formulas reach them, and
 * adds a small routine that writes a date in formula notation.
 */
#include "shell/module.h"

#include "platform/formula/registry.h"
#include "shell/application/about_box.h"
#include "shell/login/password_change.h"
#include "shell/login/working_date.h"
#include "shell/start/exchange_modes.h"
#include "shell/toolbars/module.h"

namespace tavelorn {
namespace {

/// What stands between the braces of a date in a formula.
QString CDATUM(Date date) {
    // 5 March 2024 becomes ^2024-03-05, with zeros filling up the year, month and day.
    return u'^' + zeroPadded(date.year(), 4) + u'-' + zeroPadded(date.month(), 2) + u'-' +
           zeroPadded(date.day(), 2);
}

} // namespace

void registerShell(Registry& names) {
    registerToolbars(names);
    names.routine("CDATUM", &CDATUM);
    names.routine("VRAT_TCP_STATUS", &VRAT_TCP_STATUS);
    names.routine("ZAVRI_TCP_OBJ", &ZAVRI_TCP_OBJ);
    names.window<oaplik00>("oaplik00");
    names.window<sypsch00>("sypsch00");
    names.window<sydach00>("sydach00");
    // The date dialogue calls this same function, so both keep to one rule.
    names.routine("V_DATUM", &V_DATUM);
}

} // namespace tavelorn
