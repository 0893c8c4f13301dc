/*
 * Registers tables in the work areas under fixed aliases, from one list for the run and one for
 * the open firm. The tables are found through the session, so its firm must be set before
 * openFirmTables(). The row functions open cursors of their own and so leave the positions of the
 * shared aliases alone.
 */
#include "core/context/shared_tables.h"

#include "core/context/unit.h"
#include "handles/syedit.h"
#include "handles/syerhl.h"
#include "handles/syerlg.h"
#include "handles/syfset.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/symenu.h"
#include "handles/symods.h"
#include "handles/sypopu.h"
#include "handles/sypris.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

struct SharedTable {
    const char* alias;
    TableStem table;
    const char* tag;
};

constexpr SharedTable programTables[]{
    {"main", symain::table, "fino"},        {"lusk", sylusk::table, "uzjmeno"},
    {"syerhl", syerhl::table, "skcis"},     {"syedit", syedit::table, "kod"},
    {"syfset", syfset::table, "zobrazeni"}, {"symenu", symenu::table, "popup"},
};

constexpr SharedTable firmTables[]{
    {"sypopu", sypopu::table, "popup"},  {"symods", symods::table, "kod"}, {"sypris", sypris::table, "pravo"},
    {"syjedn", syjedn::table, "jednno"}, {"syerlg", syerlg::table, ""},
};

void share(std::span<const SharedTable> tables) {
    for (const SharedTable& each : tables) {
        Cursor cursor = openTable(each.table, each.tag);
        cursor.top(); // a missing table is to be noticed now, not by the first formula that needs it
        // The old alias is closed only after the new cursor has opened and moved, so a failure
        // there leaves the old one registered. Closing it first lets the same list be shared
        // again.
        workAreas::close(each.alias);
        workAreas::add(each.alias, std::move(cursor));
    }
}

} // namespace

void openProgramTables() {
    share(programTables);
}

void openFirmTables() {
    share(firmTables);
}

void closeFirmTables() {
    for (const SharedTable& each : firmTables)
        workAreas::close(each.alias);
}

Cursor atFirmRow() {
    Cursor firms = openTable(symain::table, "fino");
    firms.seek(session().gfino);
    return firms;
}

Cursor atUserRow() {
    // The key of this order is the user's name and then the firm's number, and seek() takes them
    // in that sequence.
    Cursor users = openTable(sylusk::table, "jmeno");
    users.seek(session().gaktjmeno, session().gfino);
    return users;
}

Record firmRow() {
    return atFirmRow().record();
}

Record userRow() {
    return atUserRow().record();
}

} // namespace tavelorn
