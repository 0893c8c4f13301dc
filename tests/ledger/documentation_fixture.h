#pragma once

#include "codelists/module.h"
#include "core/context/shared_tables.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/uckodz.h"
#include "ledger/module.h"
#include "platform/files/files.h"
#include "platform/values/text.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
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

    /// The report written from the menu, line by line.
    QStringList report() {
        user.start([] { GENMENU("MAIN", {.bar = true}); });
        user.choose("Účetnictví", "Dokumentace automatického účtování")
            .sees("Dokumentace automatického účtování");
        user.press("ESC");
        return readText(reportFile()).split("\r\n");
    }
    /// Of the start folder, not of the firm.
    static QString reportFile() { return "HELP\\UCDOKUME.TXT"; }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerLedger}};
    const Unit books{firm.database(), Sets{.accounting = session().gucakt}};
    User user;
};

/// A line of an item or document group, whose code and description keep their whole width.
inline QString group(const QString& kind, const QString& code, const QString& description) {
    return kind + padded(code, 6) + " - " + padded(description, 50);
}
/// The groups of the small firm's report, and the kind of partners that both of them post for.
inline const QString goodsGroup = group("Zásoby  typu ", "ZBOZI", "Zboží");
inline const QString workGroup = group("Výkony typu ", "SLUZBY", "Služby");
inline const QString homeGroup = group("Účtování pro partnery typu ", "TUZ", "Nákup a prodej v tuzemsku");

} // namespace tavelorn
