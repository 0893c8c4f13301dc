/*
 * Prepares a firm with one stored order for the tests of the register, and a user with no window
 * open yet, so a test can set rights before it starts the module.
 */
#pragma once

#include "codelists/module.h"
#include "core/messages.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/test_shell.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// An order of OP for 4 × A1 at 200, ten A1 bought at 100 on 2 March 2026.
struct OrderRegisterFixture : testing::Test {
    OrderRegisterFixture() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 100}});
        // Written first, so it stays in row 0 of the register when a test adds more orders.
        order = books.write("OP", {{"A1", 4, 200}});
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

} // namespace tavelorn
