/*
 * Describes the item window as an ordered list of fields, each tied to a named control, with the
 * rules for when it can be changed. The rules are functions called with the window, so price
 * fields follow the direction of the row being shown.
 */
#include "stock/internal/internal_items.h"

#include "documents/framework/basepol.h"
#include "documents/framework/item_fields.h"
#include "handles/skuchb.h"

namespace tavelorn {

using namespace item_fields;

namespace {

bool receives(basepol& window) {
    return window.record()[skuchb::skstr];
}

} // namespace

ItemLayout idpol01() {
    ItemLayout layout{.caption = "Detail položky interního dokladu", .plainLabels = true, .breakdown = false};
    // `f.back()` below means the field pushed last, so each setting has to follow its own
    // `push_back` directly; a field inserted between them would take the setting instead.
    auto& f = layout.fields;
    f.push_back(labelled("typ", {}, "\\<Typ", "poltyp"));
    f.back().editable = Editable::Never;
    f.push_back(labelled("lokace", {}, "\\<Lokace", "pollokace"));
    // The location can be chosen while the item is new and is fixed afterwards.
    f.back().editable = Editable::WhenNew;
    addCodeAndDescription(layout);
    addQuantityWithUnit(layout);
    f.push_back(labelled("djcena", {}, "\\<Jednotková cena", "poldjcena"));
    // This rule and the one of `dcena` are opposites: on an editable issue only the unit price is
    // open, on an editable receipt only the total.
    f.back().enabled = [](basepol& w) { return editable(w) && !receives(w); };
    f.push_back(currencyBeside("dmena", {}));
    f.push_back(labelled("dcena", {}, "\\<Celková cena", "poldcena"));
    f.back().enabled = [](basepol& w) { return editable(w) && receives(w); };
    f.push_back(currencyBeside("dmena1", {}));
    f.push_back(labelled("dphkod", {}, "Kód \\<DPH", "poldphkod"));
    f.push_back(labelled("dcenadph", {}, "DP\\<H", "poldcenadph"));
    f.push_back(currencyBeside("dmena2", {}));
    addStockFigures(layout, {});
    f.push_back(labelled("stredisko", {}, "Středisk\\<o", "polstredisko"));
    f.push_back(labelled("projekt", {}, "Pro\\<jekt", "polprojekt"));
    f.push_back(labelled("distmnoz", {}, "Dist.m\\<n.", "poldistmnoz"));
    f.push_back(labelled("distjedn", {}, {}, "poldistjedn"));
    // The unit has no caption of its own and stands beside `distmnoz`.
    f.back().besidePrevious = true;
    return layout;
}

} // namespace tavelorn
