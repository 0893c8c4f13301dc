#include "documents/module.h"
#include "handles/skrohb.h"
#include "handles/syjedn.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "trade/invoices/undelivered_invoices.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

struct UndeliveredInvoicesMany : testing::Test {
    UndeliveredInvoicesMany() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
    }

    int waiting() {
        int rows = 0;
        for (const Record& row : books.unit("SK").open(skrohb::table).all()) {
            if (!row[skrohb::cislouc].isEmpty() && row[skrohb::cislozb].isEmpty() &&
                !row[skrohb::mnoz].isZero())
                ++rows;
        }
        return rows;
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    ScriptedPrompter user;
};

// The run counts the invoices it saves and, once it has saved more than 200 (after the 201st), advises
// stopping. A run of 200 invoices is not asked; a run of 202 is asked once and, answered No, delivers the
// rest without asking again.
TEST_F(UndeliveredInvoicesMany, PastTwoHundredInvoicesTheUserIsAdvisedToStopOnce) {
    books.write("FP", {{"A1", 500, 50}});
    for (const int invoices : {200, 202}) {
        books.changeUnit("FV", {{syjedn::dlvyd, false}});
        for (int i = 0; i < invoices; ++i)
            books.write("FV", {{"A1", 1, 100}});
        ASSERT_EQ(waiting(), invoices);
        books.changeUnit("FV", {{syjedn::dlvyd, true}});
        if (invoices > 200)
            user.expect("Chcete přerušit dodávání?", Answer::No);
        user.expect("Akce je dokončena.");
        DODEJ_NEDODANE_FA("01", "");
        user.verify();
        EXPECT_EQ(waiting(), 0) << invoices;
    }
}

} // namespace
} // namespace tavelorn
