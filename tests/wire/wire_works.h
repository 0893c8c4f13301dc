#pragma once

// A firm made from the sample wire works by its administrator, by default on 2 March 2026, logged in through
// the whole program: its plants, code lists, partners and the opening stock of rod and coils in batches.

#include "core/context/session.h"
#include "maintenance/installation/install.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/source_folder.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {

class WireWorks : public testing::Test {
protected:
    explicit WireWorks(const DateTime& now = DateTime(Date(2026, 3, 2), 6, 0, 0)) {
        Clock::set(now);
        install(sourceFolder() + "/data", registry().classNames());
        shell.start().sees("Název firmy").type("Drátovna Kladno s.r.o.");
        user.click("Vytvořit").pick("vzory", "VZORY\\DRAT").click("Vybrat");
        user.sees("Firma je založena").press("ENTER");
        shell.logIn();
        books.emplace(session().firm());
        day_ = now.date();
    }

    /// The operation window of the plant on the firm's day, the morning shift, as its foreman opens it from
    /// the menu.
    void shiftOf(const QString& plant) {
        user.chooseByKeys({"Sklad", "Výroba drátu", "Výrobní operace"});
        user.pick("provoz", plant);
        if (user.isAsked("Poslední zadaný výkaz"))
            user.press("ENTER");
        user.retype("datum", QString("%1.%2.%3").arg(day_.day()).arg(day_.month()).arg(day_.year()));
        user.pick("smena", "R");
    }
    void typeNumber(const QString& control, const QString& value) {
        user.click(control).press("CTRL+A").type(value);
    }

    /// What goes into a drawing: the kind and diameter, its quality or its winding where it has one, the
    /// batch.
    struct DrawnInput {
        QString kind, diameter, quality, winding, batch;
    };
    /// A drawing on S1 by Novák Jan, smooth into coils of kind H of the diameter and winding: pieces and kg.
    void drawOnS1(const DrawnInput& input, const QString& diameter, const QString& winding,
                  const QString& pieces, const QString& kilograms) {
        user.pick("stroj", "S1").pick("tazec", "Novák Jan");
        user.pick("idruh", input.kind).retype("iprumer", input.diameter);
        if (!input.quality.isEmpty())
            user.pick("ijakost", input.quality);
        if (!input.winding.isEmpty())
            user.pick("inavin", input.winding);
        user.pick("iprovedeni", input.batch);
        user.pick("odruh", "H")
            .retype("oprumer", diameter)
            .pick("onavin", winding)
            .pick("otyptahu", "TAHHLADKY");
        typeNumber("odist", pieces);
        typeNumber("omnoz", kilograms);
    }

    TestShell shell;
    TemporaryFolder fresh; // the new installation's start folder
    User& user = shell.user;
    std::optional<Bookkeeper> books;

private:
    Date day_;
};

} // namespace tavelorn
