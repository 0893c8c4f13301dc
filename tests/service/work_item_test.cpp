// The work item of a service intervention: what was planned, what was done and what is to be invoiced, each
// with its total, entered by a technician whose rights open the rows, and kept when another user invoices
// the intervention meanwhile.

#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/formula/registry.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

class WorkItem : public testing::Test {
protected:
    WorkItem() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::addRepairWork(books);
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
        firm.set("POLWDNO", "W1", {"SZ"});
    }

    void grant(const QStringList& rights) {
        for (const QString& right : rights)
            firm.set(right, true, {"SZ"});
    }

    /// A new intervention for the device KV-001, with the item window open on a new work item.
    void newWorkItem() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
        user.click("Vlož");
        user.pick("typ", "Výkon").press("TAB");
    }

    DocumentNumber save() {
        service_desk::save(user);
        return service_desk::newest(firm.unit("SZ"), "SZ01");
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// The rows are valued when their quantity is left: the plan and the work done at the purchase price, the
// invoice at the sale price, whatever the discount or VAT; the quantity to invoice and its total are stored
// as typed.
TEST_F(WorkItem, EachRowIsValuedAtItsPriceAndTheInvoicedQuantityIsStoredAsTyped) {
    grant({"WEDITMN", "WEDITDMN", "WEDITUMN"});
    newWorkItem();
    user.type("kod", "OPRAVA").press("TAB");
    EXPECT_EQ(user.text("distmnoz"), "1,00") << "the work done starts as planned";
    user.retype("mnoz", "2").press("TAB");
    EXPECT_EQ(user.text("cena"), "300,00");
    user.retype("distmnoz", "3").press("TAB");
    EXPECT_EQ(user.text("dcena"), "450,00");
    user.retype("mnozuc", "2").press("TAB");
    EXPECT_EQ(user.text("ucena"), "800,00");
    user.picture(inRunFolder("si/szpolw1.png"));
    user.click("Ulož").click("Skončit");
    const Record item = books.request(save());
    EXPECT_EQ(item[skpzhb::mnoz], 2_d);
    EXPECT_EQ(item[skpzhb::distmnoz], 3_d);
    EXPECT_EQ(item[skpzhb::dcena], 450_d);
    EXPECT_EQ(item[skpzhb::mnozuc], 2_d);
    EXPECT_EQ(item[skpzhb::ucena], 800_d);
}

// A row whose right the user lacks is closed, and its total shows question marks in place of its digits.
TEST_F(WorkItem, ARowWithoutItsRightIsClosedAndItsTotalHidden) {
    grant({"WEDITMN", "WEDITDMN"});
    newWorkItem();
    user.type("kod", "OPRAVA").press("TAB");
    EXPECT_TRUE(user.isEnabled("mnoz"));
    EXPECT_TRUE(user.isEnabled("distmnoz"));
    EXPECT_FALSE(user.isEnabled("mnozuc"));
    EXPECT_FALSE(user.isVisible("ucena"));
    EXPECT_TRUE(user.isVisible("skrytaucena"));
    EXPECT_EQ(user.text("skrytaucena"), "?,??");
    EXPECT_TRUE(user.isVisible("cena"));
    user.picture(inRunFolder("si/szpolw1_rights.png"));
}

// A free line has no price: whatever quantities it is given, its totals are 0.
TEST_F(WorkItem, AFreeLineIsValuedAtNothing) {
    grant({"WEDITMN", "WEDITDMN", "WEDITUMN"});
    newWorkItem();
    user.pick("typ", "Volná položka").press("TAB");
    user.type("kod", "CESTOVNE").press("TAB");
    user.retype("mnoz", "4")
        .press("TAB")
        .retype("distmnoz", "5")
        .press("TAB")
        .retype("mnozuc", "5")
        .press("TAB");
    EXPECT_EQ(user.text("cena"), "0,00");
    EXPECT_EQ(user.text("dcena"), "0,00");
    EXPECT_EQ(user.text("ucena"), "0,00");
}

// The work item's own save still wants a code, and the unit's PREDULPOL may refuse it without a word; a
// refused item is not in the document.
TEST_F(WorkItem, TheSaveRefusesAnItemWithoutACodeOrThatTheUnitRefuses) {
    grant({"WEDITMN"});
    registry().routine("NEUKLADAT", [](const QString&) { return QString(); });
    newWorkItem();
    user.click("Ulož").sees("Vyplňte kód položky").click("OK");
    firm.set("PREDULPOL", "NEUKLADAT", {"SZ"});
    user.type("kod", "OPRAVA").press("TAB").click("Ulož");
    EXPECT_EQ(user.title(), "Detail položky servisního zásahu") << "the window stays as it is";
    EXPECT_EQ(user.text("kod"), "OPRAVA");
    user.click("Skončit");
    EXPECT_TRUE(user.rows("polozky").empty());
}

// While a technician has an intervention open, another user invoices part of it. The technician's save
// writes the quantity to invoice only of the item whose quantity the technician typed, and keeps what the
// invoice wrote into the other.
TEST_F(WorkItem, ASaveKeepsWhatAnotherUserInvoicedMeanwhile) {
    grant({"WEDITMN", "WEDITDMN", "WEDITUMN"});
    newWorkItem();
    user.type("kod", "OPRAVA").press("TAB").retype("mnoz", "2").press("TAB");
    user.click("Ulož");
    user.type("kod", "OPRAVA").press("TAB").retype("mnoz", "3").press("TAB");
    user.click("Ulož").click("Skončit");
    const DocumentNumber job = save();

    user.pickRow("doklady", 0).click("Detail").click("Opravit");
    books.invoice(job, {{0, 1}, {1, 1}});
    ASSERT_EQ(books.request(job, 0)[skpzhb::mnozuc], 1_d);
    user.pickRow("polozky", 0).click("Edituj");
    user.retype("mnoz", "4").press("TAB");
    user.click("Ulož");
    user.pickRow("polozky", 1).click("Edituj");
    user.retype("mnozuc", "2").press("TAB");
    user.click("Ulož");
    user.click("Uložit");
    EXPECT_EQ(books.request(job, 0)[skpzhb::mnoz], 4_d);
    EXPECT_EQ(books.request(job, 0)[skpzhb::mnozuc], 1_d) << "the other user's invoice stays";
    EXPECT_EQ(books.request(job, 1)[skpzhb::mnozuc], 2_d) << "what the technician typed is written";
    EXPECT_EQ(books.request(job, 1)[skpzhb::ucena], 800_d);
}

} // namespace
} // namespace tavelorn
