/*
 * Checks how work entered at a document's state becomes an item of that document, from the
 * division of a bulk total to the rows recorded. The window tests start a state action through the
 * user, whose clicks decide the outcome that the action returns. The last two tests call
 * recordWork directly, without a window. Orders from the fixture already hold one PRACE, so
 * entering PRACE again changes that item instead of adding another.
 */
#include "actions_test_set.h"
#include "core/messages.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "support/user.h"
#include "workflow/actions/work/work_done.h"
#include "workflow/states/bulk_change.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {
namespace {

TEST(WorkShares, TheLastDocumentTakesWhatIsLeft) {
    struct Case {
        WorkMeasure measure;
        Decimal total;
        std::vector<int> kssest;
        std::vector<QString> shares; ///< empty for none
    };
    // 10 over KSSEST 1, 2 and 3, six in all, gives 10/6 = 1.667, 20/6 = 3.333 and 5.000, which add
    // up to 10 again. A KSSEST of 0 gets no share and leaves the others' shares as they were.
    const Case cases[]{
        {WorkMeasure::Quantity, 10, {1, 2, 3}, {"1.667", "3.333", "5.000"}},
        {WorkMeasure::Price, 100, {1, 2}, {"33.33", "66.67"}},
        {WorkMeasure::Quantity, 1, {1, 0, 2}, {"0.333", "", "0.667"}},
    };
    for (const Case& each : cases) {
        SpreadValues spread{.vykon = "PRACE", .mnoz = each.total, .cena = each.total, .celkMnoz = 0};
        // The sum has to be complete before the first share is taken, since each KSSEST is
        // measured against it.
        for (const int kssest : each.kssest)
            *spread.celkMnoz += kssest;
        std::vector<QString> shares;
        for (const int kssest : each.kssest) {
            const std::optional<WorkShare> share = takeShare(spread, each.measure, kssest);
            shares.push_back(share ? share->amount.toString(each.measure == WorkMeasure::Quantity ? 3 : 2)
                                   : "");
        }
        EXPECT_EQ(shares, each.shares);
    }
    SpreadValues nothing{.celkMnoz = 0};
    EXPECT_EQ(takeShare(nothing, WorkMeasure::Quantity, 1), std::nullopt)
        << "a bulk of documents without KSSEST";
}

struct WorkDone : ActionsTest {
    DocumentNumber order(int kssest = 1) {
        return books.write("OP", {{"PRACE", 1, 100}}, {.fields = {{sypohb::kssest, kssest}}});
    }

    /// The document's live work items PRACE as quantity/released.
    QStringList work(const DocumentNumber& doklad) const {
        // A list rather than one figure, so that a second live PRACE item fails the comparison
        // instead of going unnoticed.
        QStringList found;
        for (const Record& item : books.lines(doklad)) {
            if (item[skpzhb::typ] == u"VK" && item[skpzhb::kod] == u"PRACE" && !item[skpzhb::zruseno])
                found << item[skpzhb::mnoz].toString(3) + "/" + item[skpzhb::mnpovo].toString(3);
        }
        return found;
    }

    User user;
};

TEST_F(WorkDone, TheWorkOfAStateIsEnteredAndRecordedOnTheDocument) {
    const DocumentNumber doklad = order();
    Step step{doklad, true, 1, "PRIJATA"};
    // Assigned only when the action returns, after its window has closed, so it is read after the
    // closing click.
    Value saved;
    user.start([&] { saved = step.run("STNAPLNVYKON"); });
    EXPECT_EQ(user.title(), "Definice provedené práce");
    EXPECT_EQ(user.text("nadpis"), "Doklad: " + doklad.text() + ",  zpracovávaný stav: PRIJATA");
    user.click("Uložit").sees(messageText("STAVY", 25)).click("OK");
    user.type("vykon", "PRACE").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "1,000") << "the document has this work already";
    // A zero quantity brings a message and leaves the window open with the code kept, so only the
    // quantity is typed again.
    user.type("mnoz", "0").click("Uložit").sees(messageText("STAVY", 26)).click("OK");
    user.type("mnoz", "8").click("Uložit");
    EXPECT_EQ(outcomeOf(saved), ActionOutcome::Write);
    // The 8 replaces the 1 the order was written with, and all of it is released.
    EXPECT_EQ(work(doklad), QStringList{"8.000/8.000"});

    user.start([&] { saved = step.run("STNAPLNVYKON"); });
    user.click("Skončit");
    EXPECT_EQ(outcomeOf(saved), ActionOutcome::Refuse);
}

TEST_F(WorkDone, ABulkChangeAsksOnceAndSharesTheWorkByQuantities) {
    const Unit unit = books.unit("OP");
    // KSSEST 1 and 2 make three parts, so the quantity 1 typed below becomes 1/3 = 0.333 and 2/3 =
    // 0.667.
    const DocumentNumber first = order(1), second = order(2);
    // Moving on finishes the running state that the documents stand in, and so runs its action.
    Cursor list = markedForBulkChange(unit, "STNAPLNSKUPVYKON()", "STNAPLNVYKON", {first, second});

    user.start([&] { changeMarkedStates(unit, list, {}); });
    EXPECT_EQ(user.title(), "Definice provedené práce");
    EXPECT_FALSE(user.isVisible("nadpis")) << "asked once, for all the documents";
    user.type("vykon", "PRACE").type("mnoz", "1").click("Uložit");
    EXPECT_EQ(work(first), QStringList{"0.333/0.333"}) << "recorded without a window";
    EXPECT_EQ(work(second), QStringList{"0.667/0.667"});
    EXPECT_EQ(books.header(second)[sypohb::stav], "POTVRZENA");
}

TEST_F(WorkDone, AStateWithoutIssueOfComponentsTakesNoWork) {
    Cursor states = openStates(books.unit("OP"));
    ASSERT_TRUE(states.seek("PRIJATA"));
    // Switched off before the action runs, which then gives its message in place of the window.
    states.update({{state_definition::prubvyd, false}});
    Value saved;
    user.start([&] { saved = Step{order(), true, 1, "PRIJATA"}.run("STNAPLNVYKCENU"); });
    user.sees(messageText("STAVY", 23)).click("OK");
    EXPECT_EQ(saved, Value(true)) << "the state is written all the same";
}

TEST_F(WorkDone, AQuantityBelowWhatIsInvoicedEmptiesTheInvoiceLine) {
    const DocumentNumber doklad = books.write("OP", {{"PRACE", 5, 100}});
    books.permit(doklad);
    const DocumentNumber invoice = books.invoice(doklad);
    Cursor workItems = openTable(vkcisl::table, "kod");
    // record() below reads the row the cursor stands on, so a failed seek has to end the test
    // here.
    ASSERT_TRUE(workItems.seek("PRACE"));
    const Unit unit = books.unit("OP");

    // 8 is above the 5 invoiced, so only 8 - 5 = 3 are released.
    recordWork(unit, books.header(doklad), WorkMeasure::Quantity, workItems.record(), 8);
    EXPECT_EQ(work(doklad), QStringList{"8.000/3.000"}) << "what is invoiced is not released again";
    // 4 is not above the 5 invoiced, so the invoice line drops to 0 and all 4 are released again.
    recordWork(unit, books.header(doklad), WorkMeasure::Quantity, workItems.record(), 4);
    EXPECT_EQ(work(doklad), QStringList{"4.000/4.000"});
    EXPECT_EQ(books.lines(invoice).at(0)[skuchb::mnoz], 0_d);
}

TEST_F(WorkDone, ALumpPriceReplacesThePriceAndKeepsTheQuantity) {
    const DocumentNumber doklad = books.write("OP", {{"A1", 1, 10}});
    Cursor workItems = openTable(vkcisl::table, "kod");
    ASSERT_TRUE(workItems.seek("PRACE"));
    // Reads the document afresh at each call. The last line is the work item, because the order
    // was written with A1 alone and the work is added behind it.
    const auto priced = [&] {
        const Record item = books.lines(doklad).back();
        return item[skpzhb::mnoz].toString(3) + " " + item[skpzhb::djcena].toString(2) + " " +
               item[skpzhb::dcena].toString(2);
    };
    recordWork(books.unit("OP"), books.header(doklad), WorkMeasure::Price, workItems.record(), 250);
    EXPECT_EQ(priced(), "1.000 250.00 250.00");
    // Index 1 is the work item, behind A1 at 0. With a quantity of 2, the next lump price shows
    // that both price fields take 300 as given, not multiplied.
    books.change(doklad, {1}, [](Record& item, int) { item.set(skpzhb::mnoz, 2); });
    recordWork(books.unit("OP"), books.header(doklad), WorkMeasure::Price, workItems.record(), 300);
    EXPECT_EQ(priced(), "2.000 300.00 300.00");
}

} // namespace
} // namespace tavelorn
