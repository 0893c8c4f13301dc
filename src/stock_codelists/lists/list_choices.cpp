/*
 * Fills the currency and location combos of item lists and ties a list to the document being
 * edited. itemKeptOpenFor tests the right, the current item and its window in turn and gives an
 * empty path at the first failure. showEditedDocument finds the same window through gaktdoklad and
 * brings it forward together with its item.
 */
#include "stock_codelists/lists/list_choices.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "documents/fields/edited_item.h"
#include "handles/skjelo.h"
#include "handles/ucmeny.h"
#include "platform/forms/controls/control.h"
#include "platform/forms/window.h"

namespace tavelorn {

Items currencyChoices() {
    Items shown{""};
    const Unit current = Unit::current();
    const QString home = current.homeCurrency().trimmed();
    for (const Record& row : current.open(ucmeny::table, "MENA").all()) {
        // Both sides are trimmed, so padding in the table cannot bring the home currency in again
        // beside the blank that stands for it.
        if (row[ucmeny::mena].trimmed() != home)
            shown.add(Item(row[ucmeny::mena]));
    }
    return shown;
}

Items locationChoices() {
    Items shown{{"", ""}};
    for (const Record& row : Unit::current().open(skjelo::table, "LOKACE").all())
        shown.add({row[skjelo::lokace], row[skjelo::loknazev]});
    return shown;
}

QString itemKeptOpenFor() {
    const QString document = session().gaktdoklad.trimmed();
    if (document.isEmpty() || !Ispris("NEZAVIREJ", {.module = "SY"}))
        return {};
    const QString item = document + ".polobj";
    const EditedItem* entry = editedItemOf(item);
    if (!entry || entry->item.value("KOD").text().trimmed().isEmpty())
        return {};
    // A stored item whose goods the window does not let the user change gets none from a list either.
    const auto set = Window::named(document);
    // A window that is not found leaves the pointers after it null, so the one test of code below
    // covers the whole chain.
    const auto itemWindow = set ? set->detail("polobj") : nullptr;
    const Control* code = itemWindow ? itemWindow->find<Control>("kod") : nullptr;
    if (!code || !code->isEnabled())
        return {};
    // With gaktdoklad "dok" the result is "dok.polobj.kod.value".
    return item + ".kod.value";
}

void showEditedDocument() {
    if (const auto document = Window::named(session().gaktdoklad.trimmed())) {
        document->show();
        if (const auto item = document->detail("polobj"))
            item->show();
    }
}

} // namespace tavelorn
