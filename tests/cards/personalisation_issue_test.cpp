// The passes of the transport company come back from personalisation: order VY0200000003 of the sample card
// plant, S/N PRUKAZY-DATA, a run of 1,000 with 1,050 cards ZAKKARTY issued to it at ZK.

#include "cards/batches/order_split.h"
#include "cards/batches/personalisation_issue.h"
#include "handles/skschb.h"
#include "handles/skstsc.h"
#include "handles/sypohb.h"
#include "sample_plant.h"
#include "workflow/actions/state_action.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Both parts are trimmed, and an empty batch leaves the older one in place. The last case shows
// the limit of 32 characters: 26 letters and a date in brackets make 38, so the cut falls inside
// the date and nothing of the batch remains.
TEST(SerialWithBatch, PutsTheBatchBehindTheDateInPlaceOfAnOlderOne) {
    const std::tuple<const char*, const char*, const char*> cases[]{
        {"PRUKAZY-DATA", "B1", "PRUKAZY-DATA B1"},
        {" PRUKAZY-DATA  ", " B1 ", "PRUKAZY-DATA B1"},
        {"SPH(05.01.2026) B6", "B7", "SPH(05.01.2026) B7"},
        {"SPH(05.01.2026)", "B7", "SPH(05.01.2026) B7"},
        {"SPH(05.01.2026) B6", "", "SPH(05.01.2026) B6"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ(01.01.2026)", "B7", "ABCDEFGHIJKLMNOPQRSTUVWXYZ(01.01"},
    };
    for (const auto& [serial, batch, made] : cases)
        EXPECT_EQ(serialWithBatch(serial, batch), made) << serial << " " << batch;
}

class PersonalisationIssue : public SamplePlant {
protected:
    const DocumentNumber order{"VY0200000003"};

    // Runs the state action inside user.start, so the test can work the window while the action
    // waits for it. `result` is worth reading only once the window has closed. `change` is a
    // member because the call holds a pointer to it, and it is assigned afresh so that a second
    // opening in one test starts without the first one's document.
    void openAtState(const DocumentNumber& of) {
        user.start([this, of] {
            StateActionCall call{of, true, "DATIFIKACE"};
            change = RunningChange{.krokstavu = 1};
            call.change = &change;
            result = stateActions().run("STKORVADATA2", call);
        });
    }
    // Every field is left with TAB because the window checks a value on leaving its field.
    void returns(const QString& minutes, const QString& run, const QString& cards = "0") {
        user.type("rezie", minutes)
            .press("TAB")
            .type("nakl", run)
            .press("TAB")
            .type("vrat", cards)
            .press("TAB");
    }
    // A new cursor on every call reads the header as it stands after the window's writes.
    Record header(const DocumentNumber& of) const {
        Cursor headers = openHeaders(books->unitOf(of));
        headers.seek(of);
        return headers.record();
    }
    Decimal serialStock(const QString& serial) const {
        Cursor states = books->unitOf(order).open(skstsc::table, "lcislo");
        // The index is sought by location, item and serial number, in that order. A serial number
        // without a row counts as a stock of 0.
        return states.seek(QString("ZK"), QString("ZAKKARTY"), serial) ? Decimal(states[skstsc::stav])
                                                                       : Decimal();
    }
    /// The serial rows of an order's lines as "code quantity serial".
    QStringList serialRows(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& row : books->unitOf(of).open(skschb::table, "cislopz").startingWith(of))
            rows << QString("%1 %2 %3")
                        .arg(QString(row[skschb::kod]).trimmed(), row[skschb::mnoz].toString(0),
                             QString(row[skschb::scislo]).trimmed());
        return rows;
    }
    /// The order's lines as detailedItems() gives them, without their keys, which the rules choose.
    QStringList lines(const DocumentNumber& of) const {
        QStringList rows;
        for (const QString& line : detailedItems(of))
            rows << line.section(' ', 1);
        return rows;
    }
    /// The unit's production orders; the table holds the delivery notes of their releases too.
    int orders() const {
        int count = 0;
        for (const Record& row : openHeaders(books->unitOf(order)).startingWith(Prefix{QString("VY02")}))
            count += row[sypohb::doklad].text().startsWith(u"VY02") ? 1 : 0;
        return count;
    }

    // Initialised from `order`, so it must stay declared after it: members are built in the order
    // of their declaration.
    const QStringList planned = lines(order);
    RunningChange change;
    Value result;
};

TEST_F(PersonalisationIssue, SplitsTheReturnedRunOffIntoANewOrderThatTheStateMovesTo) {
    // The first line is the issue of the cards, and its key is the serial number they are issued
    // under below. It is read before the window adds lines.
    const QString issueKey = QString(books->lines(order).front()[skpzhb::cislopz]);
    openAtState(order);
    EXPECT_EQ(user.title(), "Výdej karet pro datifikaci");
    EXPECT_FALSE(user.isVisible("smena"));
    EXPECT_EQ(user.text("nakl"), "1000") << "the order's run";
    returns("30", "950");
    // The checked box keeps the rest of the run at personalisation, and B1 is the batch that goes
    // into the serial numbers.
    user.check("zust").type("iddav", "B1").press("TAB");
    user.picture(inRunFolder("vydej_karet_pro_datifikaci.png")).click("Uložit");

    // With this outcome the state goes on with the document held in `change`, which is the new
    // order and no longer the one the window was opened for.
    ASSERT_EQ(outcomeOf(result), ActionOutcome::WriteHeldDocument);
    const DocumentNumber made = change.pohbdata[sypohb::doklad];
    ASSERT_NE(made, order);
    // 1,000 - 950.
    EXPECT_EQ(header(order)[sypohb::kssest], 50) << "the rest still at personalisation";
    EXPECT_EQ(QString(header(order)[sypohb::vcislo]).trimmed(), "PRUKAZY-DATA B1");
    // The issue line stays as planned. The main line shrinks to the rest of 50, and the 950
    // returned cards come as a receipt at their issue price of 1, hence -950.
    EXPECT_THAT(lines(order), ElementsAre(planned[0], "KPPRUK0000 50.000/0.000 0.00 0.00 příjem",
                                          "ZAKKARTY 950.000/950.000 1.00 -950.00 příjem"))
        << "the returned cards back in stock on the order, delivered at once";
    // The issue line also notes how many of its cards were taken back.
    EXPECT_EQ(books->lines(order).front()[skpzhb::mnozopr], 950);

    EXPECT_EQ(header(made)[sypohb::kssest], 950);
    EXPECT_EQ(QString(header(made)[sypohb::vcislo]).trimmed(), "PRUKAZY-DATA B1");
    // Both orders keep the same doklno, which ties the split-off order to the one it came from.
    EXPECT_EQ(header(made)[sypohb::doklno], header(order)[sypohb::doklno]);
    // 30 minutes are booked as 0.5 of an hour on two lines: 0.5 at 600 is 300, and 0.5 at 240 is
    // 120.
    EXPECT_THAT(lines(made),
                ElementsAre("KPPRUK0000 950.000/950.000 0.00 0.00 příjem",
                            "ZAKKARTY 950.000/950.000 1.00 950.00", "3-11 0.500/0.500 600.00 300.00 >",
                            "3-01 0.500/0.500 240.00 120.00 >"))
        << "the cards issued again to the new order, the minutes booked on it, and its product released";
    // The product carries the order's S/N with the batch, whereas the cards keep the key of the
    // line that first issued them.
    EXPECT_THAT(serialRows(made), ElementsAre("KPPRUK0000 950 PRUKAZY-DATA B1", "ZAKKARTY 950 " + issueKey));
    EXPECT_EQ(serialStock(issueKey), 0) << "returned and issued again under the issue line's key";
}

// The window refuses the save and writes nothing of its own; the user then leaves it, which refuses the
// state, and the state releases the order's items all the same, as it does after every close: the cards at ZK
// only as far as the 300 kept there go, the product and the paper in full.
TEST_F(PersonalisationIssue, RefusesWhatWouldLeaveCardsOnNoOrderAndWritesNothingOfItsOwn) {
    const QStringList passes{"ZAKKARTY 1050.000/300.000 1.00 1050.00",
                             "KPPRUK0000 1000.000/1000.000 0.00 0.00 příjem"};
    const QStringList loyaltyCards{"PAPIR-SRA3 2500.000/2500.000 1.00 2500.00",
                                   "KSVERN0000 5000.000/5000.000 0.00 0.00 příjem"};
    const struct {
        const char* order;
        const char* minutes;
        const char* run;
        bool rest;
        const char* message;
        QStringList released;
    } cases[]{
        {"VY0200000003", "0", "950", true, "Není zadána doba zpracování.", passes},
        {"VY0200000003", "30", "0", true, "Je-li zbytek karet na datifikaci, musí být vrácený náklad > 0.",
         passes},
        // Loyalty cards of paper: no cards were issued to the order from a store of cards.
        {"VY0100000004", "30", "4000", true, "Výrobní příkaz nemá řádek výdeje karet", loyaltyCards},
    };
    // The cases share one plant. The second opens the same order after the first has already
    // released its items, and expects the same lines: a repeated release adds nothing.
    for (const auto& each : cases) {
        const DocumentNumber of(each.order);
        // Run, serial number and number of orders are read before the window opens, so that they
        // can be compared after the refusal.
        const Decimal run = header(of)[sypohb::kssest];
        const QString serial = header(of)[sypohb::vcislo];
        const int made = orders();
        openAtState(of);
        returns(each.minutes, each.run);
        user.check("zust", each.rest).click("Uložit").sees(each.message).click("OK");
        // The title shows that the message left the window open; only closing it gives the action
        // its refusal.
        EXPECT_EQ(user.title(), "Výdej karet pro datifikaci") << each.message;
        user.click("Zavřít");
        EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse) << each.message;
        EXPECT_EQ(lines(of), each.released) << each.message << ": no line added, the items released";
        EXPECT_EQ(orders(), made) << each.message;
        EXPECT_EQ(header(of)[sypohb::kssest], run) << each.message;
        EXPECT_EQ(header(of)[sypohb::vcislo], serial) << each.message;
    }
}

// The order's run is 1,000, so 1,001 is the smallest count refused as too many.
TEST_F(PersonalisationIssue, ChecksTheReturnedRunAndTheCountsAsTheyAreTyped) {
    openAtState(order);
    user.type("nakl", "1001").press("TAB").sees("Nelze přijmou více než je požadovaný náklad.").click("OK");
    EXPECT_EQ(user.focus(), "nakl");
    for (const char* field : {"nakl", "vrat", "rezie"}) {
        user.type(field, "-1").press("TAB").sees("Množství musí být > 0").click("OK");
        EXPECT_EQ(user.focus(), field);
        // 0 is accepted in all three fields, so it clears the refused value and lets the loop move
        // on to the next field.
        user.type(field, "0").press("TAB");
    }
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
    EXPECT_THAT(lines(order), ElementsAre("ZAKKARTY 1050.000/300.000 1.00 1050.00",
                                          "KPPRUK0000 1000.000/1000.000 0.00 0.00 příjem"))
        << "a closed window adds nothing, and the state releases the items all the same";
}

TEST_F(PersonalisationIssue, AShortRunWithoutARestGivesTheDifferenceToANewRootOrder) {
    const int before = orders();
    openAtState(order);
    // The box for the rest stays unchecked, so the 50 missing from the run of 1,000 leave this
    // order altogether.
    returns("30", "950");
    user.click("Uložit");
    // A plain Write, as the state stays with the order it was opened for, unlike in the split.
    ASSERT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(header(order)[sypohb::kssest], 950);
    EXPECT_EQ(books->lines(order)[1][skpzhb::mnoz], 950) << "the main line";
    ASSERT_EQ(orders(), before + 1);
    Cursor headers = openHeaders(books->unitOf(order));
    // The new order has the highest number of its series, so the last header under the prefix is
    // the one just made.
    headers.seekLast(Prefix{QString("VY02")});
    const DocumentNumber root = headers[sypohb::doklad];
    EXPECT_EQ(headers[sypohb::kssest], 50);
    EXPECT_EQ(QString(headers[sypohb::vcislo]).trimmed(), "PRUKAZY-DATA");
    EXPECT_THAT(lines(root), ElementsAre("KPPRUK0000 50.000/0.000 0.00 0.00 příjem"));
    EXPECT_THAT(serialRows(root), ElementsAre("KPPRUK0000 50 PRUKAZY-DATA"));

    // The state has received the 950 cards of the product: the order cannot shrink below them.
    const QStringList saved = lines(order);
    // The order now has a run of 950, all of it received. 900 passes the check on leaving the
    // field, being less than the run, and is refused only by the save.
    openAtState(order);
    returns("30", "900");
    user.click("Uložit").sees("nelze snížit pod to, které už bylo dodáno").click("OK");
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
    EXPECT_EQ(lines(order), saved);
    EXPECT_EQ(header(order)[sypohb::kssest], 950);
    EXPECT_EQ(orders(), before + 1);
}

TEST_F(PersonalisationIssue,
       AShortRunWithoutARestGivesTheDifferenceToTheJobsRootOrderWaitingInItsFirstState) {
    // The order that the job's batches came from, with 100 cards left.
    const Unit unit = books->unitOf(order);
    // The job's order is built by hand: a copy of the main line with 100 cards, then a copy of the
    // header. Run, state and ajmeno are replaced in that copy, which would otherwise carry over
    // those of the order at personalisation.
    NewOrderLines made(unit);
    made.addMainLine(*mainLineOf(unit, order), header(order), 100, "PRUKAZY-DATA");
    const std::optional<Record> root = made.insertOrder(
        Record(header(order))
            .set({{sypohb::kssest, 100}, {sypohb::stav, "ZAVEDEN"}, {sypohb::ajmeno, QString()}}));
    ASSERT_TRUE(root);
    const DocumentNumber number = (*root)[sypohb::doklad];
    // Counted after the job's order was inserted, so an equal count later means that the window
    // made none.
    const int before = orders();

    openAtState(order);
    returns("30", "950");
    user.click("Uložit");
    ASSERT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(orders(), before) << "no order is made";
    // Its own 100 and the difference of 1,000 - 950 make 150, on the header, the main line and the
    // serial row alike.
    EXPECT_EQ(header(number)[sypohb::kssest], 150);
    EXPECT_THAT(lines(number), ElementsAre("KPPRUK0000 150.000/0.000 0.00 0.00 příjem"));
    EXPECT_THAT(serialRows(number), ElementsAre("KPPRUK0000 150 PRUKAZY-DATA"));
}

TEST_F(PersonalisationIssue, TheRestOfABatchGoesToTheOrderOfItsSerialNumberWithoutTheDueDateAlone) {
    // The order is the batch B7 due on 14 March, split from the job PRUKAZY-DATA, whose order waits in its
    // first state with 100 cards left.
    const Unit unit = books->unitOf(order);
    NewOrderLines made(unit);
    made.addMainLine(*mainLineOf(unit, order), header(order), 100, "PRUKAZY-DATA");
    const std::optional<Record> job = made.insertOrder(
        Record(header(order))
            .set({{sypohb::kssest, 100}, {sypohb::stav, "ZAVEDEN"}, {sypohb::ajmeno, QString()}}));
    ASSERT_TRUE(job);
    const DocumentNumber jobOrder = (*job)[sypohb::doklad];
    Cursor headers = openHeaders(unit);
    ASSERT_TRUE(headers.seek(order));
    // The date inside the serial number is the same day as spldat. Only the date is taken out when
    // the rest looks for its order, and the batch B7 stays.
    headers.update({{sypohb::vcislo, "PRUKAZY-DATA (14.03.2026) B7"}, {sypohb::spldat, Date(2026, 3, 14)}});
    const int before = orders();

    openAtState(order);
    returns("30", "950");
    user.click("Uložit");
    ASSERT_EQ(outcomeOf(result), ActionOutcome::Write);
    // The job's order has the S/N PRUKAZY-DATA without a batch, which is not the one sought, so it
    // receives nothing although it waits in the right state.
    EXPECT_EQ(header(jobOrder)[sypohb::kssest], 100) << "the job's order keeps its own";
    ASSERT_EQ(orders(), before + 1);
    headers.seekLast(Prefix{QString("VY02")});
    const DocumentNumber rest = headers[sypohb::doklad];
    EXPECT_EQ(headers[sypohb::kssest], 50) << "1,000 - 950";
    // Compared without trimming: taking the date and its brackets out leaves the space on either
    // side of it, hence two before B7.
    EXPECT_EQ(QString(headers[sypohb::vcislo]), "PRUKAZY-DATA  B7") << "the batch's S/N without its date";
    EXPECT_THAT(serialRows(rest), ElementsAre("KPPRUK0000 50 PRUKAZY-DATA  B7"));
}

TEST_F(PersonalisationIssue, CardsIssuedBeyondTheRunComeBackOrAreBookedAsMissing) {
    openAtState(order);
    // The whole run of 1,000 comes back, so nothing is split off; the third value is the 30 cards
    // returned apart from it.
    returns("60", "1000", "30");
    user.click("Uložit");
    ASSERT_EQ(outcomeOf(result), ActionOutcome::Write);
    // 60 minutes are one hour on both time lines. Both card receipts carry no price, unlike the
    // returned cards of a split.
    EXPECT_THAT(lines(order).mid(planned.size()),
                ElementsAre("3-11 1.000/1.000 600.00 600.00 >", "3-01 1.000/1.000 240.00 240.00 >",
                            "ZAKKARTY 30.000/30.000 0.00 0.00 příjem",
                            "ZAKKARTY 20.000/20.000 0.00 0.00 příjem"))
        << "1,050 issued, 1,000 came back in the run and 30 apart from it: 20 are missing; the state "
           "released "
           "both receipts";
    // The cards issued at ZK may have come from more than one layer there, each with a serial row of its own.
    EXPECT_EQ(serialRows(order).back(), "ZAKKARTY 30 PRUKAZY-DATA");
    // The receipt of the 20 missing cards is the last line written, and it lies at SD instead of
    // ZK.
    const Record missing = books->lines(order).back();
    EXPECT_EQ(QString(missing[skpzhb::lokace]).trimmed(), "SD");
    // The space after 20 ends the quantity, so a row of 200 cards would not match.
    EXPECT_TRUE(std::ranges::none_of(serialRows(order), [](const QString& row) { return row.startsWith("ZAKKARTY 20 "); }))
        << "the missing cards have no serial number of their own";
}

} // namespace
} // namespace tavelorn
