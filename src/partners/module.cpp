#include "partners/module.h"

#include "partners/competitor_detail.h"
#include "partners/contact_details.h"
#include "partners/partner_list.h"

namespace tavelorn {

void registerPartners(Registry& names) {
    registerDetail<obkontdet>(names, "obkontdet");
    registerDetail<obadrdet>(names, "obadrdet");
    registerDetail<szkonkdet>(names, "szkonkdet");
    registerList<PartnerList>(names, "obprtn");
}

} // namespace tavelorn
