// A stock transfer saved through its window: what its header and rows hold, with the receipt twin of each
// issue row, what a cancelled row takes with it, and a transfer that another user cancelled meanwhile.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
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

} // namespace
} // namespace tavelorn
