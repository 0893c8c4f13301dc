#pragma once

#include "codelists/module.h"
#include "documents/module.h"
#include "handles/state_definition.h"
#include "handles/szstav.h"
#include "rules/module.h"
#include "service/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/code_lists.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// A service unit's states, of which CEKANADILY stands outside the route and names DIAGNOSTIKA as its next.
class StateListFixture : public testing::Test {
protected:
    StateListFixture() {
        Cursor states = firm.unit("SZ").open(szstav::table, "stav");
        if (states.seek(QString("CEKANADILY")))
            states.update({{state_definition::typzmen, 3}, {state_definition::dalsistav, "DIAGNOSTIKA"}});
    }

    /// The list of the states of unit 01, as the code lists open it.
    User& openList() {
        return user.start([] {
            GENCISLCLAS("szstav", {.code = "SZSTAV",
                                   .caption = "Stavy servisních zásahů",
                                   .unit = "01",
                                   .tag = "stav",
                                   .editor = "szsted"});
        });
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerService}};
    User user;
};

} // namespace tavelorn
