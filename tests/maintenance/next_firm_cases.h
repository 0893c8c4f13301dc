#pragma once

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "handles/symain.h"
#include "maintenance/firms/new_firm.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "platform/tables/work_areas.h"

#include <QTemporaryDir>

namespace tavelorn {

/// An open firm of 2026 made from the templates in LIPA\, logged in, whose next firm goes to a folder away
/// from the installation.
class NextFirmCases : public testing::Test {
protected:
    NextFirmCases() {
        Clock::set(DateTime(Date(2026, 12, 30), 10));
        fino = createFirm({.name = "Lípa 2026 s.r.o.", .folder = "LIPA", .firstDay = {2026, 1, 1}});
        session().gfino = fino;
        session().gpathf = "LIPA\\";
        openFirmTables();
        standOn(fino);
    }
    ~NextFirmCases() override { Clock::set({}); }

    static Database& open() { return Database::at("LIPA\\"); }
    Database& next() const { return Database::at(nextFolder); }

    static Record firmRow(int number) {
        Cursor firms = openTable(symain::table, "fino");
        return firms.seek(number) ? firms.record() : firms.newRecord();
    }
    /// The firm table of the formulas, as the closing leaves it.
    static void standOn(int number) {
        workAreas::get("main").locate([number](const Record& firm) { return firm[symain::fino] == number; });
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
    int fino = 0;
    QTemporaryDir outside;
    QString nextFolder = asFolder(outside.path() + "/LIPA2027");
};

} // namespace tavelorn
