#include "stock_codelists/lists/filtered_item_list.h"

#include "core/access/rights.h"

namespace tavelorn {

FilteredItemList::FilteredItemList(const ListCall& given)
    : ItemList(given),
      panel_({.key = list().modul + list().soubor,
              .switchable = Ispris("VYBERDLE", {.module = list().modul, .list = list().soubor}),
              .windowName = [this] { return publicName(); },
              .requery = [this] { requery(); }}) {}

/// The plain list keeps its re-query to itself; the public one reaches it all the same.
void FilteredItemList::requery() {
    static_cast<sycisl&>(*this).nastavsql();
}

Layout FilteredItemList::searchBar() {
    return panel_.layout();
}

Formula FilteredItemList::condition() const {
    return panel_.condition(call.filter);
}

void FilteredItemList::whenActivated(bool firstTime) {
    if (firstTime) {
        panel_.firstActivation();
        requery();
    }
    ItemList::whenActivated(firstTime);
}

} // namespace tavelorn
