// The functions that data names for a new document's numbers, the task launcher and the page eject: what they
// give without a document in front, where the document's serial is longer than the project keeps, and the
// task window that is open already.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucproj.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/values/czech.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/test_shell.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

struct UnitNumberEdges : testing::Test {
    UnitNumberEdges() {
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 3, 2));
        books->addItem("A1");
        books->addSalePrice("A1", 100);
        books->write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

struct UnitProjects : testing::Test {
    UnitProjects() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    /// A new received order of ALFA for one piece of A1, entered and saved in its window, the unit's last
    /// serial standing at `last` before it.
    DocumentNumber enterOrder(int last) {
        const QStringList before = orders();
        books.changeUnit("OP", {{syjedn::ident, last}});
        user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA");
        user.click("Vlož").type("kod", "A1").page("Cena").type("neuctmn", "1").press("TAB").click("Ulož");
        user.click("Skončit").click("Uložit").sees("Doklad byl uložen").click("OK");
        for (const QString& number : orders())
            if (!before.contains(number))
                return DocumentNumber(number);
        return {};
    }
    QStringList orders() const {
        QStringList numbers;
        for (const Record& header :
             books.unit("OP").open(sypohb::table, "doklad").startingWith(Prefix{QString("OP01")}))
            numbers << header[sypohb::doklad].text();
        return numbers;
    }
    int projectRows(const QString& code) const {
        int count = 0;
        for (const Record& row : books.unit("OP").open(ucproj::table, "projekt").all())
            count += QString(row[ucproj::projekt]).trimmed() == code ? 1 : 0;
        return count;
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerWorkflow}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(UnitNumberEdges, WithoutADocumentInFrontTheNumberFunctionsGiveNothing) {
    EXPECT_EQ(registry().call("PROJZIDOPK", {}), Value(QString()));
    EXPECT_EQ(registry().call("VCZPROJ", {}), Value(QString()));
    EXPECT_EQ(registry().call("VCZPOLOZKY", {}), Value(false));
    EXPECT_EQ(registry().call("VSZCDOKL", {}), Value(QString())) << "no visible number being inserted";
    EXPECT_EQ(registry().call("STRANKUJ", {}), Value(QString())) << "it stands in a printed field";
}

// Serials 11234 and 1234 of one year share their last four digits, and so their project, "1234/26 K"; the
// second order finds its project row and adds none. Without a customer's number the row is described by the
// order's name alone.
TEST_F(UnitProjects, AProjectKeepsTheLastFourDigitsOfTheSerial) {
    books.changeUnit("OP",
                     {{syjedn::editvyrno, true}, {syjedn::povproj, true}, {syjedn::vyrnofce, "PROJZIDOPK"}});
    const DocumentNumber first = enterOrder(11233);
    ASSERT_EQ(first.text(), "OP0100011234");
    EXPECT_EQ(books.header(first)[sypohb::projekt], "1234/26 K");
    ASSERT_EQ(projectRows("1234/26 K"), 1);
    Cursor projects = books.unit("OP").open(ucproj::table, "projekt");
    ASSERT_TRUE(projects.seek(QString("1234/26 K")));
    EXPECT_EQ(QString(projects[ucproj::popis]).trimmed(), books.header(first)[sypohb::nazev].trimmed());

    const DocumentNumber second = enterOrder(1233);
    ASSERT_EQ(second.text(), "OP0100001234");
    EXPECT_EQ(books.header(second)[sypohb::projekt], "1234/26 K");
    EXPECT_EQ(projectRows("1234/26 K"), 1);

    const DocumentNumber seventh = enterOrder(6);
    EXPECT_EQ(books.header(seventh)[sypohb::projekt], "7/26 K") << "no leading zeros";
}

TEST_F(UnitNumberEdges, ATaskForNoDocumentOpensOnceAndIsOnlyBroughtForwardAgain) {
    user.start([] { registry().call("PRIDEJUKOL", {}); });
    ASSERT_EQ(user.title(), "Zpracování úkolu");
    EXPECT_EQ(user.text("doklad"), "");
    user.type("popis", "Objednat papír");
    const size_t open = Window::all().size();
    user.start([] { registry().call("PRIDEJUKOL", {}); });
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    EXPECT_EQ(Window::all().size(), open) << "no second task";
    EXPECT_EQ(user.text("popis"), "Objednat papír") << "the task begun is the one shown";
    user.click("Skončit");
}

// An order keeps request items, so its task is due when the order's delivery is.
TEST_F(UnitNumberEdges, ATaskForTheOrderInFrontIsDueOnItsDeliveryDate) {
    const DocumentNumber order =
        books->write("OP", {{"A1", 1, 100}}, {.fields = {{sypohb::phdat, Date(2026, 3, 20)}}});
    user.start([order] { openDocument(order); });
    user.start([] { registry().call("PRIDEJUKOL", {}); });
    ASSERT_EQ(user.title(), "Zpracování úkolu");
    EXPECT_EQ(user.text("doklad"), order.text());
    EXPECT_EQ(user.column("zodpovedni", "Termín").front(), czech::dateTime(DateTime(Date(2026, 3, 20))));
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
