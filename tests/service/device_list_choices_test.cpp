// The list of serviced devices as the user narrows it with its select-by boxes, and its buttons on a device
// that another login holds, changed or removed while the list stood open.

#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/szcisl.h"
#include "service/devices/device_tables.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class DeviceListChoices : public testing::Test {
protected:
    DeviceListChoices() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("KAV200", {{skcisl::popis, QString("Kávovar X200")}});
        books->addItem("MLYNEK");
    }

    Database& firm() const { return session().firm(); }
    Cursor devices() const { return firm().open("SZCISL01", "vcislo"); }
    void grant(const QString& right, bool granted = true) { shell.set(right, granted, devicePlace()); }
    User& openDevices() {
        return user.choose("Servis", "Číselníky servisních zásahů", "Servisovaná zařízení");
    }
    void addDevice(const QString& serial, const QString& type, const QString& partner) {
        devices().insert({{szcisl::vcislo, serial},
                          {szcisl::kod, type},
                          {szcisl::prkod, partner},
                          {szcisl::popis, QString("Původní popis")}});
    }
    // Each check box turned as asked, each box given its text, and left, as the list then follows.
    QStringList listed(bool byType, const QString& type, bool byPartner, const QString& partner,
                       bool bySerial, const QString& serial) {
        for (const auto& [check, box, on, text] :
             std::initializer_list<std::tuple<const char*, const char*, bool, QString>>{
                 {"ikod", "kod", byType, type},
                 {"iprkod", "prkod", byPartner, partner},
                 {"isn", "sn", bySerial, serial}}) {
            user.check(check, true).type(box, text).press("TAB");
            user.check(check, on).press("TAB");
        }
        return user.column("polozky", "S/N");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// A box takes the cursor only while its check box is on, and takes its width in capitals.
TEST_F(DeviceListChoices, EachBoxOpensWithItsCheckBoxAndTakesItsWidthInCapitals) {
    openDevices();
    for (const auto& [check, box] : {std::pair{"ikod", "kod"}, {"iprkod", "prkod"}, {"isn", "sn"}}) {
        SCOPED_TRACE(box);
        user.check(check, false);
        EXPECT_FALSE(user.isEnabled(box) && !user.isReadOnly(box));
        user.check(check, true);
        EXPECT_TRUE(user.isEnabled(box) && !user.isReadOnly(box));
    }
    expectBoxesTakeTheirWidths(user, {
                                         {"kod", 15, "kav200abcdefghi", "KAV200ABCDEFGHI"},
                                         {"prkod", 10, "alfabetaga", "ALFABETAGA"},
                                         {"sn", 15, "kv-001abcdefghi", "KV-001ABCDEFGHI"},
                                     });
}

// Hand working over KV-001 (KAV200, ALFA), KV-002 (KAV200, BETA) and XB-1 (MLYNEK, ALFA), listed by serial
// number: each box on with a text adds "begins with" over its field, the boxes join by AND, and a box that is
// off or empty adds nothing.
TEST_F(DeviceListChoices, TheListIsTheConjunctionOfTheBoxesThatAreOnAndFilled) {
    addDevice("KV-001", "KAV200", "ALFA");
    addDevice("KV-002", "KAV200", "BETA");
    addDevice("XB-1", "MLYNEK", "ALFA");
    openDevices();
    struct Case {
        bool byType;
        const char* type;
        bool byPartner;
        const char* partner;
        bool bySerial;
        const char* serial;
        QStringList shown;
    };
    for (const Case& c : std::initializer_list<Case>{
             {false, "", false, "", false, "", {"KV-001", "KV-002", "XB-1"}},
             {true, "", true, "", true, "", {"KV-001", "KV-002", "XB-1"}},
             {false, "KAV", false, "BETA", false, "XB", {"KV-001", "KV-002", "XB-1"}},
             {true, "KAV", false, "", false, "", {"KV-001", "KV-002"}},
             {true, "MLYNEK", false, "", false, "", {"XB-1"}},
             {false, "", true, "AL", false, "", {"KV-001", "XB-1"}},
             {true, "KAV", true, "AL", false, "", {"KV-001"}},
             {true, "KAV", true, "AL", true, "KV-00", {"KV-001"}},
             {true, "KAV", true, "AL", true, "XB", {}},
             {false, "", false, "", true, "KV-002", {"KV-002"}},
             {false, "", false, "", true, "K", {"KV-001", "KV-002"}},
             {false, "", true, "GAMA", false, "", {}},
         }) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.type, c.partner, c.serial).toStdString());
        EXPECT_EQ(listed(c.byType, c.type, c.byPartner, c.partner, c.bySerial, c.serial), c.shown);
    }
}

// A serial number longer than the box is still found by its first fifteen characters.
TEST_F(DeviceListChoices, ALongSerialNumberIsFoundByItsFirstFifteenCharacters) {
    addDevice("ABCDEFGHIJKLMNOPQRS", "KAV200", "ALFA");
    addDevice("ABCDEFGHIJKLMNX", "KAV200", "ALFA");
    openDevices();
    EXPECT_THAT(listed(false, "", false, "", true, "ABCDEFGHIJKLMNO"), ElementsAre("ABCDEFGHIJKLMNOPQRS"));
}

// Without the right of a button the button is not there.
TEST_F(DeviceListChoices, EachButtonGoesWithItsRight) {
    addDevice("KV-001", "KAV200", "ALFA");
    for (const auto& [right, button] : {std::pair{"INS", "Nový"}, {"DEL", "Smazat"}}) {
        SCOPED_TRACE(right);
        for (const bool granted : {true, false}) {
            grant(right, granted);
            openDevices();
            EXPECT_EQ(user.isVisible(button), granted);
            user.closeWindow();
        }
        grant(right, true);
    }
    grant("EDIT", false);
    grant("LOOK", false);
    openDevices();
    EXPECT_FALSE(user.isVisible("edituj")) << "neither to edit nor to look";
}

// Opened from the menu, not to pick into a field, the list keeps its tools even where the list's BLOKAKT
// would take them from another list.
TEST_F(DeviceListChoices, DISABLED_AListNotOpenedForPickingKeepsItsTools) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        grant("BLOKAKT", blocked);
        openDevices();
        EXPECT_EQ(user.title(), "Číselník servisovaných zařízení");
        EXPECT_TRUE(user.isVisible("Aktualizovat"));
        user.closeWindow();
    }
}

// The question before a deletion given up keeps the device.
TEST_F(DeviceListChoices, ADeletionGivenUpKeepsTheDevice) {
    grant("DEL");
    addDevice("KV-001", "KAV200", "ALFA");
    openDevices().pick("polozky", "KV-001").click("Smazat").sees("Opravdu").click("Zrušit");
    EXPECT_TRUE(devices().seek("KV-001"));
    EXPECT_THAT(user.column("polozky", "S/N"), ElementsAre("KV-001"));
}

// A device that another login edits opens only to be seen, and the other login keeps its lock.
TEST_F(DeviceListChoices, ADeviceThatAnotherLoginEditsIsOnlyShown) {
    addDevice("KV-001", "KAV200", "ALFA");
    const Lock other = holdSessionSign("_JINY001");
    Cursor device = devices();
    ASSERT_TRUE(device.seek("KV-001"));
    device.update({{szcisl::ajmeno, QString("_JINY001")}});
    openDevices().pick("polozky", "KV-001").click("Opravit").sees("upravuje").click("OK");
    EXPECT_EQ(user.title(), "Definice servisovaného zařízení");
    for (const char* box : {"popis", "vyrobil", "koment"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
    user.closeWindow();
    device.refresh();
    EXPECT_EQ(device[szcisl::ajmeno], "_JINY001");
}

// The list stood open while another login changed one device and removed another: the changed one opens as it
// is now, and the removed one is offered no more.
TEST_F(DeviceListChoices, ADeviceChangedOrRemovedMeanwhileIsTakenAsItIsNow) {
    grant("DEL");
    addDevice("KV-001", "KAV200", "ALFA");
    addDevice("KV-002", "KAV200", "BETA");
    openDevices();
    Cursor device = devices();
    ASSERT_TRUE(device.seek("KV-001"));
    device.update({{szcisl::popis, QString("Změněný popis")}});
    ASSERT_TRUE(device.seek("KV-002"));
    device.remove();

    user.pick("polozky", "KV-001").click("Opravit");
    EXPECT_EQ(user.text("popis"), "Změněný popis");
    user.closeWindow();
    EXPECT_THAT(user.column("polozky", "S/N"), ElementsAre("KV-001"))
        << "the removed device is offered no more";
}

} // namespace
} // namespace tavelorn
