// The functions that data names for a new document's numbers, the task launcher and the page eject: what they
// give without a document in front, where the document's serial is longer than the project keeps, and the
// task window that is open already.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/framework/edited_document.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucproj.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/values/czech.h"
#include "rules/module.h"
#include "stock/module.h"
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

// An order keeps request items, so its task is due when the order's delivery is; an invoice keeps invoice
// items, so its task is due when the invoice is.
TEST_F(UnitNumberEdges, ATaskForTheDocumentInFrontIsDueByWhatItsModuleKeeps) {
    const DocumentNumber order =
        books->write("OP", {{"A1", 1, 100}}, {.fields = {{sypohb::phdat, Date(2026, 3, 20)}}});
    const DocumentNumber invoice =
        books->write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::spldat, Date(2026, 3, 27)}}});
    for (const auto& [document, due] : {std::pair{order, Date(2026, 3, 20)}, {invoice, Date(2026, 3, 27)}}) {
        user.start([document] { openDocument(document); });
        user.start([] { registry().call("PRIDEJUKOL", {}); });
        ASSERT_EQ(user.title(), "Zpracování úkolu");
        EXPECT_EQ(user.text("doklad"), document.text());
        EXPECT_EQ(user.column("zodpovedni", "Termín").front(), czech::dateTime(DateTime(due)))
            << document.text().toStdString();
        user.click("Skončit").closeWindow();
    }
}

// A production order's serial number taken from the serial row of its item of the order's product code.
struct SerialFromItem : testing::Test {
    SerialFromItem() {
        books.on(Date(2026, 3, 2));
        books.addItem("KARTA");
        books.addItem("PLAST");
        books.write("FP", {{"PLAST", 200, 10}});
        order = books.produce({"KARTA", 10, 0}, {{"PLAST", 5, 10}});
        for (const Record& line : books.lines(order))
            if (!line[skpzhb::hlav])
                component = line[skpzhb::cislopz];
    }

    void serialRow(const QString& key, const QString& scislo) {
        books.unitOf(order)
            .open(skschb::table)
            .insert({{skschb::cislopz, key},
                     {skschb::lokace, "01"},
                     {skschb::kod, "PLAST"},
                     {skschb::scislo, scislo},
                     {skschb::mnoz, 5}});
    }
    void productCode(const QString& code) {
        Cursor headers = openHeaders(books.unitOf(order));
        headers.seek(order);
        headers.update({{sypohb::kodsest, code}, {sypohb::vcislo, QString()}, {sypohb::prkod, "ALFA"}});
    }
    /// The user opens the order, whose unit names the function, and saves it again without a serial number.
    void save(const QString& function = "VCZPOLOZKY") {
        books.changeUnit("VY", {{syjedn::vyrnofce, function}});
        user.start([this] { openDocument(order); }).click("Opravit").click("Uložit");
    }
    void saved() {
        if (user.isAsked("Doklad byl uložen"))
            user.click("OK");
    }
    QString vcislo() const { return QString(books.header(order)[sypohb::vcislo]).trimmed(); }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade,
                   registerStock, registerWorkflow}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    QString component;
    User user;
};

TEST_F(SerialFromItem, TheItemOfTheProductCodeGivesItsFirstLiveSerialNumber) {
    ASSERT_FALSE(component.isEmpty());
    productCode("PLAST");
    serialRow(component.toLower(), "ZRUSENE");
    serialRow(component, "S-1");
    save();
    saved();
    EXPECT_EQ(vcislo(), "S-1");
}

TEST_F(SerialFromItem, AnItemWithOnlyCancelledSerialRowsGivesNone) {
    productCode("PLAST");
    serialRow(component.toLower(), "ZRUSENE");
    save();
    saved();
    EXPECT_EQ(vcislo(), "");
}

// No item of the product code but the product row: the user picks one among the stock items that are neither
// the product nor received; "Skončit" picks none.
TEST_F(SerialFromItem, WithoutAnItemOfTheProductCodeTheUserPicksOne) {
    productCode("KARTA"); // the product row alone has it
    serialRow(component, "S-1");
    save();
    ASSERT_EQ(user.title(), "Výběr položky");
    EXPECT_EQ(user.column("seznam", "Kód"), QStringList{"PLAST"});
    user.pick("seznam", "PLAST").click("Vyber");
    saved();
    EXPECT_EQ(vcislo(), "S-1");
}

TEST_F(SerialFromItem, APickLeftWithoutAnItemGivesNone) {
    productCode("KARTA"); // the product row alone has it
    serialRow(component, "S-1");
    save();
    ASSERT_EQ(user.title(), "Výběr položky");
    user.click("Skončit");
    saved();
    EXPECT_EQ(vcislo(), "");
}

TEST_F(SerialFromItem, TheProjectCanStandForTheSerialNumber) {
    productCode("PLAST");
    Cursor headers = openHeaders(books.unitOf(order));
    headers.seek(order);
    headers.update({{sypohb::projekt, "P-77"}});
    save("VCZPROJ");
    saved();
    EXPECT_EQ(vcislo(), "P-77");
}

} // namespace
} // namespace tavelorn
