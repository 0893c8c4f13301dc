#pragma once

#include "codelists/module.h"
#include "core/context/session.h"
#include "documents/module.h"
#include "handles/state_definition.h"
#include "handles/state_route.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"
#include "workflow/states.h"
#include "workflow/states/route_editor.h"
#include "workflow/states/state_tables.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// The route of mandatory states of a received order in its first state, on the working date 1.3.2026, the
/// order due on 11.3.2026.
class RouteEditorFixture : public testing::Test {
protected:
    RouteEditorFixture() {
        session().gdatum = Date(2026, 3, 1);
        dueOn(Date(2026, 3, 11));
    }
    void setFollowUps(const QString& state, const QString& followUps) {
        Cursor states = openStates(firm.unit("OP"));
        ASSERT_TRUE(states.seek(state));
        states.update({{state_definition::riprstavy, followUps}});
    }
    void dueOn(Date date) {
        Cursor header = firm.unit("OP").open(sypohb::table, "DOKLAD");
        ASSERT_TRUE(header.seek(order));
        header.update({{sypohb::spldat, date}});
    }
    /// The route's window of the document, as its state action opens it.
    User& open(const DocumentNumber& document) {
        return user.start([this, document] { confirmed = setRoute(firm.unit("OP"), document); });
    }
    User& open() { return open(order); }
    /// The document's route, a row a state: the state, "+" where it is passed or "-", and its date.
    QStringList route(const DocumentNumber& document) {
        QStringList rows;
        for (const Record& row : openRoutes(firm.unit("OP"))->startingWith(document))
            rows << row[state_route::stav] + (row[state_route::pruchod] ? "+" : "-") +
                        Value(row[state_route::datum]).toDisplay();
        return rows;
    }
    QStringList route() { return route(order); }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerWorkflow}};
    StatesFixture states{firm};
    DocumentNumber order = states.newOrder();
    bool confirmed = false;
    User user;
};

} // namespace tavelorn
