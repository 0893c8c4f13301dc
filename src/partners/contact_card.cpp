/*
 * Lays out the lighter partner card and checks it before it is saved. The layout offers three
 * pages, with the contacts page and the buttons taken from the inherited card, and settles the
 * flags for contacts and addresses before the pages are built. checkPartner stops at the first
 * failure, and the text of a setting has the last word.
 */
#include "partners/contact_card.h"

#include "codelists/editors/key_check.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/header/address_controls.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/ucbank.h"
#include "handles/uckodp.h"
#include "platform/forms/forms.h"
#include "platform/formula/formula.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {
namespace {

const RightPlace partners{.module = "OB", .list = "PRTN"};

} // namespace

Layout obdoklad04::layout() {
    // Without a unit there are no tables to draw on, so the card stays empty.
    if (!hasUnit())
        return {};
    hasContacts_ = unit().has(obkont::table);
    hasAddresses_ = false;
    return Column{
        Pages{
            page("Obchodní informace", "OBCHOD", identityPage()),
            page("Kontakty", "KONTAKT", contactsPage()),
            page("Provoz", {}, premisesPage()),
        }
            .named("strany")
            .stretch(1),
        cardButtons(),
    };
}

Layout obdoklad04::identityPage() {
    return Form{
        {"\\<Kód partnera", codeBox()},
        {"Obchodní \\<název", field(obprtn::nazev).stretch(1)},
        {"Uli\\<ce", field(obprtn::ulice).stretch(1)},
        {"\\<Město", field(obprtn::mesto), "\\<PSČ", field(obprtn::psc)},
        {"S\\<tát", field<dokstat>(obprtn::stat)},
        {"P\\<oznámka", field(obprtn::komentar).stretch(1)},
        {"Skupina 2", field(obprtn::kodskup)},
        {"\\<Typ partnera", field<maincombo>(obprtn::okodp)
                                .from(unit(), uckodp::table, "kodp", {uckodp::kodp, uckodp::popis})
                                .only(isCustomerGroupOpen)},
        {"O\\<blast", field(obprtn::kodh)},
        {"\\<Zdroj", field<maincombo>(obprtn::bakod)
                         .from(unit(), ucbank::table, "bakod", {ucbank::bakod, ucbank::nazev})},
    };
}

Layout obdoklad04::premisesPage() {
    return Form{
        {"\\<Název", field(obprtn::prnazev).stretch(1)},
        {"Uli\\<ce", field(obprtn::prulice).stretch(1)},
        {"\\<Město", field(obprtn::prmesto), "\\<PSČ", field(obprtn::prpsc)},
        {"S\\<tát", field<dokprstat>(obprtn::prstat)},
    };
}

/// A contact card's partner always has a type, and is neither customer nor supplier by that.
bool obdoklad04::checkPartner() {
    Record& partner = record();
    // Returns false so that a check can report and leave in one statement; the cursor moves to the
    // field only if the card has a control of that name.
    const auto refuse = [this](int message, FieldHandle field) {
        Chyba("XXCISL", message);
        if (Control* box = find(field.name()))
            box->setFocus();
        return false;
    };
    if (partner[obprtn::okodp].isEmpty())
        return refuse(15, obprtn::okodp);
    // The code is tested only on a new card. It is brought to its stored form before the search
    // for duplicates, so that the form compared is the one that would be saved.
    if (isNew()) {
        if (partner[obprtn::kod].isEmpty())
            return refuse(8, obprtn::kod);
        partner.set(obprtn::kod, partnerCode(partner[obprtn::kod]));
        if (isOtherPartner(partner[obprtn::kod]))
            return refuse(9, obprtn::kod);
    }
    // Runs last, so the setting sees a partner with a type and a finished code.
    return settingAccepts(IsprisText("KONTRAKCE", partners), *this);
}

} // namespace tavelorn
