#include "field_service/overviews/extended_overview.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "handles/obprtn.h"
#include "handles/szcisl.h"
#include "handles/szkonk.h"
#include "platform/forms/controls/containers.h"
#include "platform/query/query.h"
#include "ui/grids/maingrid.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

std::function<bool(const QString&)> beginsWith(QStringList prefixes, QString butNot = {}) {
    return [prefixes = std::move(prefixes), butNot = std::move(butNot)](const QString& number) {
        if (!butNot.isEmpty() && number.startsWith(butNot))
            return false;
        for (const QString& prefix : prefixes)
            if (number.startsWith(prefix))
                return true;
        return false;
    };
}

bool isBusinessCaseUnit(const QString& unit) {
    return unit.startsWith(u'9');
}

/// Business cases are made in the current service unit when it is one of theirs, else in "91". Asking it
/// changes no current unit.
QString businessCaseUnit() {
    const QString current = session().currentUnit("SZ");
    return isBusinessCaseUnit(current) ? current : QString("91");
}

/// The service unit that "Nový doklad" of the business cases starts from: nothing where the firm has no such
/// unit, since the service windows would then look for a unit's tables that do not exist.
QString existingBusinessCaseUnit() {
    const QString unit = businessCaseUnit();
    return Unit::find(session().firm(), "SZ", unit) ? unit : QString();
}

/// The names that the firm's formulas address a document page's buttons by.
const PageButtonNames documentButtons{.open = "dokl"};

} // namespace

obprtnkelm1::obprtnkelm1(const QString& name, const QString& unit)
    : obprtnkelm(name, unit), cisl_(Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo")),
      konk_(stock_.open(szkonk::table, "partner")) {}

Layout obprtnkelm1::infoPages() {
    Layout base = obprtnkelm::infoPages();
    // The service pages ask the service module's current unit as the user left it, and their new documents
    // start from the user's own or the business cases' unit; the other pages start on the user's own.
    const auto keptServiceUnit = [] { return session().currentUnit("SZ"); };
    const bool withAdvances = Ispris("FVPP", {.module = "OB", .list = "PRTN"});
    base.add(documentsPage(
        "Servisy",
        {.name = "sz", .module = "SZ", .lists = beginsWith({"SZ"}, "SZ9"), .startUnit = keptServiceUnit},
        documentButtons));
    base.add(documentsPage("Objednávky", {.name = "op", .module = "OP", .lists = beginsWith({"OP"})},
                           documentButtons));
    base.add(documentsPage(
        "Faktury",
        {.name = "fv", .module = "FV", .lists = withAdvances ? beginsWith({"FV", "PP"}) : beginsWith({"FV"})},
        documentButtons));
    base.add(documentsPage("Výroba", {.name = "vy", .module = "VY", .lists = beginsWith({"VY"})},
                           documentButtons));
    base.add(documentsPage("Obch.případy",
                           {.name = "sz9",
                            .module = "SZ",
                            .lists = beginsWith({"SZ9"}),
                            .units = isBusinessCaseUnit,
                            .startUnit = businessCaseUnit,
                            .unitBeforeChoice = existingBusinessCaseUnit},
                           documentButtons));
    base.add(devicesPage());
    return base;
}

void obprtnkelm1::restrictLists() {
    obprtnkelm::restrictLists();
    // A service firm reads a partner's contacts by their kind: the technician's man, the buyer, ...
    Cursor contacts = Query("SELECT * FROM kontakty WHERE PRNO == reg_jednotka .AND. PRKOD == reg_kod "
                            ".AND. .NOT. ZRUSENO ORDER BY typ, kontakt")
                          .from("kontakty", kont_)
                          .with("reg_jednotka", aktprno)
                          .with("reg_kod", aktprkod)
                          .run();
    if (hidden_)
        contacts.setTest([](const Record&) { return false; });
    contacts.top();
    partnerContacts_ = std::move(contacts);
    const QString own = aktprkod;
    const QString group = record()[obprtn::kodskup];
    const QString owner = deviceOwner();
    const bool hidden = hidden_;
    Cursor devices = Query("SELECT * FROM zarizeni WHERE PRKOD == reg_kod ORDER BY vcislo")
                         .from("zarizeni", cisl_)
                         .with("reg_kod", owner)
                         .run();
    devices.setTest([hidden](const Record&) { return !hidden; });
    devices.top();
    devices_ = std::move(devices);
    Cursor competitors =
        Query("SELECT * FROM konkurence WHERE PRKOD == reg_kod .OR. (.NOT. EMPTY(reg_skupina) .AND. "
              "PRKOD == reg_skupina) ORDER BY typ")
            .from("konkurence", konk_)
            .with("reg_kod", own)
            .with("reg_skupina", group)
            .run();
    competitors.setTest([hidden](const Record&) { return !hidden; });
    competitors.top();
    competitors_ = std::move(competitors);
    for (maingrid* grid : lowerGrids_)
        grid->reload();
}

QString obprtnkelm1::deviceOwner() const {
    const QString group = record()[obprtn::kodskup];
    return group.isEmpty() ? aktprkod : group;
}

void GENPREHLSERVIS() {
    showNamedWindow("PREHLSERVIS", "obprtnkelm1", {session().gobakt});
}

} // namespace tavelorn
