#pragma once

#include "codelists/module.h"
#include "documents/framework/document_state.h"
#include "documents/module.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/skdopr.h"
#include "handles/skpore.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"
#include "workflow/actions/state_action.h"
#include "workflow/module.h"
#include "workflow/states/bulk_change.h"
#include "workflow/states/state_tables.h"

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

    /// The unit's work list that a bulk change takes: the documents entered into the first state PRIJATA,
    /// whose leaving runs the bulk action `bulk` once for all the marked documents and `each` for each of
    /// them, and all of them marked for POTVRZENA.
    Cursor markedForBulkChange(const Unit& unit, const QString& bulk, const QString& each,
                               std::initializer_list<DocumentNumber> documents) {
        Cursor states = openStates(unit);
        states.seek("PRIJATA");
        states.update({{state_definition::skupakce, bulk}, {state_definition::vykonej, each}});
        for (const DocumentNumber& doklad : documents)
            enterFirstState(doklad);
        Cursor list = makeWorkList(unit, [](const Record&) { return true; });
        for (const Record& row : list.clone().all())
            list.seek(row[sypohb::doklad]), list.update({{sypohb::zadaval, "POTVRZENA"}});
        return list;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerWorkflow}};
    Bookkeeper books{firm.database()};
};

/// The actions' firm with an item A3 and the prices of level 8 in the issued invoices: A1 at 40, A3 at 25,
/// and A1 related to A3, as the received items' model codes are priced.
struct ModelPricesTest : ActionsTest {
    ModelPricesTest() {
        books.addItem("A3");
        const Unit unit = books.unit("FV");
        for (const auto& [kod, price] : {std::pair{"A1", 40}, {"A3", 25}})
            unit.open(skcsci::table)
                .insert({{price_list_fields::kod, kod},
                         {price_list_fields::platiod, Date(2026, 1, 1)},
                         {price_list_fields::cena8, price}});
        unit.open(skpore::table).insert({{skpore::kod, "A1"}, {skpore::relkod, "A3"}});
    }

    Record line(const DocumentNumber& doklad, int index) const { return books.lines(doklad).at(index); }

    User user;
};

/// The actions' firm with the transport types of the issued invoices, whose parcel numbers the user is told
/// about by prompts.
struct TransportsTest : ActionsTest {
    Cursor transports() const { return books.unit("FV").open(skdopr::table, "doprava"); }

    void addTransport(const QString& doprava, const Changes& fields) {
        Record row = transports().newRecord();
        row.set(skdopr::doprava, doprava).set(fields);
        transports().insert(row);
    }
    /// The last parcel number given of the transport type.
    Decimal counter(const QString& doprava) const {
        Cursor rows = transports();
        rows.seek(doprava);
        return rows[skdopr::lzasil];
    }

    ScriptedPrompter user;
};

} // namespace tavelorn
