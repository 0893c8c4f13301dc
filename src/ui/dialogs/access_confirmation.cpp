#include "ui/dialogs/access_confirmation.h"

#include "core/access/known_users.h"
#include "core/access/secrets.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "platform/forms/forms.h"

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
        Buttons{button("Command2", "\\<Ověřit", [this] { verify(); }), closeButton("Command1", "S\\<končit")},
    };
}

void konfirmwin::verify() {
    // A confirmation is a login once more: whom the login window keeps out confirms nothing either.
    for (const Record& row : findUserRows(jmeno_, heslo_, firma_)) {
        if (loginRefusal(row) == 0)
            return close(true);
    }
    Chyba("SYSTEM", 3);
    if (++opakuj_ >= attempts)
        return close();
    heslo_.clear();
    control("heslo").setFocus();
}

} // namespace tavelorn
