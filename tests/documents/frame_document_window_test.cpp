/*
 * Drives a document window as its user does, and checks that a save which cannot go through writes
 * nothing and tells where the trouble is. Both fixtures open a new order as a PlainDocument and
 * fill its header and items in memory. The first leaves out serial numbers that the save insists
 * on; the second makes the write of one item throw. The tests then call ulozit() and compare the
 * window's edited copies with the stored tables. Each fixture closes its window in the destructor.
 */
#include "documents/details/instalments.h"
#include "documents/details/serial_window.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/basepol.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "handles/syskal.h"
#include "platform/storage/store.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

// Adds nothing to basedoklad, so what the tests see is the behaviour of the base itself.
class PlainDocument : public basedoklad {
public:
    explicit PlainDocument(const DocumentCall& call) : basedoklad(call) {}
};

/// A new order received in its window, with an item of goods that need serial numbers and has none yet.
class OrderSerialNumbers : public BooksTest {
protected:
    OrderSerialNumbers() {
        books.addItem("SN", {{skcisl::serno, true}, {skcisl::vyrno, true}});
        window =
            Window::create<PlainDocument>(DocumentCall{.name = "OP0100000000", .module = "OP", .unit = "01"});
        EditedDocument& order = window->document();
        order.header().set(sypohb::prkod, "ALFA").set(sypohb::prno, order.unit().partnerUnit());
        Record row = order.items().newRecord();
        key = order.nextItemKey();
        // Of the 10 pieces 2 are delivered and 3 permitted, with no serial number entered. The
        // save is refused in this state; the instalments test sets both quantities to zero to get
        // past it.
        row.set({{order.itemKey(), key},
                 {skpzhb::typ, "SK"},
                 {skpzhb::kod, "SN"},
                 {skpzhb::lokace, "01"},
                 {skpzhb::mnoz, 10_d},
                 {skpzhb::dodano, 2_d},
                 {skpzhb::mnpovo, 3_d}});
        order.addItem(row);
    }

    // Runs also after a failed ASSERT has ended the test body early.
    ~OrderSerialNumbers() override { window->close(); }

    // Gives the item that the serial number window stands on, or an empty string when that window
    // was never opened or is closed again. One comparison with the key thus checks both that it is
    // open and that it shows the right item.
    QString openLine() {
        const auto numbers = window->detail<polsc>("scobj");
        return numbers && !numbers->isClosed() ? numbers->line().key : QString();
    }

    std::shared_ptr<PlainDocument> window;
    QString key;
};

TEST_F(OrderSerialNumbers, TheItemWindowOpensThemOnItsItem) {
    EditedDocument& order = window->document();
    ASSERT_TRUE(order.seekItem(key));
    const auto item =
        window->createDetail<basepol>("polobj", ItemLayout{.caption = "Položka"}, "PZHB", key, false);
    ASSERT_TRUE(item);
    item->detserc();
    EXPECT_EQ(openLine(), key);
}

TEST_F(OrderSerialNumbers, ASaveThatTheirSumRefusesOpensThemOnTheItem) {
    EXPECT_FALSE(window->ulozit()) << "the window tells of the refusal itself";
    EXPECT_EQ(openLine(), key);
    EXPECT_TRUE(window->document().isNew()) << "nothing is written";
    EXPECT_TRUE(window->editace());
}

TEST_F(OrderSerialNumbers, ASaveWritesTheInstalmentsAndTheLongTextsOfTheWindow) {
    EditedDocument& order = window->document();
    order.items().top();
    // With nothing delivered or permitted the save accepts the item without serial numbers, so the
    // test gets as far as the write.
    order.items().update({{skpzhb::mnoz, 5_d}, {skpzhb::dodano, 0_d}, {skpzhb::mnpovo, 0_d}});
    Cursor* instalments = window->instalments();
    ASSERT_TRUE(instalments) << "a document being edited keeps a copy of its calendar";
    addInstalment(*instalments, order.number(), Date(2026, 3, 20));
    // The amount goes to the row just added, on which the cursor stands, so this has to come
    // before the next instalment is added.
    instalments->update({{syskal::splatka, 300_d}});
    addInstalment(*instalments, order.number(), Date(2026, 3, 30)); // no amount: not worth keeping
    ASSERT_TRUE(window->setMember("desc1", QString("Dodat do skladu v Brně")));
    EXPECT_EQ(window->member("desc1")->text().trimmed(), "Dodat do skladu v Brně");

    user.expect("Doklad byl uložen");
    ASSERT_TRUE(window->ulozit());
    // Read only after the save, so that the look-ups below go by the number the document was
    // stored under.
    const DocumentNumber stored = order.number();
    QStringList rows;
    for (const Record& row : storedInstalments(order.unit(), stored).all())
        rows << QString("%1.%2 %3")
                    .arg(row[syskal::spldat].day())
                    .arg(row[syskal::spldat].month())
                    .arg(row[syskal::splatka].toString());
    // Only the instalment of 20 March with its 300 is stored; the one of 30 March is dropped.
    EXPECT_EQ(rows, QStringList{"20.3 300"});
    Cursor texts = order.unit().open(sydesc::table, "doklad");
    ASSERT_TRUE(texts.seek(stored));
    EXPECT_EQ(texts[sydesc::popis], "Dodat do skladu v Brně");
}

/// A new order in its window with goods A1 and A2, whose save loses the connection to the database at the
/// write of the item A2.
class AnOrderThatLosesTheServer : public BooksTest {
protected:
    AnOrderThatLosesTheServer() {
        window =
            Window::create<PlainDocument>(DocumentCall{.name = "OP0100000000", .module = "OP", .unit = "01"});
        EditedDocument& order = window->document();
        order.header().set(sypohb::prkod, "ALFA").set(sypohb::prno, order.unit().partnerUnit());
        for (const auto& [kod, mnoz] : {std::pair("A1", 1_d), std::pair("A2", 2_d)}) {
            Record row = order.items().newRecord();
            row.set({{order.itemKey(), order.nextItemKey()},
                     {skpzhb::typ, "SK"},
                     {skpzhb::kod, kod},
                     {skpzhb::lokace, "01"},
                     {skpzhb::mnoz, mnoz}});
            order.addItem(row);
        }
        const QString itemTable = openItems(order.unit(), ItemKind::Request).tableName();
        // The counter lives in the lambda and moves only for writes to the item table, as && skips
        // it for others. A1 makes it 1 and passes, A2 makes it 2 and throws. The table name is
        // captured by value because the lambda outlives the constructor.
        setWriteFault([itemTable, items = 0](const QString& table) mutable {
            if (table == itemTable && ++items == 2)
                throw StorageError(StorageError::Reason::Other, "Spojení se serverem bylo přerušeno.");
        });
    }

    ~AnOrderThatLosesTheServer() override {
        // Cleared here too, since a failed ASSERT may end the test before it clears the fault
        // itself, and ahead of close() so that closing cannot meet it.
        setWriteFault({});
        window->close();
    }

    /// The stored items of the order, "code quantity" each.
    QStringList storedItems() {
        QStringList items;
        for (const Record& row : openItems(window->document().unit(), ItemKind::Request)
                                     .startingWith(window->document().number()))
            items << row[skpzhb::kod].trimmed() + " " + row[skpzhb::mnoz].toString();
        return items;
    }

    std::shared_ptr<PlainDocument> window;
};

TEST_F(AnOrderThatLosesTheServer, StoresNothingOfItAndSavesItWholeAgain) {
    user.expect("Spojení se serverem bylo přerušeno"); // and that nothing of the order was written
    EXPECT_FALSE(window->ulozit());
    EditedDocument& order = window->document();
    EXPECT_TRUE(order.isNew()) << "a header without its items";
    // The prefix would match any order of the module. The fixture stores none, so finding nothing
    // means that the header did not stay behind.
    EXPECT_FALSE(openHeaders(order.unit()).seek(Prefix{"OP"}));
    EXPECT_TRUE(window->editace()) << "the window stays open";
    QStringList unsaved;
    // A1 had passed its write before A2 failed, yet it must still carry zmena, the mark of a row
    // to be saved.
    for (const Record& row : order.items().clone().all())
        unsaved << row[skpzhb::kod].trimmed() + (row[skpzhb::zmena] ? " to save" : " saved");
    EXPECT_EQ(unsaved, (QStringList{"A1 to save", "A2 to save"}));

    setWriteFault({});
    user.expect("Doklad byl uložen pod číslem");
    ASSERT_TRUE(window->ulozit());
    EXPECT_EQ(storedItems(), (QStringList{"A1 1", "A2 2"})) << "each once";
}

} // namespace
} // namespace tavelorn
