// The pages of a serviced device's components and price lists: what they show, what their buttons refuse, and
// which of their rows reach the tables when the device is saved, and which never do.

#include "core/context/session.h"
#include "handles/row_marks.h"
#include "handles/skcisl.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "platform/storage/store.h"
#include "service/devices/device_tables.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <set>

namespace tavelorn {
namespace {

class DeviceSidePages : public testing::Test {
protected:
    DeviceSidePages() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("KAV200");
        books->addItem("MLYNEK");
        devices().insert({{szcisl::vcislo, QString("KV-001")}, {szcisl::kod, QString("KAV200")}});
        grant("CISLCENY");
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
    void addComponent(const QString& code, bool cancelled = false) {
        firm()
            .open("SZKOMP01")
            .insert({{szkomp::vcislo, QString("KV-001")},
                     {szkomp::typ, QString("SK")},
                     {szkomp::komp, code},
                     {szkomp::zruseno, cancelled}});
    }
    void addPrices(Date from, Decimal price, bool cancelled = false) {
        firm()
            .open("SZCENY01")
            .insert({{szceny::vcislo, QString("KV-001")},
                     {szceny::datum, from},
                     {szceny::cena1, price},
                     {szceny::zruseno, cancelled}});
    }
    // Whether any shown row of a grid holds the text in one of its cells.
    bool shows(const QString& grid, const QString& text) {
        for (const QStringList& row : user.rows(grid))
            if (row.contains(text))
                return true;
        return false;
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Each page has its three buttons; with nothing on a page, editing and cancelling are refused.
TEST_F(DeviceSidePages, TheButtonsOfAnEmptyPageRefuseToEditOrCancel) {
    grant("CISLKOMP");
    openDevices().click("Opravit");
    for (const char* page : {"Komponenty", "Ceny"}) {
        SCOPED_TRACE(page);
        user.page(page);
        for (const char* button : {"Přidat", "Upravit", "Zrušit"})
            EXPECT_TRUE(user.isVisible(button)) << button;
        for (const char* button : {"Upravit", "Zrušit"}) {
            user.click(button).sees("V seznamu není vybrán řádek").click("OK");
            EXPECT_EQ(user.title(), "Definice servisovaného zařízení");
        }
    }
}

// Stored rows are listed without the cancelled ones; the price page stands on the newest list.
TEST_F(DeviceSidePages, ThePagesListTheStoredRowsAndStandOnTheNewestPrices) {
    grant("CISLKOMP");
    addComponent("MLYNEK");
    addComponent("KAV200", true);
    addPrices(Date(2025, 6, 1), 10_d);
    addPrices(Date(2026, 2, 1), 12_d);
    addPrices(Date(2026, 3, 1), 14_d, true);
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        grant("EDIT", editable);
        openDevices().click(editable ? "Opravit" : "Detail").page("Komponenty");
        EXPECT_EQ(user.rows("komp").size(), 1u);
        EXPECT_TRUE(shows("komp", "MLYNEK"));
        EXPECT_EQ(user.isVisible("Přidat"), editable);
        user.page("Ceny");
        ASSERT_EQ(user.rows("ceny").size(), 2u);
        EXPECT_FALSE(shows("ceny", "01.03.2026"));
        if (editable) {
            EXPECT_TRUE(user.rows("ceny")[user.currentRow("ceny")].contains("01.02.2026"))
                << "the newest list that is not cancelled";
            user.click("Upravit");
            EXPECT_EQ(user.text("cena1"), "12,00");
            user.closeWindow();
        }
        user.closeWindow();
        if (user.isAsked("uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// A component and a price list added and cancelled before the save never reach their tables; rows that were
// not touched keep who wrote them; a changed row is stamped with who changed it.
TEST_F(DeviceSidePages, OnlyTheRowsChangedInTheEditorAreWrittenAndAddedThenCancelledOnesNever) {
    grant("CISLKOMP");
    addComponent("MLYNEK");
    addComponent("KAV200");
    openDevices().click("Opravit").page("Komponenty");
    user.click("Přidat").pick("typ", "Zboží").type("komp", "MLYNEK").type("koment", "Zrušený").click("Ulož");
    ASSERT_EQ(user.rows("komp").size(), 3u);
    user.pickRow("komp", user.currentRow("komp")).click("Zrušit");
    ASSERT_EQ(user.rows("komp").size(), 2u);
    user.page("Ceny").click("Přidat").type("cena1", "9").click("Ulož");
    user.click("Zrušit");
    EXPECT_TRUE(user.rows("ceny").empty());
    user.page("Komponenty").pick("komp", "KAV200").click("Upravit").type("koment", "Opravený").click("Ulož");
    user.click("Uložit");

    EXPECT_TRUE(rowsOf("SZCENY01").empty());
    const std::vector<Record> components = rowsOf("SZKOMP01");
    ASSERT_EQ(components.size(), 2u);
    for (const Record& row : components) {
        SCOPED_TRACE(row[szkomp::komp].toStdString());
        EXPECT_FALSE(row[szkomp::zruseno]);
        EXPECT_FALSE(row[szkomp::zmena]);
        const bool changed = row[szkomp::komp] == "KAV200";
        EXPECT_EQ(row[szkomp::koment], changed ? "Opravený" : "");
        EXPECT_EQ(row[szkomp::opravil], changed ? session().gaktjmeno : QString());
    }
}

// Without CISLCENY only the page of components is there, and only components are written back.
TEST_F(DeviceSidePages, WithoutThePriceRightOnlyComponentsAreKept) {
    grant("CISLKOMP");
    grant("CISLCENY", false);
    openDevices().click("Opravit");
    EXPECT_THAT(user.pages(), testing::Not(testing::Contains("Ceny")));
    user.page("Komponenty").click("Přidat").pick("typ", "Zboží").type("komp", "MLYNEK").click("Ulož");
    user.click("Uložit");
    EXPECT_EQ(rowsOf("SZKOMP01").size(), 1u);
    EXPECT_TRUE(rowsOf("SZCENY01").empty());
}

// An editor closed without its save leaves both tables as they were.
TEST_F(DeviceSidePages, AnEditorClosedWithoutSavingWritesNoSideRow) {
    grant("CISLKOMP");
    addComponent("MLYNEK");
    openDevices().click("Opravit").page("Komponenty").click("Zrušit");
    user.click("Přidat").pick("typ", "Zboží").type("komp", "KAV200").click("Ulož");
    user.page("Ceny").click("Přidat").type("cena1", "9").click("Ulož");
    user.closeWindow();
    if (user.isAsked("uloženy"))
        user.click("OK");
    const std::vector<Record> components = rowsOf("SZKOMP01");
    ASSERT_EQ(components.size(), 1u);
    EXPECT_FALSE(components[0][szkomp::zruseno]);
    EXPECT_TRUE(rowsOf("SZCENY01").empty());
}

// Worked by hand: KV-001 gets the maker Jura, the components MLYNEK and KAV200 and a price list of 9, and the
// first component's write fails at the save. The device and its side rows are one save: the user is told,
// nothing of it is written, and what he typed stays in the window, so that a second "Uložit", once the
// fault is gone, writes the maker, the price list and both components. Keeping the rest written would leave
// a device stored without one of the components it was given.
TEST_F(DeviceSidePages, AFailedSideRowWriteWritesNothingAndKeepsTheInputForTheNextSave) {
    grant("CISLKOMP");
    openDevices().click("Opravit").type("vyrobil", "Jura").page("Komponenty");
    for (const char* component : {"MLYNEK", "KAV200"})
        user.click("Přidat").pick("typ", "Zboží").type("komp", component).click("Ulož");
    user.page("Ceny").click("Přidat").type("cena1", "9").click("Ulož");
    bool failed = false;
    setWriteFault([&](const QString& table) {
        if (!failed && table.toUpper().startsWith("SZKOMP")) {
            failed = true;
            throw StorageError(StorageError::Reason::Other, "Zápis se nezdařil. (" + table + ")");
        }
    });
    user.click("Uložit");
    setWriteFault({});
    ASSERT_TRUE(failed) << "a component was written";
    bool told = std::ranges::any_of(user.notices(), [](const QString& notice) {
        return notice.contains("nezdařil") || notice.contains("nepodařilo");
    });
    while (user.isAsked("nezdařil") || user.isAsked("nepodařilo")) {
        told = true;
        user.click("OK");
    }
    EXPECT_TRUE(told);

    Cursor device = devices();
    ASSERT_TRUE(device.seek("KV-001"));
    EXPECT_EQ(QString(device[szcisl::vyrobil]).trimmed(), "");
    EXPECT_TRUE(rowsOf("SZCENY01").empty());
    EXPECT_TRUE(rowsOf("SZKOMP01").empty());
    EXPECT_EQ(user.title(), "Definice servisovaného zařízení") << "the window stays";
    EXPECT_TRUE(shows("ceny", "9,00")) << "the price list stays on its page";
    user.page("Komponenty");
    EXPECT_TRUE(shows("komp", "MLYNEK") && shows("komp", "KAV200"));
    EXPECT_EQ(user.page("Základní informace").text("vyrobil"), "Jura");

    user.click("Uložit");
    device = devices();
    ASSERT_TRUE(device.seek("KV-001"));
    EXPECT_EQ(device[szcisl::vyrobil], "Jura");
    const std::vector<Record> prices = rowsOf("SZCENY01");
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_EQ(prices[0][szceny::cena1], 9_d);
    EXPECT_EQ(QString(prices[0][szceny::vcislo]).trimmed(), "KV-001");
    std::multiset<QString> components;
    for (const Record& row : rowsOf("SZKOMP01"))
        components.insert(QString(row[szkomp::vcislo]).trimmed() + " " +
                          QString(row[szkomp::komp]).trimmed());
    EXPECT_THAT(components, testing::UnorderedElementsAre("KV-001 MLYNEK", "KV-001 KAV200"));
}

} // namespace
} // namespace tavelorn
