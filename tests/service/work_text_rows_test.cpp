// The work done on an item of a service intervention, typed in the item window that dates each item: kept in
// four rows of fifty characters beside the item, and logged as a line per date and creator into the
// intervention's work text, as the technician changes it over the days.

#include "documents/details/descriptions.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

#include <map>

namespace tavelorn {
namespace {

class WorkTextRows : public testing::Test {
protected:
    WorkTextRows() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::stockGrinders(books);
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
        firm.set("POLWDNO", "K1", {"SZ"});
    }

    void newIntervention() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
    }

    DocumentNumber save() {
        service_desk::save(user);
        return service_desk::newest(firm.unit("SZ"), "SZ01");
    }

    /// The newest intervention opened for a change, its item of this line in its window.
    void changeItem(int line) {
        const int newest = int(user.rows("doklady").size()) - 1;
        user.pickRow("doklady", newest).click("Detail").click("Opravit");
        user.pickRow("polozky", line).click("Edituj");
    }

    /// The live work rows of an item, by their numbers, each with its text.
    std::map<int, QString> workRows(const Record& item) {
        std::map<int, QString> rows;
        for (const Record& row :
             firm.unit("SZ").open(skkomp::table, "CISLOPZ").startingWith(item.padded(skpzhb::cislopz)))
            if (!row[skkomp::zruseno] && row[skkomp::detno] >= 1000)
                rows[row[skkomp::detno]] = row[skkomp::koment].trimmed();
        return rows;
    }

    /// A line's key: the item date, a hard space, a dash, a hard space and the item's creator.
    static QString key(const QString& date, const Record& item) {
        return date + QChar(160) + "-" + QChar(160) + item[skpzhb::zadaval].trimmed();
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// A text of 200 characters fills the four rows; shortened to 120 it keeps three and cancels the fourth, and
// its line under the same date and creator is replaced. Cleared, it cancels all four and leaves the
// intervention's work text as it was.
TEST_F(WorkTextRows, AShorterTextCancelsTheRowsItNoLongerFillsAndAnEmptyOneLogsNothing) {
    QString full;
    for (const QChar letter : QString("ABCD"))
        full += QString(letter).repeated(49) + "|";
    const QString shorter = QString("x").repeated(60) + QString("y").repeated(60);

    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena");
    user.type("popkom", full).press("TAB").click("Ulož").click("Skončit");
    const DocumentNumber job = save();
    Record item = books.request(job);
    EXPECT_EQ(workRows(item), (std::map<int, QString>{{1000, full.mid(0, 50)},
                                                      {1001, full.mid(50, 50)},
                                                      {1002, full.mid(100, 50)},
                                                      {1003, full.mid(150, 50)}}));

    changeItem(0);
    user.page("Cena");
    EXPECT_EQ(user.text("popkom"), full);
    user.retype("popkom", shorter).press("TAB").click("Ulož").click("Uložit");
    item = books.request(job);
    EXPECT_EQ(workRows(item),
              (std::map<int, QString>{
                  {1000, shorter.mid(0, 50)}, {1001, shorter.mid(50, 50)}, {1002, shorter.mid(100, 20)}}));
    const QString logged = key("02.03.2026", item) + " - " + shorter + "\r";
    EXPECT_EQ(longDescription(firm.unit("SZ"), job, " "), logged);

    changeItem(0);
    user.page("Cena").tabTo("popkom").press("CTRL+A").press("DELETE").press("TAB");
    user.click("Ulož").click("Uložit");
    EXPECT_TRUE(workRows(books.request(job)).empty());
    EXPECT_EQ(longDescription(firm.unit("SZ"), job, " "), logged) << "an empty work text logs nothing";
}

// Each date of each creator has its line: a later save on an item's date replaces that line where it stands,
// the lines after it kept; an item moved to another date gets a new line at the end, the old date's staying.
TEST_F(WorkTextRows, AnItemsDateDecidesWhichLineItsWorkReplaces) {
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena");
    EXPECT_EQ(user.text("datusk"), "02.03.2026");
    user.type("popkom", "vyčištěn mlýnek").press("TAB").click("Ulož");
    user.type("kod", "MLYNEK").press("TAB").page("Cena");
    user.retype("datusk", "05.03.2026").type("popkom", "  seřízen  ").press("TAB").click("Ulož");
    user.click("Skončit");

    user.pickRow("polozky", 0).click("Edituj").page("Cena");
    user.retype("popkom", "vyměněn mlýnek").press("TAB").click("Ulož");
    user.pickRow("polozky", 1).click("Edituj").page("Cena");
    user.retype("datusk", "06.03.2026").retype("popkom", "seřízen znovu").press("TAB").click("Ulož");
    const DocumentNumber job = save();

    const Record first = books.request(job, 0), second = books.request(job, 1);
    EXPECT_EQ(second[skpzhb::datusk], Date(2026, 3, 6));
    EXPECT_EQ(longDescription(firm.unit("SZ"), job, " "),
              key("02.03.2026", first) + " - vyměněn mlýnek\r" + key("05.03.2026", second) + " - seřízen\r" +
                  key("06.03.2026", second) + " - seřízen znovu\r");
}

// A layout whose document keeps no work text stores the work with its item; the line logged into the
// document's work text goes with the window.
TEST_F(WorkTextRows, ALayoutWithoutAWorkTextKeepsTheWorkWithTheItemOnly) {
    books.changeUnit("SZ", {{syjedn::wdno, 4}});
    firm.set("POVOLKOD", true, {"SZ"}); // no device needed for the item
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena");
    user.type("popkom", "vyčištěn mlýnek").press("TAB").click("Ulož").click("Skončit");
    const DocumentNumber job = save();
    EXPECT_EQ(workRows(books.request(job)), (std::map<int, QString>{{1000, "vyčištěn mlýnek"}}));
    EXPECT_EQ(longDescription(firm.unit("SZ"), job, " "), "");
}

// The event layout and the layout with a device page keep no work text either: the work typed on an item is
// stored in its first row beside the item, and the intervention is stored without a work text.
void expectTheWorkKeptWithTheItemOnly(TestFirm& firm, Bookkeeper& books, User& user, int layout,
                                      const QString& customersPage) {
    books.changeUnit("SZ", {{syjedn::wdno, layout}});
    firm.set("POVOLKOD", true, {"SZ"}); // no device needed for the item
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page(customersPage).retype("prkod", "ALFA").press("TAB");
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena");
    user.type("popkom", "seřízen mlýnek").press("TAB").click("Ulož").click("Skončit");
    service_desk::save(user);
    const DocumentNumber job = service_desk::newest(firm.unit("SZ"), "SZ01");
    std::map<int, QString> rows;
    const Record item = books.request(job);
    for (const Record& row :
         firm.unit("SZ").open(skkomp::table, "CISLOPZ").startingWith(item.padded(skpzhb::cislopz)))
        if (!row[skkomp::zruseno] && row[skkomp::detno] >= 1000)
            rows[row[skkomp::detno]] = row[skkomp::koment].trimmed();
    EXPECT_EQ(rows, (std::map<int, QString>{{1000, "seřízen mlýnek"}}));
    EXPECT_EQ(longDescription(firm.unit("SZ"), job, " "), "");
}

TEST_F(WorkTextRows, TheLayoutWithADevicePageKeepsTheWorkWithTheItemOnly) {
    expectTheWorkKeptWithTheItemOnly(firm, books, user, 5, "Zákazník");
}

TEST_F(WorkTextRows, TheEventLayoutKeepsTheWorkWithTheItemOnly) {
    expectTheWorkKeptWithTheItemOnly(firm, books, user, 95, "Zákazník/Plátce");
}

// A save that the item window refuses writes no work: the text stays in its box, no row is kept beside the
// abandoned item and the intervention's work text stays empty.
TEST_F(WorkTextRows, ARefusedSaveLogsNothingAndKeepsTheTextTyped) {
    newIntervention();
    user.click("Vlož").page("Cena").type("popkom", "nic neprovedeno").press("TAB");
    user.click("Ulož").sees("Vyplňte kód položky").click("OK");
    EXPECT_EQ(user.page("Cena").text("popkom"), "nic neprovedeno");
    user.click("Skončit");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    const DocumentNumber job = save();
    EXPECT_EQ(longDescription(firm.unit("SZ"), job, " "), "");
    int workRowsLeft = 0;
    for (const Record& row : firm.unit("SZ").open(skkomp::table).all())
        workRowsLeft += !row[skkomp::zruseno] && row[skkomp::detno] >= 1000;
    EXPECT_EQ(workRowsLeft, 0);
}

// An item once saved keeps its type, location and code in this window, though nothing of it is delivered
// or invoiced and the intervention is being changed.
TEST_F(WorkTextRows, ASavedItemKeepsItsLocation) {
    books.addLocation("02");
    newIntervention();
    service_desk::addPricedItem(user, "MLYNEK", "1");
    save();
    changeItem(0);
    EXPECT_FALSE(user.isEnabled("typ"));
    EXPECT_FALSE(user.isEnabled("kod"));
    EXPECT_FALSE(user.isEnabled("lokace")) << "only a new item takes its location here";
    user.closeWindow().closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// The price page has the date, the work of 200 characters and one currency field, no "vč.DPH"; shown only,
// the item's date cannot be changed.
TEST_F(WorkTextRows, ThePricePageCarriesTheDateTheWorkAndOneCurrency) {
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena");
    user.sees("Datum").sees("Práce");
    expectBoxesTakeTheirWidths(user, {{"popkom", 200, QString("práce ").repeated(34).left(200)}});
    for (const QString& page : user.pages()) {
        SCOPED_TRACE(page.toStdString());
        user.page(page);
        EXPECT_FALSE(user.isVisible("sdph"));
        int currencies = 0;
        for (const char* currency : {"dmena", "dmena1", "dmena2", "dmena3"})
            currencies += user.isVisible(currency);
        EXPECT_EQ(currencies, page == "Cena" ? 1 : 0) << "one currency field, on the price page";
        EXPECT_EQ(user.isVisible("dmena2"), page == "Cena");
    }
    user.click("Ulož").click("Skončit");
    save();
    user.pickRow("doklady", 0).click("Detail").pickRow("polozky", 0).click("Detail").page("Cena");
    EXPECT_TRUE(user.isReadOnly("datusk") || !user.isEnabled("datusk"));
    EXPECT_EQ(user.text("popkom").left(6), "práce ");
}

} // namespace
} // namespace tavelorn
