/*
 * Makes the header's controls and hooks reachable by name. Control classes are registered under
 * the names that layouts use, and routines go into the registry passed in, under the names by
 * which hooks call them. The C++ types and functions are bound here and nowhere else in this
 * module, so a name has to be registered before a layout or a hook can be resolved through it.
 */
#include "documents/fields/header/module.h"

#include "documents/fields/header/address_controls.h"
#include "documents/fields/header/cost_controls.h"
#include "documents/fields/header/cost_fields.h"
#include "documents/fields/header/currency_controls.h"
#include "documents/fields/header/date_controls.h"
#include "documents/fields/header/description_controls.h"
#include "documents/fields/header/descriptions.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/fields/header/exchange_rate.h"
#include "documents/fields/header/header_dates.h"
#include "documents/fields/header/insolvency.h"
#include "documents/fields/header/number_controls.h"
#include "documents/fields/header/partner_controls.h"
#include "documents/fields/header/partner_fill.h"
#include "documents/fields/header/product.h"
#include "documents/fields/items/term_fields.h"
#include "documents/framework/field_controls.h"
#include "platform/forms/controls/fields.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

// Each `Kind` gets its own maker, which needs no captures because the type is fixed when the
// template is instantiated. For a control "datum" of class "dokvystdat", the maker registered
// under "dokvystdat" runs field<dokvystdat>("datum"). The string and the type are given
// separately, so nothing but the caller keeps them in step.
template <class Kind>
void control(const QString& className) {
    registerFieldControl(className, [](const QString& name) -> Control& { return field<Kind>(name); });
}

/// The classes that document headers name in their layouts.
void registerHeaderControls() {
    control<dokvystdat>("dokvystdat");
    control<dokphdat>("dokphdat");
    control<dokspldat>("dokspldat");
    control<dokcislodokl>("dokcislodokl");
    control<dokdoklno>("dokdoklno");
    control<dokdevcastka>("dokdevcastka");
    control<dokvcislo>("dokvcislo");
    control<dokvsymbol>("dokvsymbol");
    control<dokvarsymbol>("dokvarsymbol");
    // These two build their lists from the record of their window as well as from the header
    // document.
    control<polaradek>("polaradek");
    control<polkrodkaz>("polkrodkaz");
    // These two work by the current unit and the location of their window or row, and do not ask
    // for a header document in their lists and checks.
    control<dokpreskod>("dokpreskod");
    control<dokpresmnoz>("dokpresmnoz");
    control<dokprkod>("dokprkod");
    control<dokprkod1>("dokprkod1");
    control<dokprno>("dokprno");
    control<dokprcisl>("dokprcisl");
    control<dokmena>("dokmena");
    control<dokkurzmn>("dokkurzmn");
    control<dokstredisko>("dokstredisko");
    control<dokprojekt>("dokprojekt");
    control<dokkodsest>("dokkodsest");
    control<dokucetno>("dokucetno");
    control<dokplatba>("dokplatba");
    control<dokdoprava>("dokdoprava");
    control<dokadresy>("dokadresy");
    control<dokadrplus>("dokadrplus");
    control<dokkosoba>("dokkosoba");
    control<dokzodpoved>("dokzodpoved");
    control<dokstat>("dokstat");
    control<polnazev>("polnazev");
    control<polmesto>("polmesto");
    control<polpsc>("polpsc");
    control<dokprstat>("dokprstat");
    control<dokkoment>("dokkoment");
    control<dokpopisbut>("dokpopisbut");
    control<detdescbutt>("detdescbutt");
    control<detdoklbutt>("detdoklbutt");
    control<dokukoly>("dokukoly");
    control<doknovyukol>("doknovyukol");
    control<dokllock>("dokllock");
    control<dokskla>("dokskla");
    control<dokprepcastku>("dokprepcastku");
    control<dokvypdopr>("dokvypdopr");
    control<dokslevproc>("dokslevproc");
    control<polbsaldo>("polbsaldo");
    control<polpocopra>("polpocopra");
}

} // namespace

// The names are plain strings, so renaming a C++ function leaves its callers working as long as
// the string stays. The control classes do not go into `names` but through registerFieldControl.
void registerHeaderFields(Registry& names) {
    names.routine("V_PRKOD", &V_PRKOD);
    names.routine("V_VYSTDAT", &V_VYSTDAT);
    names.routine("W_KURZMN", &W_KURZMN);
    names.routine("W_STREDIS", &W_STREDIS);
    names.routine("V_KODSEST", &V_KODSEST);
    names.routine("V_KSSEST", &V_KSSEST);
    names.routine("V_UCETNO", &V_UCETNO);
    names.routine("V_POPIS", &V_POPIS);
    names.routine("VALIREJSTR", &VALIREJSTR);
    names.routine("CISTIHTML", &CISTIHTML);
    registerHeaderControls();
}

} // namespace tavelorn
