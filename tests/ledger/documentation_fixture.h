#pragma once

#include "codelists/module.h"
#include "core/context/shared_tables.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/uckodz.h"
#include "ledger/module.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// A small firm for the report of the automatic posting: only the units kept, one each, and goods and
/// services as the item groups.
struct DocumentationFixture : testing::Test {
    /// The units kept, each as its module and number, such as "FV01".
    explicit DocumentationFixture(const QStringList& kept) {
        Cursor units = openTable(syjedn::table, "jednno");
        for (bool more = units.top(); more; more = units.next())
            if (!kept.contains(units[syjedn::modul] + units[syjedn::jednno]))
                units.remove();
        Cursor groups = books.open(uckodz::table, "kodz");
        for (bool more = groups.top(); more; more = groups.next())
            if (groups[uckodz::kodz] != "ZBOZI" && groups[uckodz::kodz] != "SLUZBY")
                groups.remove();
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerLedger}};
    const Unit books{firm.database(), Sets{.accounting = session().gucakt}};
    User user;
};

} // namespace tavelorn
