#pragma once

#include "core/context/shared_tables.h"
#include "handles/sylusk.h"
#include "ledger/stock/stock_reposting.h"
#include "support/scripted_prompter.h"

#include <gmock/gmock.h>

namespace tavelorn {

/// The administrator takes the exclusive status that a stock re-posting asks for, re-posts stock unit 01 and
/// declines to read the log. Answers whether every row was priced without a failure.
inline bool repostStock(Database& firm, ScriptedPrompter& user, StockRunOptions options = {}) {
    const Record me = userRow();
    Cursor users = openTable(sylusk::table);
    users.locate([&](const Record& row) {
        return row[sylusk::jmeno] == me[sylusk::jmeno] && row[sylusk::fino] == me[sylusk::fino];
    });
    users.update({{sylusk::status, "V"}});
    user.expect("protokol", Answer::Cancel);
    options.inblokchyby = true;
    const bool sound = DouctujSklad(firm, "01", options);
    user.verify();
    return sound;
}

} // namespace tavelorn
