// The device list as an intervention opens it behind its serial number: which select-by box the setting of
// the order turns on, what it starts with, the customer's devices only, one list at a time and the device
// chosen back in the field.

#include "handles/szcisl.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

const QString deviceList = "Číselník servisovaných zařízení";

// KV-001 and KV-002 are ALFA's and BETA's coffee makers, XB-1 ALFA's grinder.
class DeviceListFromDocument : public testing::Test {
protected:
    DeviceListFromDocument() {
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        books.addItem("MLYNEK");
        books.addPartner("BETA");
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
        service_desk::addDevice(firm.unit("SZ"), "KV-002", "BETA");
        service_desk::addDevice(firm.unit("SZ"), "XB-1", "ALFA", {{szcisl::kod, "MLYNEK"}});
    }

    /// A new intervention whose serial number holds `typed`, its device list opened behind "...".
    User& listFrom(const QString& typed) {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad").page("Zařízení");
        if (!typed.isEmpty())
            user.type("vcislo", typed).press("TAB");
        document = user.title();
        return user.page("Zařízení").click("szcisel");
    }

    /// The select-by boxes as the list opened: each check box on or off with its box's text.
    QStringList boxes() {
        QStringList shown;
        for (const auto& [check, box] : {std::pair{"ikod", "kod"}, {"iprkod", "prkod"}, {"isn", "sn"}})
            shown << QString("%1 %2 '%3'").arg(box, user.isChecked(check) ? "on" : "off", user.text(box));
        return shown;
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
    QString document;
};

// Worked by hand: by default the list is ordered by serial number, so "KV-00" typed goes into its "S/N" box
// and it shows KV-001 and KV-002, not XB-1; KV-002 chosen fills the intervention's serial number. The
// button clicked again brings the same list forward, not a second one.
TEST_F(DeviceListFromDocument, ByDefaultTheListStartsFromTheSerialNumberAndTheChoiceFillsIt) {
    listFrom("KV-00");
    ASSERT_EQ(user.title(), deviceList);
    EXPECT_THAT(boxes(), ElementsAre("kod off ''", "prkod off ''", "sn on 'KV-00'"));
    EXPECT_EQ(user.column("polozky", "S/N"), (QStringList{"KV-001", "KV-002"}));
    user.switchTo(document).page("Zařízení").click("szcisel");
    EXPECT_EQ(user.windows().count(deviceList), 1);
    ASSERT_EQ(user.title(), deviceList);
    user.pick("polozky", "KV-002").press("ENTER");
    EXPECT_NE(user.title(), deviceList);
    EXPECT_EQ(user.text("vcislo"), "KV-002");
}

// Worked by hand: ordered by type (the list's tag KOD), the two letters "KA" typed as the serial number go
// into the type box, whose check box alone is on: the list shows the coffee makers KV-001 and KV-002, not
// the grinder XB-1.
TEST_F(DeviceListFromDocument, OrderedByTypeTheStartValueNarrowsTheTypes) {
    Database& data = firm.database();
    TableDefinition devices = data.definition("SZCISL01");
    if (std::ranges::none_of(devices.tags, [](const TagDefinition& tag) { return tag.name == u"KOD"; })) {
        devices.tags.push_back({"KOD", "KOD+VCISLO"});
        data.alter(devices);
    }
    firm.set("TRSZCISL", QString("KOD"), {"SZ"});
    listFrom("KA");
    ASSERT_EQ(user.title(), deviceList);
    EXPECT_THAT(boxes(), ElementsAre("kod on 'KA'", "prkod off ''", "sn off ''"));
    EXPECT_EQ(user.column("polozky", "S/N"), (QStringList{"KV-001", "KV-002"}));
}

// Worked by hand: for ALFA's intervention the list holds ALFA's KV-001 and XB-1 only, also with its "S/N"
// box turned off; BETA's KV-002 is never offered.
TEST_F(DeviceListFromDocument, TheListOffersOnlyTheCustomersDevices) {
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad").page("Zákazník");
    user.type("prkod", "ALFA").press("TAB");
    user.page("Zařízení").click("szcisel");
    ASSERT_EQ(user.title(), deviceList);
    EXPECT_EQ(user.column("polozky", "S/N"), (QStringList{"KV-001", "XB-1"}));
    user.check("isn", false).press("TAB");
    EXPECT_EQ(user.column("polozky", "S/N"), (QStringList{"KV-001", "XB-1"}));
}

// Worked by hand: a claim's device list keeps to the serial numbers whatever TRSZCISL asks, and offers the
// claim's partner's devices alone. AA-9 and XB-1 are ALFA's grinders, KV-001 its coffee maker: by serial
// number AA-9, KV-001, XB-1 (by type it would be KV-001 first); BETA's KV-002 is not offered.
TEST_F(DeviceListFromDocument, AClaimsListStandsBySerialNumberAndOffersItsPartnersDevices) {
    service_desk::addDevice(firm.unit("SZ"), "AA-9", "ALFA", {{szcisl::kod, "MLYNEK"}});
    Database& data = firm.database();
    TableDefinition devices = data.definition("SZCISL01");
    if (std::ranges::none_of(devices.tags, [](const TagDefinition& tag) { return tag.name == u"KOD"; })) {
        devices.tags.push_back({"KOD", "KOD+VCISLO"});
        data.alter(devices);
    }
    for (const char* module : {"SZ", "RE"})
        firm.set("TRSZCISL", QString("KOD"), {module});
    user.start([] { GENMODUL("RE"); }).click("Nový doklad").page("Dodavatel");
    user.retype("prkod", "ALFA").press("TAB");
    user.page("Zařízení").click("szcisel");
    ASSERT_EQ(user.title(), deviceList);
    EXPECT_EQ(user.column("polozky", "S/N"), (QStringList{"AA-9", "KV-001", "XB-1"}));
}

} // namespace
} // namespace tavelorn
