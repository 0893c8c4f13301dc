#include "stock_codelists/lists/list_choices.h"

#include "core/context/unit.h"
#include "handles/skjelo.h"
#include "handles/ucmeny.h"

namespace tavelorn {

Items currencyChoices() {
    Items shown{""};
    const Unit current = Unit::current();
    const QString home = current.homeCurrency().trimmed();
    for (const Record& row : current.open(ucmeny::table, "MENA").all()) {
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

} // namespace tavelorn
