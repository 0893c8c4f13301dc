#include "codelists/module.h"
#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "documents/module.h"
#include "handles/douct.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "ledger/module.h"
#include "ledger/stock/stock_reposting.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/storage/store.h"
#include "rules/module.h"
#include "support/answering_user.h"
#include "support/bookkeeper.h"
#include "support/business/trader.h"
#include "support/child_process.h"
#include "support/scripted_prompter.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

#include <thread>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace std::chrono_literals;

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

/// A user who only reads the messages.
using Reader = AnsweringUser;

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

TEST_F(StockReposting, ARowPendingSinceNineRunsAgoIsNotTakenForPriced) {
    receive({{"A1", 2, 20}});
    const DocumentNumber sold = sell({{"A1", 1, 50}});
    // The row lost its key, and the run that last priced it was the third, nine runs before the next one.
    Cursor row = fifo();
    ASSERT_TRUE(row.seek(sold));
    row.update({{skrohb::cisloro, QString()}, {skrohb::pricina, "3"}}, asSupplied());
    books.changeUnit("SK", {{syjedn::priorita, 2}});

    user.expect(pendingWarning);
    EXPECT_TRUE(repost());
    EXPECT_EQ(stamp(), 3);
    const QString folder = session().gpatht;
    const Cursor copy = (folder.isEmpty() ? Database::temporary() : Database::at(folder)).open("VYROBANOUZE");
    EXPECT_EQ(copy.rowCount(), 1);
}

TEST_F(StockReposting, TheValueOnlyModeKeepsTheQuantitiesAndSpreadsTheValues) {
    const DocumentNumber received = receive({{"A1", 5, 20}});
    const DocumentNumber sold = sell({{"A1", 2, 50}});
    EXPECT_THAT(books.layers("A1"), ElementsAre("3 / 60.00"));
    revalue(received, 150);

    EXPECT_TRUE(repost({.indocrohb = true}));
    EXPECT_EQ(valueOf(sold), 60_d);
    EXPECT_THAT(books.layers("A1"), ElementsAre("3 / 90.00"));
}

/// Goods sent back to the supplier and goods that the customer returns take the value of the piece that they
/// take back, whatever the layer that it came from is worth now.
TEST_F(StockReposting, CorrectionsTakeTheValueOfWhatTheyTakeBack) {
    const DocumentNumber received = receive({{"A1", 6, 10}});
    const DocumentNumber returned = books.correct(received, {{.line = 0, .mnoz = 1}});
    const DocumentNumber sold = sell({{"A1", 4, 50}});
    const DocumentNumber takenBack = books.correct(sold, {{.line = 0, .mnoz = 3}});
    ASSERT_FALSE(returned.isEmpty());
    ASSERT_FALSE(takenBack.isEmpty());
    const QStringList before = rows();
    {
        SCOPED_TRACE("sound books");
        EXPECT_TRUE(repost());
        EXPECT_EQ(rows(), before);
    }

    // The five pieces that stayed become worth 24 each; the one sent back keeps its 10.
    revalue(received, 120);
    EXPECT_TRUE(repost());
    EXPECT_EQ(valueOf(returned), 10_d);
    EXPECT_EQ(valueOf(sold), 96_d);
    EXPECT_EQ(valueOf(takenBack), 72_d);
    EXPECT_EQ(books.stockValue(), 96_d);

    // The value-only mode gives the same values, and keeps the quantities where they are.
    revalue(received, 150);
    const QStringList quantities = rows().replaceInStrings(QRegularExpression(" -?[0-9]+\\.[0-9]+"), "");
    EXPECT_TRUE(repost({.indocrohb = true}));
    EXPECT_EQ(valueOf(returned), 10_d);
    EXPECT_EQ(valueOf(sold), 120_d);
    EXPECT_EQ(valueOf(takenBack), 90_d);
    EXPECT_EQ(books.stockValue(), 120_d);
    EXPECT_EQ(rows().replaceInStrings(QRegularExpression(" -?[0-9]+\\.[0-9]+"), ""), quantities);
}

/// One order delivered in two parts that left at two costs: each return takes back what its own delivery
/// drew, whichever of them the customer returns first.
TEST_F(StockReposting, EachReturnOfAnOrderTakesTheValueOfItsOwnPiece) {
    receive({{"A1", 1, 10}});
    receive({{"A1", 1, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 2, 500}});
    books.permit(order);
    const DocumentNumber first = books.deliver(order, {{0, 1}});
    const DocumentNumber second = books.deliver(order, {{0, 1}});
    const DocumentNumber lateReturn = books.correct(second, {{.line = 0, .mnoz = 1}});
    const DocumentNumber earlyReturn = books.correct(first, {{.line = 0, .mnoz = 1}});
    ASSERT_EQ(valueOf(lateReturn), 100_d);
    ASSERT_EQ(valueOf(earlyReturn), 10_d);
    const QStringList before = rows();

    EXPECT_TRUE(repost());
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(loggedValues(), 0);
}

/// A delivery of two pieces of a layer of three worth 10.00 drew 6.67; the customer returned one piece, and
/// the other was invoiced. The piece that came back took 3.34 of what the delivery drew, the invoiced one the
/// 3.33 left, and so they stay: taken from the layer one by one, they would be 3.33 and 3.34.
TEST_F(StockReposting, PartsOfOneDrawKeepTheirShareOfIt) {
    receive({{"A1", 3, 0, "01", {}, 10_d}});
    const DocumentNumber order = books.write("OP", {{"A1", 2, 50}});
    books.permit(order);
    const DocumentNumber note = books.deliver(order);
    const DocumentNumber returned = books.correct(note, {{.line = 0, .mnoz = 1}});
    books.invoice(order);
    ASSERT_EQ(valueOf(returned), 3.34_d);
    const QStringList before = rows();

    EXPECT_TRUE(repost());
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(valueOf(returned), 3.34_d);
}

/// A receipt of three at 10, two of them invoiced at 40, is two layers, of one piece at 10 and of two at 40;
/// a delivery of two draws one piece from each, 10 + 40, and the last piece goes at 40. The second part of
/// the draw is no share of one layer: taken as the whole draw from the layer that was left, it drew two
/// pieces for its one, and the last issue found the layer empty.
TEST_F(StockReposting, ADrawOverTwoLayersTakesEachPartFromItsOwn) {
    const DocumentNumber order = books.write("OV", {{"A1", 3, 10}});
    delivered(order);
    books.invoice(order, {{.line = 0, .mnoz = 2, .price = 40}});
    const DocumentNumber first = sell({{"A1", 2, 50}});
    const DocumentNumber last = sell({{"A1", 1, 50}});
    ASSERT_EQ(valueOf(first), 50_d);
    ASSERT_EQ(valueOf(last), 40_d);
    const QStringList before = rows();

    EXPECT_TRUE(repost());
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(loggedValues(), 0);
}

/// Where the FIFO rows carry serial numbers, an issue takes the value of its own piece.
TEST_F(StockReposting, AnIssueOfANumberedPieceTakesItsOwnValue) {
    books.addItem("S", {{skcisl::serno, true}});
    const DocumentNumber received = receive({{"S", 2, 10, "01", {"N1", "N2"}}});
    const DocumentNumber sold = sell({{"S", 1, 50, "01", {"N2"}}});
    Cursor second = fifo();
    for (const Record& row : second.startingWith(received)) {
        if (row[skrohb::scislo] == "N2")
            second.update({{skrohb::skcena, 15}, {skrohb::zbcena, 5}});
    }
    EXPECT_TRUE(repost());
    EXPECT_EQ(valueOf(sold), 15_d);
    EXPECT_THAT(books.layers("S"), ElementsAre("1 / 10.00 #N1"));
}

TEST_F(StockReposting, TheTextLogHoldsTheLastRunUnlessRunsAppend) {
    receive({{"A1", 5, 20}});
    repost();
    repost();
    EXPECT_EQ(textLog().size(), 2);
    repost({.inaddlog = true});
    EXPECT_EQ(textLog().size(), 4);
}

/// Answers the question of the log with another run of the same unit, which must be refused meanwhile.
class SecondRun : public Prompter {
public:
    explicit SecondRun(Database& firm) : firm_(firm) {}
    QStringList heard;
    bool secondRan = true;

    void clearNotice() override {}

private:
    Answer showMessage(const Message& message) override {
        heard << message.text;
        if (message.text.contains(offersLog) && heard.size() == 1)
            secondRan = DouctujSklad(firm_, "01");
        return Answer::Cancel;
    }
    QString showNotice(const QString&, std::chrono::milliseconds, bool) override { return {}; }
    std::optional<QString> showLineDialog(const LineRequest&) override { return {}; }
    std::optional<QString> showFileDialog(const FileRequest&) override { return {}; }
    std::optional<Color> showColorDialog(Color) override { return {}; }
    std::optional<QString> showTextEditor(const TextRequest&) override { return {}; }

    Database& firm_;
    PrompterScope installed_{*this};
};

TEST_F(StockReposting, ASecondRunOfTheUnitIsRefusedWhileOneRuns) {
    receive({{"A1", 5, 20}});
    {
        SecondRun second(firm.database());
        EXPECT_TRUE(DouctujSklad(firm.database(), "01"));
        EXPECT_FALSE(second.secondRan);
        ASSERT_EQ(second.heard.size(), 2);
        EXPECT_THAT(second.heard[1].toStdString(), testing::HasSubstr("právě provádí jiný uživatel"));
        EXPECT_EQ(stamp(), 1);
    }

    // Once it has ended, the next one may run.
    user.expect(offersLog, Answer::Cancel);
    EXPECT_TRUE(DouctujSklad(firm.database(), "01"));
    EXPECT_EQ(stamp(), 2);
}

/// Every write that a run makes fails in turn, as when its process is killed there: the books must be sound
/// after it, and the next run must finish the work.
TEST_F(StockReposting, ARunBrokenOffAtAnyWriteLeavesSoundBooksForTheNext) {
    const DocumentNumber received = receive({{"A1", 5, 20}, {"A2", 4, 10}});
    const DocumentNumber first = sell({{"A1", 3, 50}, {"A2", 1, 20}});
    const DocumentNumber second = sell({{"A1", 2, 50}});
    const auto threeOfFive = [](Decimal value) { return (value * 3 / 5).rounded(2); };
    bool finished = false;
    for (int failing = 1; !finished; ++failing) {
        const Decimal value = 100 + failing * 10;
        revalue(received, value);
        int writes = 0;
        setWriteFault([&](const QString& table) {
            if (++writes == failing)
                throw Error("Zápis do " + table + " se nezdařil.");
        });
        try {
            const Reader reader;
            DouctujSklad(firm.database(), "01");
            finished = true;
        } catch (const Error&) {
        }
        setWriteFault({});
        ASSERT_EQ(books.balance("132"), books.stockValue()) << "write " << failing;
        ASSERT_THAT(checkBooks(firm.database()), IsEmpty()) << "write " << failing;

        repost();
        ASSERT_EQ(valueOf(first), threeOfFive(value) + 10) << "write " << failing;
        ASSERT_EQ(valueOf(second), value - threeOfFive(value)) << "write " << failing;
    }
}

TEST_F(StockReposting, AFailedRowIsPassedOverWhenTheCallerAsksForIt) {
    const DocumentNumber received = receive({{"A1", 5, 20}});
    const DocumentNumber sold = sell({{"A1", 3, 50}});
    revalue(received, 150);
    bool failed = false;
    setWriteFault([&](const QString& table) {
        if (table.startsWith("SKROHB") && !std::exchange(failed, true))
            throw Error("Zápis se nezdařil.");
    });
    // A later pass prices the row that failed.
    user.expect(offersLog, Answer::Cancel);
    EXPECT_FALSE(DouctujSklad(firm.database(), "01", {.inblokchyby = true}));
    setWriteFault({});
    EXPECT_THAT(textLog().join('\n').toStdString(), testing::HasSubstr("Zápis se nezdařil."));
    EXPECT_EQ(valueOf(sold), 90_d);
}

/// Rows are written several in one transaction. Each write of a run's rows fails in turn, once, while the
/// caller asks for failed rows to be passed over: the rows priced before it stay priced, the row that failed
/// leaves nothing behind, not even what the run learnt of the layer it drew on, and a later pass prices it.
TEST_F(StockReposting, ARowThatFailsAmongOthersIsUndoneAlone) {
    const DocumentNumber received = receive({{"A1", 5, 20}});
    const DocumentNumber first = sell({{"A1", 3, 50}});
    const DocumentNumber second = sell({{"A1", 2, 50}});
    bool finished = false;
    for (int failing = 1; !finished; ++failing) {
        const Decimal value = 100 + failing * 10;
        revalue(received, value);
        int writes = 0;
        // The stamps of the unit and of the firm's writer are not written for a row.
        setWriteFault([&](const QString& table) {
            if (!table.startsWith("SY") && ++writes == failing)
                throw Error("Zápis do " + table + " se nezdařil.");
        });
        user.expect(offersLog, Answer::Cancel);
        finished = DouctujSklad(firm.database(), "01", {.inblokchyby = true});
        user.verify();
        setWriteFault({});

        const Decimal threeOfFive = (value * 3 / 5).rounded(2);
        ASSERT_EQ(valueOf(first), threeOfFive) << "write " << failing;
        ASSERT_EQ(valueOf(second), value - threeOfFive) << "write " << failing;
        ASSERT_THAT(books.layers("A1"), IsEmpty()) << "write " << failing;
        ASSERT_EQ(textLog().filter("se nezdařil").size(), finished ? 0 : 1) << "write " << failing;
        ASSERT_EQ(books.balance("132"), books.stockValue()) << "write " << failing;
        ASSERT_THAT(checkBooks(firm.database()), IsEmpty()) << "write " << failing;
    }
}

/// All that the re-posting may change of a unit: the values of its FIFO rows, the prices of its items and
/// its ledger.
QStringList figuresOf(Bookkeeper& books) {
    QStringList figures;
    for (const Record& row : books.unit("SK").open(skrohb::table, "cisloro").all()) {
        figures << row[skrohb::cisloro] + ' ' + row[skrohb::skcena].toString(2) + ' ' +
                       row[skrohb::uccena].toString(2) + ' ' + row[skrohb::zbyva].toString(3) + ' ' +
                       row[skrohb::zbcena].toString(2);
    }
    for (const Record& item : books.unit("SK").open(skuchb::table, "cislouc").all()) {
        figures << item[skuchb::cislouc] + ' ' + item[skuchb::cena].toString(2) + ' ' +
                       item[skuchb::dcena].toString(2) + ' ' + item[skuchb::skcena].toString(2);
    }
    for (const QString account : {"111", "131", "132", "504", "311", "321", "395", "604"})
        figures << account + ' ' + books.balance(account).toString(2);
    return figures;
}

/// Twenty kinds of goods received six pieces each and sold two and three of each; the receipts are revalued
/// before each run, and another workstation re-posts them, killed at several moments of its run.
TEST_F(StockReposting, AKilledRunLeavesSoundBooksAndTheNextFinishesIt) {
    std::vector<Line> received, firstSale, secondSale;
    for (int kind = 1; kind <= 20; ++kind) {
        const QString code = "K" + QString::number(kind);
        books.addItem(code);
        received.push_back({code, 6, 10});
        firstSale.push_back({code, 2, 50});
        secondSale.push_back({code, 3, 50});
    }
    const DocumentNumber note = receive(received);
    const DocumentNumber first = sell(firstSale), second = sell(secondSale);
    const auto revalueAll = [&](Decimal each) {
        Cursor layers = fifo();
        for (const Record& layer : layers.startingWith(note))
            layers.update({{skrohb::skcena, each},
                           {skrohb::zbcena, layer[skrohb::zbcena] + each - layer[skrohb::skcena]}});
    };

    std::chrono::steady_clock::duration run{};
    {
        ChildProcess other("stock_reposting_workstation");
        ASSERT_EQ(other.readLine(), "ready");
        revalueAll(66);
        ASSERT_EQ(other.ask("repost"), "begun");
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(other.readLine(), "done");
        run = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(valueOf(first), 440_d);

        // While a run of this workstation asks its last question, the other one may not start one.
        AnsweringUser asking(AnsweringUser::Answers::Dismissal, [&](const QString& question) {
            if (question.contains(offersLog)) {
                EXPECT_EQ(other.ask("repost"), "begun");
                EXPECT_THAT(other.readLine().toStdString(),
                            testing::StartsWith("failed Doúčtování této skladové jednotky právě provádí"));
            }
        });
        EXPECT_TRUE(DouctujSklad(firm.database(), "01"));
    }

    // The write stamp that a killed run leaves keeps the next writer waiting until it is that old.
    session().yk_max_zamek = 1s;
    constexpr int kills = 8;
    for (int kill = 1; kill <= kills; ++kill) {
        const Decimal each = 60 + 6 * kill;
        revalueAll(each);
        {
            ChildProcess other("stock_reposting_workstation");
            ASSERT_EQ(other.readLine(), "ready");
            ASSERT_EQ(other.ask("repost"), "begun");
            std::this_thread::sleep_for(run * kill / (kills + 1));
            other.kill();
        }
        ASSERT_EQ(books.balance(""), 0_d) << "kill " << kill;
        ASSERT_EQ(books.balance("132"), books.stockValue()) << "kill " << kill;
        ASSERT_THAT(checkBooks(firm.database()), IsEmpty()) << "kill " << kill;

        repost();
        EXPECT_EQ(valueOf(first), 20 * (each * 2 / 6).rounded(2)) << "kill " << kill;
        EXPECT_EQ(valueOf(second), 20 * (each * 3 / 6).rounded(2)) << "kill " << kill;
    }
}

void expectSame(const QStringList& after, const QStringList& before, unsigned seed) {
    for (int row = 0; row < std::min(before.size(), after.size()); ++row)
        EXPECT_EQ(after[row].toStdString(), before[row].toStdString()) << "seed " << seed;
    EXPECT_EQ(after.size(), before.size()) << "seed " << seed;
}

/// Books that the rules kept from the start are re-posted without a change: a receipt that was drawn on
/// before its invoice or its credit note gave it its value, and the issues that drew on it, took that value
/// in the same save.
TEST(StockRepostingOfSoundBooks, ChangesNothingAfterRandomBusiness) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        TestFirm firm{{registerRules, registerDocuments, registerLedger}};
        Reader reader;
        Bookkeeper books(firm.database());
        Trader trader(books, seed);
        for (int step = 0; step < 200; ++step)
            trader.take(trader.chooseStep());
        workAlone();
        const QStringList before = figuresOf(books);

        DouctujSklad(firm.database(), "01");
        expectSame(figuresOf(books), before, seed);
        EXPECT_EQ(firm.database().open(douct::table.inSet("00")).rowCount(), 0) << "seed " << seed;
        EXPECT_EQ(readText(asFolder(firm.database().folder()) + "DOUCT.TXT").count("\r\n"), 2)
            << "seed " << seed;
        EXPECT_EQ(books.balance(""), 0_d) << "seed " << seed;
        EXPECT_EQ(books.balance("132"), books.stockValue()) << "seed " << seed;
        EXPECT_THAT(checkBooks(firm.database()), IsEmpty()) << "seed " << seed;
    }
}

/// The administrator starts the run from the menu, chooses the unit, and reads what it changed.
TEST(StockRepostingFromTheMenu, AsksForTheUnitAndShowsTheLog) {
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerLedger}};
    Bookkeeper books(firm.database());
    books.on(Date(2026, 3, 2));
    books.addItem("A1");
    const DocumentNumber order = books.write("OV", {{"A1", 5, 20}});
    books.permit(order);
    const DocumentNumber received = books.deliver(order);
    Cursor layer = books.unit("SK").open(skrohb::table, "cislozb");
    layer.seek(received);
    layer.update({{skrohb::skcena, 150}, {skrohb::zbcena, 150}}); // as a corrected purchase price leaves it
    User user;
    user.start([] { GENMENU("MAIN", {.bar = true}); });

    user.choose("Správa", "Údržba", "Doúčtování skladu…").sees("výhradním režimu").click("OK");
    workAlone();
    user.choose("Správa", "Údržba").picture(inRunFolder("douctovani_menu.png")).press("ESC").press("ESC");
    user.choose("Správa", "Údržba", "Doúčtování skladu…").sees("Sklad a služby");
    EXPECT_EQ(user.title(), "Doúčtování skladu");
    user.pictureOfWindow(inRunFolder("douctovani_jednotka.png")).click("Vybrat");
    user.sees("protokol").click("OK").sees("Doúčtování skladu ze dne");
    user.pictureOfWindow(inRunFolder("douctovani_protokol.png")).press("ESC");
    EXPECT_EQ(books.stockValue(), 150_d);
    EXPECT_THAT(checkBooks(firm.database()), IsEmpty());
}

/// The main road of a trading firm, as the stories take it: bought twice at two prices, ordered, delivered in
/// two parts, invoiced, paid in part and credited; numbered goods sold at once and returned; goods bought
/// through an issued order and invoiced.
TEST(StockRepostingOfSoundBooks, ChangesNothingAfterTheMainRoad) {
    TestFirm firm{{registerRules, registerDocuments, registerLedger}};
    ScriptedPrompter user;
    Bookkeeper books(firm.database());
    books.on(Date(2026, 3, 2));
    books.addItem("A1");
    books.addItem("S", {{skcisl::serno, true}});
    books.write("FP", {{"A1", 10, 100}});
    books.write("FP", {{"A1", 10, 120}, {"S", 2, 300, "01", {"N1", "N2"}}});
    const DocumentNumber order = books.write("OP", {{"A1", 15, 200}});
    books.permit(order);
    books.deliver(order, {{0, 8}});
    books.deliver(order, {{0, 7}});
    const DocumentNumber invoice = books.invoice(order);
    books.pay(invoice, {.amount = 1000});
    books.credit(invoice, {{0, 2}});
    books.changeUnit("FV", {{syjedn::dlvyd, true}, {syjedn::dlprij, true}});
    const DocumentNumber sale = books.write("FV", {{"S", 1, 500, "01", {"N2"}}});
    books.credit(sale, {{0, 1, {"N2"}}});
    const DocumentNumber bought = books.write("OV", {{"A1", 5, 90}});
    books.permit(bought);
    books.deliver(bought);
    books.invoice(bought);
    workAlone();
    const QStringList before = figuresOf(books);

    // Rows whose price rules are not built yet stay pending.
    Reader reader;
    DouctujSklad(firm.database(), "01");
    EXPECT_EQ(figuresOf(books).join('\n').toStdString(), before.join('\n').toStdString());
    EXPECT_EQ(firm.database().open(douct::table.inSet("00")).rowCount(), 0);
    EXPECT_EQ(readText(asFolder(firm.database().folder()) + "DOUCT.TXT").count("\r\n"), 2);
    EXPECT_THAT(checkBooks(firm.database()), IsEmpty());
}

} // namespace
} // namespace tavelorn
