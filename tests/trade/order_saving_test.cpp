// The saves of orders without their windows, as the bench and the documents that make orders use them.

#include "documents/framework/document_opening.h"
#include "documents/framework/item_operations.h"
#include "documents/framework/item_save.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucproj.h"
#include "pricing/amounts/currency.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/terms.h"
#include "support/books_test.h"
#include "trade/orders/order_advance.h"
#include "trade/orders/order_saving.h"

namespace tavelorn {
namespace {

/// A new received order of ALFA for one piece of A1 at 100, written as its window would, but with none.
class OrderSavingTest : public BooksTest {
protected:
    OrderSavingTest() {
        books.write("FP", {{"A1", 10, 50}});
        unitTakes({});
    }

    /// The order unit's settings, then a new order of one item in it.
    void unitTakes(const Changes& settings) {
        // The settings go in before the document is made, because the document takes its unit from
        // books at that moment. An empty set leaves the unit as it is.
        if (!settings.empty())
            books.changeUnit("OP", settings);
        // Replaces the document of an earlier call, so each call starts from a fresh order with
        // its partner filled in again.
        doc.emplace(books.unit("OP"));
        tavelorn::nactinova(*doc);
        doc->header().set(sypohb::prkod, "ALFA").set(sypohb::prno, doc->unit().partnerUnit());
        doc->newCopies();
        Record row = newItem(*doc);
        EditedItem entry{*doc, row};
        row.set(skpzhb::kod, "A1").set(skpzhb::mnoz, 1).set(skpzhb::djcena, 100);
        // Works out the amounts of the line from the quantity and unit price set above, so it has
        // to come after them and before the item is saved.
        PLNCENU(doc->unit(), row, currencyOf(doc->header()));
        // This assertion needs a function that returns void, so it could not stand in the
        // constructor itself.
        ASSERT_TRUE(ulozpol(entry));
    }

    // The padded number without the two letters of its module: OP0100000001 would give 0100000001.
    QString serial() const { return doc->number().padded().mid(2, 10); }

    // Optional because it can be built only once the unit has its settings, and is built anew
    // whenever they change.
    std::optional<EditedDocument> doc;
};

TEST_F(OrderSavingTest, ANewOrderTakesItsVariableSymbolAndProjectFromItsNumber) {
    struct Case {
        bool makesProjects;
        QString typedSymbol, typedProject;
        bool symbolIsSerial, projectIsSerial;
    };
    // Where the unit makes projects, the serial number replaces even a typed symbol, as with 999,
    // but a typed project P1 is kept. Where it doesn't, only an empty symbol is filled in, and the
    // project stays as typed, even empty.
    for (const Case& c : {Case{true, "999", "", true, true}, Case{false, "", "", true, false},
                          Case{false, "777", "P1", false, false}, Case{true, "", "P1", true, false}}) {
        SCOPED_TRACE(
            QString("%1 %2 %3").arg(c.makesProjects).arg(c.typedSymbol, c.typedProject).toStdString());
        unitTakes({{syjedn::editvyrno, c.makesProjects}, {syjedn::povproj, c.makesProjects}});
        doc->header().set(sypohb::vsymbol, c.typedSymbol).set(sypohb::projekt, c.typedProject);
        doc->header().set(sypohb::doklno, "Z-15");
        ASSERT_TRUE(receivedOrderSaving().save(*doc).complete());
        const Record header = books.header(doc->number());
        EXPECT_EQ(header[sypohb::vsymbol], c.symbolIsSerial ? serial() : c.typedSymbol);
        const QString project = c.projectIsSerial ? serial() : c.typedProject;
        EXPECT_EQ(header[sypohb::projekt], project);
        EXPECT_EQ(books.request(doc->number())[skpzhb::projekt], project) << "the items take the header's";
        Cursor projects = doc->unit().open(ucproj::table, "projekt");
        // A project is stored under the serial number only when the order took its project from
        // it; with P1 typed none is added.
        EXPECT_EQ(projects.seek(serial()), c.projectIsSerial);
        if (c.projectIsSerial) {
            // The partner's code and the doklno of the header, joined by a space.
            EXPECT_EQ(projects[ucproj::popis], "ALFA Z-15");
        }
    }
}

// A project that the save can make itself does not excuse a missing partner. Once editvyrno is off
// and povproj still on, the project is demanded from the user, in received and issued orders
// alike.
TEST_F(OrderSavingTest, WhereTheSaveMakesTheProjectTheChecksAfterItStillRun) {
    unitTakes({{syjedn::editvyrno, true}, {syjedn::povproj, true}});
    doc->header().set(sypohb::prkod, QString());
    // The message has to be announced before the save that raises it.
    user.expect("Vyplňte partnera dokladu");
    EXPECT_EQ(receivedOrderSaving().save(*doc).state, SaveOutcome::Refused);

    unitTakes({{syjedn::editvyrno, false}});
    user.expect("Vyplňte projekt dokladu");
    EXPECT_EQ(receivedOrderSaving().save(*doc).state, SaveOutcome::Refused) << "nothing makes the project";
    user.expect("Vyplňte projekt dokladu");
    EXPECT_EQ(issuedOrderSaving().save(*doc).state, SaveOutcome::Refused);
}

TEST_F(OrderSavingTest, TheAdvanceFollowsItsPercentageAndWhatIsPermittedAndDelivered) {
    EXPECT_EQ(advancePercent(250, 1000), 25_d);
    EXPECT_EQ(advancePercent(250, 0), 0_d) << "a total of 0 gives 0, not a failure";
    EXPECT_EQ(advanceForPercent(25, 0, 1000), std::optional<Decimal>(250));
    EXPECT_EQ(advanceForPercent(25, 0, 800), std::optional<Decimal>(200)) << "of the total without VAT";
    // 25,4 % of 1 000 would be 254, yet no new advance is returned and the 250 stays.
    EXPECT_EQ(advanceForPercent(25.4_d, 250, 1000), std::nullopt) << "the percentage typed back as shown";
    // Only the digits are kept; letters, dash and slash drop out.
    EXPECT_EQ(symbolOfNumber("FV-2023/0457"), "20230457");
    EXPECT_EQ(symbolOfNumber("A1234567890123"), "1234567890") << "as many digits as the symbol takes";

    const DocumentNumber order = books.write("OP", {{"A1", 10, 100}, {"A1", 2, 50}});
    // Six of the ten are permitted, and delivering two of them leaves four, so permitted and
    // delivered together still make six. The line of 1 210 with VAT then gives an advance of 726.
    books.permit(order, {{0, 6}});
    books.deliver(order, {{0, 2}});
    EditedDocument stored(books.unit("OP"));
    ASSERT_TRUE(tavelorn::nactidata(stored, order));
    stored.loadCopies();
    const Decimal line = books.request(order)[skpzhb::dcena];
    EXPECT_EQ(deliverableAdvance(stored), (line * 6 / 10).rounded(2))
        << "four permitted and two delivered of ten; the second line has nothing of either";
}

} // namespace
} // namespace tavelorn
