/*
 * Describes the fields of the component window as an ordered list that mixes fields defined here
 * with groups added by shared helpers. The order of the calls matters, as later fields are
 * appended after earlier ones.
 */
#include "stock/assembly/assembly_items.h"

#include "documents/framework/basepol.h"
#include "documents/framework/item_fields.h"
#include "handles/skpzhb.h"

namespace tavelorn {

using namespace item_fields;

ItemLayout jmpol01() {
    ItemLayout layout{
        .caption = "Detail položky jednoduché montáže", .plainLabels = true, .breakdown = false};
    auto& f = layout.fields;
    f.push_back(labelled("lokace", {}, "\\<Lokace", "pollokace"));
    // back() means the field just pushed, so its conditions must be set before anything else is
    // added.
    f.back().enabled = [](basepol& w) { return editable(w) && w.isNew() && has(w, "JINYSKLAD"); };
    addCodeAndDescription(layout);
    addQuantityWithUnit(layout);
    f.push_back(labelled("djcena", {}, "\\<Referenční jednot. cena", "poldjcena"));
    f.back().visible = [](basepol& w) { return bool(w.record()[skpzhb::skstr]); };
    addStockFigures(layout, {});
    addLevelStatistics(layout, {});
    f.push_back(labelled("stredisko", {}, "Středisk\\<o", "polstredisko"));
    f.push_back(labelled("projekt", {}, "Pro\\<jekt", "polprojekt"));
    return layout;
}

} // namespace tavelorn
