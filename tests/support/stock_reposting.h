#pragma once

// The stock re-posted as an administrator runs it: alone in the firm, from its routine, its protocol closed.

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "handles/sylusk.h"
#include "ledger/stock/stock_reposting.h"
#include "support/user.h"

namespace tavelorn {

/// The logged-in user, made the only one in the firm (status "V"), re-posts the stock of unit 01 and closes
/// the protocol: whether the run found the stock's books sound.
inline bool repostStockAlone(User& user) {
    Cursor users = openTable(sylusk::table);
    const Record me = userRow();
    users.locate([&](const Record& row) { return row[sylusk::jmeno] == me[sylusk::jmeno]; });
    users.update({{sylusk::status, "V"}});
    bool sound = false;
    user.start([&] { sound = DouctujSklad(session().firm(), "01"); });
    user.sees("protokol").press("ESC");
    return sound;
}

} // namespace tavelorn
