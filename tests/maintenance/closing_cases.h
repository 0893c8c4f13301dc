#pragma once

#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "maintenance/closing/checklist.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "platform/storage/store.h"
#include "platform/values/clock.h"
#include "support/user.h"
#include "ui/menus/menus.h"

#include <QTemporaryDir>

namespace tavelorn {

/// A firm of 2026 on 30.12.2026, whose administrator opens the closing window from the menu, working alone.
inline const Date closing(2026, 12, 31);

/// Whether the control takes nothing from the user.
inline bool isShut(User& user, const QString& control) {
    return !user.isEnabled(control) || user.isReadOnly(control);
}

class ClosingCases : public testing::Test {
protected:
    ClosingCases() {
        Clock::set(DateTime(Date(2026, 12, 30), 10));
        session().gdatum = Date(2026, 12, 30);
    }
    ~ClosingCases() override { Clock::set({}); }

    Database& open() const { return session().firm(); }
    ClosingChecklist checklist() const { return ClosingChecklist(open()); }
    static int firmRows() {
        int rows = 0;
        for (const Record& row : openTable(symain::table).all())
            rows += row[symain::fino] != 0;
        return rows;
    }

    /// The administrator works alone in the firm, as the window asks.
    static void workAlone() {
        const Record me = userRow();
        Cursor users = openTable(sylusk::table);
        users.locate([&](const Record& row) {
            return row[sylusk::jmeno] == me[sylusk::jmeno] && row[sylusk::fino] == me[sylusk::fino];
        });
        users.update({{sylusk::status, "V"}});
    }

    /// No unit of the open firm names an accounting group, so that the window proposes none.
    void noGroupAnywhere() const {
        Cursor units = open().open(syjedn::table.inSet("00"));
        for (units.top(); !units.atEnd(); units.next())
            units.update({{syjedn::kodp, ""}});
    }

    void openTheWindow(User& user) const {
        user.start([] { GENMENU("MAIN", {.bar = true}); });
        workAlone();
        user.choose("Správa", "Údržba", "Uzávěrka období…");
        ASSERT_EQ(user.title(), "Uzávěrka");
    }

    /// The information on the stock locations that the stock option may show is answered.
    static void answerTheStockNotice(User& user) {
        if (user.isAsked("Není vybrána žádná lokace skladu"))
            user.click("OK");
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
    QTemporaryDir outside;
    QString nextFolder = asFolder(outside.path() + "/FIRMA2027");
};

} // namespace tavelorn
