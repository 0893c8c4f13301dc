#include "shell/login/firm_data.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "handles/symain.h"
#include "platform/forms/desktop.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "shell/attempt.h"
#include "shell/login/table_repairs.h"
#include "ui/grids/column_file.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

/// What the check of the firm's pages may add to a login: in that time it goes through a firm of a few
/// hundred megabytes whose file the system has read lately, and through the start of a larger one.
constexpr std::chrono::milliseconds pageCheckBound = std::chrono::seconds(1);

} // namespace

void enterFirm(const Record& firm) {
    workAreas::get("main").seek(firm[symain::fino]);

    Session& now = session();
    now.gdatum = std::max(Clock::today(), firm[symain::startdat]);
    if (!firm[symain::enddat].isEmpty())
        now.gdatum = std::min(now.gdatum, firm[symain::enddat]);
    now.gpathf = firm[symain::pathf].trimmed();
    now.gpathw = firm[symain::pathw].trimmed();
    now.gpatht = firm[symain::patht].trimmed();
    now.gfikod = firm[symain::fikod].trimmed();
    now.g_uconline = firm[symain::uconline];

    const int colour = firm[symain::barvadesk];
    Desktop::setBackground(colour != 0 ? std::optional(Color::fromNumber(colour)) : std::nullopt);
}

void opendata() {
    Database& firm = session().firm();
    // A damaged page would otherwise be met by whichever work first reads it, halfway through.
    firm.checkPages(pageCheckBound);
    attempt([&] { repairOlderTables(firm); });
    openFirmTables();
    openColumnFiles(session().columnFile);
}

void closedata(bool keepUserFiles) {
    const auto forget = qScopeGuard([] {
        Session& now = session();
        closeFirmTables();
        Database::close(now.gpathf);
        now.setCurrentUnits({});
        now.gvzorpris.clear();
        now.gaktjmeno.clear();
        now.columnFile.clear();
        now.gfino = 0;
    });
    closeColumnFiles(keepUserFiles);
}

} // namespace tavelorn
