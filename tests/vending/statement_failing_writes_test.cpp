// A route statement closed while one write of its save fails, each write in turn: every line is stored whole
// with its goods moved and a visit with its machine's counter, or not at all, and closing the window again
// stores each line once.

#include "core/context/session.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/storage/store.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Coffee in the store 01 and on the route TR, and the coffee maker A2 at the customer ALFA, its counter at
/// 500.
class FailingStatement : public testing::Test {
protected:
    FailingStatement() {
        shell.addExtension("AUTOMATY");
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 3, 2));
        books->addLocation("TR", {});
        books->addItem("KAVA");
        books->write("FP", {{"KAVA", 1000, 100, "01"}, {"KAVA", 1000, 100, "TR"}});
        Cursor machines = session().firm().open("SZCISL01");
        machines.insert({{szcisl::vcislo, "A2"},
                         {szcisl::popis, "Kávovar"},
                         {szcisl::prno, "01"},
                         {szcisl::prkod, "ALFA"},
                         {szcisl::pocitadlo, Decimal(500)}});
    }

    User& cell(int row, const QString& header, const QString& text) {
        return user.clickCell("vykazy", row, header).press("HOME", "SHIFT+END").type(text + "\n");
    }

    /// A new statement of two lines: 3 pieces of coffee loaded from 01 into the car, and 2 of them filled
    /// into the machine, whose counter then reads `counter`. Gives the statement's number.
    /// With `leavesVisit` the visit's line is left for the loading before its counter is typed.
    QString enterStatement(int counter, bool leavesVisit = false) {
        user.choose("Servis", "Výkazy automatů").press("TAB").pick("lokace", "TR").click("Nové nakládání auta");
        const QString statement = user.text("vykaz");
        user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
        cell(0, "Množství 1.", "3");
        user.click("Nové plnění automatu").clickCell("vykazy", 1, "Automat").type("A2\n");
        user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "KAVA");
        cell(1, "Množství 1.", "2");
        if (leavesVisit)
            user.clickCell("vykazy", 0, "Popis");
        cell(1, "Stav počítadla", QString::number(counter));
        return statement;
    }

    /// Closes the window as its user does while `fault` sees each write. Each failure told is answered, and
    /// the question whether to close without the lines that were not saved is answered "stay", or with
    /// `letGo` "OK". Whether the window closed. Every failure is the save's to tell: none may reach the event
    /// loop.
    bool close(const std::function<void(const QString&)>& fault = {}, bool letGo = false) {
        setWriteFault(fault);
        try {
            user.click("Skončit");
        } catch (const UserFailure& failure) {
            ADD_FAILURE() << "a failure left to the event loop: " << failure.what();
        }
        setWriteFault({});
        const QStringList tellings{"nic z něj zapsáno nebylo", "Hlavička dokladu je uložena",
                                   "došlo k následujícím chybám"};
        for (bool answered = true; answered;) {
            answered = std::ranges::any_of(tellings, [&](const QString& told) { return user.isAsked(told); });
            if (answered)
                user.click("OK");
        }
        if (user.isAsked("se neuložily"))
            user.click(letGo ? "OK" : "Zrušit");
        return user.title() != "Správa výkazů";
    }

    /// The numbers of the statement's two lines: its first loading, 1 × 100000 + the statement, and its first
    /// machine's line, the statement × 1000 + 1, in eight digits.
    static QString loadingOf(const QString& statement) {
        return "SP01" + QString::number(100000 + statement.toInt()).rightJustified(8, u'0');
    }
    static QString visitOf(const QString& statement) {
        return "ID01" + QString::number(statement.toInt() * 1000 + 1).rightJustified(8, u'0');
    }

    /// The documents of the firm that a line of the statement was saved as, by their stored items.
    std::vector<int> documentsOf(const QString& line) {
        std::vector<int> items;
        Cursor headers = session().firm().open("SYPOHB01", "exdoklad");
        for (const Record& header : headers.startingWith(DocumentNumber(line)))
            items.push_back(int(books->lines(header[sypohb::doklad]).size()));
        return items;
    }
    static Decimal counter() {
        Cursor machines = session().firm().open("SZCISL01", "vcislo");
        machines.seek(QString("A2"));
        return machines[szcisl::pocitadlo];
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(FailingStatement, EachLineIsStoredWholeOrNotAtAllAndClosingAgainStoresItOnce) {
    int writes = 0;
    Decimal store = books->stock("KAVA", "01"), route = books->stock("KAVA", "TR");
    const QString first = enterStatement(510);
    ASSERT_TRUE(close([&](const QString&) { ++writes; }));
    ASSERT_GT(writes, 10);
    // What a whole line stores: its document's items, and the goods that the loading moves from the store
    // to the route; the visit issues its 2 pieces from the route.
    const std::vector<int> loadingItems = documentsOf(loadingOf(first));
    const std::vector<int> visitItems = documentsOf(visitOf(first));
    ASSERT_EQ(visitItems, std::vector{1});
    ASSERT_EQ(loadingItems.size(), 1u);
    const Decimal loads = store - books->stock("KAVA", "01");
    ASSERT_EQ(books->stock("KAVA", "TR"), route + loads - 2);
    store -= loads;
    route += loads - 2;

    for (int failing = 1; failing <= writes; ++failing) {
        SCOPED_TRACE("write " + std::to_string(failing) + " of " + std::to_string(writes) + " failing");
        const int reading = 510 + failing;
        const QString statement = enterStatement(reading);
        const QString loading = loadingOf(statement), visit = visitOf(statement);
        int write = 0;
        const bool closed = close([&](const QString& table) {
            if (++write == failing)
                throw StorageError(StorageError::Reason::Other, "Zápis se nezdařil. (" + table + ")");
        });

        const std::vector<int> loaded = documentsOf(loading), visited = documentsOf(visit);
        EXPECT_THAT(loaded, testing::AnyOf(testing::IsEmpty(), loadingItems)) << "a loading half stored";
        EXPECT_THAT(visited, testing::AnyOf(testing::IsEmpty(), visitItems)) << "a visit half stored";
        const int loadings = int(loaded.size()), visits = int(visited.size());
        EXPECT_EQ(books->stock("KAVA", "01"), store - loads * loadings) << "a loading without its goods";
        EXPECT_EQ(books->stock("KAVA", "TR"), route + loads * loadings - 2 * visits)
            << "a visit without its goods";
        // The counter is written with the visit's document: both are stored, or neither.
        EXPECT_EQ(counter() == Decimal(reading), visits == 1) << "a visit and its counter apart";
        EXPECT_EQ(closed, loadings == 1 && visits == 1) << "a line half stored";

        if (!closed) {
            ASSERT_TRUE(close()) << "the lines that were not saved, saved again";
        }
        EXPECT_EQ(documentsOf(loading), loadingItems) << "one loading";
        EXPECT_EQ(documentsOf(visit), visitItems) << "one visit";
        EXPECT_EQ(books->stock("KAVA", "01"), store -= loads);
        EXPECT_EQ(books->stock("KAVA", "TR"), route += loads - 2) << "one issue into the machine";
        EXPECT_EQ(counter(), Decimal(reading));
        if (HasFatalFailure())
            return;
    }
}

// The visit's line is left before its counter is typed, and the close's save then fails at each write in
// turn; its user lets the lines that were not saved go. Whatever the answer, the visit is stored whole with
// the counter typed and its 2 pieces issued from the route, or not at all, the register keeping the
// machine's last counter; the loading, stored as it was left, holds its 3 pieces.
TEST_F(FailingStatement, ALineThatTheUserLetsGoIsStoredWholeOrNotAtAll) {
    int writes = 0;
    Decimal store = books->stock("KAVA", "01"), route = books->stock("KAVA", "TR");
    const QString first = enterStatement(510, true);
    ASSERT_TRUE(close([&](const QString&) { ++writes; }, true));
    ASSERT_GT(writes, 5);
    ASSERT_EQ(documentsOf(visitOf(first)), std::vector{1});
    ASSERT_EQ(counter(), 510_d);
    store -= 3;
    route += 3 - 2;
    ASSERT_EQ(books->stock("KAVA", "01"), store);
    ASSERT_EQ(books->stock("KAVA", "TR"), route);

    for (int failing = 1; failing <= writes; ++failing) {
        SCOPED_TRACE("write " + std::to_string(failing) + " of " + std::to_string(writes) + " failing");
        const int reading = 510 + failing;
        const Decimal before = counter();
        const QString statement = enterStatement(reading, true);
        int write = 0;
        EXPECT_TRUE(close(
            [&](const QString& table) {
                if (++write == failing)
                    throw StorageError(StorageError::Reason::Other, "Zápis se nezdařil. (" + table + ")");
            },
            true));
        EXPECT_EQ(documentsOf(loadingOf(statement)), std::vector{1});
        const std::vector<int> visited = documentsOf(visitOf(statement));
        EXPECT_THAT(visited, testing::AnyOf(testing::IsEmpty(), std::vector{1})) << "a visit half stored";
        const int visits = int(visited.size());
        EXPECT_EQ(counter(), visits == 1 ? Decimal(reading) : before) << "a visit and its counter apart";
        EXPECT_EQ(books->stock("KAVA", "01"), store -= 3);
        EXPECT_EQ(books->stock("KAVA", "TR"), route += 3 - 2 * visits) << "a visit without its goods";
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace tavelorn
