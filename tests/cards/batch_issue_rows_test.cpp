// The rows of cards issued for a batch of the transport company's passes: order VY0200000003 of the sample
// card plant, S/N PRUKAZY-DATA, a run of 1,000.

#include "batch_of_passes.h"
#include "support/box_widths.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class BatchIssueRows : public BatchOfPasses {
protected:
    /// 250 of the order's own cards received into the card store ZK.
    void stockCards() { books->write("FP", {{"KPPRUK0000", 250, 1, "ZK"}}); }
};

TEST_F(BatchIssueRows, TheBatchIdAndTheCardCodeTakeTheirWidthsAndTheCodeIsUpperCase) {
    openAtState();
    expectBoxesTakeTheirWidths(user, {{"iddavky", 10, "B7-2026/01"}});
    // A code of the stock item list is taken as typed, in upper case, and the field is left.
    user.retype("karty1", "kppruk0000").press("TAB");
    EXPECT_EQ(user.text("karty1"), "KPPRUK0000");
    EXPECT_NE(user.focus(), "karty1");
    EXPECT_TRUE(user.isReadOnly("stavk1") || !user.isEnabled("stavk1"));
    EXPECT_TRUE(user.isReadOnly("stavk") || !user.isEnabled("stavk"));
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
}

TEST_F(BatchIssueRows, NoMoreCardsAreIssuedThanAreAtHandAndNoneAlwaysMay) {
    openAtState();
    for (const auto& [code, quantity, available] :
         {std::tuple{"karty", "mkarty", "stavk"}, std::tuple{"karty1", "mkarty1", "stavk1"}}) {
        SCOPED_TRACE(quantity);
        user.retype(code, "KPPRUK0000").press("TAB");
        const int atHand = user.text(available).toInt();
        user.retype(quantity, QString::number(atHand + 1))
            .press("TAB")
            .sees("Nelze vydat větší množství karet než-li je k dispozici.")
            .click("OK");
        EXPECT_EQ(user.focus(), quantity) << "a quantity above what is at hand is let through";
        user.retype(quantity, "0").press("TAB");
        EXPECT_NE(user.focus(), quantity) << "zero is always accepted";
        EXPECT_EQ(user.text(quantity), "0");
        if (atHand > 0) {
            user.retype(quantity, QString::number(atHand)).press("TAB");
            EXPECT_NE(user.focus(), quantity);
        }
    }
    user.click("Zavřít");
}

TEST_F(BatchIssueRows, ACodeMissingFromTheItemListBringsTheListAndKeepsTheField) {
    openAtState();
    user.retype("karty", "KNEZNAMA").press("TAB");
    EXPECT_EQ(user.title(), "Číselník zboží");
    user.press("ESC");
    EXPECT_EQ(user.title(), "Určení množství pro postupnou datifikaci");
    EXPECT_EQ(user.focus(), "karty") << "the field is not left";
    user.click("Zavřít");
}

TEST_F(BatchIssueRows, TheProposalToIssueIsTheLeastOfWhatIsAtHandTheBatchAndTheRun) {
    // 250 at hand: a batch of 200 proposes 200, one of 400 proposes the 250 there are; the run of 1,000
    // bounds neither.
    stockCards();
    openAtState();
    for (const auto& [batch, proposed] : {std::pair{"200", "200"}, std::pair{"400", "250"}}) {
        SCOPED_TRACE(batch);
        user.retype("vdnaklad", batch).press("TAB").retype("karty", "KPPRUK0000").press("TAB");
        EXPECT_EQ(user.text("stavk"), "250");
        EXPECT_EQ(user.text("mkarty"), proposed);
    }
    user.click("Zavřít");
}

TEST_F(BatchIssueRows, TheIssuedCardsGoToTheOrderThatCarriesTheBatch) {
    // A batch of 400 with 250 cards issued: the batch order has its product line of 400 and an issue line of
    // 250 at a unit price of 1, the issue's serial row under the order's own S/N.
    stockCards();
    openAtState();
    user.retype("vdnaklad", "400").press("TAB").retype("iddavky", "B7").press("TAB");
    user.retype("karty", "KPPRUK0000").press("TAB");
    ASSERT_EQ(user.text("mkarty"), "250");
    confirm("400");
    ASSERT_EQ(outcomeOf(result), ActionOutcome::WriteHeldDocument);
    const DocumentNumber batch = change.pohbdata[sypohb::doklad];
    EXPECT_THAT(lines(batch), testing::ElementsAre("KPPRUK0000 400/400 400", "KPPRUK0000 250/250 250"));
    EXPECT_THAT(serialRows(batch),
                testing::UnorderedElementsAre("KPPRUK0000 400 PRUKAZY-DATA (25.01.2026) B7",
                                              "KPPRUK0000 250 PRUKAZY-DATA"));
    EXPECT_THAT(lines(order), testing::ElementsAre("ZAKKARTY 1050/0 1050", "KPPRUK0000 600/0 0"))
        << "the order that keeps the rest gets no issue";

    // The whole run: the cards are issued into the order itself.
    // The issue lines ask for the cards (their ordered level) and do not take them from the store yet, so
    // with 100 more received 350 are at hand, all proposed for the rest of 600.
    books->write("FP", {{"KPPRUK0000", 100, 1, "ZK"}});
    const Record header = [&] {
        Cursor headers = openHeaders(books->unitOf(order));
        headers.seek(order);
        return headers.record();
    }();
    const QString rest = header[sypohb::kssest].toString(0);
    ASSERT_EQ(rest, "600");
    openAtState();
    user.retype("vdnaklad", "600").press("TAB").retype("karty", "KPPRUK0000").press("TAB");
    EXPECT_EQ(user.text("stavk"), "350");
    EXPECT_EQ(user.text("mkarty"), "350");
    confirm("600");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_THAT(lines(order),
                testing::ElementsAre("ZAKKARTY 1050/0 1050", "KPPRUK0000 600/0 0", "KPPRUK0000 350/350 350"));
}

TEST_F(BatchIssueRows, AnOrderOfPersonalisedCardsIssuesNoCardOfItsOwnKind) {
    // Cards that are personalised come from their card source order; a card code typed in is shown but not
    // issued.
    stockCards();
    Cursor headers = openHeaders(books->unitOf(order));
    ASSERT_TRUE(headers.seek(order));
    headers.update({{sypohb::kodsest, QString("PERSONPRUK")}});
    const QStringList before = lines(order);
    openAtState();
    user.retype("vdnaklad", "1000").press("TAB").retype("karty", "KPPRUK0000").press("TAB");
    EXPECT_EQ(user.text("karty"), "KPPRUK0000");
    EXPECT_EQ(user.text("mkarty"), "250");
    confirm("1000");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(lines(order), before);
}

// The batch window names its fields; the batch is spun by a hundred from its 0 and takes six digits at most,
// a quantity to issue seven.
TEST_F(BatchIssueRows, TheWindowNamesItsFieldsAndTheBatchKeepsToItsRange) {
    openAtState();
    for (const char* caption : {"Dávka čerpaná v rámci postupné datifikace", "Termín dodání", "Doba výroby",
                                "ID dávky", "Vydané karty", "Sklad pro výdej karet", "K dispozici", "Vydat"})
        user.sees(caption);
    EXPECT_TRUE(user.isReadOnly("doba") || !user.isEnabled("doba"));
    user.tabTo("vdnaklad").press("UP");
    EXPECT_EQ(user.text("vdnaklad"), "100") << "spun by its step of 100";
    user.retype("vdnaklad", "999999").press("TAB");
    EXPECT_EQ(user.text("vdnaklad").remove(' '), "999999");
    user.retype("vdnaklad", "1000000").press("TAB");
    const QString told = user.isAsked("") ? QString("a message") : user.notice();
    EXPECT_FALSE(told.isEmpty()) << "a batch of seven digits is refused";
    if (user.isAsked(""))
        user.click("OK");
    EXPECT_EQ(user.focus(), "vdnaklad");
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
}

} // namespace
} // namespace tavelorn
