#include "partners/partner_overview.h"

#include "core/context/session.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/syukol.h"
#include "partners/overview_parts.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {

PartnerOverview::PartnerOverview(const QString& caption, const QString& name, const QString& taskOrder)
    : mainform(caption, name), stock_(session().firm(), "SK", session().gskakt),
      prtn_(stock_.open(obprtn::table, "partner")), kont_(stock_.open(obkont::table, "partner")),
      ukol_(stock_.open(syukol::table, taskOrder)) {}

void PartnerOverview::cancelContact() {
    Cursor contact = kont_.openAgain("nrrec");
    if (removeListed(partnerContacts_, contact))
        restrictLists();
}

void PartnerOverview::printContact() {
    Cursor contact = kont_.openAgain("nrrec");
    if (!findListed(partnerContacts_, contact))
        return;
    control<maingrid>("info.kontakt.seznam").setFocus();
    printContactWithPartner(contact, prtn_);
}

void PartnerOverview::editTask() {
    Cursor task = ukol_.openAgain("nrrec");
    if (!findListed(tasks_, task))
        return;
    control<maingrid>("info.ukoly.seznam").setFocus();
    if (taskEditorBroughtForward())
        return;
    openTaskForEditing(task);
    restrictLists();
}

void PartnerOverview::resolveTask() {
    Cursor task = ukol_.openAgain("nrrec");
    if (!findListed(tasks_, task))
        return;
    markTaskDone(task);
    restrictLists();
    control<maingrid>("info.ukoly.seznam").setFocus();
}

} // namespace tavelorn
