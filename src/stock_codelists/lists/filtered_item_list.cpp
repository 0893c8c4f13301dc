#include "stock_codelists/lists/filtered_item_list.h"

#include "core/access/rights.h"
#include "core/context/unit.h"
#include "handles/skjelo.h"
#include "handles/ucmeny.h"
#include "platform/forms/forms.h"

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

/// Blank for the home currency, then the others.
Items FilteredItemList::currencies() const {
    Items shown{""};
    const Unit current = Unit::current();
    const QString home = current.homeCurrency().trimmed();
    for (const Record& row : current.open(ucmeny::table, "MENA").all()) {
        if (row[ucmeny::mena].trimmed() != home)
            shown.add(Item(row[ucmeny::mena]));
    }
    return shown;
}

Items FilteredItemList::locations() const {
    Items shown{{"", ""}};
    for (const Record& row : Unit::current().open(skjelo::table, "LOKACE").all())
        shown.add({row[skjelo::lokace], row[skjelo::loknazev]});
    return shown;
}

Layout FilteredItemList::searchBar() {
    const auto shownAnew = [this] {
        rekeyRelated();
        requery();
    };
    return Column{
        panel_.layout(),
        Row{Row{"Měna cen", field<ComboBox>("mena", menapcen).items(currencies()).changed(shownAnew)}.visible(
                has("ZOBRMENU")),
            Row{"Lokace",
                field<ComboBox>("lokace", lokace).items(locations()).columns({5, 20}).changed(shownAnew)}
                .visible(has("ZOBRLOKA")),
            spacer()},
    };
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
