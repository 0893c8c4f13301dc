/*
 * Lays out the cards of asset groups and workers on top of the partner card and replaces its check
 * before saving. Each layout is empty without a unit; otherwise its pages stand above the shared
 * buttons. The boxes edit fields of one record, and the conditions that enable them read that same
 * record. Boxes that others depend on therefore call refresh() when they change.
 */
#include "partners/partner_unit_cards.h"

#include "codelists/editors/key_check.h"
#include "core/messages.h"
#include "handles/obprtn.h"
#include "handles/skskat.h"
#include "handles/uckodp.h"
#include "handles/ucplat.h"
#include "platform/forms/forms.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {

// What both share

TextBox& PartnerUnitCard::fixedCodeBox() {
    // The box is returned by reference, so that a card can add to it, as the worker card does with
    // its own check.
    return field(obprtn::kod).upper().enabled([this] { return editace() && isNew(); });
}

// The inherited ulozit calls this instead of the partner card's check, so the customer and
// supplier rules, the warning of a same ico and the KONTRAKCE setting do not apply to these cards.
bool PartnerUnitCard::checkPartner() {
    // An existing row's code is locked in its box, so there is nothing to check.
    if (!isNew())
        return true;
    Record& row = record();
    const auto refuse = [this](int message) {
        Chyba("XXCISL", message);
        if (Control* box = find("kod"))
            box->setFocus();
        return false;
    };
    if (row[obprtn::kod].isEmpty())
        return refuse(10);
    // The normalised code goes into the record first, since that is what gets compared and then
    // stored.
    row.set(obprtn::kod, partnerCode(row[obprtn::kod]));
    return isOtherPartner(row[obprtn::kod]) ? refuse(11) : true;
}

Layout PartnerUnitCard::withButtons(Layout pages) {
    return Column{pages.named("strany").stretch(1), cardButtons()};
}

// The asset group

Layout obdoklad02::layout() {
    // Without a unit the card gets neither pages nor buttons.
    if (!hasUnit())
        return {};
    return withButtons(
        Pages{Page{"Základní nastavení", Form{
                                             {"\\<Kód skupiny majetku", fixedCodeBox()},
                                             {"\\<Popis skupiny majetku", field(obprtn::nazev).stretch(1)},
                                         }}});
}

// The worker

Layout obdoklad03::layout() {
    if (!hasUnit())
        return {};
    return withButtons(
        Pages{Page{"Základní informace", personPage()}, Page{"Doplňkové informace", termsPage()}});
}

// The birth number is kept in the partner field dic; the other boxes use the fields that their
// labels suggest.
Layout obdoklad03::personPage() {
    return Form{
        {"\\<Kód pracovníka", fixedCodeBox().valid([this] { return workerCodeEntered(); })},
        {"\\<Jméno a příjmení", field(obprtn::nazev).stretch(1)},
        {"Uli\\<ce", field(obprtn::ulice).stretch(1)},
        {"\\<Město", field(obprtn::mesto), "\\<PSČ", field(obprtn::psc)},
        {"\\<Rodné číslo", field(obprtn::dic)},
        {"\\<Telefon", field(obprtn::tel), "\\<e-mail", field(obprtn::email)},
    };
}

// An empty code passes here, so that the box can be left; checkPartner refuses it at saving. The
// normalised code is written back even when it is then refused as a duplicate.
Verdict obdoklad03::workerCodeEntered() {
    const QString code = partnerCode(record()[obprtn::kod]);
    record().set(obprtn::kod, code);
    if (!code.isEmpty() && isOtherPartner(code)) {
        Chyba("XXCISL", 2);
        return false;
    }
    return true;
}

Layout obdoklad03::termsPage() {
    const auto customer = [this] { return isCustomer(); };
    // Makes a condition for one value of oslevsk: ofKind(1) holds only for a customer whose
    // oslevsk is 1. The kind is captured by value because the condition is called after this
    // function has returned.
    const auto ofKind = [this](int kind) {
        return [this, kind] { return isCustomer() && record()[obprtn::oslevsk] == kind; };
    };
    // Both account group boxes are built here and offer only the rows marked for partners. The
    // return type is spelled out because a plain lambda would return a copy of the combo, and the
    // settings chained after it would miss the form's own box.
    const auto group = [this](Field<QString> handle) -> maincombo& {
        return field<maincombo>(handle)
            .from(unit(), uckodp::table, "kodp", {uckodp::kodp, uckodp::popis})
            .only([](const Record& row) { return row[uckodp::partner]; });
    };
    // The customer's terms open with odberatel and the supplier's group with dodavatel,
    // independently of each other, so a worker may have both.
    return Form{
        {field(obprtn::odberatel).caption("Definice o\\<dběratele").changed([this] { refresh(); })},
        {"Účetní s\\<kupina", group(obprtn::okodp).enabled(customer)},
        {"Doba spla\\<tnosti", field<Spinner>(obprtn::ospllen).range(0, 1000).enabled(customer)},
        {"Typ p\\<latby", field<maincombo>(obprtn::oplatba)
                              .from(unit(), ucplat::table, "platba", {ucplat::platba, ucplat::popis})
                              .enabled(customer)},
        {"Odběratelské slevy", field<OptionGroup>(obprtn::oslevsk)
                                   .options({"procenta", "skupina slevy", "typ dokl. slevy"})
                                   .enabled(customer)
                                   .changed([this] { refresh(); })},
        {"Sleva %", field<Spinner>(obprtn::oslevproc).range(-99, 99).enabled(ofKind(1))},
        {"Typ odb. ceny", field<ComboBox>(obprtn::ocena)
                              .items(Items{"1", "2", "3", "4", "5", "6", "7", "8"})
                              .enabled(customer)},
        {"Typ dokl. slevy", field<ComboBox>(obprtn::oslevtyp)
                                .items(Items{"0", "1", "2", "3", "4", "5", "6", "7", "8"})
                                .enabled(ofKind(2))},
        {"Kategorie", field<maincombo>(obprtn::oslkat)
                          .from(unit(), skskat::table, "slkat", {skskat::slkat, skskat::popis})
                          .enabled(ofKind(3))},
        {field(obprtn::dodavatel).caption("Definice do\\<davatele").changed([this] { refresh(); })},
        {"Účetní skupina", group(obprtn::dkodp).enabled([this] { return isSupplier(); })},
    };
}

} // namespace tavelorn
