/*
 * Runs the login dialogue modally and hands back the user row whose name and password were
 * accepted. Confirming looks up the matching rows: a single match closes the window at once,
 * several turn it into a choice of firm, and none counts as a failed attempt. The number of
 * matches is the window's only mode switch, for the layout as well as for the button. Without a
 * successful choice the result stays empty, which callers read as no login.
 */
#include "shell/login/login_window.h"

#include "core/access/known_users.h"
#include "core/context/unit.h"
#include "core/exchange_client.h"
#include "core/messages.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "platform/forms/desktop.h"
#include "platform/forms/forms.h"
#include "shell/application/mainappl.h"
#include "shell/login/password_box.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

constexpr int attempts = 6;

QString headingOf(const Record& userRow) {
    Cursor firm = openTable(symain::table, "fino");
    firm.seek(userRow[sylusk::fino]);
    return firm[symain::hlavfi];
}

} // namespace

std::optional<Record> loginwin::ask(const StartParameters& parameters) {
    const auto window = create<loginwin>(parameters);
    window->show();
    window->close();
    return window->chosen_;
}

loginwin::loginwin(const StartParameters& parameters)
    : onlyFirm_(parameters.firm()), order_(parameters.yk_typ_login_sort) {
    setCaption("Přihlášení do systému");
    setModal(true);
}

Layout loginwin::layout() {
    // The name and password are disabled while a firm is being chosen, since the matches on offer
    // were found with exactly those two values.
    return Column{
        label(INIT_HLAV).heading(),
        Form{
            {"\\<Jméno pro přihlášení", field("jmeno", jmeno_).length(Session::userNameWidth).width(24)},
            {"\\<Heslo", passwordBox("heslo", heslo_, [this] { verify(); })},
        }
            .enabled([this] { return !isChoosingFirm(); }),
        Column{
            label("Máte přístup současně do několika firem. Potvrďte výběr firmy stiskem klávesy ENTER.")
                .named("LFirmy")
                .wrapped(),
            field<ListBox>("Firmy").lines(8).activated([this] { confirm(); }),
        }
            .visible([this] { return isChoosingFirm(); }),
        Buttons{button("prihlasit", "\\<Přihlásit", [this] { confirm(); }), closeButton("konec", CB_KONEC)},
    };
}

void loginwin::confirm() {
    if (!isChoosingFirm())
        return verify();
    // The position in the list is used as the position in the matches, so nothing may reorder them
    // after the list has been filled.
    chosen_ = matches_.at(control<ListBox>("Firmy").currentIndex());
    close();
}

void loginwin::verify() {
    const BusyCursor busy;
    matches_ = findUserRows(jmeno_, heslo_, onlyFirm_);
    if (!matches_.empty())
        rememberExchangeLogin(jmeno_, heslo_);
    if (isChoosingFirm())
        return offerFirms();
    if (!matches_.empty()) {
        chosen_ = matches_.front();
        return close();
    }
    Chyba("SYSTEM", 3);
    // The counter is raised first, so the sixth failure closes the window with nothing chosen,
    // while the first five clear the password and ask again.
    if (++opakuj_ == attempts)
        return close();
    heslo_.clear();
    control("heslo").setFocus();
}

void loginwin::offerFirms() {
    const bool byHeading = order_ == u"NA" || order_ == u"ND";
    // Sorting by number first and then stably by heading keeps firms of equal heading in number
    // order. Firms 1 Beta, 2 Alfa and 3 Alfa come out as 2, 3, 1 under NA, and the reversal below
    // makes that 1, 3, 2 under ND.
    std::ranges::sort(matches_, {}, [](const Record& row) { return row[sylusk::fino]; });
    if (byHeading)
        std::ranges::stable_sort(matches_, TextOrder(), headingOf);
    if (order_ == u"FD" || order_ == u"ND")
        std::ranges::reverse(matches_);

    Items firms;
    for (const Record& row : matches_) {
        const Value number = row[sylusk::fino], heading = headingOf(row);
        firms.add(byHeading ? Item{heading, number} : Item{number, heading});
    }
    ListBox& list = control<ListBox>("Firmy");
    list.columns(byHeading ? std::vector<ListColumn>{35, 5} : std::vector<ListColumn>{5, 35});
    list.items(std::move(firms)).boundColumn(byHeading ? 1 : 0).setCurrentIndex(0);
    refresh();
    list.setFocus();
}

} // namespace tavelorn
