#pragma once

#include "core/writes/working_copy.h"
#include "documents/filling/item_choice_window.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skzbhb.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// A working copy of delivery note rows, from which the user chooses the rows to go on with.
struct ItemChoiceFixture : testing::Test {
    void open() {
        user.start([this] { seloprdl::choose(rows, {.name = "OprDlVyber", .kind = "ZBHB"}); });
    }

    /// The marks as they are stored: "A1 ZMENA" or "A2 ZRUSENO".
    QStringList marks() {
        QStringList marks;
        for (const Record& row : rows.openAgain().all())
            marks << row[skzbhb::kod] + (row[skzbhb::zmena] ? " ZMENA" : "") +
                         (row[skzbhb::zruseno] ? " ZRUSENO" : "");
        return marks;
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    Cursor rows = MkDoc(openTable(skzbhb::table));
    User user;
};

} // namespace tavelorn
