#include "stock/assembly/assembly_items.h"

#include "documents/framework/basepol.h"
#include "handles/skpzhb.h"
#include "trade/common/item_fields.h"

namespace tavelorn {

using namespace item_fields;

ItemLayout jmpol01() {
    ItemLayout layout{
        .caption = "Detail položky jednoduché montáže", .plainLabels = true, .breakdown = false};
    auto& f = layout.fields;
    f.push_back(labelled("lokace", {}, "\\<Lokace", "pollokace"));
    f.back().enabled = [](basepol& w) { return editable(w) && w.isNew() && has(w, "JINYSKLAD"); };
    f.push_back(labelled("kod", {}, "\\<Kód", "polkod"));
    f.back().editable = Editable::WhenNew;
    f.push_back({.field = "cisel", .control = "polcisel", .besidePrevious = true});
    f.back().visible = [](basepol& w) { return editable(w) && w.isNew(); };
    f.push_back(labelled("popis", {}, "P\\<opis", "polpopis"));
    f.push_back(labelled("mnoz", {}, "\\<Množství", "polmnoz"));
    f.push_back(labelled("mjedn", {}, {}, "polmjedn"));
    f.back().editable = Editable::Never;
    f.back().besidePrevious = true;
    f.push_back(labelled("djcena", {}, "\\<Referenční jednot. cena", "poldjcena"));
    f.back().visible = [](basepol& w) { return bool(w.record()[skpzhb::skstr]); };
    addStockFigures(layout, {});
    addLevelStatistics(layout, {});
    f.push_back(labelled("stredisko", {}, "Středisk\\<o", "polstredisko"));
    f.push_back(labelled("projekt", {}, "Pro\\<jekt", "polprojekt"));
    return layout;
}

} // namespace tavelorn
