// The item windows of a service intervention, each chosen by the unit's item-window setting, entered and
// reopened as the technician does it.

#include "documents/details/descriptions.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/formula/registry.h"
#include "service/items/work_log.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/offered_rights.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class ServiceItems : public testing::Test {
protected:
    ServiceItems() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::stockGrinders(books);
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
    }

    /// A new intervention from the register, for the device KV-001.
    void newIntervention() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
    }

    /// Saves the new intervention and returns it; the unit's offer to print is left for later.
    DocumentNumber save() {
        service_desk::save(user);
        return service_desk::newest(firm.unit("SZ"), "SZ01");
    }

    /// Opens the first item of the first intervention of the register.
    void reopenFirstItem() {
        user.pickRow("doklady", 0).click("Detail").pickRow("polozky", 0).click("Detail");
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// Each item window opens where the unit's setting names it, in a claim and in every layout of an
// intervention as in the first, and its item is saved with the document and shown again.
TEST_F(ServiceItems, EachItemWindowOpensForItsUnitAndSaves) {
    struct Case {
        QString window, module;
        int layout;
        QString title, own; ///< the window's title and a control that only it has
        bool work;          ///< a work item, whose quantity is the planned one
    };
    const Case cases[] = {
        {"K1", "RE", 1, "Detail položky servisního zásahu", "popkom", false},
        {"I1", "SZ", 2, "Detail položky přepravy", "mnozopr", false},
        {"W1", "SZ", 4, "Detail položky servisního zásahu", "distmnoz", true},
        {"P1", "SZ", 95, "Detail položky servisního zásahu", "cisel", false},
    };
    books.addWork("OPRAVA");
    firm.set("WEDITMN", true, {"SZ"}); // the planned row of a work item
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.toStdString());
        firm.set("POVOLKOD", true, {c.module}); // no device needed for the item
        firm.set("POLWDNO", c.window, {c.module});
        books.changeUnit("SZ", {{syjedn::wdno, c.layout}});
        user.start([module = c.module] { GENMODUL(module); }).click("Nový doklad");
        const QString customer = c.module == "RE" ? "Dodavatel"
                                 : c.layout == 95 ? "Zákazník/Plátce"
                                                  : "Zákazník";
        user.page(customer).retype("prkod", "ALFA").press("TAB");
        user.click("Vlož");
        EXPECT_EQ(user.title(), c.title);
        if (c.work)
            user.pick("typ", "Výkon").press("TAB");
        user.type("kod", c.work ? "OPRAVA" : "MLYNEK").press("TAB");
        EXPECT_TRUE(user.isVisible(c.own) || user.page("Cena").isVisible(c.own));
        if (c.work)
            user.retype("mnoz", "2").press("TAB");
        else
            user.page("Cena").retype("neuctmn", "2").press("TAB");
        user.click("Ulož").click("Skončit");
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        if (user.title() == "Správce tisku")
            user.click("Skončit");
        Cursor headers = openHeaders(firm.unit(c.module));
        headers.seekLast(Prefix{c.module + "01"});
        const DocumentNumber saved(headers[sypohb::doklad]);
        EXPECT_EQ(books.request(saved)[skpzhb::mnoz], 2_d);
        reopenFirstItem();
        EXPECT_EQ(user.title(), c.title);
        EXPECT_EQ(c.work ? user.text("mnoz") : user.page("Cena").text("neuctmn"), c.work ? "2,00" : "2,000");
        user.closeWindow().closeWindow().closeWindow();
    }
}

// An item of which nothing is delivered or invoiced may move to another location, in the priced window and
// in the work item's, while the intervention is entered and when a saved one is changed; an invoiced one
// keeps its location.
TEST_F(ServiceItems, AnItemWithNothingDeliveredOrInvoicedMovesToAnotherLocation) {
    books.addLocation("02");
    for (const QString window : {"", "W1"}) {
        SCOPED_TRACE(window.toStdString());
        firm.set("POLWDNO", window, {"SZ"});
        newIntervention();
        user.click("Vlož").type("kod", "MLYNEK").press("TAB").click("Ulož").click("Skončit");
        user.pickRow("polozky", 0).click("Edituj");
        EXPECT_TRUE(user.isEnabled("lokace")) << "an item of the intervention being entered";
        user.pick("lokace", "02").press("TAB").click("Ulož");
        const DocumentNumber job = save();
        EXPECT_EQ(books.request(job)[skpzhb::lokace], "02");

        const int newest = int(user.rows("doklady").size()) - 1;
        user.pickRow("doklady", newest).click("Detail").click("Opravit");
        user.pickRow("polozky", 0).click("Edituj");
        EXPECT_TRUE(user.isEnabled("lokace")) << "an item of a saved intervention being changed";
        user.pick("lokace", "01").press("TAB").click("Ulož").click("Uložit");
        EXPECT_EQ(books.request(job)[skpzhb::lokace], "01");

        books.invoice(job, {{0, 1}});
        user.pickRow("doklady", newest).click("Detail").click("Opravit");
        user.pickRow("polozky", 0).click("Edituj");
        EXPECT_FALSE(user.isEnabled("lokace")) << "an invoiced item";
        user.closeWindow().closeWindow().sees("Změny nejsou uloženy").click("OK");
        user.closeWindow();
    }
}

// A claim's items go by the claim unit's own settings, as the administrator gives them: the kind of a new
// item, the question whether another follows, and the functions before and after an item's save.
TEST_F(ServiceItems, AClaimsItemsGoByTheClaimUnitsOwnSettings) {
    int asked = 0, after = 0;
    registry().routine("PredPol", [&asked](const QString&) { return ++asked > 0; });
    registry().routine("PoPol", [&after](const QString&) { ++after; });
    grantOffered(firm, "POVOLKOD", true, {"RE"});
    grantOffered(firm, "SKTYP", QString("VK"), {"RE"});
    grantOffered(firm, "ZAVRITOKNO", true, {"RE"});
    grantOffered(firm, "PREDULPOL", QString("PredPol"), {"RE"});
    grantOffered(firm, "POULPOL", QString("PoPol"), {"RE"});
    books.addWork("OPRAVA");
    user.start([] { GENMODUL("RE"); }).click("Nový doklad");
    user.page("Dodavatel").retype("prkod", "ALFA").press("TAB");
    user.click("Vlož");
    EXPECT_EQ(user.text("typ"), "Výkon");
    user.type("kod", "OPRAVA").press("TAB").page("Cena").retype("neuctmn", "1").press("TAB").click("Ulož");
    user.sees("Chcete zadat další položku?").click("Zrušit");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(after, 1);
    user.closeWindow().sees("Opravdu chcete skončit bez uložení?").click("OK");
}

// A window that goes on with the next item starts it on its first page, where an item begins.
TEST_F(ServiceItems, TheNextItemStartsOnTheFirstPage) {
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Plnění").click("Ulož");
    EXPECT_TRUE(user.isVisible("neuctmn")) << "the next item starts on page Cena";
    user.click("Skončit");
    save();
}

// A transport is arranged on its requests: the window opens there, and the expected time typed as digits is
// kept with the separators of its mask.
TEST_F(ServiceItems, ATransportItemKeepsItsExpectedTimeAndTolerance) {
    firm.set("POLWDNO", "I1", {"SZ"});
    newIntervention();
    user.click("Vlož");
    EXPECT_EQ(user.title(), "Detail položky přepravy");
    EXPECT_TRUE(user.isVisible("zeme")) << "the requests page is shown first";
    EXPECT_FALSE(user.isVisible("djcena"));
    EXPECT_FALSE(user.isVisible("serc")) << "a transport has no serial numbers";
    EXPECT_TRUE(user.isVisible("rozkad"));
    user.type("kod", "MLYNEK").press("TAB");
    user.type("zeme", "01042026103000").type("mnozopr", "15").press("TAB");
    user.page("Cena").retype("neuctmn", "2").press("TAB");
    EXPECT_FALSE(user.isVisible("sdph"));
    user.picture(inRunFolder("si/szpoli1.png"));
    user.click("Ulož").click("Skončit");
    const DocumentNumber job = save();
    const Record item = books.request(job);
    EXPECT_EQ(item[skpzhb::zeme], "01.04.2026 10:30:00");
    EXPECT_EQ(item.value("mnozopr").as<Decimal>(), 15_d);
    EXPECT_EQ(item[skpzhb::mnoz], 2_d);

    reopenFirstItem();
    EXPECT_EQ(user.text("zeme"), "01.04.2026 10:30:00");
    EXPECT_EQ(user.text("mnozopr"), "15");
}

// Positions of the expected time left empty stay blank between the separators of its mask.
TEST_F(ServiceItems, AnExpectedTimeTypedInPartKeepsTheSeparatorsOfItsMask) {
    firm.set("POLWDNO", "I1", {"SZ"});
    // The store keeps no blanks at the end of a text.
    const QList<std::pair<QString, QString>> cases{{"01042026", "01.04.2026   :  :"},
                                                   {"0104202610", "01.04.2026 10:  :"},
                                                   {"01.04.2026 10:30", "01.04.2026 10:30:"}};
    newIntervention();
    for (const auto& [typed, stored] : cases) {
        user.click("Vlož").type("kod", "MLYNEK").press("TAB");
        user.type("zeme", typed).press("TAB").click("Ulož").click("Skončit");
    }
    const DocumentNumber job = save();
    for (int line = 0; line < cases.size(); ++line)
        EXPECT_EQ(books.request(job, line)[skpzhb::zeme], cases[line].second)
            << cases[line].first.toStdString();
}

// The work done on each item is kept whole with the item and logged, a line per date and creator, into the
// intervention's work text, which is stored whole although its line outgrows a text row.
TEST_F(ServiceItems, TheWorkOfItemsIsKeptWithThemAndLoggedWhole) {
    firm.set("POLWDNO", "K1", {"SZ"});
    firm.set("BLSKLCENU", true, {"SZ"});
    const QString shortWork = QString("vyměněno těsnění ").repeated(7).left(120).trimmed();
    const QString longWork = QString("odvápněno, vyčištěno ").repeated(10).left(workTextLength).trimmed();
    newIntervention();
    user.click("Vlož");
    EXPECT_EQ(user.title(), "Detail položky servisního zásahu");
    EXPECT_FALSE(user.isVisible("rozkad"));
    EXPECT_FALSE(user.isVisible("sdph"));
    user.type("kod", "MLYNEK").press("TAB").page("Cena");
    EXPECT_EQ(user.text("datusk"), "02.03.2026") << "an item starts on the working date";
    user.type("popkom", shortWork).press("TAB");
    user.picture(inRunFolder("si/szpolk1.png"));
    user.page("Plnění");
    EXPECT_TRUE(user.isVisible("sklcena"))
        << "the work's window shows the stock price however the unit hides it";
    user.page("Cena");
    // The window goes on with the next item, on the same date by the same user: its line replaces the first.
    user.click("Ulož");
    EXPECT_EQ(user.text("popkom"), "");
    user.type("kod", "MLYNEK").press("TAB").page("Cena").type("popkom", longWork).press("TAB");
    user.click("Ulož").click("Skončit");
    const DocumentNumber job = save();

    const Record first = books.request(job, 0), second = books.request(job, 1);
    const QString key = workLineKey(Date(2026, 3, 2), first[skpzhb::zadaval]);
    EXPECT_EQ(longDescription(firm.unit("SZ"), job, " "), key + " - " + longWork + "\r");
    const auto rowsOf = [this](const Record& item) {
        QStringList rows;
        for (const Record& row :
             firm.unit("SZ").open(skkomp::table, "CISLOPZ").startingWith(item.padded(skpzhb::cislopz)))
            if (!row[skkomp::zruseno])
                rows << QString::number(row[skkomp::detno]);
        return rows.join(' ');
    };
    EXPECT_EQ(rowsOf(first), "1000 1001 1002");
    EXPECT_EQ(rowsOf(second), "1000 1001 1002 1003");

    reopenFirstItem();
    EXPECT_EQ(user.text("popkom"), shortWork) << "read from the stored rows";
}

// The S4 window adds a surcharge a piece to the net price of its item, and prices it again only when the
// surcharge changes.
TEST_F(ServiceItems, TheS4WindowsSurchargeRaisesTheNetLineByItsQuantity) {
    firm.set("POLWDNO", "S4", {"SZ"});
    newIntervention();
    user.click("Vlož");
    EXPECT_EQ(user.title(), "Detail položky servisního zásahu");
    user.type("kod", "MLYNEK").press("TAB").page("Cena").retype("neuctmn", "5").press("TAB");
    const QString before = user.text("neuctcelk");
    user.type("snc", "2").press("TAB");
    EXPECT_EQ(*Decimal::parse(user.text("neuctcelk").remove(' ').replace(',', '.')) -
                  *Decimal::parse(QString(before).remove(' ').replace(',', '.')),
              *Decimal::parse("12.10"))
        << "2 × 5 = 10 more without VAT, 12,10 with its 21 %";
    user.click("Ulož").click("Skončit");
    const DocumentNumber job = save();
    const Record item = books.request(job);
    EXPECT_EQ(item[skpzhb::snc], 2_d);
}

} // namespace
} // namespace tavelorn
