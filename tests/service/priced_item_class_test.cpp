// Which item window a service intervention opens when its unit's layout has no item window of its own, or its
// module names one that does not exist: the window with prices.

#include "handles/skpzhb.h"
#include "handles/syjedn.h"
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

class PricedItemClass : public testing::Test {
protected:
    PricedItemClass() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        service_desk::stockGrinders(books);
        firm.set("POVOLKOD", true, {"SZ"}); // no device needed for the item
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// Layouts 02 and 04 have no item window of their own, and "ZZ" names none: each opens the priced one, whose
// price page takes the unit price, the discount and the VAT code.
TEST_F(PricedItemClass, ALayoutWithoutItsOwnItemWindowOpensThePricedOne) {
    struct Case {
        const char* window;
        int layout;
    };
    for (const Case& c : {Case{"", 2}, Case{"", 4}, Case{"ZZ", 1}}) {
        SCOPED_TRACE(QString("%1 %2").arg(c.window).arg(c.layout).toStdString());
        firm.set("POLWDNO", QString(c.window), {"SZ"});
        books.changeUnit("SZ", {{syjedn::wdno, c.layout}});
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
        user.click("Vlož");
        EXPECT_EQ(user.title(), "Detail položky servisního zásahu");
        user.type("kod", "MLYNEK").press("TAB").page("Cena");
        for (const char* box : {"djcena", "sleva", "dphkod"})
            EXPECT_TRUE(user.isVisible(box)) << box;
        user.closeWindow();
        if (user.isAsked("uložen"))
            user.click("OK");
        user.closeWindow();
        if (user.isAsked("uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// A new item takes the intervention's type as its invoicing type when that type names a module and unit that
// invoice it; under a type that names none, the item gets no invoicing type.
TEST_F(PricedItemClass, ANewItemIsInvoicedByTheInterventionsTypeWhenThatNamesItsInvoicing) {
    Cursor types = firm.unit("SZ").open(sztypy::table, "typ");
    types.insert({{sztypy::typ, QString("FAKTUROVAT")},
                  {sztypy::popis, QString("Fakturovat")},
                  {sztypy::fmodul, QString("FV")},
                  {sztypy::fjednno, QString("01")}});
    types.insert({{sztypy::typ, QString("ZDARMA")}, {sztypy::popis, QString("Zdarma")}});
    for (const QString type : {"FAKTUROVAT", "ZDARMA"}) {
        SCOPED_TRACE(type.toStdString());
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.pick("fdoklad", type).press("TAB");
        user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
        service_desk::addPricedItem(user, "MLYNEK", "1");
        service_desk::save(user);
        const DocumentNumber job = service_desk::newest(firm.unit("SZ"), "SZ01");
        EXPECT_EQ(QString(books.request(job)[skpzhb::skp]).trimmed(),
                  type == "FAKTUROVAT" ? type : QString());
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
