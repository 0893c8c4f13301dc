// The item window of a service intervention that shows no prices, as the unit's setting S1 chooses it: what a
// new and a stored item may change, the quantity not yet invoiced, the stock figures and the price that an
// unpriced code is given.

#include "core/messages.h"
#include "handles/skpzhb.h"
#include "handles/sypole.h"
#include "handles/sztypy.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class UnpricedItemWindow : public testing::Test {
protected:
    UnpricedItemWindow() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::stockGrinders(books);
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
        firm.set("POLWDNO", QString("S1"), {"SZ"});
        for (const Record& row : openTable(sypole::table).all())
            if (row[sypole::typpole] == "POLTYP")
                (row[sypole::kod] == "NE"   ? other
                 : row[sypole::kod] == "SK" ? goods
                                            : ignored) = row[sypole::popis];
    }

    void newIntervention() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
    }
    DocumentNumber save() {
        service_desk::save(user);
        return service_desk::newest(firm.unit("SZ"), "SZ01");
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
    QString other, goods, ignored; // the captions of the item types NE and SK
};

// A code that no price list prices is given the unit price 1; a priced one keeps its price.
TEST_F(UnpricedItemWindow, AnUnpricedCodeIsGivenThePriceOne) {
    newIntervention();
    user.click("Vlož").type("kod", "KAVOVAR").press("TAB").page("Cena").retype("neuctmn", "1").press("TAB");
    user.click("Ulož").click("Skončit");
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena").retype("neuctmn", "2").press("TAB");
    user.click("Ulož").click("Skončit");
    const DocumentNumber job = save();
    EXPECT_EQ(books.request(job, 0)[skpzhb::kod], "KAVOVAR");
    EXPECT_EQ(books.request(job, 0)[skpzhb::djcena], 1_d);
    EXPECT_EQ(books.request(job, 1)[skpzhb::djcena], 500_d);
}

// A stored item whose direction is the reverse of the module's shows its quantity negative, less what is
// invoiced of it: -5 with 2 invoiced leaves -3.
TEST_F(UnpricedItemWindow, AReverseItemShowsWhatIsLeftNegative) {
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena").retype("neuctmn", "5").press("TAB");
    user.click("Ulož").click("Skončit");
    const DocumentNumber job = save();
    Cursor items = firm.unit("SZ").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(books.request(job)[skpzhb::cislopz]));
    items.update({{skpzhb::skstr, true}, {skpzhb::mnozuc, 2}});
    const int newest = int(user.rows("doklady").size()) - 1;
    user.pickRow("doklady", newest).click("Detail").click("Opravit").pickRow("polozky", 0).click("Edituj");
    EXPECT_EQ(user.page("Cena").text("neuctmn"), "-3,000");
}

// A shown intervention's item that another user removed meanwhile opens no window: the user is told it is
// not there.
TEST_F(UnpricedItemWindow, AnItemRemovedMeanwhileOpensNoWindow) {
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena").retype("neuctmn", "2").press("TAB");
    user.click("Ulož").click("Skončit");
    const DocumentNumber job = save();
    user.closeWindow();
    user.start([] { GENMODUL("SZ"); });
    user.pickRow("doklady", int(user.rows("doklady").size()) - 1).click("Detail");
    Cursor items = firm.unit("SZ").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(books.request(job)[skpzhb::cislopz]));
    items.remove();
    user.pickRow("polozky", 0).click("vloz").sees(messageText("POLOZKY", 2)).click("OK");
    EXPECT_NE(user.title(), "Detail položky servisního zásahu");
}

// A stored item keeps its type, location and code; its quantity is shown less what is invoiced of it, and the
// comment on the part takes twenty characters.
TEST_F(UnpricedItemWindow, AStoredItemShowsWhatIsNotInvoicedAndKeepsItsCode) {
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena").retype("neuctmn", "5").press("TAB");
    user.type("zeme", QString(20, 'k') + "x").press("TAB").sees("Nejvyšší počet znaků je 20");
    user.type("zeme", "Vadné těsnění u víka").click("Ulož").click("Skončit");
    const DocumentNumber job = save();
    EXPECT_EQ(books.request(job)[skpzhb::zeme], "Vadné těsnění u víka");

    books.invoice(job, {{0, 2}});
    const int newest = int(user.rows("doklady").size()) - 1;
    user.pickRow("doklady", newest).click("Detail").click("Opravit").pickRow("polozky", 0).click("Edituj");
    for (const char* box : {"typ", "lokace", "kod"})
        EXPECT_FALSE(user.isEnabled(box) && !user.isReadOnly(box)) << box;
    EXPECT_FALSE(user.isVisible("cisel"));
    EXPECT_EQ(user.page("Cena").text("neuctmn"), "3,000");
}

// An item of another kind than goods or work offers no code list and takes its unit; back to goods, the code
// list is offered and the unit comes from the item.
TEST_F(UnpricedItemWindow, TheItemsKindDecidesItsCodeListAndUnit) {
    ASSERT_FALSE(other.isEmpty());
    newIntervention();
    user.click("Vlož").pick("typ", other).press("TAB");
    EXPECT_FALSE(user.isVisible("cisel"));
    EXPECT_TRUE(user.page("Cena").isEnabled("mjedn"));
    user.pick("typ", goods).press("TAB");
    EXPECT_TRUE(user.isVisible("cisel"));
    EXPECT_FALSE(user.page("Cena").isEnabled("mjedn"));
}

// The page of requirements shows the stock of the item's location: five grinders in stock and nothing
// promised leave five available, free and surplus; an item of another kind, which is given its text as its
// code before the cursor may leave the code, shows none.
TEST_F(UnpricedItemWindow, TheRequirementsPageShowsTheStockOfTheLocation) {
    ASSERT_FALSE(other.isEmpty());
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Požadavky");
    for (const char* figure : {"mnkdisp", "mnvoln", "mnnadb"})
        EXPECT_EQ(user.text(figure), "5") << figure;
    user.click("Skončit").click("Vlož").pick("typ", other).press("TAB");
    user.type("kod", "Čištění trysky").press("TAB").page("Požadavky");
    for (const char* figure : {"mnkdisp", "mnvoln", "mnnadb"})
        EXPECT_EQ(user.text(figure), "0") << figure;
}

// An item of another kind, and a goods item without its code, open neither serial numbers nor a breakdown:
// POLOZKY 39 and 59 tell it, and the item stays in front.
TEST_F(UnpricedItemWindow, SerialNumbersAndBreakdownOnlyForAGoodsItemWithItsCode) {
    ASSERT_FALSE(other.isEmpty());
    newIntervention();
    const auto refused = [this] {
        const QString item = user.title();
        user.click("S/N").sees(messageText("POLOZKY", 39)).click("OK");
        EXPECT_EQ(user.title(), item);
        user.click("rozkad").sees(messageText("POLOZKY", 59)).click("OK");
        EXPECT_EQ(user.title(), item);
    };
    user.click("Vlož").pick("typ", other).press("TAB").type("kod", "Čištění").press("TAB");
    refused();
    user.click("Skončit").click("Vlož").pick("typ", goods).press("TAB");
    refused();
}

// A goods item issued is offered only the locations where its stock unit lets issues be entered
// (DODOBCHVYD of the location): 02 while it allows them, not once it does not.
TEST_F(UnpricedItemWindow, AGoodsItemIsOfferedTheLocationsThatAllowIssues) {
    books.addLocation("02");
    firm.set("DODOBCHVYD", true, {.module = "SK", .unit = "01", .location = "01"});
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        firm.set("DODOBCHVYD", allowed, {.module = "SK", .unit = "01", .location = "02"});
        newIntervention();
        user.click("Vlož");
        QStringList offered;
        for (const QStringList& row : user.rows("lokace"))
            offered << row.value(0).trimmed();
        EXPECT_THAT(offered, testing::Contains("01"));
        EXPECT_EQ(offered.contains("02"), allowed);
        user.click("Skončit").closeWindow();
        if (user.isAsked("uloženy") || user.isAsked("bez uložení"))
            user.click("OK");
        user.closeWindow();
    }
}

// A stored invoicing type longer than the twelve characters of the combo's types is shown, once the combo is
// entered, cut to its first twelve, and is stored so: "OPRAVAVZARUCE99" becomes "OPRAVAVZARUC", a type that
// the unit invoices in FV 01.
TEST_F(UnpricedItemWindow, AnInvoicingTypeIsCutToTwelveOnceTheComboIsEntered) {
    firm.unit("SZ")
        .open(sztypy::table)
        .insert({{sztypy::typ, "OPRAVAVZARUC"},
                 {sztypy::popis, "Oprava v záruce"},
                 {sztypy::fmodul, "FV"},
                 {sztypy::fjednno, "01"}});
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena").retype("neuctmn", "1").press("TAB");
    user.click("Ulož").click("Skončit");
    const DocumentNumber job = save();
    Cursor items = firm.unit("SZ").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(books.request(job)[skpzhb::cislopz]));
    items.update({{skpzhb::skp, "OPRAVAVZARUCE99"}});
    const int newest = int(user.rows("doklady").size()) - 1;
    user.pickRow("doklady", newest).click("Detail").click("Opravit").pickRow("polozky", 0).click("Edituj");
    user.page("Cena").click("skp");
    EXPECT_EQ(user.text("skp"), "OPRAVAVZARUC");
    user.press("TAB").click("Ulož").click("Uložit");
    EXPECT_EQ(books.request(job)[skpzhb::skp].trimmed(), "OPRAVAVZARUC");
}

} // namespace
} // namespace tavelorn
