/*
 * Gives tests a base whose stock is written straight through the books, with no window opened, so
 * that the user's first step is left to the test.
 */
#pragma once

#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {

/// A firm of 2 March 2026 with a hundred A1 bought at 100.
struct StockedFirmFixture : testing::Test {
    StockedFirmFixture() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 100, 100}});
    }

    // Declared before books, which is built from its database.
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

} // namespace tavelorn
