// One received invoice ordered twice at once, in two windows of one workstation and by two workstations:
// whichever order is saved second finds the invoice ordered and is refused, so that the bank is never told
// to pay it twice. The workstations run on files and, by the second CTest entry, on the tests' server.

#include "payment_order_desk.h"
#include "support/child_process.h"
#include "ui/menus/menus.h"

#include <QTemporaryDir>

#include <filesystem>

namespace tavelorn {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

struct OrderedTwice : PaymentOrderDesk {
    /// The live orders of the firm that pay the document.
    std::size_t ordersOf(const DocumentNumber& paid) {
        std::size_t found = 0;
        for (const Record& row : openHeaders(firm.unit("BP")).startingWith(Prefix{"BP"}))
            found += DocumentNumber(row[sypohb::odoklad]) == paid;
        return found;
    }

    void expectOrderedOnce(const DocumentNumber& paid) {
        EXPECT_EQ(ordersOf(paid), 1u) << paid.text().toStdString();
        EXPECT_EQ(books.openRest(paid), 0_d) << paid.text().toStdString();
    }

    /// The orders of a second unit BP02, from the same account, in the layout that BP01 has too.
    void secondUnitIn(int layout) {
        books.changeUnit("BP", {{syjedn::wdno, layout}});
        Cursor units = openTable(syjedn::table, "jednno");
        if (units.seek("BP", "02"))
            return void(units.update({{syjedn::wdno, layout}}));
        ASSERT_TRUE(units.seek("BP", "01"));
        Record second = units.record();
        WriteContext asSetUp;
        asSetUp.servisni_stav = asSetUp.replica = true;
        units.insert(second.set(syjedn::jednno, "02").set(syjedn::nazev, "Příkazy pobočky"), asSetUp);
    }
};

/// A workstation holds one new order of a unit at a time, so the two windows are of two units.
TEST_F(OrderedTwice, TheSecondOfTwoWindowsIsRefusedInEitherLayout) {
    for (const int layout : {1, 2}) {
        SCOPED_TRACE(layout);
        secondUnitIn(layout);
        const DocumentNumber paid = received(500);
        user.start([] { openNewDocument("BP", "02"); });
        choose("FP", paid);
        newOrder();
        choose("FP", paid);
        EXPECT_EQ(user.text("devcastka"), "605,00");
        user.click("Uložit").sees("Doklad byl uložen").click("OK");

        // The first window still offers what was open when the invoice was chosen.
        EXPECT_EQ(user.text("devcastka"), "605,00");
        user.click("Uložit").sees("zbývá uhradit").click("OK");
        user.closeWindow().sees("").click("OK");
        expectOrderedOnce(paid);
    }
}

/// An order opened again does not check its amount as it is typed; its save still pays no more than is open.
TEST_F(OrderedTwice, AStoredOrderRaisedAboveWhatIsOpenIsRefused) {
    newOrder();
    choose("FP", invoice).type("devcastka", "1000").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber order = lastOrder();

    openOrder(order).click("Opravit").type("devcastka", "1300").press("TAB");
    user.click("Uložit").sees("zbývá uhradit").click("OK");
    user.type("devcastka", "1210").press("TAB").click("Uložit");
    EXPECT_EQ(books.header(order)[sypohb::devcastka], 1210_d);
    expectOrderedOnce(invoice);
}

/// With the stores on a server, the other workstation runs in a copy of the installation folder and so
/// shares nothing with this one but the server; with the stores in files the two share the folder.
class OrderOnTwoWorkstations : public OrderedTwice {
protected:
    OrderOnTwoWorkstations() {
        if (std::getenv("TAVELORN_TEST_SERVER"))
            std::filesystem::copy(firm.path().toStdString(), elsewhere_.path().toStdString(),
                                  std::filesystem::copy_options::recursive);
    }

    ChildProcess& other() {
        if (!other_) {
            other_.emplace("order_workstation", QStringList(),
                           std::getenv("TAVELORN_TEST_SERVER") ? elsewhere_.path() : QString());
            EXPECT_EQ(other_->readLine(), "ready");
        }
        return *other_;
    }

    void TearDown() override {
        if (other_) {
            EXPECT_EQ(other_->wait(), 0);
        }
    }

private:
    QTemporaryDir elsewhere_;
    std::optional<ChildProcess> other_;
};

TEST_F(OrderOnTwoWorkstations, AnInvoiceIsOrderedOnlyOnceWhoeverSavesFirst) {
    for (const int layout : {1, 2}) {
        SCOPED_TRACE(layout);
        books.changeUnit("BP", {{syjedn::wdno, layout}});
        const DocumentNumber first = received(500);
        const DocumentNumber second = received(700);
        const QString prepare = "prepare " + QString::number(layout) + " ";

        // The other workstation has checked its order when this one saves one of the same invoice.
        EXPECT_THAT(other().ask(prepare + first.text()).toStdString(), StartsWith("605"));
        EXPECT_THAT(other().ask("check").toStdString(), StartsWith("passed"));
        newOrder();
        choose("FP", first);
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        EXPECT_THAT(other().ask("write").toStdString(),
                    AllOf(StartsWith("refused"), HasSubstr("zbývá uhradit")));

        // The other saves first, while this one holds the invoice chosen.
        newOrder();
        choose("FP", second);
        EXPECT_THAT(other().ask(prepare + second.text()).toStdString(), StartsWith("847"));
        EXPECT_THAT(other().ask("save").toStdString(), StartsWith("saved"));
        user.click("Uložit").sees("zbývá uhradit").click("OK");
        user.closeWindow().sees("").click("OK");

        expectOrderedOnce(first);
        expectOrderedOnce(second);
    }
}

TEST_F(OrderOnTwoWorkstations, OrdersMadeFromWhatIsDueLeaveOutWhatTheOtherOrderedMeanwhile) {
    books.changeUnit("BP", {{syjedn::import, "GENERUJ_BP"}});
    const DocumentNumber meanwhile = received(500);
    other();
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    user.choose("Finance", "Bankovní příkazy").click("Import");
    EXPECT_EQ(user.column("polozky", "Doklad"), (QStringList{invoice.text(), meanwhile.text()}));
    user.click("vybervse");

    EXPECT_THAT(other().ask("prepare 1 " + meanwhile.text()).toStdString(), StartsWith("605"));
    EXPECT_THAT(other().ask("save").toStdString(), StartsWith("saved"));
    user.click("Pokračovat").sees("zbývá uhradit").click("OK");

    expectOrderedOnce(invoice);
    expectOrderedOnce(meanwhile);
}

} // namespace
} // namespace tavelorn
