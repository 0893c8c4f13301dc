#include "accounting/module.h"
#include "bank/module.h"
#include "codelists/module.h"
#include "consistency/consistency.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A bookkeeper typing the lines of the firm's bank statements, with an issued invoice of 1,000 open.
struct BankStatement : testing::Test {
    BankStatement() {
        books.on(Date(2026, 3, 2));
        books.addWork("W", {{skcisl::dphprod, "N0"}});
        sale = books.write("FV", {{"W", 1, 1000}});
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }
    ~BankStatement() override { EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty()); }

    /// The lines of a unit, oldest first.
    std::vector<Record> lines(const QString& unit = "01") {
        Cursor headers = openHeaders(firm.unit("BA", unit));
        return headers.startingWith(Prefix{"BA" + unit}).records();
    }
    /// A line that pays nothing leaves the posting unbalanced, and the user goes on to the next line.
    User& save(bool balanced = false) {
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        return balanced ? user : user.sees("není vyrovnané").click("Zrušit");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber sale;
};

TEST_F(BankStatement, ALineTypedAfterAnotherKeepsItsStatementDateSymbolsAndSide) {
    user.choose("Finance", "Banka").click("Nový doklad");
    EXPECT_EQ(user.text("vypno"), "0") << "the first line of an empty unit";
    user.type("vypno", "7").type("vystdat", "01.03.2026").click("Výdej");
    user.type("nazev", "Dodavatel s.r.o.").type("ksymbol", "0308").type("ssymbol", "55");
    user.type("vsymbol", "9911").type("devcastka", "250");
    user.pictureOfWindow("/tmp/bl_new.png");
    save();

    EXPECT_EQ(user.text("vypno"), "7");
    EXPECT_EQ(user.text("vystdat"), "01.03.2026");
    EXPECT_EQ(user.text("ksymbol"), "0308");
    EXPECT_EQ(user.text("ssymbol"), "55");
    EXPECT_EQ(user.text("ustrana"), "Výdej");
    EXPECT_EQ(user.text("vsymbol"), "") << "a symbol of the line before pays nothing here";
    EXPECT_EQ(user.text("nazev"), "");
    user.type("devcastka", "40");
    save();
    user.closeWindow().sees("").click("OK");

    const std::vector<Record> saved = lines();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1][sypohb::vypno], 7_d);
    EXPECT_EQ(saved[1][sypohb::phdat], Date(2026, 3, 1)) << "the posting date is the transaction's";
    EXPECT_FALSE(saved[1][sypohb::ucstr]);
    EXPECT_EQ(books.postings(saved[1][sypohb::doklad]), QStringList{"A Cr 221 40.00"});

    user.closeWindow();
    user.choose("Finance", "Banka").click("Nový doklad");
    EXPECT_EQ(user.text("vypno"), "7") << "a new window takes the statement of the unit's last line";
}

} // namespace
} // namespace tavelorn
