// Where the register that opened a document stands once that document's window closes.

#include "documents/module.h"
#include "handles/sypohb.h"
#include "output/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class RegisterAfterItsDocumentCloses : public testing::Test {
protected:
    RegisterAfterItsDocumentCloses() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 100}});
        giveTheFirmItsParticulars();
        firm.set("INS", true, {.module = "FV"});
        firm.set("DLEDATA", false, {.module = "FV"});
        firm.set("NETISKNI", true, {.module = "FV"}); // no question of printing after a save
        first = books.write("FV", {{"A1", 1, 200}});
        second = books.write("FV", {{"A1", 1, 200}});
        user.start([] { GENMODUL("FV"); });
        invoices = user.title();
    }
    /// The visible number of the register's selected row.
    QString selected() { return user.column("doklady", "Číslo").value(user.currentRow("doklady")); }
    QString listed(const DocumentNumber& number) {
        return books.header(number)[sypohb::cislodokl].toString(0);
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerOutput}};
    Bookkeeper books{firm.database()};
    DocumentNumber first, second;
    QString invoices;
    User user;
};

// Worked by hand: the register stands on the first of two invoices; a new invoice saved from it puts the
// register on that new invoice, the third of the list.
TEST_F(RegisterAfterItsDocumentCloses, StandsOnTheNewDocumentSavedFromIt) {
    user.pick("doklady", listed(first))
        .click("Nový doklad")
        .page("Plátce")
        .type("prkod", "ALFA")
        .click("Uložit");
    while (user.isAsked(""))
        user.click("OK");
    ASSERT_EQ(user.title(), invoices);
    EXPECT_EQ(user.rows("doklady").size(), 3u);
    EXPECT_EQ(selected(), QString::number(books.header(second)[sypohb::cislodokl].toInt() + 1));
}

// Worked by hand: a new invoice left unsaved puts the register on its last row, the second invoice.
TEST_F(RegisterAfterItsDocumentCloses, StandsOnTheLastRowWhenTheNewDocumentIsLeftUnsaved) {
    user.pick("doklady", listed(first)).click("Nový doklad").page("Plátce").type("prkod", "ALFA");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    ASSERT_EQ(user.title(), invoices);
    EXPECT_EQ(selected(), listed(second));
}

// Worked by hand: the first invoice, taken for editing from the register and left, keeps the register on it.
TEST_F(RegisterAfterItsDocumentCloses, StandsOnTheDocumentLeftUnsaved) {
    user.pick("doklady", listed(first)).click("Detail").click("uloz");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    ASSERT_EQ(user.title(), invoices);
    EXPECT_EQ(selected(), listed(first));
}

} // namespace
} // namespace tavelorn
