// The card rows of the additional issue at an order of the sample card plant: the transport company's cards
// ZAKKARTY lie at S1 under the job DPJ-PRUKAZ (1,500).

#include "cards/stock/additional_issue.h"
#include "handles/skjelo.h"
#include "handles/skstsc.h"
#include "sample_plant.h"
#include "support/box_widths.h"
#include "workflow/actions/state_action.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class AdditionalIssueRows : public SamplePlant {
protected:
    /// The order of the transport company's passes, which plans 1,200 of its cards from S1.
    const DocumentNumber order{"VY0100000003"};

    void openAtState() { openAtState(order); }
    /// The additional issue's rows of an order, as its state's action opens them.
    void openAtState(const DocumentNumber& of) {
        user.start([this, of] {
            StateActionCall call{of, true, "DOVYDEJ"};
            RunningChange change{.krokstavu = 1};
            call.change = &change;
            result = stateActions().run("STKORVADATA3", call);
        });
    }
    Decimal serialStock() const {
        Cursor states = books->unitOf(order).open(skstsc::table, "lcislo");
        return states.seek(QString("S1"), QString("ZAKKARTY"), QString("DPJ-PRUKAZ"))
                   ? Decimal(states[skstsc::stav])
                   : Decimal();
    }

    const QStringList planned = items(order);
    Value result;
};

TEST_F(AdditionalIssueRows, ASaveWithNothingToIssueWritesNothingAndLetsTheStateGoOnAsAService) {
    openAtState();
    EXPECT_EQ(user.text("mkarty"), "0") << "every quantity starts at 0";
    EXPECT_EQ(user.text("mkarty1"), "0");
    EXPECT_EQ(user.text("mkarty2"), "0");
    user.click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::WriteServiceState);
    EXPECT_EQ(items(order), planned);
    EXPECT_EQ(serialStock(), 1500);
}

TEST_F(AdditionalIssueRows, TheLocationListsOfferOnlyTheLocationsOpenToIssue) {
    // Of the stock set's locations other than S1, one is closed by a stock-taking and one is kept in a file
    // of its own; neither may be offered.
    Cursor locations = books->unitOf(order).open(skjelo::table, "lokace");
    QStringList others;
    for (locations.top(); !locations.atEnd(); locations.next())
        if (QString code = QString(locations[skjelo::lokace]).trimmed(); code != "S1")
            others << code;
    ASSERT_GE(others.size(), 2);
    ASSERT_TRUE(locations.seek(others[0]));
    locations.update({{skjelo::uzzamek, "I"}});
    ASSERT_TRUE(locations.seek(others[1]));
    locations.update({{skjelo::exsoubor, "SKLAD2"}});

    openAtState();
    for (const char* list : {"lokace", "lokace1", "lokace2"}) {
        SCOPED_TRACE(list);
        QStringList offered;
        for (const QStringList& row : user.rows(list))
            offered << row.value(0).trimmed();
        EXPECT_THAT(offered, Contains("S1"));
        EXPECT_THAT(offered, Not(Contains(others[0]))) << "closed by a stock-taking";
        EXPECT_THAT(offered, Not(Contains(others[1]))) << "kept in a file of its own";
    }
    user.click("Zavřít");
}

TEST_F(AdditionalIssueRows, ACodeTakesFifteenCharactersInUpperCase) {
    books->addItem("KARTYPRUKAZ1234");
    openAtState();
    expectBoxesTakeTheirWidths(user, {{"karty2", 15, "kartyprukaz1234", "KARTYPRUKAZ1234"}});
    user.click("Zavřít");
}

TEST_F(AdditionalIssueRows, AJobTakesThirtyCharacters) {
    openAtState();
    expectBoxesTakeTheirWidths(user, {{"zak2", 30, "DPJ-PRUKAZ-2026-LETNI-SERIE-AB"}});
    EXPECT_EQ(user.text("stavk2"), "0") << "no cards of that job at the row's location";
    user.click("Zavřít");
}

TEST_F(AdditionalIssueRows, ACodeNotInTheListAndTheRowsButtonOpenTheCardPicker) {
    openAtState();
    user.retype("karty1", "NENIKARTA").press("TAB");
    EXPECT_EQ(user.title(), "Číselník zboží") << "an unknown code is chosen from the list";
    user.closeWindow();
    EXPECT_EQ(user.focus(), "karty1") << "the code keeps the focus";

    user.click("...");
    EXPECT_EQ(user.title(), "Číselník zásob") << "the row's button opens the same list";
    user.closeWindow();
    EXPECT_EQ(user.focus(), "karty") << "the first row's button leads to its code";
    user.click("Zavřít");
}

// An order issuing four card items from S1 fills the rows with the first three, in the order of its lines;
// its product line, a receipt, is none of them.
TEST_F(AdditionalIssueRows, OnlyTheFirstThreeIssueLinesOfTheOrderFillTheRows) {
    for (const char* code : {"KARTA1", "KARTA2", "KARTA3", "KARTA4"})
        books->addItem(code);
    const DocumentNumber four =
        books->produce({"ZAKKARTY", 100, 0}, {{.kod = "KARTA1", .mnoz = 1, .lokace = "S1"},
                                              {.kod = "KARTA2", .mnoz = 2, .lokace = "S1"},
                                              {.kod = "KARTA3", .mnoz = 3, .lokace = "S1"},
                                              {.kod = "KARTA4", .mnoz = 4, .lokace = "S1"}});
    openAtState(four);
    EXPECT_EQ(user.text("karty"), "KARTA1");
    EXPECT_EQ(user.text("karty1"), "KARTA2");
    EXPECT_EQ(user.text("karty2"), "KARTA3");
    for (const char* location : {"lokace", "lokace1", "lokace2"})
        EXPECT_EQ(user.text(location), "S1") << location;
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
}

// The three rows stand under their column captions; what is available is only shown, and the quantity to
// issue takes seven digits at most.
TEST_F(AdditionalIssueRows, TheRowsStandUnderTheirCaptionsAndTheQuantityTakesSevenDigits) {
    openAtState();
    for (const char* caption : {"Vydané karty", "K dispozici", "Vydat", "Sklad pro výdej karet", "Zakázka"})
        user.sees(caption);
    for (const char* available : {"stavk", "stavk1", "stavk2"})
        EXPECT_TRUE(user.isReadOnly(available) || !user.isEnabled(available)) << available;
    user.type("mkarty", "10000000").press("TAB");
    const QString told =
        user.isAsked("Číslo se do pole nevejde.") ? QString("Číslo se do pole nevejde.") : user.notice();
    EXPECT_TRUE(told.contains("Číslo se do pole nevejde.") || told.contains("Zadejte číslo od")) << told;
    if (user.isAsked(""))
        user.click("OK");
    EXPECT_EQ(user.focus(), "mkarty");
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
}

// Worked by hand: white cards BILA kept without serial numbers, 50 of them at S1, are the order's issue line.
// The row shows the location's 50 at once: a job has no say over an item that has no serial numbers (read by
// the job alone, the opening would show none of them and refuse every quantity). 5 are issued from S1.
TEST_F(AdditionalIssueRows, AnItemWithoutSerialNumbersShowsItsStockAtOnce) {
    books->addItem("BILA");
    books->write("FP", {{"BILA", 50, 1, "S1"}});
    const DocumentNumber white =
        books->produce({"ZAKKARTY", 100, 0}, {{.kod = "BILA", .mnoz = 10, .lokace = "S1"}});
    const QStringList before = items(white);
    openAtState(white);
    EXPECT_EQ(user.text("karty"), "BILA");
    EXPECT_EQ(user.text("stavk"), "50");
    user.type("mkarty", "5").press("TAB").click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::WriteServiceState);
    const QStringList added = items(white).mid(before.size());
    ASSERT_EQ(added.size(), 1) << added.join("; ").toStdString();
    EXPECT_EQ(added[0].section(" ", 1), "BILA 5.000 5.00") << "at 1 a card, as every card line of the window";
}

} // namespace
} // namespace tavelorn
