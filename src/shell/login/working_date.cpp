#include "shell/login/working_date.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "handles/symain.h"
#include "platform/forms/desktop.h"
#include "platform/forms/forms.h"
#include "platform/values/czech.h"
#include "shell/application/mainappl.h"
#include "ui/windows/captions.h"

namespace tavelorn {

void showLoginInTitle() {
    Desktop::setTitle(QString("%1 (%2, %3) - %4")
                          .arg(firmRow()[symain::hlavfi].trimmed(), session().gaktjmeno.trimmed(),
                               czech::date(session().gdatum), INIT_HLAV));
}

sydach00::sydach00() : datum_(session().gdatum) {
    setCaption("Změna data v aplikaci");
    setModal(true);
    setClosable(false);
}

Layout sydach00::layout() {
    return Column{
        Form{{"Aktuální datum v aplikaci", field("datum", datum_)}},
        Buttons{button("nastav", "\\<Nastavit", [this] { takeOver(); }).asDefault(),
                closeButton("konec", CB_KONEC)},
    };
}

void sydach00::takeOver() {
    const Record firm = firmRow();
    const Date last = firm[symain::enddat]; // a period without it has no end
    if (datum_.isEmpty() || datum_ < firm[symain::startdat] || (!last.isEmpty() && datum_ > last)) {
        Chyba("SYSTEM", 7);
        control("datum").setFocus();
        return;
    }
    session().gdatum = datum_;
    showLoginInTitle();
    close();
}

} // namespace tavelorn
