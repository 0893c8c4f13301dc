/*
 * Gives the code list tests a firm with the rules, windows and code lists registered, a user in
 * front of the main menu, and short ways to the stock locations.
 */
#pragma once

#include "codelists/module.h"
#include "core/access/edit_lock.h"
#include "handles/skjelo.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {

using testing::ElementsAre;

/// A firm whose administrator has the menu bar before them.
struct CodeListsTest : testing::Test {
    CodeListsTest() {
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    Cursor locations() const { return openTable(skjelo::table, "lokace"); }
    Record location(const QString& code) const {
        // The cursor is kept in a variable because seek moves it and record() reads the row where
        // it stands.
        Cursor table = locations();
        table.seek(code);
        return table.record();
    }
    void addLocations(const QStringList& codes) const {
        for (const QString& code : codes)
            locations().insert({{skjelo::lokace, code}, {skjelo::loknazev, "Sklad " + code}});
    }
    User& openLocations() { return user.choose("Číselníky", "Skladové", "Skladové lokace"); }

    // Declared before user, so the firm exists before the user and the constructor's menu, and
    // outlives them.
    TestFirm firm{{registerRules, registerUi, registerCodeLists}};
    User user;
};

} // namespace tavelorn
