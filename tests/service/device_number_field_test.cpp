// The serviced device's serial number on a new intervention, at the keys: its width and case, and the rights
// that want a device listed or given.

#include "handles/szcisl.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

const QString deviceList = "Číselník servisovaných zařízení";

class DeviceNumberField : public testing::Test {
protected:
    DeviceNumberField() {
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::stockGrinders(books);
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA", {{szcisl::vyrobil, "Jura"}});
    }

    User& newIntervention() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        return user.page("Zařízení");
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// A listed device typed in small letters is found in capitals and fills the header; any number takes 32
// characters.
TEST_F(DeviceNumberField, TheNumberTakesThirtyTwoCapitals) {
    newIntervention().type("vcislo", "kv-001").press("TAB");
    EXPECT_EQ(user.text("vcislo"), "KV-001");
    EXPECT_EQ(user.text("donazev"), "Jura");
    expectBoxesTakeTheirWidths(
        user, {{"vcislo", 32, "sn-0123456789-abcdefghijklmnopqr", "SN-0123456789-ABCDEFGHIJKLMNOPQR"}});
}

// Under JENZCISL a device that the list lacks is not taken: the list is offered and the focus stays.
TEST_F(DeviceNumberField, UnderJenzcislOnlyAListedDeviceIsTaken) {
    firm.set("JENZCISL", true, {"SZ"});
    newIntervention().type("vcislo", "NEZNAME-1").press("TAB");
    EXPECT_THAT(user.windows(), testing::Contains(deviceList));
    if (user.windows().contains(deviceList))
        user.switchTo(deviceList).click("Zavřít");
    EXPECT_EQ(user.focus(), "vcislo");
}

// Under NUTNESC the number may not stay empty: the list is offered and the focus stays.
TEST_F(DeviceNumberField, UnderNutnescADeviceMustBeGiven) {
    firm.set("NUTNESC", true, {"SZ"});
    newIntervention().type("vcislo", "").press("TAB");
    EXPECT_THAT(user.windows(), testing::Contains(deviceList));
    if (user.windows().contains(deviceList))
        user.switchTo(deviceList).click("Zavřít");
    EXPECT_EQ(user.focus(), "vcislo");
}

} // namespace
} // namespace tavelorn
