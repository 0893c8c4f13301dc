#pragma once

#include "codelists/module.h"
#include "documents/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "ui/module.h"
#include "workflow/actions/state_action.h"
#include "workflow/module.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// A state step as the state change hands it to the action of the state it writes: `krokstavu` 1 forward,
/// -1 backward, 0 within one state; none for a new document's initial state.
struct Step {
    DocumentNumber document;
    bool finished = true;
    std::optional<int> krokstavu = 1;
    QString instav = "HOTOVO";

    Value run(const QString& action) {
        std::optional<RunningChange> change;
        if (krokstavu)
            change.emplace(RunningChange{.krokstavu = *krokstavu});
        StateActionCall call{document, finished, instav, change ? &*change : nullptr};
        return stateActions().run(action, call);
    }
};

/// A firm with the state actions, goods A1 and A2 and a work item PRACE.
struct ActionsTest : testing::Test {
    ActionsTest() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        books.addWork("PRACE");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerWorkflow}};
    Bookkeeper books{firm.database()};
};

} // namespace tavelorn
