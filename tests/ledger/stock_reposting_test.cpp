#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "documents/module.h"
#include "handles/douct.h"
#include "handles/skrohb.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "ledger/module.h"
#include "ledger/stock/stock_reposting.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/storage/store.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString offersLog = "protokol";
const QString pendingWarning = "neproběhlo kompletní doúčtování skladu";

/// The administrator works alone in the firm, as the stock re-posting asks.
void workAlone(const QString& status = "V") {
    const Record me = userRow();
    Cursor users = openTable(sylusk::table);
    users.locate([&](const Record& row) {
        return row[sylusk::jmeno] == me[sylusk::jmeno] && row[sylusk::fino] == me[sylusk::fino];
    });
    users.update({{sylusk::status, status}});
}

/// A firm whose goods come and go on orders' delivery notes, without invoices.
struct StockReposting : testing::Test {
    StockReposting() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        workAlone();
    }

    void TearDown() override {
        EXPECT_EQ(books.balance(""), 0_d);
        EXPECT_EQ(books.balance("132"), books.stockValue());
        EXPECT_THAT(checkBooks(firm.database()), IsEmpty());
    }

    DocumentNumber receive(const std::vector<Line>& lines) { return delivered(books.write("OV", lines)); }
    DocumentNumber sell(const std::vector<Line>& lines) { return delivered(books.write("OP", lines)); }
    DocumentNumber delivered(const DocumentNumber& order) {
        books.permit(order);
        const DocumentNumber note = books.deliver(order);
        EXPECT_FALSE(note.isEmpty());
        return note;
    }

    /// The run of unit 01, whose log the user declines to see.
    bool repost(const StockRunOptions& options = {}) {
        user.expect(offersLog, Answer::Cancel);
        const bool sound = DouctujSklad(firm.database(), "01", options);
        user.verify();
        return sound;
    }

    Cursor fifo(const QString& tag = "cislozb") const { return books.unit("SK").open(skrohb::table, tag); }
    /// Each row's key, quantity, value and what is left of it: "DL0100000001/1 -1 -3.33 0 0".
    QStringList rows() const {
        QStringList rows;
        Cursor all = fifo();
        for (const Record& row : all.all()) {
            rows << QString("%1 %2 %3 %4 %5")
                        .arg(row[skrohb::cislozb].left(12), row[skrohb::mnoz].toString(0),
                             row[skrohb::skcena].toString(2), row[skrohb::zbyva].toString(0),
                             row[skrohb::zbcena].toString(2));
        }
        return rows;
    }
    /// The value of the rows of a delivery note, as the ledger should have it.
    Decimal valueOf(const DocumentNumber& note) const {
        Decimal value;
        Cursor all = fifo();
        for (const Record& row : all.startingWith(note))
            value += row[skrohb::skcena];
        return value;
    }
    /// Sets a receipt's value as a corrected purchase price does, leaving what its issues drew as it was.
    void revalue(const DocumentNumber& receipt, Decimal value) {
        Cursor layer = fifo();
        ASSERT_TRUE(layer.seek(receipt));
        const Decimal shift = value - layer[skrohb::skcena];
        layer.update({{skrohb::skcena, value}, {skrohb::zbcena, layer[skrohb::zbcena] + shift}});
    }
    QStringList textLog() const {
        return readText(asFolder(firm.database().folder()) + "DOUCT.TXT").split("\r\n", Qt::SkipEmptyParts);
    }
    int loggedValues() const { return firm.database().open(douct::table.inSet("00")).rowCount(); }
    int stamp() const {
        Cursor units = firm.database().open(syjedn::table.inSet("00"), "jednno");
        units.seek("SK", "01");
        return units[syjedn::priorita];
    }

    TestFirm firm{{registerRules, registerDocuments, registerLedger}};
    ScriptedPrompter user;
    Bookkeeper books{firm.database()};
};

TEST_F(StockReposting, ASoundUnitIsLeftAsItIs) {
    receive({{"A1", 3, 0, "01", {}, 10_d}, {"A2", 5, 20}});
    sell({{"A1", 1, 50}});
    sell({{"A1", 2, 50}, {"A2", 5, 30}});
    const QStringList before = rows();

    EXPECT_TRUE(repost());
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(loggedValues(), 0);
    ASSERT_EQ(textLog().size(), 2);
    EXPECT_TRUE(textLog()[0].startsWith("Doúčtování skladu ze dne "));
    EXPECT_EQ(textLog()[1], QString(45, u'-'));
    EXPECT_EQ(stamp(), 1);
}

TEST_F(StockReposting, IssuesFollowTheValueOfTheirReceipt) {
    const DocumentNumber received = receive({{"A1", 5, 20}});
    const DocumentNumber first = sell({{"A1", 3, 50}});
    const DocumentNumber second = sell({{"A1", 1, 50}});
    revalue(received, 110);

    EXPECT_TRUE(repost());
    EXPECT_EQ(valueOf(first), 66_d);
    EXPECT_EQ(valueOf(second), 22_d);
    EXPECT_THAT(books.layers("A1"), ElementsAre("1 / 22.00"));
    EXPECT_EQ(books.balance("132"), 22_d);
    // The issue rule writes no price log.
    EXPECT_EQ(loggedValues(), 0);
}

TEST_F(StockReposting, TheLastIssueOfALayerTakesWhatIsLeftOfIt) {
    const DocumentNumber received = receive({{"A1", 3, 0, "01", {}, 10_d}});
    const DocumentNumber one = sell({{"A1", 1, 50}});
    const DocumentNumber two = sell({{"A1", 2, 50}});
    revalue(received, 20);

    EXPECT_TRUE(repost());
    EXPECT_EQ(valueOf(one), 6.67_d);
    EXPECT_EQ(valueOf(two), 13.33_d);
    EXPECT_THAT(books.layers("A1"), IsEmpty());
}

TEST_F(StockReposting, TheUserMustWorkAlone) {
    receive({{"A1", 5, 20}});
    workAlone("A");
    user.expect("výhradním režimu");
    EXPECT_FALSE(DouctujSklad(firm.database(), "01"));
    EXPECT_EQ(stamp(), 0);
    EXPECT_FALSE(fileExists(asFolder(firm.database().folder()) + "DOUCT.TXT"));

    // The value-only mode lets anyone run it.
    user.expect(offersLog, Answer::Cancel);
    EXPECT_TRUE(DouctujSklad(firm.database(), "01", {.indocrohb = true}));
    EXPECT_EQ(stamp(), 1);
}

TEST_F(StockReposting, AMissingUnitLeavesOnlyTheHeaderOfTheLog) {
    user.expect("jednotka modulu ve firmě není");
    EXPECT_FALSE(DouctujSklad(firm.database(), "77"));
    EXPECT_EQ(textLog().size(), 2);
    EXPECT_EQ(loggedValues(), 0);
}

} // namespace
} // namespace tavelorn
