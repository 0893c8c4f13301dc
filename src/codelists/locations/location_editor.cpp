/*
 * Lays out the card of a stock location: its code, name and responsible person above one page of
 * system settings and one of trade data. Most controls are bound to fields of the edited record.
 * The long description is not one of these, as its box keeps the text in a table of its own.
 */
#include "codelists/locations/location_editor.h"

#include "codelists/locations/long_description.h"
#include "handles/skjelo.h"
#include "handles/skjlde.h"
#include "platform/forms/prompter.h"

namespace tavelorn {

Layout skjled::fields() {
    return Column{
        Form{
            {"\\<Kód lokace", field(skjelo::lokace).enabled(!aktdokl)},
            {"\\<Název lokace", field(skjelo::loknazev)},
            {"Z\\<odpovídá", field(skjelo::zodpoved)},
        },
        Pages{Page{"Systémové informace", systemPage()}, Page{"Obchodní informace", tradePage()}},
    };
}

Layout skjled::systemPage() {
    // The file button is bound to no field of the record, so `look` has to switch it off here.
    return Form{
        {"\\<Poslední dodací list", field(skjelo::lident)},
        {"Automatický dodací list", field(skjelo::dlprij).caption("při příjmu"),
         field(skjelo::dlvyd).caption("při výdeji")},
        {"Sériová čísla vždy", field(skjelo::scprij).caption("při příjmu"),
         field(skjelo::scvyd).caption("při výdeji")},
        {"Soubor \\<externích stavů", field(skjelo::exsoubor).width(36).stretch(1),
         button("soubor", "...", [this] { chooseExternalFile(); }).enabled(!look)},
    };
}

Layout skjled::tradePage() {
    // The description box is created in any case; when Ispris() denies DESCLOK it is only hidden.
    return Form{
        {"Obchodní náze\\<v", field(skjelo::nazev).width(44).stretch(1)},
        {"U\\<lice", field(skjelo::ulice).width(44).stretch(1)},
        {"\\<Město", field(skjelo::mesto), "PSČ", field(skjelo::psc)},
        {"Stát", field(skjelo::stat), "\\<Telefon", field(skjelo::telefon)},
        {"Pop\\<is", make<LongDescription>(unit(), skjlde::table)
                         .visible(Ispris("DESCLOK", {"SK", "JELO"}))
                         .readOnly(look)},
    };
}

void skjled::chooseExternalFile() {
    // Leaving the dialog without a path changes nothing. A chosen path is entered through the
    // control, not set in the record directly.
    if (const auto path = prompter().askPath({.path = record()[skjelo::exsoubor], .extensions = "EST"}))
        control(skjelo::exsoubor).enterValue(*path);
}

} // namespace tavelorn
