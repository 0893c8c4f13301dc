/*
 * Edits a commodity on one page and its discounts on another. skkoed links the discount rows to
 * the commodity by its code and opens kosldet for one of them; kosldet reads the commodity back
 * from the card, fills it into a new row and refuses a second row for the same group. The key of a
 * discount, commodity and group, is settled when the row is new and cannot be edited afterwards.
 */
#include "stock_codelists/prices/commodity_editor.h"

#include "codelists/details/side_list.h"
#include "core/messages.h"
#include "handles/obprtn.h"
#include "handles/skkomo.h"
#include "handles/skkosl.h"
#include "handles/skksci.h"
#include "handles/ucstre.h"
#include "stock_codelists/items/renamed_captions.h"
#include "ui/combos/code_combos.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {

Layout skkoed::fields() {
    // The captions go through renamedCaption under the field's name, so the text given here is the
    // default for that field.
    const auto labelled = [](const QString& name, const QString& caption) {
        return renamedCaption(name, caption);
    };
    // The link on komodita limits the rows to this commodity, and the descending order turns the
    // order of the index round.
    SideList& discounts = sideList("slevy", unit().open(skkosl::table, "komodita", Direction::Descending))
                              .linked(skkosl::komodita, skkomo::komodita)
                              .editedIn("kosldet")
                              .captions("\\<Nová sleva", "U\\<pravit slevu", "\\<Zrušit slevu")
                              .whenEmpty(1, 3);
    discounts.grid().showing({"SK", "KOSL"});
    return Pages{
        Page{"Obecné",
             Form{
                 {labelled("KOMODITA", "Kód"), field(skkomo::komodita).upper().enabled(!aktdokl)},
                 {labelled("POPIS", "Popis"), field(skkomo::popis).stretch(1)},
                 {labelled("PREFKOD", "Prefix kódu"), field(skkomo::prefkod).upper()},
                 {labelled("SKUPINA", "Typ komodity"), field(skkomo::skupina).upper()},
                 {labelled("REFMN", "Ref. údaj"), field(skkomo::refmn).mask("9999999.9999")},
                 {labelled("REFCN", "Pom. údaj"), field(skkomo::refcn).mask("99999999.999")},
                 {"Středisko",
                  field<maincombo>(skkomo::stredisko)
                      .from(unit(), ucstre::table, "stredisko", {ucstre::stredisko, ucstre::popis})},
             }},
        Page{"Slevy", discounts},
    };
}

// A discount

Layout kosldet::fields() {
    // setRange hands back a reference to the temporary cursor, so std::move is needed to return
    // the cursor itself by value. The range keeps the choice to partners of the current partner
    // unit.
    const auto partners = [] {
        return std::move(openTable(obprtn::table, "partner").setRange({Unit::current().partnerUnit()}));
    };
    // Both combos below write the same field, komosl; typcisl_ decides which of them is seen. It
    // is not kept in the row and starts at 1, so a detail opens with the discount groups.
    const auto byGroups = [this] { return typcisl_ == 1; };
    const auto byPartners = [this] { return typcisl_ != 1; };
    return Form{
        {field<OptionGroup>("typcisl", typcisl_)
             .options({"Skupinu vybírat dle skupin slev", "Skupinu vybírat dle partnera"})
             .enabled(novaveta)},
        {"Skupi\\<na",
         field<maincombo>(skkosl::komosl)
             .from(skksci::table, "komosl", {skksci::komosl, skksci::popis})
             .enabled(novaveta)
             .visible(byGroups),
         // Named otherwise than its field, it is bound to the row by the field itself.
         field<maincombo>(record(), skkosl::komosl)
             .from(partners, {obprtn::kod, obprtn::nazev})
             .named("partner")
             .enabled(novaveta)
             .visible(byPartners)},
        {"S\\<leva", field<Spinner>(skkosl::sleva).range(-99, 99), "%"},
        {"Začátek \\<platnosti", field(skkosl::platiod)},
        {"Typ odb.\\<ceny",
         field<ComboBox>(skkosl::cena).items(Items{"", "1", "2", "3", "4", "5", "6", "7", "8"})},
    };
}

// The form has no field for the commodity, so it must be set here: without it a new row would not
// belong to the card's linked rows. The working date is only a default that the user can change.
void kosldet::initform() {
    if (novaveta) {
        record().set(skkosl::komodita, card()[skkomo::komodita]);
        record().set(skkosl::platiod, session().gdatum);
    }
}

/// One row per commodity and group; a new discount from another date is made by editing that row.
bool kosldet::checkRow() {
    if (record()[skkosl::komosl].isEmpty()) {
        Chyba("XXCISL", 1);
        control(skkosl::komosl).setFocus();
        return false;
    }
    // In an existing row both group combos are disabled, so its key cannot have changed and the
    // search for a duplicate is not needed.
    if (!novaveta)
        return true;
    const auto sameGroup = [this](const Record& row) {
        return row[skkosl::komosl] == record()[skkosl::komosl] &&
               row[skkosl::komodita] == card()[skkomo::komodita];
    };
    // The search runs on a clone, so the position of the list's own cursor stays where it was. The
    // date is not compared: if group A has a discount from 1 January, a new one for A from 1 June
    // is refused.
    if (rows().clone().locate(sameGroup)) {
        Chyba("XXCISL", 2);
        control(skkosl::komosl).setFocus();
        return false;
    }
    return true;
}

} // namespace tavelorn
