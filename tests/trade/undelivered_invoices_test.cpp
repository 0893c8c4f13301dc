#include "documents/module.h"
#include "handles/skrohb.h"
#include "handles/syjedn.h"
#include "platform/formula/formula.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "trade/invoices/undelivered_invoices.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

struct UndeliveredInvoices : testing::Test {
    UndeliveredInvoices() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addLocation("02");
    }

    /// The layer rows of invoice items that no delivery took, as "location quantity".
    QStringList waiting() {
        QStringList rows;
        for (const Record& row : books.unit("SK").open(skrohb::table).all()) {
            if (!row[skrohb::cislouc].isEmpty() && row[skrohb::cislozb].isEmpty() &&
                !row[skrohb::mnoz].isZero())
                rows << row[skrohb::cislouc].left(4) + " " + row[skrohb::lokace] + " " +
                            row[skrohb::mnoz].toString();
        }
        return rows;
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    ScriptedPrompter user;
};

TEST_F(UndeliveredInvoices, NothingWaitingEndsAtOnce) {
    user.expect("Akce je dokončena.");
    EXPECT_EQ(Formula("DODEJ_NEDODANE_FA('01', '')").evaluate(), Value(true));
    user.verify();
}

// Run for 02, only the goods invoiced at 02 are delivered; run for all where the unit delivers nothing by
// itself, the goods at 01 are tried twice and then reported. A row of an invoice that is gone is taken away.
TEST_F(UndeliveredInvoices, TheInvoicesAreSavedAgainSoThatTheirGoodsAreDelivered) {
    books.write("FP", {{"A1", 10, 50}, {"A1", 10, 50, "02"}});
    books.write("FV", {{"A1", 2, 100}, {"A1", 3, 100, "02"}});
    books.unit("SK")
        .open(skrohb::table)
        .insert({{skrohb::cisloro, "ZTRACENY"},
                 {skrohb::cislouc, "FV0199999999" + QString(8, '0') + "1"},
                 {skrohb::lokace, "01"},
                 {skrohb::kod, "A1"},
                 {skrohb::mnoz, 1}});
    ASSERT_EQ(waiting(), (QStringList{"FV01 01 2", "FV01 02 3", "FV01 01 1"}));

    books.changeUnit("FV", {{syjedn::dlvyd, true}});
    user.expect("Akce je dokončena.");
    DODEJ_NEDODANE_FA("01", "02");
    user.verify();
    EXPECT_EQ(waiting(), (QStringList{"FV01 01 2", "FV01 01 1"}));

    books.changeUnit("FV", {{syjedn::dlvyd, false}});
    user.expect("nebylo možno dodat").expect("Akce je dokončena.");
    DODEJ_NEDODANE_FA("01", "");
    user.verify();
    EXPECT_EQ(waiting(), QStringList{"FV01 01 2"});
}

} // namespace
} // namespace tavelorn
