/*
 * Enters the two overview windows, each created from two strings, and the two opening routines in
 * the registry under the names that formulas and menus use.
 */
#include "field_service/overviews/registration.h"

#include "field_service/overviews/extended_overview.h"
#include "field_service/overviews/partner_overview_window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerPartnerOverviews(Registry& names) {
    names.window<obprtnkelm, QString, QString>("obprtnkelm");
    names.window<obprtnkelm1, QString, QString>("obprtnkelm1");
    names.routine("GENPREHLPRTN", &GENPREHLPRTN);
    names.routine("GENPREHLSERVIS", &GENPREHLSERVIS);
}

} // namespace tavelorn
