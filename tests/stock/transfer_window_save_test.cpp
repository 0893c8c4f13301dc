// A stock transfer saved through its window: what its header and rows hold, with the receipt twin of each
// issue row, what a cancelled row takes with it, a transfer that another user cancelled meanwhile, and the
// failures of a save that the rules refuse a row of.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "platform/files/files.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/offered_rights.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// A1 bought as ten pieces at 100 into 01; a second location 02.
struct TransferWindowSave : testing::Test {
    TransferWindowSave() {
        books.on(Date(2026, 3, 2));
        books.addLocation("02");
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 100}});
    }

    void answerAll() {
        while (user.isAsked(""))
            user.press("ESC");
    }

    DocumentNumber lastTransfer() {
        Cursor headers = openHeaders(books.unit("SP"));
        headers.seekLast(Prefix{QString("SP01")});
        return headers[sypohb::doklad];
    }

    /// "side location>other quantity" of each stored row, "x" after a cancelled one.
    QStringList rows(const DocumentNumber& transfer) {
        QStringList shown;
        for (const Record& row :
             books.unit("SP").open(skpzhb::table, "cislopz").startingWith(transfer).records())
            shown << QString("%1 %2>%3 %4%5")
                         .arg(row[skpzhb::skstr] ? "in" : "out", QString(row[skpzhb::lokace]).trimmed(),
                              QString(row[skpzhb::prno]).trimmed(), row[skpzhb::mnoz].toString(0),
                              row[skpzhb::zruseno] ? " x" : "");
        return shown;
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(TransferWindowSave, ItsHeaderBoxesTakeTheirWidths) {
    firm.set("SPJCD", true, {.module = "SP"});
    user.start([] { openNewDocument("SP", "01"); });
    expectBoxesTakeTheirWidths(user, {{"popis", 200, QString(200, 'k')}, {"vcislo", 32, QString(32, '7')}});
}

// The priority is one digit: 10 is not kept, 9 is.
TEST_F(TransferWindowSave, ThePriorityIsOneDigit) {
    firm.set("SPJCD", true, {.module = "SP"});
    user.start([] { openNewDocument("SP", "01"); });
    user.type("priorita", "10").press("TAB");
    answerAll();
    EXPECT_TRUE(user.focus() == "priorita" || user.text("priorita").trimmed().size() == 1)
        << user.text("priorita").toStdString();
    user.type("priorita", "9").press("TAB");
    answerAll();
    EXPECT_EQ(user.text("priorita").trimmed(), "9");
}

// Three A1 from 01 to 02, which deliver at once: the header names the destination as "02-Sklad 02" and
// keeps its code in prno; the issue row leaves 01 for 02 and its twin comes into 02 from 01 with the same
// three. Worked by hand, FIFO: 01 keeps 7 of its layer of ten at 100, worth 700.00; 02 gets 3 worth 300.00.
TEST_F(TransferWindowSave, AnIssueRowIsSavedWithItsTwinAndMovesItsStock) {
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.click("Vlož").type("kod", "A1").type("mnoz", "3").press("TAB").click("Ulož").click("Skončit");
    user.click("Uložit");
    answerAll();
    const DocumentNumber moved = lastTransfer();
    const Record header = books.header(moved);
    EXPECT_EQ(QString(header[sypohb::nazev]).trimmed(), "02-Sklad 02");
    EXPECT_EQ(QString(header[sypohb::prno]).trimmed(), "02");
    EXPECT_THAT(rows(moved), UnorderedElementsAre("out 01>02 3", "in 02>01 3"));
    std::optional<Record> issue, twin;
    for (const Record& row : books.unit("SP").open(skpzhb::table, "cislopz").startingWith(moved).records())
        (row[skpzhb::skstr] ? twin : issue) = row;
    ASSERT_TRUE(issue && twin);
    EXPECT_EQ((*issue)[skpzhb::cislopr], (*twin)[skpzhb::cislopz]) << "the issue row names its twin";
    EXPECT_THAT(books.layers("A1", "01"), ElementsAre("7 / 700.00"));
    EXPECT_THAT(books.layers("A1", "02"), ElementsAre("3 / 300.00"));
}

// Another user changed the transfer's comment while it was shown; the edit reads the transfer again, so
// saving it keeps the other user's comment and its one row of 3.
TEST_F(TransferWindowSave, ATransferChangedMeanwhileKeepsTheOtherUsersChange) {
    const DocumentNumber moved = books.transfer("01", "02", {{"A1", 3, 100}});
    user.start([moved] { openDocument(moved); });
    books.changeHeader(moved, {{sypohb::popis, QString("Změněno jinde")}});
    user.click("Opravit");
    answerAll();
    EXPECT_EQ(user.text("popis"), "Změněno jinde") << "the edit shows the transfer as it is now";
    user.click("Uložit");
    answerAll();
    EXPECT_EQ(QString(books.header(moved)[sypohb::popis]).trimmed(), "Změněno jinde");
    EXPECT_THAT(rows(moved), UnorderedElementsAre("out 01>02 3", "in 02>01 3"));
}

// Eight A1 moved from 01 to another location, which has issued five of them on, so that the rules refuse to
// cancel the transfer's item: its delivery would take back eight where three are left. The box of the save's
// failures shows only under ZOBRERR of the stock unit, which the installation gives the administrator; the
// firm's log SYCHYB.TXT gets the two lines of the report whoever saves, and the document's error list says
// why.
TEST_F(TransferWindowSave, ARowThatTheRulesRefuseIsShownUnderZobrerrAndLoggedAlways) {
    Cursor administrator = openTable(sypris::table, "pravo");
    ASSERT_TRUE(administrator.seek("- Správce", "SK", "", "", "L", "", "ZOBRERR"));
    EXPECT_EQ(administrator[sypris::val], ".T.");
    firm.set("DELDODL", true, {"SP"});

    struct Case {
        std::optional<bool> right; ///< the user's own; none as installed
        QString to;                ///< a location of its own, which holds nothing before
    };
    for (const Case& row : {Case{std::nullopt, "02"}, Case{false, "03"}, Case{true, "04"}}) {
        const bool shown = row.right.value_or(true);
        SCOPED_TRACE(row.right ? (shown ? "given" : "taken away") : "as installed");
        if (row.right)
            grantOffered(firm, "ZOBRERR", *row.right, {.module = "SK"});
        if (row.to != "02")
            books.addLocation(row.to);
        books.write("FP", {{"A1", 8, 100}});
        const DocumentNumber moved = books.transfer("01", row.to, {{"A1", 8, 100}});
        books.write("ID", {{"A1", 5, 100, row.to}});
        ASSERT_EQ(books.stock("A1", row.to), 3_d);
        removeFile("DATA\\SYCHYB.TXT");

        user.start([moved] { openDocument(moved); }).click("Opravit").pickRow("polozky", 0).click("Zruš");
        user.sees("Opravdu chcete položku zrušit").click("OK");
        user.click("Uložit");
        if (shown)
            user.sees("V průběhu ukládání došlo k následujícím chybám:")
                .sees("Nepodařilo se zrušit 01 A1: Dodávku zboží A1 na lokaci " + row.to + " nelze zrušit")
                .click("OK");
        EXPECT_EQ(user.title(), "Seznam chyb vzniklých v rámci ukládání dokladu");
        user.closeWindow();
        answerAll();

        EXPECT_THAT(rows(moved), UnorderedElementsAre("out 01>" + row.to + " 8", "in " + row.to + ">01 8"))
            << "nothing cancelled";
        EXPECT_EQ(books.stock("A1", row.to), 3_d);
        const QString log = readText("DATA\\SYCHYB.TXT");
        EXPECT_TRUE(log.contains(" _SPRAVCE V průběhu ukládání došlo k následujícím chybám:\r\n" +
                                 QString(30, u' ') + "Nepodařilo se zrušit 01 A1\r\n"))
            << log.toStdString();
        user.closeWindow();
        answerAll();
    }
}

} // namespace
} // namespace tavelorn
