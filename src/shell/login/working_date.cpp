/*
 * Checks the working date against the firm's period, shows it in the main window's title and
 * offers a dialogue for changing it. The check takes the date from the session and not from an
 * argument, so the dialogue stores its date there first and puts the former one back after a
 * refusal.
 */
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
    setPublicName("sydach00");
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
    const Date before = std::exchange(session().gdatum, datum_);
    if (V_DATUM())
        return;
    session().gdatum = before;
    control("datum").setFocus();
}

bool V_DATUM() {
    const Record firm = firmRow();
    const Date date = session().gdatum;
    const Date last = firm[symain::enddat]; // a period without it has no end
    // Both ends belong to the period: one from 1 January to 31 December accepts either day.
    if (date.isEmpty() || date < firm[symain::startdat] || (!last.isEmpty() && date > last))
        return !Chyba("SYSTEM", 7);
    // The dialogue is found by its public name, so the check also works when it is called with no
    // dialogue open.
    if (const auto dialog = Window::named("sydach00"))
        dialog->close();
    showLoginInTitle();
    return true;
}

} // namespace tavelorn
