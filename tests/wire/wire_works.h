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
    }

    TestShell shell;
    TemporaryFolder fresh; // the new installation's start folder
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
