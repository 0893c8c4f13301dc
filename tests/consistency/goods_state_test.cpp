// The received, issued and balance quantities of the stock state against the deliveries that moved them.
#include "consistency/planted_rows.h"
#include "handles/skstlo.h"
#include "handles/skzbhb.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// 10 pieces of A1 received at 01 and 4 of them issued: 10 in, 4 out, 6 left.
class GoodsState : public PlantedRows {
protected:
    // Real documents make both the movements and the state row, so the two agree until a test
    // plants a difference. The purchase comes first, and the order is permitted before it is
    // delivered.
    GoodsState() {
        books.write("FP", {{"A1", 10, 100}});
        const DocumentNumber order = books.write("OP", {{"A1", 4, 200}});
        books.permit(order);
        books.deliver(order);
    }
    // The key is location first, then code. Each call looks the row up again, so a test reads what
    // is stored after a run.
    Cursor state(const QString& kod, const QString& lokace = "01") const {
        return row(skstlo::table, "kod", {lokace, kod});
    }
    // Receipts, issues and balance in that order, so the untouched row reads "10 4 6".
    static QString quantities(const Record& state) {
        return state[skstlo::prijem].toString() + ' ' + state[skstlo::vydej].toString() + ' ' +
               state[skstlo::stav].toString();
    }
    /// The lines after the header.
    static QStringList body(const TestResult& result) {
        // The lines keep their runs of blanks, because the expected lines are compared with their
        // column padding.
        const QStringList all = result.report.split("\r\n");
        return all.mid(all.indexOf("I. krok"));
    }
    static QString difference(const QString& place, const QString& balance, const QString& stav,
                              const QString& receipts, const QString& prijem, const QString& issues,
                              const QString& vydej) {
        // The first two characters of the place are the location; the code after them is padded to
        // 15. Each figure computed from the movements stands before the stored one in brackets, in
        // the order balance, receipts, issues.
        return place.left(2) + place.mid(2).leftJustified(15) + ' ' + n12(balance) + '(' + n12(stav) + ")|" +
               n12(receipts) + '(' + n12(prijem) + ")|" + n12(issues) + '(' + n12(vydej) + ')';
    }
};

TEST_F(GoodsState, EachStoredFigureThatDiffersIsReportedInBothStepsAndWithRepairAllThreeAreWritten) {
    ASSERT_EQ(quantities(state("A1").record()), "10 4 6");
    struct Case {
        Changes stored;
        QString line;
    };
    // One wrong receipt figure, then a row that adds up in itself (10 - 0 = 10) but contradicts
    // the 4 issued, then a balance wrong only in its sign.
    const std::vector<Case> cases{
        {{{skstlo::prijem, 11}}, difference("01A1", "6,00", "6,00", "10,00", "11,00", "4,00", "4,00")},
        {{{skstlo::vydej, 0}, {skstlo::stav, 10}},
         difference("01A1", "6,00", "10,00", "10,00", "10,00", "4,00", "0,00")},
        {{{skstlo::stav, -6}}, difference("01A1", "6,00", "-6,00", "10,00", "10,00", "4,00", "4,00")},
    };
    for (const Case& fault : cases) {
        // The repair at the end of the previous round has restored 10 4 6, so each fault is
        // planted on a correct row.
        plant(state("A1"), fault.stored);
        plant(state("A1"), {{skstlo::objvyd, 3}});
        const Record damaged = state("A1").record();
        // Nothing is written without the repair, so the second step meets the same difference
        // again.
        EXPECT_THAT(body(run(TESTSKZB)), ElementsAre("I. krok", fault.line, "II. krok", fault.line));
        EXPECT_EQ(quantities(state("A1").record()), quantities(damaged));

        // The first step has already corrected the row, which leaves the second step nothing to
        // tell.
        const TestResult repair = run(TESTSKZB, {.repair = true});
        EXPECT_THAT(body(repair), ElementsAre("I. krok", fault.line + "@", "II. krok"));
        EXPECT_EQ(quantities(state("A1").record()), "10 4 6");
        // The levels of the row are no business of this test.
        EXPECT_EQ(state("A1").record()[skstlo::objvyd], 3_d);
        // The repair leaves the 3 standing, so the test itself takes it back.
        plant(state("A1"), {{skstlo::objvyd, 0}});
    }
}

TEST_F(GoodsState, AMissingStateRowIsAddedFromTheMovementsAndNotReportedAgain) {
    state("A1").remove(damage);
    // A1 is padded with 13 blanks to the 15 of the code. The second step stays silent, as there is
    // no state row for it to report.
    EXPECT_THAT(body(run(TESTSKZB)),
                ElementsAre("I. krok", "01A1" + QString(13, ' ') + " nenalezeno ve stavu", "II. krok"));
    EXPECT_FALSE(books.unit("SK").open(skstlo::table, "kod").seekKey({"01", "A1"}));

    const TestResult repair = run(TESTSKZB, {.repair = true});
    EXPECT_THAT(body(repair),
                ElementsAre("I. krok", "01A1" + QString(13, ' ') + " nenalezeno ve stavu@", "II. krok"));
    ASSERT_THAT(repair.findings, SizeIs(1));
    EXPECT_TRUE(repair.findings[0].corrected);
    EXPECT_EQ(quantities(state("A1").record()), "10 4 6");
}

// A1 at 02 holds only an ordered level and is passed over; A2 has an issue of 2 with a balance of
// 0, and that one figure is enough to be told.
TEST_F(GoodsState, AStateRowWithoutMovementsIsReportedOnlyWhenItHoldsAQuantity) {
    plantNew(skstlo::table, {{skstlo::lokace, "02"}, {skstlo::kod, "A1"}, {skstlo::objvyd, 5}});
    plantNew(skstlo::table, {{skstlo::lokace, "02"}, {skstlo::kod, "A2"}, {skstlo::vydej, 2}});
    const QString line = "02A2" + QString(13, ' ') + " nenalezeno mezi pohyby";

    EXPECT_THAT(body(run(TESTSKZB)), ElementsAre("I. krok", "II. krok", line));
    EXPECT_EQ(quantities(state("A2", "02").record()), "0 2 0");

    // The repair sets the quantities to zero but keeps the row.
    EXPECT_THAT(body(run(TESTSKZB, {.repair = true})), ElementsAre("I. krok", "II. krok", line + "@"));
    EXPECT_EQ(quantities(state("A2", "02").record()), "0 0 0");
    EXPECT_EQ(state("A1", "02").record()[skstlo::objvyd], 5_d);
    plant(state("A1", "02"), {{skstlo::objvyd, 0}});
}

TEST_F(GoodsState, CancelledMovementsCountNowhere) {
    Cursor movement = row(skzbhb::table, "lkod", {"01", "A1"});
    Record cancelled(movement.record());
    // The copy differs from the live movement in its lower-case number and its mark. If its 100
    // were counted, the 10 4 6 at 01 would no longer agree.
    cancelled.set({{skzbhb::cislozb, cancelled[skzbhb::cislozb].toLower()},
                   {skzbhb::zruseno, true},
                   {skzbhb::mnoz, 100}});
    movement.insert(cancelled, damage);
    // A1 has no state row at 02, so counting this copy would report one as missing.
    Record away(cancelled);
    away.set({{skzbhb::lokace, "02"}});
    movement.insert(away, damage);

    EXPECT_THAT(run(TESTSKZB, {.repair = true}).findings, IsEmpty());
    EXPECT_EQ(quantities(state("A1").record()), "10 4 6");
}

TEST_F(GoodsState, TheLocationsOfTheScopeBoundBothSteps) {
    plant(state("A1"), {{skstlo::prijem, 12}});
    plantNew(skstlo::table, {{skstlo::lokace, "02"}, {skstlo::kod, "X"}, {skstlo::stav, 1}});
    const QString difference01 = difference("01A1", "6,00", "6,00", "10,00", "12,00", "4,00", "4,00");
    const QString ghost = "02X" + QString(14, ' ') + " nenalezeno mezi pohyby";

    EXPECT_THAT(body(run(TESTSKZB, {.scope = {"02"}})), ElementsAre("I. krok", "II. krok", ghost));
    // Location 03 has neither movements nor state rows here, so it adds no lines to those of 01.
    EXPECT_THAT(body(run(TESTSKZB, {.scope = {"01", "03"}})),
                ElementsAre("I. krok", difference01, "II. krok", difference01));
    // A repair bounded to 03 must leave the planted 12 at 01 alone.
    EXPECT_THAT(body(run(TESTSKZB, {.repair = true, .scope = {"03"}})), ElementsAre("I. krok", "II. krok"));
    EXPECT_EQ(state("A1").record()[skstlo::prijem], 12_d);
    // Without a scope both locations are checked: 01 is mended in the first step, the row without
    // movements in the second.
    EXPECT_THAT(body(run(TESTSKZB, {.repair = true})),
                ElementsAre("I. krok", difference01 + "@", "II. krok", ghost + "@"));
}

TEST_F(GoodsState, ACodeOfTheFieldsWholeWidthIsWrittenWithoutBlanks) {
    // The code has 15 characters, so no padding is added and only the separating blank stands
    // before the text.
    plantNew(skstlo::table, {{skstlo::lokace, "02"}, {skstlo::kod, "ABCDEFGHIJKLMNO"}, {skstlo::stav, 1}});
    EXPECT_THAT(body(run(TESTSKZB, {.repair = true, .scope = {"02"}})),
                ElementsAre("I. krok", "II. krok", "02ABCDEFGHIJKLMNO nenalezeno mezi pohyby@"));
}

} // namespace
} // namespace tavelorn
