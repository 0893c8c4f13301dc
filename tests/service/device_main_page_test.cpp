// The main page of a serviced device's editor: its labels and boxes, the type's look-up in the goods or the
// work, the optional fields that only some device tables have, and the save of a device that the editor holds
// while another login removes it.

#include "core/context/session.h"
#include "core/open_tables.h"
#include "handles/skcisl.h"
#include "handles/symain.h"
#include "handles/sypval.h"
#include "handles/szcisl.h"
#include "handles/vkcisl.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "service/devices/device_tables.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class DeviceMainPage : public testing::Test {
protected:
    DeviceMainPage() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("KAV200", {{skcisl::popis, QString("Kávovar X200")}});
        books->addWork("KAV200", {{vkcisl::popis, QString("Servis kávovaru")}});
        books->addPartner("ALFABETAGA");
    }

    Database& firm() const { return session().firm(); }
    Cursor devices() const { return firm().open("SZCISL01", "vcislo"); }
    void grant(const QString& right, bool granted = true) { shell.set(right, granted, devicePlace()); }
    User& openDevices() {
        return user.choose("Servis", "Číselníky servisních zásahů", "Servisovaná zařízení");
    }
    void addDevice(const QString& serial) {
        devices().insert({{szcisl::vcislo, serial},
                          {szcisl::kod, QString("KAV200")},
                          {szcisl::popis, QString("Stojí v kuchyni")}});
    }
    void addField(const QString& name, const QString& type) {
        TableDefinition table = firm().definition("SZCISL01");
        table.fields.push_back(FieldDefinition::parse(name, type));
        firm().alter(table);
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// The labels of the main page, by their names, as the user reads them (the access-key marker not shown).
TEST_F(DeviceMainPage, TheLabelsReadAsTheyAreNamed) {
    openDevices().click("Nový");
    for (const auto& [label, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"lszcislkod", "Typ"},
             {"lszcislpopis", "Popis"},
             {"lszcislvcislo", "S/N"},
             {"lszcislvyrobil", "Výrobce"},
             {"lszcislprkod", "Partner"},
             {"lszcisldoklno", "Pořizovací doklad"},
             {"lszcislprodal", "Prodejce"},
             {"lszcislpocitadlo", "Stav počítadla"},
             {"lszcislldat", "Datum posl. prohlídky"},
             {"lszcislpediod", "Servisní perioda"},
             {"lszcislndat", "Datum násl. prohlídky"},
             {"lszcislzardat", "Datum garance"},
             {"lszcislinstdat", "Datum instalace"},
             {"lszcislkoment", "Komentář"},
             {"lszcislinfdat", "Informační datum"},
             {"lszcislcislopec", "Pečeť"},
             {"lszcisldatuved", "Datum uvedení do provozu"},
         })
        EXPECT_EQ(user.text(label), caption) << label;
}

// The text boxes of the main page take their widths, the type and the partner in capitals.
TEST_F(DeviceMainPage, TheBoxesTakeTheirWidths) {
    openDevices().click("Nový");
    expectBoxesTakeTheirWidths(user, {
                                         {"kod", 15, "kav200abcdefghi", "KAV200ABCDEFGHI"},
                                         {"popis", 50, QString(49, 'p') + "č"},
                                         {"vcislo", 32, QString(31, 'S') + "1"},
                                         {"vyrobil", 35, QString(34, 'v') + "ý"},
                                         {"prkod", 10, "alfabetaga", "ALFABETAGA"},
                                         {"doklno", 20, QString(19, 'd') + "1"},
                                         {"koment", 250, QString(249, 'k') + "ř"},
                                     });
}

// A type found among the goods, or under SZVKKOD among the work, brings its description; a type found in
// neither is taken without a word and the description stays as it was.
TEST_F(DeviceMainPage, TheTypeBringsTheDescriptionOfItsList) {
    struct Case {
        bool work;
        const char* type;
        const char* description;
    };
    for (const Case& c : std::initializer_list<Case>{
             {false, "KAV200", "Kávovar X200"},
             {true, "KAV200", "Servis kávovaru"},
             {false, "NEZNAMY", "Můj popis"},
         }) {
        SCOPED_TRACE(QString("%1 %2").arg(c.work).arg(c.type).toStdString());
        grant("SZVKKOD", c.work);
        openDevices().click("Nový").type("popis", "Můj popis").type("kod", c.type).press("TAB");
        EXPECT_EQ(user.title(), "Definice servisovaného zařízení");
        EXPECT_EQ(user.text("popis"), c.description);
        EXPECT_EQ(user.text("kod"), c.type);
        user.type("vcislo", QString("KV-%1%2").arg(c.work).arg(c.type)).click("Uložit");
        user.closeWindow();
    }
    Cursor stored = devices();
    ASSERT_TRUE(stored.seek("KV-0NEZNAMY"));
    EXPECT_EQ(stored[szcisl::kod], "NEZNAMY");
}

// The date fields of warranty inspections and of a module are there only when the device table has them.
TEST_F(DeviceMainPage, TheOptionalDatesShowOnlyWhenTheTableHasThem) {
    addDevice("KV-001");
    openDevices().click("Opravit");
    for (const char* control : {"datzarpr", "lszdatzarpr", "datzarmo", "lszdatzarmo"})
        EXPECT_FALSE(user.isVisible(control)) << control;
    user.closeWindow().closeWindow();

    addField("DATZARPR", "D");
    addField("DATZARMO", "D");
    openDevices().click("Opravit");
    EXPECT_EQ(user.text("lszdatzarpr"), "Datum gar.prohlidek");
    EXPECT_EQ(user.text("lszdatzarmo"), "Dat.gar.modulu");
    user.type("datzarpr", "01.02.2027").type("datzarmo", "15.03.2028").click("Uložit");
    Cursor stored = devices();
    ASSERT_TRUE(stored.seek("KV-001"));
    EXPECT_EQ(stored[Field<Date>{"DATZARPR"}], Date(2027, 2, 1));
    EXPECT_EQ(stored[Field<Date>{"DATZARMO"}], Date(2028, 3, 15));
}

// The list of device types stands on the main page whatever the device table has.
TEST_F(DeviceMainPage, TheListOfDeviceTypesIsAlwaysThere) {
    addDevice("KV-001");
    openDevices().click("Opravit");
    EXPECT_TRUE(user.isVisible("typzarpr"));
}

// The kinds of devices are the lines of TYPYZARPR.TXT in the start folder, each up to its first semicolon,
// and the one chosen is stored where the table has the field; without the file the list is empty.
TEST_F(DeviceMainPage, TheDeviceTypesAreTheLinesOfTheirFile) {
    addField("TYPZARPR", "C 20");
    addDevice("KV-001");
    openDevices().click("Opravit");
    EXPECT_TRUE(user.rows("typzarpr").empty());
    user.closeWindow().closeWindow();

    writeText("TYPYZARPR.TXT", "KÁVOVAR;pákový\r\n\r\nMLÝNEK\r\nAUTOMAT;na nápoje;velký\r\n",
              CodePage::Cp1250);
    openDevices().click("Opravit");
    EXPECT_THAT(user.rows("typzarpr"),
                testing::ElementsAre(testing::ElementsAre("KÁVOVAR"), testing::ElementsAre("MLÝNEK"),
                                     testing::ElementsAre("AUTOMAT")));
    user.pick("typzarpr", "MLÝNEK").click("Uložit");
    user.closeWindow();
    Cursor stored = devices();
    ASSERT_TRUE(stored.seek("KV-001"));
    EXPECT_EQ(stored[Field<QString>{"TYPZARPR"}], "MLÝNEK");
}

// The contract and the field of business are there only when the device table has them.
TEST_F(DeviceMainPage, TheContractAndTheFieldOfBusinessShowOnlyWhenTheTableHasThem) {
    addDevice("KV-001");
    openDevices().click("Opravit");
    for (const char* control : {"kontrakt", "lszcislkontrakt", "obor", "lszcislobor"})
        EXPECT_FALSE(user.isVisible(control)) << control;
    user.closeWindow().closeWindow();

    addField("KONTRAKT", "C 20");
    addField("OBOR", "C 10");
    openDevices().click("Opravit");
    EXPECT_TRUE(user.isVisible("kontrakt") && user.isVisible("obor"));
    EXPECT_EQ(user.text("lszcislkontrakt"), "Kontrakt");
    EXPECT_EQ(user.text("lszcislobor"), "Obor");
}

// A stored device saved with its own serial number is taken; a new one is written with its author and the
// stored one with who changed it, and neither keeps a lock once the editor is closed; an editor closed
// without saving leaves the row as it was.
TEST_F(DeviceMainPage, ASaveWritesTheAuthorAndReleasesTheLock) {
    addDevice("KV-001");
    openDevices().click("Opravit").type("vyrobil", "Jura").click("Uložit");
    user.closeWindow();
    Cursor device = devices();
    ASSERT_TRUE(device.seek("KV-001"));
    EXPECT_EQ(device[szcisl::vyrobil], "Jura");
    EXPECT_EQ(device[szcisl::opravil], session().gaktjmeno);
    EXPECT_EQ(device[szcisl::ajmeno], "");

    openDevices().click("Nový").type("vcislo", "KV-002").type("vyrobil", "Saeco").click("Uložit");
    user.closeWindow();
    ASSERT_TRUE(device.seek("KV-002"));
    EXPECT_EQ(device[szcisl::zadaval], session().gaktjmeno);
    EXPECT_EQ(device[szcisl::ajmeno], "");

    openDevices().pick("polozky", "KV-001").click("Opravit").type("vyrobil", "Delonghi");
    user.closeWindow();
    if (user.isAsked("uloženy"))
        user.click("OK");
    user.closeWindow();
    ASSERT_TRUE(device.seek("KV-001"));
    EXPECT_EQ(device[szcisl::vyrobil], "Jura");
    EXPECT_EQ(device[szcisl::ajmeno], "");
}

// The device that the editor holds is removed by another login: the save must not pass for done. The user is
// told, or the device is there again with what was typed.
TEST_F(DeviceMainPage, ASaveOverADeviceRemovedMeanwhileIsNotLostUntold) {
    addDevice("KV-001");
    openDevices().click("Opravit").type("vyrobil", "Jura");
    {
        Cursor device = devices();
        ASSERT_TRUE(device.seek("KV-001"));
        device.remove();
    }
    user.click("Uložit");
    const bool told = !user.notices().isEmpty() || user.isAsked("odstranil") || user.isAsked("neexistuje");
    Cursor device = devices();
    const bool again = device.seek("KV-001") && device[szcisl::vyrobil] == "Jura";
    EXPECT_TRUE(told || again);
}

// Worked by hand: with no value of the property PRODAL the dealer is free text, "Elektro Beta" typed is
// stored as it is; with the values E1 "Elektro" and E2 "Kávomat" the list offers those two, and E2 chosen is
// stored as its code; a value of another property is not offered.
TEST_F(DeviceMainPage, TheDealerIsFreeTextUntilTheListHasDealers) {
    openDevices().click("Nový").type("vcislo", "KV-101").type("prodal", "Elektro Beta");
    user.press("TAB").click("Uložit");
    user.closeWindow();
    Cursor stored = devices();
    ASSERT_TRUE(stored.seek("KV-101"));
    EXPECT_EQ(stored[szcisl::prodal], "Elektro Beta");

    for (const auto& [property, code, name] :
         {std::tuple{"PRODAL", "E1", "Elektro"}, {"NAPETI", "230", "230 V"}, {"PRODAL", "E2", "Kávomat"}})
        firm()
            .open(sypval::table.inSet("00"))
            .insert({{sypval::cisel, QString("SZCISL")},
                     {sypval::vlastn, QString(property)},
                     {sypval::vkod, QString(code)},
                     {sypval::popis, QString(name)}});
    openDevices().click("Nový").type("vcislo", "KV-102").pick("prodal", "E2");
    EXPECT_THAT(user.rows("prodal"), testing::ElementsAre(testing::ElementsAre("E1", "Elektro"),
                                                          testing::ElementsAre("E2", "Kávomat")))
        << "the dealers alone";
    user.press("TAB").click("Uložit");
    user.closeWindow();
    ASSERT_TRUE(stored.seek("KV-102"));
    EXPECT_EQ(stored[szcisl::prodal], "E2");
}

// The function that VCVALID names is asked about the serial number with the editor's name: an empty answer
// keeps the cursor in the field, another lets it go.
TEST_F(DeviceMainPage, TheSerialNumberCheckOfTheFirmHoldsTheCursor) {
    QString asked;
    QString answer;
    registry().valueRoutine("OVERVC", [&](QString editor) {
        asked = editor;
        return answer;
    });
    shell.set("VCVALID", QString("OVERVC"), devicePlace());
    openDevices().click("Nový").type("vcislo", "KV-201").press("TAB");
    EXPECT_EQ(asked, "PSZCIEDOBJ");
    EXPECT_EQ(user.focus(), "vcislo") << "an empty answer";
    answer = "1";
    user.type("vcislo", "KV-202").press("TAB");
    EXPECT_NE(user.focus(), "vcislo");
}

// Worked by hand: ALFABETAGA of partner unit 01 stands in the device; the partner unit turned to 02 empties
// the partner, and the device is saved so.
TEST_F(DeviceMainPage, AnotherPartnerUnitClearsThePartner) {
    books->addUnit("OB", "02", "Partneři Brno");
    devices().insert({{szcisl::vcislo, QString("KV-001")},
                      {szcisl::prno, QString("01")},
                      {szcisl::prkod, QString("ALFABETAGA")}});
    openDevices().click("Opravit");
    EXPECT_EQ(user.text("prkod"), "ALFABETAGA");
    user.pick("prno", "02").press("TAB");
    EXPECT_EQ(user.text("prkod"), "");
    user.click("Uložit");
    user.closeWindow();
    Cursor stored = devices();
    ASSERT_TRUE(stored.seek("KV-001"));
    EXPECT_EQ(stored[szcisl::prno], "02");
    EXPECT_EQ(stored[szcisl::prkod], "");
}

// Worked by hand: the firm's shared folder SPOL\ holds SZKONT01 with the contracts S-2 and S-1; the list
// offers them in the order of their tag, S-1 before S-2, and S-2 chosen is stored. Without the table the
// list is empty.
TEST_F(DeviceMainPage, TheContractsAreThoseOfTheSharedTable) {
    addField("KONTRAKT", "C 20");
    addDevice("KV-001");
    openDevices().click("Opravit");
    EXPECT_TRUE(user.rows("kontrakt").empty());
    user.closeWindow().closeWindow();

    openTable(symain::table).update({{symain::pathz, "SPOL\\"}});
    makeFolder("SPOL");
    Database& shared = Database::atOrCreate("SPOL\\");
    shared.create({"SZKONT01", {FieldDefinition::parse("KONTRAKT", "C 20")}, {{"KONTRAKT", "KONTRAKT"}}});
    for (const char* contract : {"S-2", "S-1"})
        shared.open("SZKONT01").insert({Change::named("KONTRAKT", contract)});
    openDevices().click("Opravit");
    EXPECT_THAT(user.rows("kontrakt"),
                testing::ElementsAre(testing::ElementsAre("S-1"), testing::ElementsAre("S-2")));
    user.pick("kontrakt", "S-2").click("Uložit");
    user.closeWindow();
    Cursor stored = devices();
    ASSERT_TRUE(stored.seek("KV-001"));
    EXPECT_EQ(stored[Field<QString>{"KONTRAKT"}], "S-2");
}

} // namespace
} // namespace tavelorn
