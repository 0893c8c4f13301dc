// The transport item of a service intervention: its pages, the tolerance within its mask, the quantity not
// yet invoiced, and the address that its button opens as the breakdown of goods, or of any item where the
// unit allows it.

#include "core/messages.h"
#include "handles/skpzhb.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class TransportItem : public testing::Test {
protected:
    TransportItem() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::stockGrinders(books);
        service_desk::addRepairWork(books);
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
        firm.set("POLWDNO", "I1", {"SZ"});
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
};

// The requests page comes first and holds the cost centre, project, invoicing type, expected time and
// tolerance; there are no availability or fulfilment figures, no stock price or margin, anywhere.
TEST_F(TransportItem, ItsTwoPagesHoldTheRequestsAndThePrice) {
    newIntervention();
    user.click("Vlož");
    EXPECT_EQ(user.pages(), QStringList({"Požadavky", "Cena"}));
    for (const char* request : {"stredisko", "projekt", "skp", "zeme", "mnozopr"})
        EXPECT_TRUE(user.isVisible(request)) << request;
    user.sees("Tolerance").sees("Předpoklád.čas");
    for (const QString& page : user.pages()) {
        SCOPED_TRACE(page.toStdString());
        user.page(page);
        for (const char* absent : {"mnkdisp", "mnvoln", "mnnadb", "mnbez", "mnobje", "mnreze", "mnblok",
                                   "mnpovo", "dodano", "sklcena", "marze", "sercis", "serc"})
            EXPECT_FALSE(user.isVisible(absent)) << absent;
    }
    user.click("Skončit").closeWindow();
    if (user.isAsked("Opravdu chcete skončit bez uložení?"))
        user.click("OK");
}

// The price page is the priced item's without "vč.DPH": the quantity, unit price, discount, VAT code, the
// unit and the currency beside the prices.
TEST_F(TransportItem, ThePricePageIsThePricedItemsWithoutVatIncluded) {
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena");
    for (const char* price : {"neuctmn", "djcena", "sleva", "dphkod", "mjedn", "dmena", "dmena1"})
        EXPECT_TRUE(user.isVisible(price)) << price;
    EXPECT_FALSE(user.isVisible("sdph"));
    user.click("Skončit").closeWindow();
    if (user.isAsked("Opravdu chcete skončit bez uložení?"))
        user.click("OK");
}

// The tolerance takes four digits and refuses a fifth, keeping the user in it.
TEST_F(TransportItem, TheToleranceTakesFourDigits) {
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB");
    user.type("mnozopr", "10000").press("TAB");
    EXPECT_EQ(user.focus(), "mnozopr") << "a fifth digit is let through";
    EXPECT_TRUE(user.notice() == "Číslo se do pole nevejde." ||
                user.notice() == "Zadejte číslo od 0 do 9999.")
        << user.notice().toStdString();
    user.retype("mnozopr", "9999").press("TAB");
    user.click("Ulož").click("Skončit");
    EXPECT_EQ(books.request(save()).value("mnozopr").as<Decimal>(), 9999_d);
}

// Of five, three invoiced meanwhile: the item opened again shows the two not invoiced.
TEST_F(TransportItem, TheQuantityShownIsTheOneNotYetInvoiced) {
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena").retype("neuctmn", "5").press("TAB");
    user.click("Ulož").click("Skončit");
    const DocumentNumber job = save();
    books.invoice(job, {{0, 3}});
    user.pickRow("doklady", 0).click("Detail").pickRow("polozky", 0).click("Detail");
    EXPECT_EQ(user.page("Cena").text("neuctmn"), "2,000");
}

// "Adresa" opens the breakdown of goods with a code; a work item's or a free line's only under ROZKLVKNE;
// goods without a code have none.
TEST_F(TransportItem, TheAddressIsTheBreakdownOfGoodsOrOfAnyItemUnderRozklvkne) {
    struct Case {
        QString type, code;
        bool rozklvkne, opens;
    };
    const Case cases[] = {
        {"Zásoba", "MLYNEK", false, true},
        {"Výkon", "OPRAVA", false, false},
        {"Výkon", "OPRAVA", true, true},
        {"Zásoba", "", false, false},
        {"Volná položka", "CESTOVNE", false, false},
        {"Volná položka", "CESTOVNE", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.type + " " + c.code + (c.rozklvkne ? " ROZKLVKNE" : "")).toStdString());
        firm.set("ROZKLVKNE", c.rozklvkne, {"SZ"});
        newIntervention();
        user.click("Vlož").pick("typ", c.type).press("TAB");
        if (user.title() != "Detail položky přepravy")
            user.press("ESCAPE"); // the code list that a new type opens
        if (!c.code.isEmpty())
            user.type("kod", c.code).press("TAB");
        user.click("Adresa");
        if (c.opens) {
            EXPECT_NE(user.title(), "Detail položky přepravy") << "the breakdown opens";
            user.closeWindow();
        } else {
            user.sees(messageText("POLOZKY", 59)).click("OK");
        }
        EXPECT_EQ(user.title(), "Detail položky přepravy");
        user.click("Skončit").closeWindow();
        if (user.isAsked("Opravdu chcete skončit bez uložení?"))
            user.click("OK");
    }
}

} // namespace
} // namespace tavelorn
