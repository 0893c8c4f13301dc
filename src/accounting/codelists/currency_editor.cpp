/*
 * Lays out the form of a currency and gives a new one its starting quantity. The code can be typed
 * just while the row is new. The bank module and unit show when the table has the bamodul field.
 */
#include "accounting/codelists/currency_editor.h"

#include "accounting/codelists/controls.h"
#include "handles/symods.h"
#include "handles/ucmeny.h"
#include "handles/uctype.h"

namespace tavelorn {

Layout ucmeed::fields() {
    const bool banks = record().has(ucmeny::bamodul);
    // The two account tests look at the side alone, unlike debitAccounts and creditAccounts, so
    // accounts bound to a module are offered too.
    return Form{
        {"\\<Kód měny", field(ucmeny::mena).enabled(!aktdokl)},
        {"P\\<opis", field(ucmeny::popis).width(40).stretch(1)},
        {"\\<Jednotkové množství", field(ucmeny::jednotka).mask("999 999 999.999")},
        {"Zaokrouh\\<lení", roundingStep(record(), ucmeny::zaokr)},
        {"Účet kurzových z\\<trát",
         accountCombo(unit(), ucmeny::ucetkzt, [](const Record& account) { return account[uctype::md]; })},
        {"Účet kurzových z\\<isků",
         accountCombo(unit(), ucmeny::ucetkzi, [](const Record& account) { return account[uctype::dal]; })},
        {label("\\<Modul banky").visible(banks),
         moduleCombo(ucmeny::bamodul, [](const Record& module) { return module[symods::typm] == u"B"; })
             .visible(banks)},
        {label("\\<Jednotka banky").visible(banks),
         unitCombo(record(), ucmeny::bano, ucmeny::bamodul).visible(banks).enabled([this] {
             // Units are listed by module, so this choice waits until the row names one.
             return !record()[ucmeny::bamodul].isEmpty();
         })},
    };
}

void ucmeed::initform() {
    // An existing row keeps its quantity.
    if (!aktdokl)
        record().set(ucmeny::jednotka, Decimal(1));
}

} // namespace tavelorn
