/*
 * Lays out the forms of seven small code lists. Conditions passed to enabled() read the row again
 * when asked, so one field can open or close another. Editors that override initform use it to
 * give a new row its starting values and leave existing rows untouched. Project, rate, bank and
 * unit of measure lock their key fields on an existing row; the others leave theirs open.
 */
#include "accounting/codelists/small_lists.h"

#include "accounting/codelists/controls.h"
#include "core/context/session.h"
#include "handles/obprtn.h"
#include "handles/skkusy.h"
#include "handles/symods.h"
#include "handles/ucmeny.h"
#include "handles/ucplat.h"
#include "handles/ucproj.h"
#include "handles/ucstre.h"

namespace tavelorn {

Layout ucpjed::fields() {
    // The partner combo accepts an empty value, so a project need not name a partner.
    return Form{
        {"\\<Kód projektu", field(ucproj::projekt).upper().enabled(!aktdokl)},
        {"P\\<opis projektu", field(ucproj::popis).width(50).stretch(1)},
        {"S\\<tředisko", field<maincombo>(ucproj::stredisko)
                             .from(unit(), ucstre::table, "stredisko", {ucstre::stredisko, ucstre::popis})},
        {"Kód p\\<artnera", field<novecombo>(ucproj::prkod)
                                .from(unit(), obprtn::table, "partner", {obprtn::kod, obprtn::nazev})
                                .predpona(unit().partnerUnit())
                                .isupper()
                                .iprazdne()},
    };
}

Layout uccpzeed::fields() {
    return Form{
        {"\\<Kód země", field(uccpze::zeme).upper()},
        {"P\\<opis", field(uccpze::popis).width(40).stretch(1)},
        {"Kód pro celní účely", field(uccpze::celkod).upper()},
        {"Číslo pro celní účely", field(uccpze::celnum).upper()},
    };
}

Layout ucckured::fields() {
    return Form{
        {"\\<Měna",
         field<novecombo>(ucckur::mena)
             .from(unit(), ucmeny::table, "mena", {ucmeny::mena, ucmeny::popis})
             .only([home = unit().homeCurrency()](const Record& currency) {
                 // The home currency was copied into the test when the form was built; it is the
                 // one currency left out.
                 return currency[ucmeny::mena] != home;
             })
             .enabled(!aktdokl)
             .validIfModified([this](novecombo& box) {
                 // Without a chosen row the quantity stays as it was.
                 if (const auto currency = box.chosenRow())
                     chooseCurrency(*currency);
             }),
         computed("popismeny",
                  [this] {
                      // The description is looked up by the currency code that the row holds at
                      // the time, and a code that is not found shows as empty.
                      Cursor currencies = unit().open(ucmeny::table, "mena");
                      return currencies.seek(record()[ucckur::mena]) ? currencies[ucmeny::popis] : QString();
                  })
             .width(30)},
        {"\\<Datum platnosti", field(ucckur::datum).enabled(!aktdokl)},
        {"Kurz pro s\\<třed", field(ucckur::stred).mask("99 999 999.999")},
        {"\\<Jednotkové množství", field(ucckur::jednotka).mask("99 999 999.999")},
    };
}

void ucckured::initform() {
    if (aktdokl)
        return;
    // Just the starting values of a new rate: the quantity of 1 lasts until a currency is chosen,
    // when chooseCurrency replaces it.
    record().set(ucckur::datum, session().gdatum);
    record().set(ucckur::jednotka, Decimal(1));
}

void ucckured::chooseCurrency(const Record& currency) {
    // A currency defined per 100 units brings 100 here, overwriting what the field held.
    record().set(ucckur::jednotka, currency[ucmeny::jednotka]);
}

Layout ucpled::fields() {
    // A module passes with type K and issklad unset; both conditions are needed.
    const auto paysElsewhere = [](const Record& module) {
        return module[symods::typm] == u"K" && !module[symods::issklad];
    };
    return Form{
        {"\\<Typ platby", field(ucplat::platba).upper()},
        {"P\\<opis", field(ucplat::popis).width(40).stretch(1)},
        {"\\<Modul hradícího dokladu", moduleCombo(ucplat::modul, paysElsewhere)},
        {"\\<Jednotka hradícího dokladu", unitCombo(record(), ucplat::jednno, ucplat::modul).enabled([this] {
             // The list of units depends on the module, so the field stays closed while the row
             // names none.
             return !record()[ucplat::modul].isEmpty();
         })},
        {field(ucplat::nastpri).caption("Nastavit p\\<rioritu platby"),
         field<Spinner>(ucplat::priorita).range(0, 9).toolTip("Priorita platby")},
        {field(ucplat::zaokrdokl).caption("Zaokrouhlit doklad dle nastavení jednotky")},
    };
}

Layout ucbaed::fields() {
    // The two codes exclude each other: for type 1 the sort code is open and the identification
    // closed, for type 2 the reverse.
    const auto foreign = [this] { return !isDomestic(); };
    return Form{
        {"\\<Kód banky", field(ucbank::bakod).upper().enabled(!aktdokl)},
        {"Typ banky", field<OptionGroup>(ucbank::butyp).options({"\\<Domácí", "Za\\<hraniční"}).horizontal()},
        {"\\<Název", field(ucbank::nazev).width(50).stretch(1)},
        {"U\\<lice", field(ucbank::ulice).width(50).stretch(1)},
        {"\\<Město", field(ucbank::mesto), "PSČ", field(ucbank::psc)},
        {"S\\<tát", field(ucbank::stat)},
        {"Směro\\<vý kód",
         field(ucbank::cucet3).mask("9999").leadingZeros().enabled([this] { return isDomestic(); })},
        {"\\<Identifikace", field(ucbank::baident).enabled(foreign)},
    };
}

void ucbaed::initform() {
    // Type 1 is the first option, domestic, so a new bank opens with its sort code ready to fill.
    if (!aktdokl)
        record().set(ucbank::butyp, 1);
}

bool ucbaed::isDomestic() const {
    // Anything but 2 counts as domestic, so a row whose type is still 0 opens the sort code too.
    return record()[ucbank::butyp] != 2;
}

Layout skksed::fields() {
    return Form{
        {"\\<Kód", field(skkusy::mjedn).enabled(!aktdokl)},
        {"P\\<opis", field(skkusy::popis).width(40).stretch(1)},
        {field(skkusy::zbozi).caption("Použít pro záso\\<by")},
        {field(skkusy::vykon).caption("Použít pro \\<výkony")},
        {field(skkusy::balik).caption("\\<Distribuční jednotka").enabled([this] {
            // The distribution box opens once the unit is marked for stock; a unit for work alone
            // keeps it closed.
            return record()[skkusy::zbozi];
        })},
        {"Kód pro celní účely", field(skkusy::celkod).upper()},
    };
}

Layout skkscied::fields() {
    return Form{
        {"\\<Typ slevy", field(skksci::komosl).upper()},
        {"P\\<opis", field(skksci::popis).width(40).stretch(1)},
    };
}

} // namespace tavelorn
