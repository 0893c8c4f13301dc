// A serviced device saved in its editor on a client of the exchange server: the device row alone goes to the
// server, which stores it and sends it back; its components, price lists and additional properties, edited
// in the editor, are not written anywhere.

#include "core/context/session.h"
#include "core/exchange_client.h"
#include "handles/sypres.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "platform/tables/database.h"
#include "store_station_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

/// Both sides know the coffee maker KV-001 with its one grinder component, and the device's additional
/// property NAPETI with the value 230; both exchange the device list by serial number. The client's user may
/// edit components and price lists.
class DeviceSavedThroughServer : public StoreStationFixture {
protected:
    DeviceSavedThroughServer() {
        Database& firm = Database::at("DATA\\");
        firm.open("SZCISL01")
            .insert({{szcisl::vcislo, QString("KV-001")}, {szcisl::popis, QString("Kávovar")}});
        firm.open("SZKOMP01")
            .insert({{szkomp::vcislo, QString("KV-001")},
                     {szkomp::typ, QString("SK")},
                     {szkomp::komp, QString("MLYNEK")},
                     {szkomp::zruseno, false}});
        firm.open(syprop::table.inSet("00"))
            .insert({{syprop::cisel, QString("SZCISL")},
                     {syprop::vlastn, QString("NAPETI")},
                     {syprop::popis, QString("Napětí")}});
        firm.open(sypval::table.inSet("00"))
            .insert({{sypval::cisel, QString("SZCISL")},
                     {sypval::vlastn, QString("NAPETI")},
                     {sypval::vkod, QString("230")},
                     {sypval::popis, QString("230 V")}});
        exchangeAlso("SZCISL01", "SZCISL", "VCISLO");
        startTheServerAndLogIn();
        for (const char* right : {"CISLKOMP", "CISLCENY"})
            shell.set(right, true, {.module = "SZ", .list = "CISL", .unit = "01"});
    }

    static Database& firm() { return session().firm(); }
    User& openDevices() {
        return user.choose("Servis", "Číselníky servisních zásahů", "Servisovaná zařízení");
    }
    /// The device's row here, empty when it has none.
    static Record device(const QString& serial) {
        Cursor devices = firm().open("SZCISL01", "vcislo");
        return devices.seek(serial) ? devices.record() : Record();
    }
    /// The device's side rows here: "MLYNEK" for a live component, "MLYNEK zrušeno" for a cancelled one.
    static QStringList components(const QString& serial) {
        QStringList rows;
        for (const Record& row : firm().open("SZKOMP01", "nrrec").all())
            if (QString(row[szkomp::vcislo]).trimmed() == serial)
                rows << QString(row[szkomp::komp]).trimmed() + (row[szkomp::zruseno] ? " zrušeno" : "");
        return rows;
    }
    static int priceLists(const QString& serial) {
        int count = 0;
        for (const Record& row : firm().open("SZCENY01", "nrrec").all())
            count += QString(row[szceny::vcislo]).trimmed() == serial;
        return count;
    }
    static QStringList properties() {
        QStringList rows;
        for (const Record& row : firm().open(sypres::table.inSet("00")).all())
            rows << QString(row[sypres::klic]).trimmed() + "=" + QString(row[sypres::vkod]).trimmed();
        return rows;
    }

    /// A component B2 (a card that the client took from the server at login), a price list of 9 and the
    /// property NAPETI 230, entered in the open editor.
    void enterSideRows() {
        user.page("Komponenty").click("Přidat").pick("typ", "Zboží").type("komp", "B2").click("Ulož");
        ASSERT_EQ(user.rows("komp").size(), 1u);
        user.page("Ceny").click("Přidat").type("cena1", "9").click("Ulož");
        ASSERT_EQ(user.rows("ceny").size(), 1u);
        user.page("Ostatní").pick("vlastn", "Napětí").pick("vlkod", "230");
        ASSERT_EQ(user.text("dtext"), "230 V");
    }
};

// Worked by hand: a new device KV-002 "Kávovar ze stanice" typed with a component, a price list and a
// property, and saved: the editor closes, the server's answer brings the device row back, and none of the
// side rows is written here.
TEST_F(DeviceSavedThroughServer, ANewDeviceGoesToTheServerWithoutItsSideRows) {
    ASSERT_TRUE(isExchangeClient());
    openDevices().click("Nový");
    user.type("vcislo", "KV-002").type("popis", "Kávovar ze stanice");
    enterSideRows();
    user.click("Uložit");
    EXPECT_NE(user.title(), "Definice servisovaného zařízení") << "the editor closes";
    EXPECT_EQ(QString(device("KV-002")[szcisl::popis]).trimmed(), "Kávovar ze stanice")
        << "stored by the server and sent back";
    EXPECT_THAT(components("KV-002"), IsEmpty());
    EXPECT_EQ(priceLists("KV-002"), 0);
    EXPECT_THAT(properties(), IsEmpty());
}

// Worked by hand: KV-001 opened for editing, its grinder component cancelled, another component, a price list
// and a property added, its description changed to "Kávovar Jura": saved, the description comes back from
// the server, the stored grinder stays live and nothing else of the editor's side rows is written.
TEST_F(DeviceSavedThroughServer, AStoredDevicesSideRowsEditedMeanwhileAreDiscarded) {
    openDevices().pick("polozky", "KV-001").click("Opravit");
    user.retype("popis", "Kávovar Jura");
    user.page("Komponenty").pick("komp", "MLYNEK").click("Zrušit");
    ASSERT_TRUE(user.rows("komp").empty());
    enterSideRows();
    user.click("Uložit");
    EXPECT_NE(user.title(), "Definice servisovaného zařízení") << "the editor closes";
    EXPECT_EQ(QString(device("KV-001")[szcisl::popis]).trimmed(), "Kávovar Jura");
    EXPECT_THAT(components("KV-001"), ElementsAre("MLYNEK"));
    EXPECT_EQ(priceLists("KV-001"), 0);
    EXPECT_THAT(properties(), IsEmpty());
}

} // namespace
} // namespace tavelorn
