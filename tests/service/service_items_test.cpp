// The item windows of a service intervention, each chosen by the unit's item-window setting, entered and
// reopened as the technician does it.

#include "codelists/module.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "output/module.h"
#include "rules/module.h"
#include "service/module.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class ServiceItems : public testing::Test {
protected:
    ServiceItems() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        books.addItem("MLYNEK");
        books.write("FP", {{"MLYNEK", 5, 300}});
        books.addSalePrice("MLYNEK", 500);
        firm.unit("SZ")
            .open(szcisl::table)
            .insert({{szcisl::vcislo, "KV-001"},
                     {szcisl::kod, "KAVOVAR"},
                     {szcisl::popis, "Kávovar X200"},
                     {szcisl::prkod, "ALFA"}});
    }

    /// A new intervention from the register, for the device KV-001.
    void newIntervention() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
    }

    /// Saves the new intervention and returns it; the unit's offer to print is left for later.
    DocumentNumber save() {
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        if (user.title() == "Správce tisku")
            user.click("Skončit");
        Cursor headers = openHeaders(firm.unit("SZ"));
        headers.seekLast(Prefix{"SZ01"});
        return DocumentNumber(headers[sypohb::doklad]);
    }

    /// Opens the first item of the first intervention of the register.
    void reopenFirstItem() {
        user.pickRow("doklady", 0).click("Detail").pickRow("polozky", 0).click("Detail");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerService,
                   registerTrade, registerOutput, registerWorkflow}};
    Bookkeeper books{firm.database()};
    User user;
};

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
    user.picture("/tmp/si/szpoli1.png");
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

} // namespace
} // namespace tavelorn
