// The small dialogs in which a serviced device's price list and component rows are entered: what a new row
// starts from, what its boxes take, and that a dialog left without its save adds nothing.

#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/skvkus.h"
#include "handles/syfdef.h"
#include "handles/syfpol.h"
#include "handles/sypole.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "service/devices/device_tables.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class DeviceDetailDialogs : public testing::Test {
protected:
    DeviceDetailDialogs() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("MLYNEK", {{skcisl::popis, QString("Mlýnek na kávu")}});
        books->addWork("CISTENI", {{vkcisl::popis, QString("Čištění stroje")}});
        devices().insert({{szcisl::vcislo, QString("KV-001")},
                          {szcisl::komp1, QString("ESPRESSO")},
                          {szcisl::komp7, QString("LATTE")},
                          {szcisl::komp8, QString("MOCCA")}});
        grant("CISLCENY");
        grant("CISLKOMP");
        openDevices().closeWindow(); // the list makes the price table
    }

    Database& firm() const { return session().firm(); }
    Cursor devices() const { return firm().open("SZCISL01", "vcislo"); }
    std::vector<Record> rowsOf(const QString& table) const {
        return firm().open(table, "nrrec").all().records();
    }
    void grant(const QString& right, bool granted = true) { shell.set(right, granted, devicePlace()); }
    User& openDevices() {
        return user.choose("Servis", "Číselníky servisních zásahů", "Servisovaná zařízení");
    }
    bool hasField(const QString& name) const {
        const TableDefinition table = firm().definition("SZKOMP01");
        return std::ranges::any_of(table.fields,
                                   [&](const FieldDefinition& field) { return field.name == name; });
    }
    User& editDevice() { return openDevices().click("Opravit"); }
    // The component kinds of the service module's own list, so that their captions are known here.
    void ownKinds() {
        for (const auto& [code, text] : {std::pair{"SK", "Díl ze skladu"}, {"VK", "Práce"}, {"NE", "Jiné"}})
            openTable(sypole::table)
                .insert({{sypole::typpole, "TSTROZTYP"}, {sypole::kod, code}, {sypole::popis, text}});
        grantOffered(shell, "KOMPMOD", QString("TST"), {"SZ"});
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// The first price list of a device: every price and the token price 0, the device's components in the slots,
// its serial number and the working date; the serial number and the slots cannot be typed over.
TEST_F(DeviceDetailDialogs, TheFirstPriceListStartsAtZeroWithTheDevicesComponents) {
    editDevice().page("Ceny").click("Přidat");
    EXPECT_EQ(user.title(), "Ceník");
    EXPECT_EQ(user.text("vcislo"), "KV-001");
    EXPECT_EQ(user.text("datum"), "16.03.2026");
    EXPECT_EQ(user.text("komp1"), "ESPRESSO");
    EXPECT_EQ(user.text("komp7"), "LATTE");
    for (const char* price : {"cena1", "cena7", "cena20", "cenazet"})
        EXPECT_EQ(user.text(price), "0,00") << price;
    for (const char* box : {"vcislo", "komp1", "komp7"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
}

// Prices are taken as entered, none, below zero and the largest the mask holds; a second list of the same day
// starts from the first and is kept beside it.
TEST_F(DeviceDetailDialogs, PricesAreTakenAsEnteredAndTwoListsMayShareADay) {
    editDevice().page("Ceny").click("Přidat");
    user.type("cena1", "999999999.99")
        .type("cena7", "-5")
        .type("cena8", "0")
        .type("cenazet", "2.5")
        .click("Ulož");
    user.click("Přidat");
    EXPECT_EQ(user.text("cena1"), "999999999,99");
    EXPECT_EQ(user.text("cena7"), "-5,00");
    EXPECT_EQ(user.text("cenazet"), "2,50");
    user.type("cena7", "6").click("Ulož").click("Uložit");

    const std::vector<Record> rows = rowsOf("SZCENY01");
    ASSERT_EQ(rows.size(), 2u);
    for (const Record& row : rows) {
        EXPECT_EQ(row[szceny::datum], Date(2026, 3, 16));
        EXPECT_EQ(row[szceny::cena1], 999999999.99_d);
        EXPECT_EQ(row[szceny::cena8], 0_d);
        EXPECT_EQ(row[szceny::cenazet], 2.5_d);
    }
    EXPECT_EQ(rows[0][szceny::cena7], -5_d);
    EXPECT_EQ(rows[1][szceny::cena7], 6_d);
}

// An old list whose slot 7 is empty shows the component that the device has there now and keeps it at the
// save; its slot 8, which holds a code of its own, keeps that code.
TEST_F(DeviceDetailDialogs, AnOldListGetsTheComponentsAddedLaterAndKeepsItsOwn) {
    firm()
        .open("SZCENY01")
        .insert({{szceny::vcislo, QString("KV-001")},
                 {szceny::datum, Date(2025, 1, 1)},
                 {szceny::komp1, QString("ESPRESSO")},
                 {szceny::komp8, QString("CAPPUCCINO")},
                 {szceny::cena1, 10_d}});
    editDevice().page("Ceny").click("Upravit");
    EXPECT_EQ(user.text("datum"), "01.01.2025");
    EXPECT_EQ(user.text("komp7"), "LATTE");
    EXPECT_EQ(user.text("komp8"), "CAPPUCCINO");
    user.type("cena7", "4").click("Ulož").click("Uložit");
    const std::vector<Record> rows = rowsOf("SZCENY01");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][szceny::komp7], "LATTE");
    EXPECT_EQ(rows[0][szceny::komp8], "CAPPUCCINO");
    EXPECT_EQ(rows[0][szceny::cena7], 4_d);
    EXPECT_EQ(rows[0][szceny::cena1], 10_d);
}

// A new row's dialog left with Esc or "Skonči" adds nothing, on either page.
TEST_F(DeviceDetailDialogs, ADialogLeftWithoutItsSaveAddsNothing) {
    editDevice();
    for (const char* page : {"Ceny", "Komponenty"})
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(QString("%1 %2").arg(page).arg(escape).toStdString());
            user.page(page).click("Přidat");
            if (QString(page) == "Ceny")
                user.type("cena1", "3");
            else
                user.type("koment", "Nic");
            if (escape)
                user.press("ESC");
            else
                user.click("Skonči");
            EXPECT_EQ(user.title(), "Definice servisovaného zařízení");
            EXPECT_TRUE(user.rows(QString(page) == "Ceny" ? "ceny" : "komp").empty());
        }
    user.click("Uložit");
    EXPECT_TRUE(rowsOf("SZCENY01").empty());
    EXPECT_TRUE(rowsOf("SZKOMP01").empty());
}

// A new component starts empty under the device's serial number; its code takes fifteen capitals and its
// detail thirty-two characters; a code of its kind's list shows that list's description.
TEST_F(DeviceDetailDialogs, ANewComponentStartsEmptyAndShowsTheDescriptionOfItsKind) {
    ownKinds();
    editDevice().page("Komponenty").click("Přidat");
    EXPECT_EQ(user.title(), "Komponenty");
    EXPECT_EQ(user.text("vcislo"), "KV-001");
    EXPECT_EQ(user.text("typ"), "");
    EXPECT_EQ(user.text("komp"), "");
    EXPECT_TRUE(user.isReadOnly("vcislo") || !user.isEnabled("vcislo"));
    EXPECT_TRUE(user.isReadOnly("popis") || !user.isEnabled("popis"));

    user.pick("typ", "Práce").type("komp", "cisteni").press("TAB");
    EXPECT_EQ(user.text("komp"), "CISTENI");
    EXPECT_EQ(user.text("popis"), "Čištění stroje");
    user.pick("typ", "Díl ze skladu");
    user.press("TAB");
    EXPECT_EQ(user.text("komp"), "") << "another kind empties the code";
    EXPECT_EQ(user.text("popis"), "");
    user.type("komp", "MLYNEK").press("TAB");
    EXPECT_EQ(user.text("popis"), "Mlýnek na kávu");
    user.pick("typ", "Díl ze skladu").press("TAB");
    EXPECT_EQ(user.text("komp"), "MLYNEK") << "the same kind keeps it";
    user.type("koment", QString(32, 'd') + "x").press("TAB").sees("Nejvyšší počet znaků je 32");
    user.type("koment", QString(32, 'd')).click("Ulož").click("Uložit");

    const std::vector<Record> rows = rowsOf("SZKOMP01");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][szkomp::vcislo], "KV-001");
    EXPECT_EQ(rows[0][szkomp::typ], "SK");
    EXPECT_EQ(rows[0][szkomp::komp], "MLYNEK");
    EXPECT_EQ(rows[0][szkomp::koment], QString(32, 'd'));
}

// Without a kind any code is taken and no description shown; for NE the picker is not offered; a code of no
// list, refused, keeps the user in the box, unless the dialog is being left.
TEST_F(DeviceDetailDialogs, ACodeIsCheckedOnlyAgainstAKindAndNotWhenTheDialogIsLeft) {
    ownKinds();
    editDevice().page("Komponenty").click("Přidat");
    user.type("komp", "NIKDE").press("TAB");
    EXPECT_EQ(user.title(), "Komponenty");
    EXPECT_EQ(user.text("popis"), "");
    user.pick("typ", "Jiné");
    EXPECT_FALSE(user.isEnabled("Polcisel1") && user.isVisible("Polcisel1"));
    user.pick("typ", "Díl ze skladu");
    EXPECT_TRUE(user.isEnabled("Polcisel1") && user.isVisible("Polcisel1"));

    user.type("komp", "NIKDE").press("TAB");
    EXPECT_EQ(user.title(), "Číselník zásob");
    user.closeWindow();
    EXPECT_EQ(user.notice(), "Položka s tímto kódem v číselníku není.");
    EXPECT_EQ(user.title(), "Komponenty");
    EXPECT_EQ(user.focus(), "komp");

    user.type("komp", "JINDE").click("Skonči");
    EXPECT_EQ(user.title(), "Definice servisovaného zařízení") << "leaving skips the check";
    EXPECT_TRUE(user.rows("komp").empty());
}

// A component table with a price and a date shows both and keeps them; one without shows neither.
TEST_F(DeviceDetailDialogs, APriceAndItsDateAreThereWhereTheTableHasThem) {
    editDevice().page("Komponenty").click("Přidat");
    EXPECT_EQ(user.isVisible("cena"), hasField("CENA"));
    EXPECT_EQ(user.isVisible("platiod"), hasField("PLATIOD"));
    user.press("ESC").closeWindow().closeWindow();

    TableDefinition table = firm().definition("SZKOMP01");
    for (const auto& [name, type] : {std::pair{"CENA", "N 12 2"}, {"PLATIOD", "D"}})
        if (!hasField(name))
            table.fields.push_back(FieldDefinition::parse(name, type));
    firm().alter(table);
    editDevice().page("Komponenty").click("Přidat");
    ASSERT_TRUE(user.isVisible("cena") && user.isVisible("platiod"));
    user.pick("typ", "Zboží").type("komp", "MLYNEK").type("cena", "150").type("platiod", "01.04.2026");
    user.click("Ulož").click("Uložit");
    const std::vector<Record> rows = rowsOf("SZKOMP01");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][Field<Decimal>{"CENA"}], 150_d);
    EXPECT_EQ(rows[0][Field<Date>{"PLATIOD"}], Date(2026, 4, 1));
}

// The kind AB "Nápoj" with a list of its own, ABCISL01 in the firm's folder, holding ESPRESSO.
void addDrinks(Database& firm) {
    openTable(sypole::table)
        .insert({{sypole::typpole, "TSTROZTYP"}, {sypole::kod, "AB"}, {sypole::popis, "Nápoj"}});
    firm.create({"ABCISL01",
                 {FieldDefinition::parse("KOD", "C 15"), FieldDefinition::parse("POPIS", "C 50")},
                 {{"KOD", "KOD"}}});
    firm.open("ABCISL01").insert({Change::named("KOD", "ESPRESSO"), Change::named("POPIS", "Espresso")});
}

// Worked by hand: of the kind AB, ESPRESSO, which the goods lack, is taken at once and shows no description
// (the description comes from the goods); the picker offers the goods: MLYNEK, not ESPRESSO.
TEST_F(DeviceDetailDialogs, AKindWithAListOfItsOwnChecksItsCodesThereAndPicksFromTheGoods) {
    ownKinds();
    addDrinks(firm());
    editDevice().page("Komponenty").click("Přidat").pick("typ", "Nápoj");
    user.type("komp", "ESPRESSO").press("TAB");
    EXPECT_EQ(user.title(), "Komponenty");
    EXPECT_NE(user.focus(), "komp");
    EXPECT_EQ(user.text("popis"), "");
    user.click("Polcisel1");
    ASSERT_EQ(user.title(), "Číselník zásob");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::Contains("MLYNEK"));
    EXPECT_THAT(user.column("polozky", "Kód"), testing::Not(testing::Contains("ESPRESSO")));
}

// Worked by hand: of the kind AB, MLYNEK, which only the goods hold, is not in the kind's own list: that list
// opens for a choice, ESPRESSO in it and not MLYNEK, and closed it leaves POLOZKY 23 with the focus in the
// box.
TEST_F(DeviceDetailDialogs, ACodeMissingFromItsKindsOwnListOpensThatList) {
    ownKinds();
    addDrinks(firm());
    // The columns in which the firm shows its list of drinks.
    openTable(syfdef::table)
        .insert({{syfdef::zobrazeni, QString("ABCISL01")}, {syfdef::soubor, QString("ABCISL")}});
    for (const auto& [position, code, caption] : {std::tuple{1, "KOD", "Kód"}, {2, "POPIS", "Popis"}})
        openTable(syfpol::table)
            .insert({{syfpol::zobrazeni, QString("ABCISL01")},
                     {syfpol::poradi, position},
                     {syfpol::systpole, QString(code)},
                     {syfpol::popis, QString(caption)},
                     {syfpol::definice, "&." + QString(code)},
                     {syfpol::zobraz, true}});
    editDevice().page("Komponenty").click("Přidat").pick("typ", "Nápoj");
    user.type("komp", "MLYNEK").press("TAB");
    ASSERT_EQ(user.title(), "Číselník zásob");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::Contains("ESPRESSO"));
    EXPECT_THAT(user.column("polozky", "Kód"), testing::Not(testing::Contains("MLYNEK")));
    user.closeWindow();
    EXPECT_EQ(user.notice(), "Položka s tímto kódem v číselníku není.");
    EXPECT_EQ(user.focus(), "komp");
}

// Worked by hand: under STRUKTURCI the picker of a stock component opens the tree of the goods' groups, not
// the flat goods: at its top level stands the group SESTAVA alone, its member MLYNEK a level below.
TEST_F(DeviceDetailDialogs, UnderStrukturciThePickerOpensTheGroupsOfTheGoods) {
    ownKinds();
    books->addItem("SESTAVA", {{skcisl::rozklad, true}, {skcisl::popis, QString("Mlýnky")}});
    Cursor tree = firm().open("SKVKUS01");
    for (const auto& [group, member] : {std::pair{"", "SESTAVA"}, {"SESTAVA", "MLYNEK"}})
        tree.insert({{skvkus::kod, QString(group)},
                     {skvkus::typ, QString("SK")},
                     {skvkus::kompkod, QString(member)},
                     {skvkus::mnoz, 1_d}});
    shell.set("STRUKTURCI", true, {.module = "SZ", .unit = "01"});
    editDevice().page("Komponenty").click("Přidat").pick("typ", "Díl ze skladu").click("Polcisel1");
    ASSERT_EQ(user.title(), "Číselník zásob");
    const std::vector<QStringList> rows = user.rows("polozky");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_THAT(rows[0], testing::Contains("SESTAVA"));
}

// A row of the device's working copy is written by its dialog without the firm's check of its list, whatever
// KONTRAKCE names: here a check that refuses everything, set for the components (SZ, KOMP) and the price
// lists (SZ, CENY). Both dialogs close at their save, the check is never asked, and the device's save stores
// a component MLYNEK and a price list whose first price is 3.
TEST_F(DeviceDetailDialogs, AWorkingCopysRowIsNotHeldToTheFirmsCheckOfItsList) {
    QStringList asked;
    registry().valueRoutine("ODMITNI", [&asked](QString owner) {
        asked << owner;
        return false;
    });
    for (const char* list : {"KOMP", "CENY"})
        shell.set("KONTRAKCE", QString("ODMITNI"), {.module = "SZ", .list = list, .unit = "01"});
    editDevice().page("Komponenty").click("Přidat");
    user.pick("typ", "Zboží").type("komp", "MLYNEK").click("Ulož");
    EXPECT_EQ(user.title(), "Definice servisovaného zařízení");
    EXPECT_EQ(user.rows("komp").size(), 1u);
    user.page("Ceny").click("Přidat");
    user.type("cena1", "3").click("Ulož");
    EXPECT_EQ(user.title(), "Definice servisovaného zařízení");
    EXPECT_EQ(user.rows("ceny").size(), 1u);
    user.click("Uložit");
    EXPECT_TRUE(asked.isEmpty()) << asked.join(", ").toStdString();
    const std::vector<Record> components = rowsOf("SZKOMP01");
    ASSERT_EQ(components.size(), 1u);
    EXPECT_EQ(components[0][szkomp::komp].trimmed(), "MLYNEK");
    const std::vector<Record> prices = rowsOf("SZCENY01");
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_EQ(prices[0][szceny::cena1], 3_d);
}

} // namespace
} // namespace tavelorn
