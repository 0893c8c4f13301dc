/*
 * Replaces the fixed search fields of the item list with a filter panel. The panel supplies the
 * whole condition and asks for a re-query through a callback, while stock, prices and picking stay
 * with the base list. Activation prepares the panel first and hands over to the base afterwards.
 */
#include "stock_codelists/lists/filtered_item_list.h"

#include "core/access/rights.h"
#include "platform/forms/forms.h"
#include "stock_codelists/lists/list_choices.h"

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

bool FilteredItemList::has(const QString& right) const {
    return Ispris(right, {.module = "SK", .list = "CISL"});
}

Layout FilteredItemList::searchBar() {
    // The related rows are keyed anew before the re-query, so that the rows shown next already
    // carry the new currency and location.
    const auto shownAnew = [this] {
        rekeyRelated();
        requery();
    };
    return Column{
        panel_.layout(),
        Row{Row{"Měna cen", field<ComboBox>("mena", menapcen).items(currencyChoices()).changed(shownAnew)}
                .visible(has("ZOBRMENU")),
            Row{"Lokace", field<ComboBox>("lokace", lokace)
                              .items(locationChoices())
                              .columns({5, 20})
                              .changed(shownAnew)}
                .visible(has("ZOBRLOKA")),
            spacer()},
    };
}

Formula FilteredItemList::condition() const {
    return panel_.condition(call.filter);
}

/// Beside an edited document the list follows the item that the document stands on.
void FilteredItemList::whenActivated(bool firstTime) {
    // The target and key field are set again at each activation, because the document may
    // meanwhile stand on another item.
    if (const QString item = itemKeptOpenFor(); !item.isEmpty()) {
        call.target = item;
        call.keyField = "KOD";
        panel_.resetOnActivation();
    }
    if (firstTime) {
        panel_.firstActivation();
        requery();
    }
    ItemList::whenActivated(firstTime);
}

bool FilteredItemList::staysOpenAfterPick() const {
    return !itemKeptOpenFor().isEmpty();
}

void FilteredItemList::vyber() {
    // Asked before the pick, so that the answer describes the state in which the user picked.
    const bool staysOpen = staysOpenAfterPick();
    ItemList::vyber();
    if (staysOpen)
        showEditedDocument();
}

} // namespace tavelorn
