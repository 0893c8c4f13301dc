// The serviced device's editor as it opens: its item pickers only for editing, and the serial number and
// the seller of an existing device open only under their rights.

#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/szcisl.h"
#include "service/devices/device_tables.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class DeviceEditorOpening : public testing::Test {
protected:
    DeviceEditorOpening() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("KAV200", {{skcisl::popis, QString("Kávovar X200")}});
        session()
            .firm()
            .open("SZCISL01", "vcislo")
            .insert({{szcisl::vcislo, QString("KV-001")},
                     {szcisl::kod, QString("KAV200")},
                     {szcisl::prodal, QString("Elektro Beta")}});
    }
    void grant(const QString& right, bool granted) { shell.set(right, granted, devicePlace()); }
    User& openDevices() {
        return user.choose("Servis", "Číselníky servisních zásahů", "Servisovaná zařízení");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Editable, the base page shows its item picker and the page of the component fields, "Doplňkové informace",
// one picker for each of its twenty fields and none for a 21st (the table has no KOMP30); opened only to be
// seen (no right EDIT), neither page shows any.
TEST_F(DeviceEditorOpening, TheItemPickersAreThereOnlyForEditing) {
    const auto pickersShown = [this] {
        int shown = 0;
        user.page("Doplňkové informace");
        for (int field = 1; field <= 20; ++field)
            shown += user.isVisible(QString("cisl%1").arg(field));
        EXPECT_FALSE(user.isVisible("cisl21"));
        user.page("Základní informace");
        return shown;
    };
    openDevices().click("Opravit");
    EXPECT_EQ(user.title(), "Definice servisovaného zařízení");
    EXPECT_TRUE(user.isVisible("cisl"));
    EXPECT_EQ(pickersShown(), 20);
    user.closeWindow().closeWindow();

    grant("EDIT", false);
    openDevices().click("Detail");
    EXPECT_EQ(user.title(), "Definice servisovaného zařízení");
    EXPECT_FALSE(user.isVisible("cisl"));
    EXPECT_EQ(pickersShown(), 0);
}

// A device table with KOMP21 to KOMP30, as a vending firm's, shows a picker for each of the thirty fields.
TEST_F(DeviceEditorOpening, ATableOfThirtyComponentsHasThirtyPickers) {
    Database& firm = session().firm();
    TableDefinition thirty = firm.definition("SZCISL01");
    for (int field = 21; field <= 30; ++field)
        thirty.fields.push_back(FieldDefinition::parse(QString("KOMP%1").arg(field), "C 20"));
    firm.alter(thirty);
    openDevices().click("Opravit").page("Doplňkové informace");
    int shown = 0;
    for (int field = 1; field <= 30; ++field)
        shown += user.isVisible(QString("cisl%1").arg(field));
    EXPECT_EQ(shown, 30);
}

// For an existing device the serial number opens only with EDITVC and the seller only with EDITPROD, each
// alone; a new device takes both without either right.
TEST_F(DeviceEditorOpening, TheSerialNumberAndTheSellerOpenUnderTheirRights) {
    const auto open = [this](const QString& box) { return user.isEnabled(box) && !user.isReadOnly(box); };
    for (const bool serial : {false, true})
        for (const bool seller : {false, true}) {
            SCOPED_TRACE(QString("EDITVC %1 EDITPROD %2").arg(serial).arg(seller).toStdString());
            grant("EDITVC", serial);
            grant("EDITPROD", seller);
            openDevices().click("Opravit");
            EXPECT_EQ(open("vcislo"), serial);
            EXPECT_EQ(open("prodal"), seller);
            user.closeWindow().closeWindow();
        }
    grant("EDITVC", false);
    grant("EDITPROD", false);
    openDevices().click("Nový");
    EXPECT_TRUE(open("vcislo"));
    EXPECT_TRUE(open("prodal"));
}

} // namespace
} // namespace tavelorn
