// The page of a serviced device's free component fields: their captions and boxes for a table of twenty or
// thirty, the lists that their pickers open, and the breakdown button that a right shows.

#include "core/context/session.h"
#include "core/open_tables.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skvkus.h"
#include "handles/symain.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "platform/files/files.h"
#include "platform/tables/work_areas.h"
#include "service/devices/device_tables.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/offered_rights.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <set>

namespace tavelorn {
namespace {

class DeviceComponentFields : public testing::Test {
protected:
    DeviceComponentFields() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("KAV200");
        devices().insert({{szcisl::vcislo, QString("KV-001")}, {szcisl::kod, QString("KAV200")}});
    }

    Database& firm() const { return session().firm(); }
    Cursor devices() const { return firm().open("SZCISL01", "vcislo"); }
    void grant(const QString& right, const Value& value) const { shell.set(right, value, devicePlace()); }
    User& openDevices() {
        return user.choose("Servis", "Číselníky servisních zásahů", "Servisovaná zařízení");
    }
    void makeThirty() {
        TableDefinition thirty = firm().definition("SZCISL01");
        for (int field = 21; field <= 30; ++field)
            thirty.fields.push_back(FieldDefinition::parse(QString("KOMP%1").arg(field), "C 20"));
        firm().alter(thirty);
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Each field reads "Komponenta n" and takes twenty characters; a table of twenty shows no 21st field, a table
// of thirty shows all thirty.
TEST_F(DeviceComponentFields, EachFieldIsCaptionedByItsNumberAndTakesTwentyCharacters) {
    for (const int fields : {20, 30}) {
        SCOPED_TRACE(fields);
        if (fields == 30)
            makeThirty();
        openDevices().click("Opravit").page("Doplňkové informace");
        for (int n = 1; n <= 30; ++n) {
            const bool there = n <= fields;
            EXPECT_EQ(user.isVisible(QString("komp%1").arg(n)), there) << n;
            EXPECT_EQ(user.isVisible(QString("lkomp%1").arg(n)), there) << n;
            if (there) {
                EXPECT_EQ(user.text(QString("lkomp%1").arg(n)), QString("Komponenta %1").arg(n));
            }
        }
        expectBoxesTakeTheirWidths(user,
                                   {{"komp1", 20, QString(20, 'A')}, {"komp20", 20, QString(19, 'B') + "2"}});
        if (fields == 30)
            expectBoxesTakeTheirWidths(user, {{"komp30", 20, QString(19, 'C') + "3"}});
        user.click("Uložit");
        user.closeWindow();
    }
    Cursor stored = devices();
    ASSERT_TRUE(stored.seek("KV-001"));
    EXPECT_EQ(stored[szcisl::komp20], QString(19, 'B') + "2");
    EXPECT_EQ(stored[Field<QString>{"KOMP30"}], QString(19, 'C') + "3");
}

// Opened only to be seen, a table of thirty shows no picker on its page of components.
TEST_F(DeviceComponentFields, AnEditorOnlyShownHasNoPickerOfThirtyFields) {
    makeThirty();
    grant("EDIT", false);
    openDevices().click("Detail").page("Doplňkové informace");
    for (int n = 1; n <= 30; ++n)
        EXPECT_FALSE(user.isVisible(QString("cisl%1").arg(n))) << n;
}

// A picker opens the goods, or under its field's SZVKKOMP the work; a list named by SZECISL that the shared
// folder lacks leaves the field to those lists. The picked code lands in its field.
TEST_F(DeviceComponentFields, APickerOpensTheListOfItsFieldsKind) {
    makeThirty();
    grant("SZECISL3", QString("NENIZDE"));
    grant("SZVKKOMP5", true);
    grant("SZVKKOMP25", true);
    struct Case {
        int field;
        const char* title;
    };
    for (const Case& c : std::initializer_list<Case>{
             {3, "Číselník zásob"},
             {5, "Číselník výkonů"},
             {12, "Číselník zásob"},
             {25, "Číselník výkonů"},
         }) {
        SCOPED_TRACE(c.field);
        openDevices().click("Opravit").page("Doplňkové informace").click(QString("cisl%1").arg(c.field));
        EXPECT_EQ(user.title(), c.title);
        user.closeWindow();
        EXPECT_EQ(user.focus(), QString("komp%1").arg(c.field));
        user.closeWindow();
        if (user.isAsked("uloženy"))
            user.click("OK");
        user.closeWindow();
    }
    openDevices().click("Opravit").page("Doplňkové informace").click("cisl12");
    user.pick("polozky", "KAV200").press("ENTER");
    EXPECT_EQ(user.text("komp12"), "KAV200");
}

// The breakdown button stands under the pages only with the right ROZKLCISL.
TEST_F(DeviceComponentFields, TheBreakdownButtonGoesWithItsRight) {
    for (const bool granted : {false, true}) {
        grantOffered(shell, "ROZKLCISL", granted, {"SZ"});
        openDevices().click("Opravit");
        EXPECT_EQ(user.isVisible("Rozklad"), granted);
        user.closeWindow().closeWindow();
    }
}

// "Rozklad" takes the breakdown of the device's type into its components: each live component that the device
// does not list yet, a stock item as SK and a work as VK; a type without a breakdown is refused and adds
// nothing.
TEST_F(DeviceComponentFields, TheBreakdownTakesTheComponentsOfTheType) {
    grantOffered(shell, "ROZKLCISL", true, {"SZ"});
    grant("CISLKOMP", true);
    books->addItem("SESTAVA", {{skcisl::rozklad, true}});
    books->addItem("MLYNEK");
    books->addItem("TRYSKA");
    books->addWork("SERVIS");
    Cursor breakdown = firm().open("SKVKUS01");
    for (const auto& [type, code, cancelled] :
         std::initializer_list<std::tuple<const char*, const char*, bool>>{
             {"SK", "MLYNEK", false}, {"VK", "SERVIS", false}, {"SK", "TRYSKA", true}})
        breakdown.insert({{skvkus::kod, QString("SESTAVA")},
                          {skvkus::typ, QString(type)},
                          {skvkus::kompkod, QString(code)},
                          {skvkus::mnoz, 1_d},
                          {skvkus::zruseno, cancelled}});
    devices().insert({{szcisl::vcislo, QString("KV-002")}, {szcisl::kod, QString("SESTAVA")}});
    firm()
        .open("SZKOMP01")
        .insert({{szkomp::vcislo, QString("KV-002")},
                 {szkomp::typ, QString("SK")},
                 {szkomp::komp, QString("MLYNEK")}});

    openDevices()
        .pick("polozky", "KV-001")
        .click("Opravit")
        .click("Rozklad")
        .sees("nemá v číselníku zásob rozklad");
    user.click("OK").page("Komponenty");
    EXPECT_TRUE(user.rows("komp").empty());
    user.closeWindow();

    user.pick("polozky", "KV-002").click("Opravit").click("Rozklad").click("Rozklad").click("Uložit");
    std::multiset<QString> stored;
    for (const Record& row : firm().open("SZKOMP01", "nrrec").all())
        stored.insert(QString(row[szkomp::vcislo]) + " " + QString(row[szkomp::typ]) + " " +
                      QString(row[szkomp::komp]));
    EXPECT_THAT(stored, testing::UnorderedElementsAre("KV-002 SK MLYNEK", "KV-002 VK SERVIS"));
}

// Worked by hand: the user's columns of the device list title KOMP12 "Mlýnek" and KOMP10 "Tryska": those two
// captions read so, "Komponenta 1" (whose key is not that of KOMP10) and the others as designed. Under
// KOMPDLEUF every caption stays as designed.
TEST_F(DeviceComponentFields, TheUsersColumnTitlesRelabelTheirFieldsUnlessKompdleufHolds) {
    Cursor columns = workAreas::get("ufiltry").clone();
    for (const auto& [field, title] : {std::pair{"KOMP12", "Mlýnek"}, {"KOMP10", "Tryska"}})
        columns.insert({Change::named("ZOBRAZENI", "SZCISL01"), Change::named("SYSTPOLE", field),
                        Change::named("POPIS", title), Change::named("ZOBRAZ", false)});
    for (const bool designed : {false, true}) {
        SCOPED_TRACE(designed);
        grant("KOMPDLEUF", designed);
        openDevices().click("Opravit").page("Doplňkové informace");
        for (const int n : {1, 10, 11, 12, 20})
            EXPECT_EQ(user.text(QString("lkomp%1").arg(n)), !designed && n == 12 ? QString("Mlýnek")
                                                            : !designed && n == 10
                                                                ? QString("Tryska")
                                                                : QString("Komponenta %1").arg(n))
                << n;
        user.closeWindow().closeWindow();
    }
}

// Worked by hand: the user's columns of the device list title KOMP12 "Mlýnek", but the editor opened from
// the partner overview's page of devices is opened from no list of devices: every caption stays as designed.
TEST_F(DeviceComponentFields, AnEditorOpenedFromThePartnerOverviewKeepsItsCaptions) {
    books->addPartner("KOVO", {{obprtn::nazev, "Kovo & syn"}});
    devices().insert({{szcisl::vcislo, QString("KV-900")},
                      {szcisl::prno, QString("01")},
                      {szcisl::prkod, QString("KOVO")},
                      {szcisl::kod, QString("KAV200")}});
    Cursor columns = workAreas::get("ufiltry").clone();
    columns.insert({Change::named("ZOBRAZENI", "SZCISL01"), Change::named("SYSTPOLE", "KOMP12"),
                    Change::named("POPIS", "Mlýnek"), Change::named("ZOBRAZ", false)});
    for (const char* right : {"INS", "EDIT", "DEL"})
        grant(right, true);
    grant("KOMPDLEUF", false);
    user.choose("Číselníky", "Obchodní", "Přehled partnerů se servisem");
    user.type("hledej.nazev.hodnota", "kovo").press("ENTER").pickRow("hledej.nazev.seznam", 0);
    user.page("Zařízení").pickRow("info.szcisl.seznam", 0).click("info.szcisl.Command2");
    ASSERT_EQ(user.text("vcislo"), "KV-900");
    user.page("Doplňkové informace");
    for (const int n : {1, 10, 12, 20})
        EXPECT_EQ(user.text(QString("lkomp%1").arg(n)), QString("Komponenta %1").arg(n)) << n;
}

// Worked by hand: SZECISL3 names MOJEKOMP, which the shared folder SPOL\ holds with the rows CUKR and MLEKO:
// the picker of field 3 offers that list, not the goods, and the second row chosen fills "MLEKO".
TEST_F(DeviceComponentFields, APickerTakesTheSharedListThatItsSettingNames) {
    openTable(symain::table).update({{symain::pathz, "SPOL\\"}});
    makeFolder("SPOL");
    Database& shared = Database::atOrCreate("SPOL\\");
    shared.create({"MOJEKOMP", {FieldDefinition::parse("KOMP", "C 20")}});
    for (const char* code : {"CUKR", "MLEKO"})
        shared.open("MOJEKOMP").insert({Change::named("KOMP", code)});
    grant("SZECISL3", QString("MOJEKOMP"));
    openDevices().click("Opravit").page("Doplňkové informace").click("cisl3");
    EXPECT_EQ(user.title().trimmed(), "Číselník");
    user.press("DOWN", "ENTER");
    EXPECT_EQ(user.text("komp3"), "MLEKO");
    EXPECT_EQ(user.title(), "Definice servisovaného zařízení");
}

} // namespace
} // namespace tavelorn
