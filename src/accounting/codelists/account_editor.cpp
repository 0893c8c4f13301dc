/*
 * Lays out the editor of one account as a header with pages for posting, open items and budget
 * fields. The pages share no state but the edited record: most enabling and visibility conditions
 * are functions that read it, so the account type, the module and the tick boxes govern fields
 * elsewhere in the form.
 */
#include "accounting/codelists/account_editor.h"

#include "accounting/codelists/controls.h"
#include "handles/ucproj.h"
#include "handles/ucstre.h"
#include "handles/uctype.h"
#include "handles/vkcisl.h"

namespace tavelorn {

// Whether the number may be edited is fixed from aktdokl when the layout is built, unlike the
// conditions given as functions. The budget page is built in any case and hidden when the record
// has no odpa, which stands for the whole set of budget fields.
Layout uctyed::fields() {
    return Column{
        Form{
            {"Čís\\<lo účtu", field(uctype::ucetno).enabled(!aktdokl)},
            {"P\\<opis účtu", field(uctype::popis).width(50).stretch(1)},
            {"\\<Typ účtu", field<arraycombo>(uctype::ucettyp).list("UCTYPY"), "Rozlišení účtu",
             field(uctype::doplntyp).upper()},
        },
        Pages{
            Page{"Účtování", postingPage()},
            Page{"Saldo a evidence", openItemsPage()},
            // Only firms that keep budget books have these fields.
            Page{"Rozpočtová skladba", budgetPage()}.visible(record().has(uctype::odpa)),
        },
    };
}

Layout uctyed::postingPage() {
    // A heading account, type "*", has all four posting permissions disabled, but its centre and
    // project settings don't depend on this.
    const auto sides = [this] { return !isHeading(); };
    // The standard centre and project can be filled in only while the matching requirement is
    // ticked; the conditions read the record's flags directly.
    return Row{
        Group{"Povolené strany",
              Form{{field(uctype::md).caption("Povolení účtovat na \\<Má dáti").enabled(sides)},
                   {field(uctype::dal).caption("Povolení účtovat na \\<Dal").enabled(sides)},
                   {field(uctype::rmd).caption("\\<Ruční účtování na Má dáti").enabled(sides)},
                   {field(uctype::rdal).caption("Ruč\\<ní účtování na Dal").enabled(sides)}}},
        Group{"Středisko a projekt",
              Form{
                  {field(uctype::stredisko).caption("Vyža\\<dovat středisko")},
                  {"Standardní stř\\<edisko",
                   field<maincombo>(uctype::stdstred)
                       .from(unit(), ucstre::table, "stredisko", {ucstre::stredisko, ucstre::popis})
                       .enabled([this] { return record()[uctype::stredisko]; })},
                  {field(uctype::projekt).caption("Vyžadov\\<at naplnění projektu")},
                  {"Standardní pro\\<jekt",
                   field<maincombo>(uctype::stdproj)
                       .from(unit(), ucproj::table, "projekt", {ucproj::projekt, ucproj::popis})
                       .width(12)
                       .enabled([this] { return record()[uctype::projekt]; })},
              }},
    };
}

Layout uctyed::openItemsPage() {
    // An account tied to a module closes manual matching and the non-tax flag, while the unit
    // field opens in exactly the opposite case.
    const auto noModule = [this] { return !hasModule(); };
    // The label and the field for vykod share this condition, so they show and hide together when
    // evid changes to or from "VY".
    const auto isWorkInProgress = [this] { return record()[uctype::evid] == u"VY"; };
    return Form{
        {"Modul", moduleCombo(uctype::modul), "Jednotka",
         unitCombo(record(), uctype::jednno, uctype::modul).enabled([this] { return hasModule(); })},
        {field(uctype::osaldo).caption("Povolení ruč\\<ního párování").enabled(noModule)},
        {"T\\<yp vazby", field<arraycombo>(uctype::saldotyp).list("UCSTYP").enabled([this] {
             // Either manual matching or a module is enough: with a module set, the type stays
             // editable although the osaldo box is disabled.
             return record()[uctype::osaldo] || hasModule();
         })},
        {"Způsob \\<vedení účtu", field<arraycombo>(uctype::evid).list("UCEVID")},
        {label("Výkon").visible(isWorkInProgress),
         field<novecombo>(uctype::vykod)
             .from(unit(), vkcisl::table, "kod", {vkcisl::kod, vkcisl::popis})
             .isupper()
             .iprazdne()
             .visible(isWorkInProgress)},
        {field<CheckBox>(uctype::nedanovy).caption("Nedaňový typ účtu").enabled(noModule)},
    };
}

Layout uctyed::budgetPage() {
    return Form{
        {"ODPA", field(uctype::odpa).width(50)},          {"Položka MD", field(uctype::polmd).width(50)},
        {"Položka DAL", field(uctype::poldal).width(50)}, {"Úč.znak MD", field(uctype::uzmd).width(50)},
        {"Úč.znak DAL", field(uctype::uzdal).width(50)},
    };
}

bool uctyed::isHeading() const {
    return record()[uctype::ucettyp] == u"*";
}

bool uctyed::hasModule() const {
    return !record()[uctype::modul].isEmpty();
}

} // namespace tavelorn
