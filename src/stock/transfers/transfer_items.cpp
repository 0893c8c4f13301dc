/*
 * Builds the layouts of the item windows from one base. sppols2() lays down the shared fields in
 * order, and each other function takes its own copy of that layout and removes or adds fields, so
 * a change to the base reaches the others as well.
 */
#include "stock/transfers/transfer_items.h"

#include "documents/framework/basepol.h"
#include "documents/framework/item_fields.h"
#include "handles/skpzhb.h"

namespace tavelorn {

using namespace item_fields;

ItemLayout sppols2() {
    ItemLayout layout{
        .caption = "Detail položky skladového přesunu", .plainLabels = true, .breakdown = false};
    auto& f = layout.fields;
    f.push_back(labelled("lokace", {}, "\\<Lokace", "pollokace"));
    // back() is the field just pushed, so such a flag has to be set before the next push.
    f.back().editable = Editable::Never;
    addCodeAndDescription(layout);
    addQuantityWithUnit(layout);
    addStockFigures(layout, {});
    addLevelStatistics(layout, {});
    f.push_back(labelled("stredisko", {}, "Středisk\\<o", "polstredisko"));
    f.push_back(labelled("projekt", {}, "Pro\\<jekt", "polprojekt"));
    f.push_back(labelled("distmnoz", {}, "\\<Dist.mn.", "poldistmnoz"));
    f.push_back(labelled("distjedn", {}, {}, "poldistjedn"));
    f.back().besidePrevious = true;
    return layout;
}

ItemLayout sppol01() {
    ItemLayout layout = sppols2();
    layout.remove({"distmnoz", "distjedn"});
    return layout;
}

ItemLayout sppold2() {
    ItemLayout layout = sppols2();
    layout.add(labelled("zeme", {}, "Číslo kupní \\<smlouvy", {}));
    layout["zeme"].width = 20;
    layout.add(labelled("skp", {}, "Číslo o\\<bjednávky", {}));
    layout["skp"].width = 20;
    layout.serialCaption = "Pro\\<vedení";
    // A new row belongs to the same contract and order as the last one, as a rule.
    layout.prepareNew = [](basepol& window, Record& item) {
        // A clone is moved to the last row, which leaves the document's own cursor in place. With
        // no rows yet, bottom() fails and the new item starts without both numbers.
        Cursor rows = window.document().items().clone();
        if (rows.bottom())
            item.set(skpzhb::zeme, rows[skpzhb::zeme]).set(skpzhb::skp, rows[skpzhb::skp]);
    };
    return layout;
}

ItemLayout sppolt1() {
    ItemLayout layout = sppols2();
    // The order matters: the price type is placed by "djcena", which must already be in the
    // layout.
    layout.add(labelled("djcena", {}, "\\<J. cena", "poldjcena"), "mjedn");
    layout.add(labelled("Poltypceny1", {}, "\\<Typ ceny", "poltypceny"), "djcena");
    return layout;
}

} // namespace tavelorn
