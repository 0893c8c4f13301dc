/*
 * Holds the dialogs for a partner's contact person and for a further address, both filing a new
 * row under the partner of the owning window. For a contact, initform opens the stored password
 * into password_, the user edits that plain copy, and checkRow seals it back into the record only
 * when needed. The record itself therefore never receives the plain text here.
 */
#include "partners/contact_details.h"

#include "core/access/secrets.h"
#include "handles/obadre.h"
#include "handles/obatyp.h"
#include "handles/obkont.h"
#include "handles/obktyp.h"
#include "handles/obprtn.h"
#include "partners/contact_password.h"
#include "platform/forms/prompter.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {
namespace {

// Unit and code are set together, as the customer overview lists contacts by both.
void fileUnder(const Record& partner, Record& row) {
    row.set(obkont::prno, partner[obprtn::jednno]).set(obkont::prkod, partner[obprtn::kod]);
}

} // namespace

Layout obkontdet::fields() {
    return Column{
        Form{
            {"T\\<yp",
             field<maincombo>(obkont::typ).from(obktyp::table, "typ", {obktyp::typ, obktyp::popis})},
            {"\\<Jméno", field(obkont::kontakt)},
            {"F\\<unkce", field(obkont::funkce)},
            {"\\<Telefon", field(obkont::telefon)},
            {"\\<Mobil", field(obkont::mobil)},
            {"\\<Fax", field(obkont::fax)},
            {"\\<E-mail", field(obkont::email).width(40)},
            {"J\\<iný", field(obkont::jiny).width(40).visible(record().has(obkont::jiny))},
        },
        Group{
            "Přihlášení k vnější službě",
            Form{
                {"Jméno", field(obkont::userid).width(30)},
                {"Heslo",
                 field("heslo", password_).hidden().length(longestContactPassword).width(30).readOnly([this] {
                     return isReadOnly();
                 })},
            }}
            .visible(hasLogin()),
    };
}

// Both fields must exist; otherwise the login group is hidden and the password is neither read nor
// written.
bool obkontdet::hasLogin() const {
    return record().has(obkont::userid) && record().has(obkont::heslo);
}

void obkontdet::initform() {
    if (novaveta)
        fileUnder(card(), record());
    if (!hasLogin())
        return;
    try {
        password_ = unsealPassword(record()[obkont::heslo]);
    } catch (const Error& failure) {
        // The box stays empty, but what is stored stays until another password is typed.
        unopened_ = true;
        prompter().ask({.text = failure.message(), .title = "Kontakt", .icon = MessageIcon::Warning});
    }
}

bool obkontdet::checkRow() {
    // A password that could not be opened and was not retyped skips this block, so its stored form
    // survives the save.
    if (hasLogin() && !(unopened_ && password_.isEmpty())) {
        const QString stored = record()[obkont::heslo];
        // An unchanged sealed password is left as it is. One stored in an earlier form is sealed
        // now, even if nobody edited it. After a failed opening, unopened_ is tested first, so the
        // stored text is not opened again.
        if (unopened_ || !isSealed(stored) || password_ != unsealPassword(stored)) {
            const QString sealed = sealPassword(password_);
            // The padded value shows the width of the field; a sealed text cut to fit could not be
            // opened again.
            if (sealed.size() > record().padded(obkont::heslo).size())
                throw Error("Pole HESLO tabulky kontaktů je pro zašifrované heslo příliš krátké.");
            record().set(obkont::heslo, sealed);
        }
    }
    return detpol::checkRow();
}

Layout obadrdet::fields() {
    return Form{
        {"T\\<yp", field<maincombo>(obadre::typ).from(obatyp::table, "typ", {obatyp::typ, obatyp::popis})},
        {"\\<Název", field(obadre::nazev).width(44).stretch(1)},
        {"Uli\\<ce", field(obadre::ulice).width(44).stretch(1)},
        {"\\<Město", field(obadre::mesto)},
        {"\\<PSČ", field(obadre::psc)},
        {"S\\<tát", field(obadre::stat)},
    };
}

void obadrdet::initform() {
    if (novaveta)
        fileUnder(card(), record());
}

} // namespace tavelorn
