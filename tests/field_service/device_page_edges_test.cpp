// The devices page of the extended partner overview at its edges: its buttons under the register's rights,
// rows missing or removed meanwhile, a partner without a group code, and the one device editor.

#include "core/access/edit_lock.h"
#include "core/writes/write_context.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/sylusk.h"
#include "handles/szcisl.h"
#include "handles/szkonk.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const RightPlace deviceRegister{.module = "SZ", .list = "CISL", .unit = "01"};

class DevicePageEdges : public testing::Test {
protected:
    DevicePageEdges() {
        shell.logIn();
        books.emplace(session().firm());
        books->addPartner("NOVAK", {{obprtn::nazev, "Novák, s.r.o."}});
        books->addPartner("KOVO", {{obprtn::nazev, "Kovo & syn"}});
        Unit(session().firm(), "SK", "01")
            .open(obkont::table)
            .insert({{obkont::prno, "01"}, {obkont::prkod, "NOVAK"}, {obkont::kontakt, "Jana Nováková"}});
        Cursor devices = Unit(session().firm(), "SZ", "01").open(szcisl::table);
        for (const auto& [serial, owner] : {std::pair{"V-2", "NOVAK"}, {"V-1", "NOVAK"}, {"V-S", "SKUPINA"}})
            devices.insert({{szcisl::vcislo, serial}, {szcisl::prno, "01"}, {szcisl::prkod, owner}});
        Cursor competitors = Unit(session().firm(), "SK", "01").open(szkonk::table);
        for (const auto& [kind, owner] : {std::pair{"K2", "NOVAK"}, {"K1", "SKUPINA"}})
            competitors.insert({{szkonk::prno, "01"}, {szkonk::prkod, owner}, {szkonk::typ, kind}});
    }

    User& devicesOf(const QString& text, const QString& code) {
        user.choose("Číselníky", "Obchodní", "Přehled partnerů se servisem");
        user.type("hledej.nazev.hodnota", text).press("ENTER").pick("hledej.nazev.seznam", code);
        return user.page("Zařízení");
    }

    QStringList devices() { return user.column("info.szcisl.seznam", "S/N"); }
    QStringList competitors() { return user.column("info.szcisl.konkur", "Typ zařízení"); }

    void grantAll() {
        for (const char* right : {"INS", "EDIT", "DEL"})
            shell.set(right, true, deviceRegister);
    }

    TestShell shell;
    std::optional<Bookkeeper> books;
    User& user = shell.user;
};

// The device buttons follow INS, EDIT and DEL of the register of unit 01, from the page's next showing on;
// the competitor buttons are always there.
TEST_F(DevicePageEdges, TheDeviceButtonsFollowTheRightsOfTheRegister) {
    for (const char* right : {"INS", "EDIT", "DEL"})
        shell.set(right, false, deviceRegister);
    devicesOf("novak", "NOVAK");
    for (const char* button : {"Command1", "Command2", "Command3", "Command4"})
        EXPECT_FALSE(user.isVisible(QString("info.szcisl.") + button)) << button;
    for (const char* button : {"plus", "edit", "del"})
        EXPECT_TRUE(user.isVisible(QString("info.szcisl.") + button)) << button;
    const std::pair<const char*, std::vector<const char*>> rights[]{
        {"INS", {"Command1"}}, {"EDIT", {"Command2"}}, {"DEL", {"Command3", "Command4"}}};
    for (const auto& [right, buttons] : rights) {
        SCOPED_TRACE(right);
        shell.set(right, true, deviceRegister);
        user.page("Kontakty").page("Zařízení");
        for (const char* button : buttons)
            EXPECT_TRUE(user.isVisible(QString("info.szcisl.") + button)) << button;
        shell.set(right, false, deviceRegister);
        user.page("Kontakty").page("Zařízení");
        for (const char* button : buttons)
            EXPECT_FALSE(user.isVisible(QString("info.szcisl.") + button)) << button;
    }
}

// NOVAK has no group code: both lists are its own code's rows, devices by serial number, and the same
// through its contact.
TEST_F(DevicePageEdges, APartnerWithoutAGroupCodeListsItsOwnRowsFromEitherSearch) {
    devicesOf("novak", "NOVAK");
    EXPECT_THAT(devices(), ElementsAre("V-1", "V-2"));
    EXPECT_THAT(competitors(), ElementsAre("K2"));
    user.page("Hledání dle kontaktu").type("hledej.kontakt.hodnota", "jana").press("ENTER");
    user.pickRow("hledej.kontakt.seznam", 0).page("Zařízení");
    EXPECT_THAT(devices(), ElementsAre("V-1", "V-2"));
    EXPECT_THAT(competitors(), ElementsAre("K2"));
}

// KOVO has neither devices nor competitors: every button that needs a row says there is none.
TEST_F(DevicePageEdges, EveryRowButtonOnEmptyListsSaysThereIsNoRow) {
    grantAll();
    devicesOf("kovo", "KOVO");
    ASSERT_THAT(user.rows("info.szcisl.seznam"), IsEmpty());
    ASSERT_THAT(user.rows("info.szcisl.konkur"), IsEmpty());
    for (const char* button : {"edit", "del", "Command2", "Command3", "Command4"}) {
        SCOPED_TRACE(button);
        const QStringList windows = user.windows();
        user.click(QString("info.szcisl.") + button).sees("SYMODS 9").click("OK");
        EXPECT_EQ(user.windows(), windows);
    }
}

// A device or competitor row that another user removed meanwhile is not edited, deleted or retired.
TEST_F(DevicePageEdges, ARowRemovedMeanwhileIsNotActedOn) {
    grantAll();
    devicesOf("novak", "NOVAK");
    user.pickRow("info.szcisl.seznam", 0).pickRow("info.szcisl.konkur", 0);
    Cursor deviceRows = Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
    ASSERT_TRUE(deviceRows.seek("V-1"));
    deviceRows.remove();
    Cursor competitorRows = Unit(session().firm(), "SK", "01").open(szkonk::table);
    for (auto walk = competitorRows.all(); const Record& row : walk)
        if (row[szkonk::typ] == "K2")
            competitorRows.remove();
    for (const char* button : {"Command2", "Command3", "Command4", "edit", "del"}) {
        SCOPED_TRACE(button);
        const QStringList windows = user.windows();
        user.click(QString("info.szcisl.") + button).sees("SYMODS 9").click("OK");
        EXPECT_FALSE(user.isAsked("zrušit")) << "nothing is asked about a row that is gone";
        EXPECT_EQ(user.windows(), windows);
    }
}

// A device deleted from the page leaves the table and the list once confirmed.
TEST_F(DevicePageEdges, ADeviceIsDeletedOnlyWhenConfirmed) {
    grantAll();
    devicesOf("novak", "NOVAK");
    user.pickRow("info.szcisl.seznam", 0)
        .click("info.szcisl.Command3")
        .sees("Opravdu chcete položku zrušit?");
    user.click("Zrušit");
    EXPECT_THAT(devices(), ElementsAre("V-1", "V-2"));
    user.pickRow("info.szcisl.seznam", 0)
        .click("info.szcisl.Command3")
        .sees("Opravdu chcete položku zrušit?");
    user.click("OK");
    EXPECT_THAT(devices(), ElementsAre("V-2"));
    Cursor deviceRows = Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
    EXPECT_FALSE(deviceRows.seek("V-1"));
    // The row is stamped with the day of its cancellation before it is marked deleted.
    deviceRows.showDeleted();
    ASSERT_TRUE(deviceRows.seek("V-1"));
    EXPECT_TRUE(deviceRows.isDeleted());
    EXPECT_EQ(DateTime(deviceRows[szcisl::datopra]).date(), Clock::today());
}

// While the device editor shows V-1, "Přidat" and "Upravit" on V-2 bring that editor forward unchanged.
TEST_F(DevicePageEdges, AnOpenDeviceEditorIsBroughtForwardUnchanged) {
    grantAll();
    devicesOf("novak", "NOVAK");
    user.pickRow("info.szcisl.seznam", 0).click("info.szcisl.Command2");
    const QString editor = user.title();
    ASSERT_EQ(user.text("vcislo"), "V-1");
    for (const char* button : {"Command1", "Command2"}) {
        SCOPED_TRACE(button);
        user.switchTo("Přehled partnerů")
            .pickRow("info.szcisl.seznam", 1)
            .click(QString("info.szcisl.") + button);
        EXPECT_EQ(user.title(), editor);
        EXPECT_EQ(user.windows().count(editor), 1);
        EXPECT_EQ(user.text("vcislo"), "V-1");
    }
    user.closeWindow();
    if (user.isAsked("bez uložení") || user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
}

// V-1 held by NOVÁK's live login: "Upravit" tells who holds it and the editor shows the device read-only;
// left, the device is still NOVÁK's to edit.
TEST_F(DevicePageEdges, ADeviceHeldByAnotherLoginOpensReadOnlyAndKeepsItsMark) {
    grantAll();
    const QString other = "_OTHER01";
    openTable(sylusk::table).insert({{sylusk::jmeno, "NOVÁK"}, {sylusk::userident, other}});
    const Lock living = holdSessionSign(other);
    {
        Cursor deviceRows = Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
        ASSERT_TRUE(deviceRows.seek("V-1"));
        deviceRows.update({{szcisl::ajmeno, other}});
    }
    devicesOf("novak", "NOVAK");
    user.pickRow("info.szcisl.seznam", 0).click("info.szcisl.Command2");
    user.sees("SYSTEM 6").sees("NOVÁK").click("OK");
    ASSERT_EQ(user.text("vcislo"), "V-1");
    EXPECT_TRUE(user.isReadOnly("vcislo") || !user.isEnabled("vcislo"));
    user.closeWindow();
    while (user.isAsked(""))
        user.click("OK");
    Cursor deviceRows = Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
    ASSERT_TRUE(deviceRows.seek("V-1"));
    EXPECT_EQ(deviceRows[szcisl::ajmeno].trimmed(), other);
}

} // namespace
} // namespace tavelorn
