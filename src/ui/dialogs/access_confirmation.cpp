#include "ui/dialogs/access_confirmation.h"

#include "core/access/secrets.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/sylusk.h"
#include "platform/forms/forms.h"
#include "platform/values/code_page.h"

namespace tavelorn {
namespace {

constexpr int attempts = 7;

} // namespace

bool konfirmwin::vratlogin(int firma) {
    return create<konfirmwin>(firma)->show().logical();
}

konfirmwin::konfirmwin(int firma) : firma_(firma) {
    setCaption("Ověření přístupu");
    setModal(true);
    method("vratlogin", [this] { return show(); });
}

Layout konfirmwin::layout() {
    return Column{
        Form{
            {"\\<Jméno pro přihlášení", field("jmeno", jmeno_).length(Session::userNameWidth).width(20)},
            {"\\<Heslo", field("heslo", heslo_).length(passwordWidth).upper().hidden().width(20)},
        },
        Buttons{button("Command2", "\\<Ověřit", [this] { verify(); }), closeButton("Command1", "\\<Skončit")},
    };
}

bool konfirmwin::isKnownUser() const {
    if (isBlank(jmeno_))
        return false;
    for (const Record& user : openTable(sylusk::table, "uzjmeno").startingWith(upper(withoutAccents(jmeno_)))) {
        if ((firma_ == 0 || user[sylusk::fino] == firma_) && passwordMatches(user[sylusk::heslo], heslo_))
            return true;
    }
    return false;
}

void konfirmwin::verify() {
    if (isKnownUser())
        return close(true);
    Chyba("SYSTEM", 3);
    if (++opakuj_ >= attempts)
        return close();
    heslo_.clear();
    control("heslo").setFocus();
}

} // namespace tavelorn
