// A batch of the transport company's passes to be personalised: order VY0200000003 of the sample card plant,
// S/N PRUKAZY-DATA, a run of 1,000 on 20 January 2026.

#include "batch_of_passes.h"
#include "cards/batches/batch_entry.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Expected texts fix the layout: the order's S/N without its surrounding blanks, the date as
// DD.MM.YYYY in brackets, then the batch ID, parted by single spaces.
TEST(BatchSerial, PutsTheDeliveryDateAndTheBatchBehindTheOrdersSerialNumber) {
    EXPECT_EQ(batchSerial(" VP123 ", Date(2025, 3, 14), "B7"), "VP123 (14.03.2025) B7");
    // The field holds 32 characters: 22 letters, a space and "(14.03.20" fill it, so the end of
    // the year and the whole batch ID are lost. Two batches of one long S/N can therefore end up
    // with the same text.
    EXPECT_EQ(batchSerial("ABCDEFGHIJKLMNOPQRSTUV", Date(2025, 3, 14), "B7"),
              "ABCDEFGHIJKLMNOPQRSTUV (14.03.20")
        << "cut to the field";
}

class BatchEntry : public BatchOfPasses {
protected:
    // Reads the header through a new cursor at each call, in the unit of the document asked for,
    // so a check made after the window closes sees what is stored and not a record read earlier.
    Record header(const DocumentNumber& of) const {
        Cursor headers = openHeaders(books->unitOf(of));
        headers.seek(of);
        return headers.record();
    }
};

TEST_F(BatchEntry, ABatchBelowTheRunIsSplitOffIntoABatchOrderThatTheStateMovesTo) {
    openAtState();
    EXPECT_EQ(user.title(), "Určení množství pro postupnou datifikaci");
    EXPECT_EQ(user.text("vdnaklad"), "0");
    EXPECT_EQ(user.text("phdat"), "25.01.2026") << "five days of production";
    EXPECT_EQ(user.text("doba"), "5");
    EXPECT_EQ(user.text("lokace"), "ZK");
    // TAB leaves each field, so its entry is taken before the next one is typed.
    user.retype("vdnaklad", "400").press("TAB").retype("iddavky", "B7").press("TAB");
    user.picture(inRunFolder("postupna_datifikace.png"));
    confirm("400");

    // This outcome tells a split from a plain Write: the document to go on with is the one held in
    // the change, not the order the action was called for. The batch's number is read from there.
    ASSERT_EQ(outcomeOf(result), ActionOutcome::WriteHeldDocument);
    const DocumentNumber batch = change.pohbdata[sypohb::doklad];
    // Were the two numbers equal, the checks below would compare the order with itself.
    ASSERT_NE(batch, order);
    EXPECT_EQ(header(order)[sypohb::kssest], 600) << "the rest stays on the order";
    // Only the product line is split, 1000 - 400 = 600; the line of blank cards keeps its 1050.
    // The figure after the slash is the sum of three quantity levels, see lines().
    EXPECT_THAT(lines(order), ElementsAre("ZAKKARTY 1050/0 1050", "KPPRUK0000 600/0 0"))
        << "levels that held nothing stay so";
    EXPECT_THAT(serialRows(order), ElementsAre("ZAKKARTY 1050 PRUKAZY-DATA", "KPPRUK0000 600 PRUKAZY-DATA"));

    const Record made = header(batch);
    EXPECT_EQ(made[sypohb::kssest], 400);
    // Same layout as batchSerial gives, from the order's S/N, the proposed delivery date and the
    // typed ID; at 28 characters nothing is cut.
    EXPECT_EQ(QString(made[sypohb::vcislo]).trimmed(), "PRUKAZY-DATA (25.01.2026) B7");
    EXPECT_EQ(made[sypohb::spldat], Date(2026, 1, 25));
    // The batch keeps the link to the customer's ordered item, from which the production days are
    // read.
    EXPECT_EQ(made[sypohb::doklno], header(order)[sypohb::doklno]);
    EXPECT_THAT(lines(batch), ElementsAre("KPPRUK0000 400/400 400"));
    EXPECT_THAT(serialRows(batch), ElementsAre("KPPRUK0000 400 PRUKAZY-DATA (25.01.2026) B7"));
}

// The batch of none comes first, as it must leave the run of 1,000 whole for the second opening.
TEST_F(BatchEntry, ABatchOfTheWholeRunDatesTheOrderAndABatchOfNoneWritesNothing) {
    const QStringList before = lines(order);
    openAtState();
    confirm("0");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(lines(order), before);

    openAtState();
    user.retype("vdnaklad", "1000").press("TAB").retype("phdat", "30.01.2026").press("TAB");
    confirm("1000");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(header(order)[sypohb::spldat], Date(2026, 1, 30));
    EXPECT_EQ(header(order)[sypohb::kssest], 1000);
    EXPECT_EQ(lines(order), before);
    // Unlike a split batch, a whole run does not get the date and batch ID added to its S/N.
    EXPECT_THAT(serialRows(order), ElementsAre("ZAKKARTY 1050 PRUKAZY-DATA", "KPPRUK0000 1000 PRUKAZY-DATA"))
        << "the product keeps the serial row it has";

    // Granted last, because with this right the date could not have been typed above.
    grant("DATIBLKDAT");
    openAtState();
    EXPECT_FALSE(user.isEnabled("phdat")) << "the delivery date is the plant's to set";
    user.click("Zavřít");
}

TEST_F(BatchEntry, TheDeliveryDateIsAsFarAsTheProductionDaysOfTheOrderedItem) {
    // The order is made for the transport company's ordered passes, whose item takes 12 days: 20 January
    // + 12 is 1 February; an item that says nothing takes 5.
    const DocumentNumber ordered = books->write("OP", {{"KPPRUK0000", 1000, 10}}, {.partner = "DPJIHLAVA"});
    // The key of the ordered line; written to the order's doklno below, it makes the window look
    // up its days there.
    const QString item = books->lines(ordered).front()[skpzhb::cislopz];
    Cursor headers = openHeaders(books->unitOf(order));
    ASSERT_TRUE(headers.seek(order));
    headers.update({{sypohb::doklno, item}});
    for (const auto& [days, delivery] : {std::pair{12, "01.02.2026"}, std::pair{0, "25.01.2026"}}) {
        Cursor items = books->unitOf(ordered).open(skpzhb::table, "cislopz");
        ASSERT_TRUE(items.seek(item));
        // The production days are kept in zamek of the ordered item, and 0 counts as saying
        // nothing: 20 January + 5 is the 25th.
        items.update({{skpzhb::zamek, Decimal(days)}});
        openAtState();
        EXPECT_EQ(user.text("doba"), days ? "12" : "5");
        EXPECT_EQ(user.text("phdat"), delivery);
        // Closed without saving, so the second round starts from the same order.
        user.click("Zavřít");
    }
}

TEST_F(BatchEntry, OnlyAnOrderPersonalisedInBatchesPassesTheStatesOfTheBatch) {
    const Unit unit = books->unitOf(order);
    const auto changeTo = [&](const QString& state) {
        // The change runs inside user.start because it may open a window, which the test then
        // answers.
        user.start([&unit, this, state] { changeState(unit, order, Value(state), session().gaktjmeno); });
    };
    // The order's cards are issued: their line is delivered whole.
    Cursor items = unit.open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(QString(books->lines(order).front()[skpzhb::cislopz])));
    // Makes sure the first line is the cards' own before it is marked as delivered.
    ASSERT_EQ(items[skpzhb::kod], "ZAKKARTY");
    items.update({{skpzhb::dodano, items[skpzhb::mnoz]}});
    // A batch is chosen for the order, and its window opens for it.
    changeTo("DAVKA");
    EXPECT_EQ(user.title(), "Určení množství pro postupnou datifikaci");
    // Closing the batch window refuses the action, and that stops the whole state change: the
    // order stays in VYSEK.
    user.click("Zavřít").sees("se nepodařilo změnit").click("OK");
    EXPECT_EQ(header(order)[sypohb::stav], "VYSEK");
    // Cards that are not personalised in batches go on from the punching to the finished state, and no
    // window of a batch comes between.
    changeTo("HOTOVO");
    EXPECT_EQ(header(order)[sypohb::stav], "HOTOVO");
}

// A batch above the run splits nothing: the order takes the delivery date, its run and its lines stay.
TEST_F(BatchEntry, ABatchAboveTheRunDatesTheOrderAndChangesNoLine) {
    const QStringList before = lines(order);
    const QStringList serials = serialRows(order);
    // Counted before the window opens; the same count afterwards shows that no batch order was
    // made.
    const int orders = openHeaders(books->unitOf(order)).rowCount();
    openAtState();
    user.retype("vdnaklad", "1001").press("TAB");
    EXPECT_EQ(user.focus(), "phdat") << "a batch above the run is refused";
    user.retype("phdat", "30.01.2026").press("TAB");
    confirm("1001");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    // Both dates of the header take the typed day, the agreed one and the order's own due date.
    EXPECT_EQ(header(order)[sypohb::phdat], Date(2026, 1, 30));
    EXPECT_EQ(header(order)[sypohb::spldat], Date(2026, 1, 30));
    EXPECT_EQ(header(order)[sypohb::kssest], 1000);
    EXPECT_EQ(openHeaders(books->unitOf(order)).rowCount(), orders);
    EXPECT_EQ(lines(order), before);
    EXPECT_EQ(serialRows(order), serials);
}

// Two ways to end without a batch: the user declines the question, or the order has no valid
// product line.
TEST_F(BatchEntry, RefusesABatchWithoutAProductLineAndWritesNothing) {
    const QStringList before = lines(order);
    openAtState();
    user.retype("vdnaklad", "400").press("TAB");
    user.click("Uložit").sees("Opravdu zákazník požaduje datifikaci").click("Zrušit");
    EXPECT_EQ(user.title(), "Určení množství pro postupnou datifikaci")
        << "a declined question keeps the window";
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);

    // The product line cancelled: the batch would belong to no line.
    Cursor items = books->unitOf(order).open(skpzhb::table, "cislopz");
    // Index 1 is the product line KPPRUK0000; index 0 is the blank cards.
    items.seek(QString(books->lines(order)[1][skpzhb::cislopz]));
    items.update({{skpzhb::zruseno, true}});
    const int orders = openHeaders(books->unitOf(order)).rowCount();
    openAtState();
    user.retype("vdnaklad", "400").press("TAB");
    confirm("400");
    // The missing line is told only after the question is confirmed, and the window stays open, so
    // it has to be closed by hand.
    user.sees("Výrobní příkaz nemá platný řádek výrobku").click("OK");
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
    EXPECT_EQ(header(order)[sypohb::kssest], 1000);
    EXPECT_EQ(openHeaders(books->unitOf(order)).rowCount(), orders);
    // The rows taken before the cancelling still match, as lines() lists cancelled lines too and
    // does not mark them.
    EXPECT_EQ(lines(order), before);
}

} // namespace
} // namespace tavelorn
