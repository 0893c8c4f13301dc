#include "accounting/module.h"
#include "bank/module.h"
#include "bank/statements/bank_line_posting.h"
#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "documents/posting/document_postings.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "stored_line.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The rights and unit fields that the bank statement and the register of bank lines follow, each set in the
/// firm's data and then used as the user uses it, once on and once off.
struct BankSwitches : testing::Test {
    BankSwitches() {
        books.on(Date(2026, 3, 2));
        books.addWork("W", {{skcisl::dphprod, "N0"}});
    }

    /// A bank line of the unit, stored with its own posting as a save leaves it.
    DocumentNumber storedLine(const QString& module, Decimal amount, const Changes& fields = {}) {
        return storedBankLine(books.unit(module), Date(2026, 3, 2), amount, fields);
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(BankSwitches, KontujLetsTheUserPostAStatementLineAndCancelABankLine) {
    for (const bool granted : {true, false}) {
        firm.set("KONTUJ", granted, {"BA"});
        firm.set("KONTUJ", granted, {"BP"});
        const DocumentNumber statement = storedLine("BA", 100);
        user.start([=] { openDocument(statement); });
        EXPECT_EQ(user.isEnabled("Kontovat"), granted) << granted;
        user.closeWindow();

        const DocumentNumber order = storedLine("BP", 100);
        user.start([] { GENMENU("MAIN", {.bar = true}); });
        user.choose("Finance", "Bankovní příkazy");
        EXPECT_EQ(user.isEnabled("Zrušit příkaz"), granted) << granted;
        user.closeWindow();
        (void)order;
    }
}

TEST_F(BankSwitches, PreplacejPairsALineThatPaysMoreThanTheDocument) {
    const DocumentNumber sale =
        books.write("FV", {{"W", 1, 1000}}, {.fields = {{sypohb::vsymbol, "2026015"}}});
    for (const bool granted : {false, true}) {
        firm.set("PREPLACEJ", granted, {"BA"});
        const DocumentNumber line =
            storedLine("BP", 1200, {{sypohb::vsymbol, "2026015"}, {sypohb::odoklad, sale}});
        EXPECT_EQ(pairBankLine(books.unit("BP"), line), granted) << granted;
    }
    EXPECT_EQ(books.openRest(sale), -200_d) << "overpaid once";
}

TEST_F(BankSwitches, TheUnitsImportRoutineShowsTheImportOfPaymentOrders) {
    struct Case {
        const char* routine;
        bool shown;
    };
    // "ANO" names the posting import of accounting documents, which is not the register's.
    for (const Case& row : {Case{"GENERUJ_BP", true}, Case{"", false}, Case{"ano", false}}) {
        books.changeUnit("BP", {{syjedn::import, row.routine}});
        user.start([] { GENMENU("MAIN", {.bar = true}); });
        user.choose("Finance", "Bankovní příkazy");
        EXPECT_EQ(user.isVisible("Import"), row.shown) << row.routine;
        user.closeWindow();
    }
}

TEST_F(BankSwitches, TheUnitsCurrencyOffersTheSettlementOfItsExchangeDifference) {
    for (const QString unit : {"01", "02"}) {
        user.start([=] { openNewDocument("BA", unit); });
        const bool foreign = unit == "02";
        EXPECT_EQ(user.isVisible("penaliz"), foreign) << unit.toStdString();
        EXPECT_EQ(user.isVisible("kurzmn"), foreign) << unit.toStdString();
        user.closeWindow().sees("").click("OK");
    }
}

} // namespace
} // namespace tavelorn
