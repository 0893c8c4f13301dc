// A service intervention's window as the unit's settings shape it: where the quantity of the device stands,
// and the firm's own functions that are told of a device found and of a model code entered.

#include "platform/formula/registry.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class InterventionSettings : public testing::Test {
protected:
    InterventionSettings() {
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
    }

    User& newIntervention() {
        return user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    }
    void leave() {
        user.closeWindow();
        if (user.isAsked("uloženy"))
            user.click("OK");
        user.closeWindow();
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// Under ZOBRKSSEST the device's quantity stands on the page of the device; otherwise on the page of the rest.
TEST_F(InterventionSettings, TheQuantityStandsWhereZobrkssestPutsIt) {
    for (const bool onDevicePage : {false, true}) {
        SCOPED_TRACE(onDevicePage);
        firm.set("ZOBRKSSEST", onDevicePage, {"SZ"});
        newIntervention().page("Zařízení");
        EXPECT_EQ(user.isVisible("kssest"), onDevicePage);
        user.page("Ostatní");
        EXPECT_EQ(user.isVisible("kssest"), !onDevicePage);
        leave();
    }
}

// Worked by hand: VALIDSN names MOJESN and VALKODSEST MOJEKOD. A serial number of no device tells MOJESN
// nothing; KV-001, found, tells it the new document's window, SZ0100000000. A model code entered tells
// MOJEKOD, found (KAVOVAR) or not (NIKDE).
TEST_F(InterventionSettings, TheFirmsFunctionsAreToldOfADeviceFoundAndOfAModelEntered) {
    QStringList serials, models;
    registry().valueRoutine("MOJESN", [&](QString window) {
        serials << window;
        return true;
    });
    registry().valueRoutine("MOJEKOD", [&](QString window) {
        models << window;
        return true;
    });
    firm.set("VALIDSN", QString("MOJESN"), {.module = "SZ", .unit = "01"});
    firm.set("VALKODSEST", QString("MOJEKOD"), {.module = "SZ", .unit = "01"});
    newIntervention().page("Zařízení").type("vcislo", "NIKDE-1").press("TAB");
    EXPECT_TRUE(serials.isEmpty());
    user.type("vcislo", "KV-001").press("TAB");
    EXPECT_EQ(serials, QStringList{"SZ0100000000"});
    models.clear();
    user.retype("kodsest", "NIKDE").press("TAB");
    user.retype("kodsest", "KAVOVAR").press("TAB");
    EXPECT_EQ(models, (QStringList{"SZ0100000000", "SZ0100000000"}));
}

} // namespace
} // namespace tavelorn
