#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

// The tables that formulas expect to find under their aliases at any time.

/// main, lusk, syerhl, syedit, syfset and symenu, for the whole run.
void openProgramTables();
/// sypopu, symods, sypris, syjedn and syerlg of the session's firm, for one login.
void openFirmTables();
void closeFirmTables();

/// The open firm's row of SYMAIN as it is stored now; blank before the login.
Record firmRow();
/// The logged-in user's row of SYLUSK, likewise.
Record userRow();
/// Cursors that stand on those rows, for what writes them.
Cursor atFirmRow();
Cursor atUserRow();

} // namespace tavelorn
