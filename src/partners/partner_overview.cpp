#include "partners/partner_overview.h"

#include "codelists/launchers/print_tables.h"
#include "codelists/launchers/printing.h"
#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/open_tables.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/syukol.h"
#include "partners/overview_parts.h"
#include "platform/values/clock.h"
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
    const Value number = contact.record().value("NRREC");
    const QString alias = uniqueName();
    Cursor one = kont_.openAgain("nrrec");
    one.setRange({KeyPiece(number)});
    const OpenF printed{alias, std::move(one)};
    const PrintedRows partner(alias, "tiskprtn", prtn_.openAgain("partner"), Formula("PRNO + PRKOD"), false);
    const Scope lent{{"tiskkontakt", number}};
    showPrintManager("OBKONT50", alias, "NRREC = m.tiskkontakt", "tisk_dokladu");
}

void PartnerOverview::editTask() {
    Cursor task = ukol_.openAgain("nrrec");
    if (!findListed(tasks_, task))
        return;
    control<maingrid>("info.ukoly.seznam").setFocus();
    if (taskEditorBroughtForward())
        return;
    // The right comes first: a mark taken for a user who may not edit would never be given back, as the
    // editor gives back only a mark that it is told it holds.
    const bool locked = Ispris("EDIT", {.module = "SY", .list = "UKOL"}) && ZamkniD(task);
    openTaskEditor({task.record().value("NRREC"), locked, overviewTaskEditor});
    restrictLists();
}

void PartnerOverview::resolveTask() {
    Cursor task = ukol_.openAgain("nrrec");
    if (!findListed(tasks_, task))
        return;
    task.update({{syukol::vyridil, session().gaktjmeno}, {syukol::vyrizeno, Clock::now()}});
    restrictLists();
    control<maingrid>("info.ukoly.seznam").setFocus();
}

} // namespace tavelorn
