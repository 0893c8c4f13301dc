// The functions that a unit names for the numbers of its new documents, reached as the unit's settings reach
// them: the unit row names the function and the user saves a new document in its window.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucproj.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class UnitNumbers : public testing::Test {
protected:
    UnitNumbers() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    /// The newest document of the module's unit 01.
    DocumentNumber last(const QString& module) {
        DocumentNumber found;
        for (const Record& header :
             books.unit(module).open(sypohb::table, "doklad").startingWith(Prefix{module + "01"}))
            found = header[sypohb::doklad];
        return found;
    }

    /// A new received order of ALFA for one piece of A1, entered and saved in its window.
    DocumentNumber enterOrder() {
        user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA");
        user.type("doklno", "Z-15");
        user.click("Vlož").type("kod", "A1").page("Cena").type("neuctmn", "1").press("TAB").click("Ulož");
        user.click("Skončit").click("Uložit").sees("Doklad byl uložen").click("OK");
        return last("OP");
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerWorkflow}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(UnitNumbers, AnOrdersProjectIsItsSerialAndYear) {
    books.changeUnit("OP",
                     {{syjedn::editvyrno, true}, {syjedn::povproj, true}, {syjedn::vyrnofce, "PROJZIDOPK"}});
    const DocumentNumber order = enterOrder();
    const QString expected = QString::number(order.serial() % 10000) + "/26 K";
    EXPECT_EQ(books.header(order)[sypohb::projekt], expected);
    Cursor projects = books.unit("OP").open(ucproj::table, "projekt");
    ASSERT_TRUE(projects.seek(expected));
    EXPECT_EQ(QString(projects[ucproj::popis]).trimmed(),
              books.header(order)[sypohb::nazev].trimmed() + ", Z-15");
}

TEST_F(UnitNumbers, AnInvoicesVariableSymbolIsItsVisibleNumber) {
    books.changeUnit("FV", {{syjedn::vyrnofce, "VSZCDOKL"}});
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "1").press("TAB").click("Ulož");
    user.click("Skončit").click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber invoice = last("FV");
    const Record header = books.header(invoice);
    EXPECT_EQ(header[sypohb::vsymbol], QString::number(header[sypohb::cislodokl].toInt()));
}

} // namespace
} // namespace tavelorn
