#pragma once

#include "codelists/module.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// A1: 10 in at 100 on 2 March and 5 at 130 on 5 March, 12 sold by a delivering invoice, 2 ordered.
/// B7: 2 in at 40, never sold.
struct StockCardFirm : testing::Test {
    StockCardFirm() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("B7");
        books.changeUnit("FV", {{syjedn::dlvyd, true}});
        books.write("FP", {{"A1", 10, 100}});
        books.on(Date(2026, 3, 5));
        books.write("FP", {{"A1", 5, 130}, {"B7", 2, 40}});
        books.write("FV", {{"A1", 12, 200}});
        order = books.write("OP", {{"A1", 2, 200}});
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments}};
    Bookkeeper books{firm.database()};
    DocumentNumber order; ///< the order of A1
    User user;
};

} // namespace tavelorn
