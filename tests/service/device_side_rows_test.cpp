// The component rows and price lists that hang on a serviced device's serial number, and the device table's
// shapes that the editor and the list must take: rows cancelled or left behind keep their keys, new rows get
// row numbers of their own, and the side tables and properties follow the device's serial number alone.

#include "core/context/session.h"
#include "handles/row_marks.h"
#include "handles/skcisl.h"
#include "handles/sypres.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "service/devices/device_tables.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <set>

namespace tavelorn {
namespace {

class DeviceSideRows : public testing::Test {
protected:
    DeviceSideRows() {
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
    User& editDevice(const QString& serial) {
        return openDevices()
            .check("isn")
            .type("sn", serial)
            .press("TAB")
            .pick("polozky", serial)
            .click("Opravit");
    }
    void addDevice(const QString& serial) {
        devices().insert({{szcisl::vcislo, serial}, {szcisl::kod, QString("KAV200")}});
    }
    // One component and one price list of the device, as stored rows.
    void addSideRows(const QString& serial) {
        firm()
            .open("SZKOMP01")
            .insert(
                {{szkomp::vcislo, serial}, {szkomp::typ, QString("SK")}, {szkomp::komp, QString("MLYNEK")}});
        firm()
            .open("SZCENY01")
            .insert({{szceny::vcislo, serial}, {szceny::datum, Date(2026, 1, 1)}, {szceny::cena1, 10_d}});
    }
    // Serial number, row number and cancel mark of every row of a side table, in the order of row numbers.
    QStringList keysOf(const QString& table) const {
        QStringList keys;
        for (const Record& row : rowsOf(table))
            keys << QString("%1|%2|%3")
                        .arg(row[szkomp::vcislo])
                        .arg(row[szkomp::nrrec])
                        .arg(row[row_marks::zruseno] ? "zruseno" : "");
        return keys;
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Cancelled in the editor, a component and a price list stay in their tables under the same serial number and
// row number, marked cancelled; the editor opened again shows neither.
TEST_F(DeviceSideRows, ACancelledRowKeepsItsKeysAndIsShownNoMore) {
    grant("CISLKOMP");
    grant("CISLCENY");
    addDevice("KV-001");
    openDevices().closeWindow(); // the list makes the price table
    addSideRows("KV-001");
    const QString component = QString::number(rowsOf("SZKOMP01")[0][szkomp::nrrec]);
    const QString prices = QString::number(rowsOf("SZCENY01")[0][szceny::nrrec]);

    editDevice("KV-001").page("Komponenty").click("komp.zrus");
    user.page("Ceny").click("ceny.zrus");
    user.click("Uložit");
    user.closeWindow();

    EXPECT_THAT(keysOf("SZKOMP01"), testing::ElementsAre("KV-001|" + component + "|zruseno"));
    EXPECT_THAT(keysOf("SZCENY01"), testing::ElementsAre("KV-001|" + prices + "|zruseno"));
    editDevice("KV-001").page("Komponenty");
    EXPECT_TRUE(user.rows("komp").empty());
    user.page("Ceny");
    EXPECT_TRUE(user.rows("ceny").empty());
}

// The serial number of a stored device changed under EDITVC: its component and price list stay under the
// former number, and the device under its new number shows neither.
TEST_F(DeviceSideRows, DISABLED_AChangedSerialNumberLeavesTheSideRowsUnderTheFormerOne) {
    grant("CISLKOMP");
    grant("CISLCENY");
    grant("EDITVC");
    addDevice("KV-001");
    openDevices().closeWindow();
    addSideRows("KV-001");
    const QStringList components = keysOf("SZKOMP01");
    const QStringList prices = keysOf("SZCENY01");

    editDevice("KV-001").type("vcislo", "KV-009").click("Uložit");
    user.closeWindow();

    ASSERT_TRUE(devices().seek("KV-009"));
    EXPECT_FALSE(devices().seek("KV-001"));
    EXPECT_EQ(keysOf("SZKOMP01"), components);
    EXPECT_EQ(keysOf("SZCENY01"), prices);
    editDevice("KV-009").page("Komponenty");
    EXPECT_TRUE(user.rows("komp").empty());
    user.page("Ceny");
    EXPECT_TRUE(user.rows("ceny").empty());
}

// Two components and a price list added to a new device reach their tables each with a positive row number
// that no other row of its table has, beside rows that other devices already have there.
TEST_F(DeviceSideRows, NewSideRowsGetRowNumbersOfTheirOwn) {
    grant("CISLKOMP");
    grant("CISLCENY");
    addDevice("KV-001");
    openDevices().closeWindow();
    addSideRows("KV-001");

    openDevices().click("Nový").type("vcislo", "KV-002");
    for (const char* code : {"MLYNEK", "KAV200"})
        user.page("Komponenty").click("komp.novy").pick("typ", "Zboží").type("komp", code).click("Ulož");
    user.page("Ceny").click("ceny.novy").type("cena1", "12").click("Ulož");
    user.click("Uložit");

    for (const char* table : {"SZKOMP01", "SZCENY01"}) {
        std::set<int> numbers;
        int mine = 0;
        for (const Record& row : rowsOf(table)) {
            EXPECT_GT(row[szkomp::nrrec], 0) << table;
            numbers.insert(row[szkomp::nrrec]);
            mine += row[szkomp::vcislo] == "KV-002";
        }
        EXPECT_EQ(numbers.size(), rowsOf(table).size()) << table << ": row numbers are unique";
        EXPECT_EQ(mine, QString(table) == "SZKOMP01" ? 2 : 1) << table;
    }
}

// Extra properties are kept under the first fifteen characters of the serial number, so two devices that
// agree in them share their values.
TEST_F(DeviceSideRows, DevicesAgreeingInFifteenCharactersShareTheirProperties) {
    firm()
        .open(syprop::table.inSet("00"))
        .insert({{syprop::cisel, QString("SZCISL")},
                 {syprop::vlastn, QString("NAPETI")},
                 {syprop::popis, QString("Napětí")}});
    firm()
        .open(sypval::table.inSet("00"))
        .insert({{sypval::cisel, QString("SZCISL")},
                 {sypval::vlastn, QString("NAPETI")},
                 {sypval::vkod, QString("230")},
                 {sypval::popis, QString("230 V")}});
    addDevice("ABCDEFGHIJKLMNO-1");
    addDevice("ABCDEFGHIJKLMNO-2");

    openDevices().pick("polozky", "ABCDEFGHIJKLMNO-1").click("Opravit");
    user.page("Ostatní").pick("vlastn", "Napětí").pick("vlkod", "230").click("Uložit");
    user.closeWindow();
    QStringList stored;
    for (const Record& row : firm().open(sypres::table.inSet("00")).all())
        stored << row[sypres::klic] + "=" + row[sypres::vkod];
    EXPECT_THAT(stored, testing::ElementsAre("ABCDEFGHIJKLMNO=230"));

    openDevices().pick("polozky", "ABCDEFGHIJKLMNO-2").click("Opravit").page("Ostatní");
    user.pick("vlastn", "Napětí");
    EXPECT_EQ(user.text("dtext"), "230 V") << "the value stored for the first device";
}

// A device deleted from the list is gone; its component and price list stay as they were.
TEST_F(DeviceSideRows, ADeletedDeviceLeavesItsSideRows) {
    grant("CISLCENY");
    grant("DEL");
    addDevice("KV-001");
    addDevice("KV-002");
    openDevices().closeWindow();
    addSideRows("KV-001");
    const QStringList components = keysOf("SZKOMP01");
    const QStringList prices = keysOf("SZCENY01");

    openDevices().pick("polozky", "KV-001").click("Smazat").sees("Opravdu").click("OK");
    user.closeWindow();

    EXPECT_FALSE(devices().seek("KV-001"));
    EXPECT_TRUE(devices().seek("KV-002"));
    EXPECT_EQ(keysOf("SZKOMP01"), components);
    EXPECT_EQ(keysOf("SZCENY01"), prices);
}

// A vending firm's device table with KOMP21 to KOMP30: the list makes price lists of thirty pairs, which a
// price list entered in the editor fills up to its thirtieth slot.
TEST_F(DeviceSideRows, ThirtyComponentsMakeAPriceTableOfThirtyPairs) {
    constexpr Field<QString> komp30{"KOMP30"};
    constexpr Field<Decimal> cena30{"CENA30"};
    TableDefinition thirty = firm().definition("SZCISL01");
    for (int field = 21; field <= 30; ++field)
        thirty.fields.push_back(FieldDefinition::parse(QString("KOMP%1").arg(field), "C 20"));
    firm().alter(thirty);
    grant("CISLCENY");
    devices().insert({{szcisl::vcislo, QString("KV-001")}});
    devices().seek("KV-001");
    devices().update({{komp30, QString("LATTE")}});
    openDevices().closeWindow();

    QStringList names;
    for (const FieldDefinition& field : firm().definition("SZCENY01").fields)
        names << field.name;
    ASSERT_EQ(names.size(), 66);
    EXPECT_EQ(names.mid(0, 4), (QStringList{"VCISLO", "DATUM", "KOMP1", "CENA1"}));
    EXPECT_EQ(names.mid(60), (QStringList{"KOMP30", "CENA30", "CENAZET", "ZMENA", "ZRUSENO", "NRREC"}));

    editDevice("KV-001").page("Ceny").click("ceny.novy");
    EXPECT_EQ(user.text("komp30"), "LATTE");
    user.type("cena30", "7.5").click("Ulož").click("Uložit");
    const std::vector<Record> rows = rowsOf("SZCENY01");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][cena30], 7.5_d);
    EXPECT_EQ(rows[0][komp30], "LATTE");
}

// A device table without PRNO: a partner of the current partner unit is taken and stored by its code alone.
TEST_F(DeviceSideRows, ATableWithoutThePartnerUnitTakesThePartnerOfTheCurrentUnit) {
    TableDefinition plain = firm().definition("SZCISL01");
    std::erase_if(plain.fields, [](const FieldDefinition& field) { return field.name == "PRNO"; });
    firm().alter(plain);
    openDevices().click("Nový").type("vcislo", "KV-001").type("prkod", "ALFA").press("TAB");
    EXPECT_EQ(user.title(), "Definice servisovaného zařízení") << "ALFA is a partner of the current unit";
    user.click("Uložit");
    Cursor stored = devices();
    ASSERT_TRUE(stored.seek("KV-001"));
    EXPECT_EQ(stored[szcisl::prkod], "ALFA");
}

} // namespace
} // namespace tavelorn
