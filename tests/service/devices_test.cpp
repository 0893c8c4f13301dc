// Serviced devices with their components and price lists, competitors' equipment and the service states, as
// an administrator reaches them from the "Servis" menu.

#include "core/context/session.h"
#include "handles/row_marks.h"
#include "handles/skcisl.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "handles/sypole.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "handles/szkonk.h"
#include "platform/formula/registry.h"
#include "service/devices/device_tables.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class Devices : public testing::Test {
protected:
    Devices() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("KAV200", {{skcisl::popis, QString("Kávovar X200")}});
        books->addItem("MLYNEK");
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
    void addDevice(const QString& serial) {
        devices().insert({{szcisl::vcislo, serial},
                          {szcisl::kod, QString("KAV200")},
                          {szcisl::komp1, QString("ESPRESSO")}});
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// The price list is added before the serial number is typed, and still belongs to the device; a serial number
// typed in small letters is stored in capitals, as documents look it up.
TEST_F(Devices, ANewDeviceIsSavedWithItsComponentAndPriceListAndFoundByItsSerialNumber) {
    grant("CISLKOMP");
    grant("CISLCENY");
    openDevices().click("Nový");
    EXPECT_EQ(user.title(), "Definice servisovaného zařízení");
    user.page("Doplňkové informace").type("komp1", "ESPRESSO");
    user.page("Ceny").click("ceny.novy");
    EXPECT_EQ(user.title(), "Ceník");
    EXPECT_EQ(user.text("komp1"), "ESPRESSO") << "the slots show the device's components";
    user.type("cena1", "12.50").type("cenazet", "5").click("Ulož");

    user.page("Základní informace").type("kod", "KAV200").press("TAB");
    EXPECT_EQ(user.text("popis"), "Kávovar X200");
    user.type("vcislo", "kv-001");
    user.page("Komponenty")
        .click("komp.novy")
        .pick("typ", "Zboží")
        .type("komp", "MLYNEK")
        .type("koment", "Mlýnek");
    user.click("Ulož").click("Uložit");

    ASSERT_TRUE(devices().seek("KV-001"));
    const std::vector<Record> prices = rowsOf("SZCENY01");
    ASSERT_EQ(prices.size(), 1);
    EXPECT_EQ(prices[0][szceny::vcislo], "KV-001");
    EXPECT_EQ(prices[0][szceny::cena1], 12.5_d);
    EXPECT_EQ(prices[0][szceny::cenazet], 5_d);
    EXPECT_GT(prices[0][szceny::nrrec], 0);
    const std::vector<Record> components = rowsOf("SZKOMP01");
    ASSERT_EQ(components.size(), 1);
    EXPECT_EQ(components[0][szkomp::vcislo], "KV-001");
    EXPECT_EQ(components[0][szkomp::typ], "SK");
    EXPECT_EQ(components[0][szkomp::komp], "MLYNEK");

    addDevice("KV-002");
    addDevice("XB-1");
    user.check("isn").type("sn", "kv-0");
    EXPECT_THAT(user.column("polozky", "S/N"), ElementsAre("KV-001", "KV-002"));
    user.type("sn", "KV-001");
    EXPECT_THAT(user.column("polozky", "S/N"), ElementsAre("KV-001"));
}

TEST_F(Devices, ASerialNumberOfAnotherDeviceIsRefusedWhenLeftAndAtTheSave) {
    addDevice("KV-001");
    openDevices()
        .click("Nový")
        .type("vcislo", "KV-001")
        .press("TAB")
        .sees("Záznam s tímto kódem již existuje.");
    user.click("OK").click("Uložit").sees("Záznam s tímto kódem již existuje.").click("OK");
    user.type("vcislo", "")
        .click("Uložit")
        .sees("Není vyplněn kód nebo jiný povinný údaj záznamu.")
        .click("OK");
    EXPECT_EQ(devices().rowCount(), 1);
}

// A partner code that the unit lacks offers the partners of that unit to pick from, and holds the focus.
TEST_F(Devices, AnUnknownPartnerOpensThePartnersOfItsUnit) {
    openDevices().click("Nový").type("prkod", "NEZNAMY").press("TAB");
    EXPECT_EQ(user.title(), "Obchodní partneři");
    user.closeWindow();
    EXPECT_EQ(user.focus(), "prkod");
    user.type("prkod", "ALFA").press("TAB");
    EXPECT_EQ(user.title(), "Definice servisovaného zařízení");
    EXPECT_NE(user.focus(), "prkod");
}

TEST_F(Devices, UnderItsRightAnEmptyDealerIsAskedAboutOnceAndADeclinedSaveWritesNothing) {
    shell.set("NAPLNPROD", true, {"SZ", "CISL"});
    openDevices().click("Nový").type("vcislo", "KV-001").click("Uložit");
    user.sees("Prodejce zařízení není vyplněn. Přesto zařízení uložit?").click("Zrušit");
    EXPECT_EQ(user.title(), "Definice servisovaného zařízení");
    EXPECT_EQ(devices().rowCount(), 0);
    user.click("Uložit").sees("Prodejce zařízení není vyplněn. Přesto zařízení uložit?").click("OK");
    EXPECT_TRUE(devices().seek("KV-001"));
}

// Which pages and fields a right opens, in the editor of a stored device.
TEST_F(Devices, TheRightsOfTheListShapeTheEditor) {
    addDevice("KV-001");
    const auto pageIsThere = [this](const QString& caption) {
        try {
            user.page(caption);
            return true;
        } catch (const UserFailure&) {
            return false;
        }
    };
    struct Case {
        const char* right;
        std::function<bool()> probe;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"EDITVC", [this] { return user.isEnabled("vcislo"); }},
             {"CISLKOMP", [&] { return pageIsThere("Komponenty") && user.isVisible("komp.novy"); }},
             {"CISLCENY", [&] { return pageIsThere("Ceny") && user.isVisible("najem"); }},
         }) {
        for (const bool granted : {false, true}) {
            grant(c.right, granted);
            openDevices().click("Opravit");
            EXPECT_EQ(c.probe(), granted) << c.right << " " << granted;
            user.closeWindow().closeWindow();
        }
    }
}

// A component's code is checked against the list of its kind, unless the vending prices are kept in the
// components, whose codes are drinks.
TEST_F(Devices, AComponentCodeThatNoListHasIsRefusedUnlessPricesAreKeptInComponents) {
    addDevice("KV-001");
    grant("CISLKOMP");
    for (const bool vending : {false, true}) {
        grant("NOVECENY", vending);
        openDevices().click("Opravit").page("Komponenty").click("komp.novy").pick("typ", "Zboží");
        user.type("komp", "CAPPUCCINO").press("TAB");
        if (vending) {
            EXPECT_EQ(user.title(), "Komponenty");
            user.click("Ulož").click("Uložit");
        } else {
            EXPECT_EQ(user.title(), "Číselník zásob") << "the goods are offered to pick from";
            EXPECT_EQ(user.notice(), "Položka s tímto kódem v číselníku není.");
            user.closeWindow().closeWindow().closeWindow();
        }
        user.closeWindow();
    }
    const std::vector<Record> components = rowsOf("SZKOMP01");
    ASSERT_EQ(components.size(), 1);
    EXPECT_EQ(components[0][szkomp::komp], "CAPPUCCINO");
}

// The list makes the unit's price lists when it lacks them, with as many slots as the devices have, and never
// makes them again.
TEST_F(Devices, TheListMakesThePriceTableOnlyUnderItsRight) {
    openDevices().closeWindow();
    EXPECT_FALSE(firm().has("SZCENY01"));
    grant("CISLCENY");
    openDevices().closeWindow();
    ASSERT_TRUE(firm().has("SZCENY01"));
    firm().open("SZCENY01").insert({{szceny::vcislo, QString("KV-001")}});
    openDevices().closeWindow();
    EXPECT_EQ(firm().open("SZCENY01").rowCount(), 1);

    for (const int slots : {20, 30}) {
        const TableDefinition made = priceTableDefinition("SZCENY02", slots);
        QStringList names;
        for (const FieldDefinition& field : made.fields)
            names << field.name;
        EXPECT_EQ(names.indexOf(QString("CENA%1").arg(slots)), 2 * slots + 1) << "the pairs alternate";
        EXPECT_FALSE(names.contains(QString("KOMP%1").arg(slots + 1)));
        EXPECT_EQ(names.mid(2 * slots + 2), (QStringList{"CENAZET", "ZMENA", "ZRUSENO", "NRREC"}));
    }
}

// A new price list starts from the device's latest one; each slot that a list leaves empty shows the
// component that the device has there now.
TEST_F(Devices, ANewPriceListStartsFromTheLatestOne) {
    grant("CISLCENY");
    addDevice("KV-001");
    devices().seek("KV-001");
    devices().update({{szcisl::komp2, QString("LATTE")}});
    openDevices().closeWindow();
    Cursor prices = firm().open("SZCENY01");
    prices.insert({{szceny::vcislo, QString("KV-001")},
                   {szceny::datum, Date(2026, 1, 1)},
                   {szceny::komp1, QString("ESPRESSO")},
                   {szceny::cena1, 12.5_d},
                   {szceny::cenazet, 5_d}});
    prices.insert(
        {{szceny::vcislo, QString("KV-001")}, {szceny::datum, Date(2025, 6, 1)}, {szceny::cena1, 10_d}});

    openDevices().click("Opravit").page("Ceny").click("ceny.novy");
    EXPECT_EQ(user.text("cena1"), "12,50");
    EXPECT_EQ(user.text("cenazet"), "5,00");
    EXPECT_EQ(user.text("komp2"), "LATTE");
    EXPECT_EQ(user.text("datum"), "16.03.2026") << "the working date";
    user.type("cena1", "13").click("Ulož").click("Uložit");

    std::vector<Decimal> stored;
    for (const Record& row : rowsOf("SZCENY01"))
        stored.push_back(row[szceny::cena1]);
    EXPECT_THAT(stored, ElementsAre(12.5_d, 10_d, 13_d));
}

// A component and a price list of a device are cancelled without a question, unlike an address of a partner,
// and leave their lists at once; the saved device has neither.
TEST_F(Devices, AComponentAndAPriceListAreCancelledWithoutAQuestion) {
    grant("CISLKOMP");
    grant("CISLCENY");
    addDevice("KV-001");
    openDevices().closeWindow(); // the list makes the side tables
    firm().open("SZKOMP01").insert({{szkomp::vcislo, QString("KV-001")}, {szkomp::typ, QString("SK")},
                                    {szkomp::komp, QString("MLYNEK")}});
    firm().open("SZCENY01").insert(
        {{szceny::vcislo, QString("KV-001")}, {szceny::datum, Date(2026, 1, 1)}, {szceny::cena1, 10_d}});

    openDevices().click("Opravit").page("Komponenty").click("komp.zrus");
    EXPECT_TRUE(user.rows("komp").empty());
    user.page("Ceny").click("ceny.zrus");
    EXPECT_TRUE(user.rows("ceny").empty());
    user.click("Uložit");

    for (const char* table : {"SZKOMP01", "SZCENY01"}) {
        const std::vector<Record> rows = rowsOf(table);
        EXPECT_EQ(rows.size(), 1u) << table;
        EXPECT_TRUE(std::ranges::all_of(rows, [](const Record& row) { return row[row_marks::zruseno]; }))
            << table;
    }
}

// A record made from the list of all records takes the partner of the document it is tied to; the documents
// offered are narrowed to the partner typed beside them.
TEST_F(Devices, ACompetitorsRecordTakesThePartnerOfItsRelatedDocument) {
    books->addPartner("BETA");
    const DocumentNumber invoice = books->write("FV", {{"KAV200", 1, 1000}});
    const QString number = books->header(invoice)[sypohb::cislodokl].toString(0);
    user.choose("Servis", "Číselníky servisních zásahů", "Konkurence u partnerů").click("Nový");
    EXPECT_EQ(user.title(), "Konkurence");
    user.pick("dmodul", "FV");
    EXPECT_EQ(user.text("djednno"), "01");
    user.type("dprkod", "BETA").type("dcislodokl", number).press("TAB");
    EXPECT_EQ(user.focus(), "dcislodokl") << "BETA has no such document";
    user.press("ESCAPE").type("dcislodokl", "").type("dprkod", "").type("dcislodokl", number).press("TAB");
    EXPECT_EQ(user.text("doklad"), invoice.text());
    user.type("pocetzar", "2").type("rokinst", "2019").click("Uložit");

    const std::vector<Record> records = rowsOf("SZKONK01");
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0][szkonk::doklad], invoice);
    EXPECT_EQ(records[0][szkonk::prkod], "ALFA");
    EXPECT_EQ(records[0][szkonk::pocetzar], 2);
}

// Documents find their state by its code, so an empty or a taken one is refused; a new state put into the
// sequence moves those after it on, and one taken out of it moves them back.
TEST_F(Devices, TheStateEditorRefusesAnEmptyOrTakenCodeAndKeepsTheSequence) {
    namespace st = state_definition;
    user.choose("Servis", "Číselníky servisních zásahů", "Stavy servisních zásahů").click("Nový");
    EXPECT_EQ(user.title(), "Definice servisního stavu");
    EXPECT_EQ(user.text("poradi"), "6");
    EXPECT_FALSE(user.isEnabled("typzmen"));
    user.click("Uložit").sees("Není vyplněn kód nebo jiný povinný údaj záznamu.").click("OK");
    user.type("stav", "oprava").click("Uložit").sees("Záznam s tímto kódem již existuje.").click("OK");
    user.type("stav", "KONTROLA").type("popis", "Kontrola po opravě").type("poradi", "4").click("Uložit");
    user.pick("polozky", "OPRAVENO").click("Opravit");
    EXPECT_FALSE(user.isEnabled("stav")) << "a stored state keeps its code";
    user.type("poradi", "0").click("Uložit");

    QStringList places;
    Cursor states = firm().open("SZSTAV01", "stav");
    for (bool more = states.top(); more; more = states.next())
        places << QString("%1 %2").arg(QString(states[st::stav])).arg(int(states[st::poradi]));
    EXPECT_THAT(places, ElementsAre("CEKANADILY 0", "DIAGNOSTIKA 2", "KONTROLA 4", "OPRAVA 3", "OPRAVENO 0",
                                    "PREDANO 5", "PRIJATO 1"));
}

// An action that the value list lacks is kept as typed, in capitals, as the list's codes are.
TEST_F(Devices, TheStateEditorKeepsAnActionTypedInCapitals) {
    user.choose("Servis", "Číselníky servisních zásahů", "Stavy servisních zásahů");
    user.pick("polozky", "OPRAVA").click("Opravit");
    user.type("vykonej", "mojeakce").press("TAB").click("Uložit");
    Cursor states = firm().open("SZSTAV01", "stav");
    ASSERT_TRUE(states.seek(QString("OPRAVA")));
    EXPECT_EQ(QString(states[state_definition::vykonej]).trimmed(), "MOJEAKCE");
}

// A new device starts as the function that the list's INITPOL names fills it, and components are of the
// kinds that the service module's KOMPMOD names.
TEST_F(Devices, TheSettingsOfTheListFillANewDeviceAndNameItsComponentKinds) {
    registry().routine("NoveZar", [](Value row) { row.object()->setMember("POPIS", "Nový automat"); });
    grantOffered(shell, "INITPOL", QString("NoveZar"), devicePlace());
    grantOffered(shell, "CISLKOMP", true, devicePlace());
    openTable(sypole::table)
        .insert({{sypole::typpole, "AUTROZTYP"}, {sypole::kod, "SK"}, {sypole::popis, "Náplň automatu"}});
    grantOffered(shell, "KOMPMOD", QString("AUT"), {"SZ"});
    openDevices().click("Nový");
    EXPECT_EQ(user.text("popis"), "Nový automat");
    user.page("Komponenty").click("komp.novy");
    EXPECT_THAT(user.rows("typ"), ElementsAre(testing::Contains("Náplň automatu")));
}

// The device's other properties are ordered by their codes, and the codes shown, only under the list's KODY.
TEST_F(Devices, TheOtherPropertiesAreOrderedByCodeUnderKody) {
    for (const auto& [code, text] : {std::pair{"A", "Zeď"}, {"B", "Brána"}}) {
        openTable(syprop::table)
            .insert({{syprop::cisel, "SZCISL"}, {syprop::vlastn, code}, {syprop::popis, text}});
        openTable(sypval::table)
            .insert({{sypval::cisel, "SZCISL"}, {sypval::vlastn, code}, {sypval::vkod, "X"}, {sypval::popis, "ano"}});
    }
    for (const bool byCode : {false, true}) {
        grantOffered(shell, "KODY", byCode, devicePlace());
        openDevices().click("Nový").page("Ostatní");
        EXPECT_EQ(user.column("vlastn", "Vlastnost"),
                  byCode ? QStringList({"Zeď", "Brána"}) : QStringList({"Brána", "Zeď"}));
        user.closeWindow().closeWindow();
    }
}

// Every list of the service menus checks a row before its save with the function that its own catalogue row
// names, and keeps a row that the function refuses unsaved.
TEST_F(Devices, EachServiceListChecksARowWithTheFunctionItsCatalogueRowNames) {
    QStringList asked;
    registry().routine("Odmitni", [&asked](const QString& editor) { return asked << editor, false; });
    const struct {
        const char *menu, *entry, *module, *list, *key;
    } lists[] = {
        {"Číselníky servisních zásahů", "Stavy servisních zásahů", "SZ", "STAV", "stav"},
        {"Číselníky servisních zásahů", "Typy zásahů", "SZ", "TYPY", "typ"},
        {"Číselníky servisních zásahů", "Typy závad", "SZ", "TYPZ", "zavada"},
        {"Číselníky reklamací", "Stavy reklamací", "RE", "STAV", "stav"},
        {"Číselníky reklamací", "Typy zásahů", "RE", "TYPY", "typ"},
        {"Číselníky reklamací", "Typy závad", "RE", "TYPZ", "zavada"},
    };
    for (const auto& each : lists) {
        SCOPED_TRACE(each.entry);
        grantOffered(shell, "KONTRAKCE", QString("Odmitni"), {each.module, each.list});
        user.choose("Servis", each.menu, each.entry).click("Nový").type(each.key, "ZKOUSKA").click("Uložit");
        EXPECT_EQ(asked.size(), &each - lists + 1);
        user.closeWindow().sees("nejsou uloženy").click("OK");
        for (const QStringList& row : user.rows("polozky"))
            EXPECT_THAT(row, testing::Not(testing::Contains("ZKOUSKA")));
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
