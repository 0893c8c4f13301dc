/*
 * Lays out the editors of travel compensation types, of dated home rates and of dated rates per
 * country. The forms only bind fields of the edited record to controls. The type editor also has a
 * step that takes the preset mark from another type, so that a newly marked type replaces the
 * former one.
 */
#include "accounting/codelists/travel_editors.h"

#include "accounting/codelists/controls.h"
#include "handles/listrow.h"
#include "handles/uccpze.h"
#include "handles/uckodn.h"
#include "handles/ucmeny.h"

namespace tavelorn {

Layout uccptped::fields() {
    // The code can be typed only while `aktdokl` is false, as for a new record; later it is fixed.
    return Form{
        {"\\<Typ náhrady", field(uccptp::typ).upper().enabled(!aktdokl)},
        {"P\\<opis", field(uccptp::popis).width(40).stretch(1)},
        {field<CheckBox>(uccptp::prefer).caption("Předvolený typ ná\\<hrady")},
        {"Úč.skupi\\<na", field<maincombo>(uccptp::kodn)
                              .from(unit(), uckodn::table, "kodn", {uckodn::kodn, uckodn::popis})
                              .width(12)},
        {"Režim úpravy",
         field<OptionGroup>(uccptp::poltyp)
             .options({"St\\<ravné", "Stravné nad li\\<mit", "\\<Doprava", "U\\<bytování", "\\<Jiné"})},
        {"Způsob zaokrou\\<hlování", roundingMethod(uccptp::zpzaok)},
        {"Počet d\\<es.míst pro zaokrouhlení", roundingStep(record(), uccptp::plm)},
    };
}

void uccptped::ulozakce() {
    // A type without the mark leaves the others alone, so it is possible that no type is preset.
    if (!record()[uccptp::prefer])
        return;
    // The record number tells this type from the rest, since its own row may already carry the
    // mark in the table. With rows 4 and 9 marked and 9 being edited, the loop passes over 9 and
    // clears 4.
    const int own = record()[listrow::nrrec];
    Cursor types = unit().open(uccptp::table, "typ");
    for (const Record& type : types.all()) {
        if (type[uccptp::prefer] && type[listrow::nrrec] != own) {
            types.update({{uccptp::prefer, 0}});
            // One former holder is expected, so the search ends with the first one cleared.
            break;
        }
    }
}

Layout uccpnaed::fields() {
    // A box selects its whole text when the focus comes, so a rate is typed over.
    const auto amount = [](Field<Decimal> handle) -> Layout { return field(handle).mask("999 999 999.99"); };
    return Column{
        Form{{"Datum počátku platnosti", field(uccpna::datum)}},
        Row{
            Group{"Stravné", Form{{"Stravné do 5 hod.", amount(uccpna::strav1)},
                                  {"Stravné 5-12 hod.", amount(uccpna::strav2)},
                                  {"Stravné 12-18 hod.", amount(uccpna::strav3)},
                                  {"Stravné nad 18 hod.", amount(uccpna::strav4)}}},
            Group{"Ceny pohonných hmot", Form{{"91 O Special", amount(uccpna::phm1)},
                                              {"91 O Normal", amount(uccpna::phm2)},
                                              {"95 O Super", amount(uccpna::phm3)},
                                              {"98 O Super plus", amount(uccpna::phm4)},
                                              {"Motorová nafta", amount(uccpna::phm5)}}},
            Group{"Základní náhrada za 1 km",
                  Form{{"Osobní vozidlo", amount(uccpna::typ1)}, {"1 stopá+tříkolka", amount(uccpna::typ2)}}},
        },
    };
}

// The currency combo is built ahead of the form because its tool tip needs a call of its own; the
// form then places that same control. The row test holds a copy of the home currency, taken once
// when the form is laid out.
Layout uccpn1ed::fields() {
    // The home currency is no rate abroad; an empty one may stay.
    novecombo& currency =
        field<novecombo>(uccpn1::mena)
            .from(unit(), ucmeny::table, "mena", {ucmeny::mena, ucmeny::popis})
            .only([home = unit().homeCurrency()](const Record& row) { return row[ucmeny::mena] != home; })
            .isupper()
            .iprazdne();
    currency.setToolTip(QString("Měna"));
    return Form{
        {"Datum počátku platnosti", field(uccpn1::datum)},
        {"Země", field<maincombo>(uccpn1::zeme)
                     .from(unit(), uccpze::table, "zeme", {uccpze::zeme, uccpze::popis})
                     .width(12)},
        {"\\<Měna", currency},
        {"Výše náhrady", field(uccpn1::nahrada).mask("999999999.99")},
    };
}

} // namespace tavelorn
