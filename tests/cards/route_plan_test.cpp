// The planned route of a production order: where a state goes, what it brings along, how the dates are
// spread, what the proposal plans for a product and what the check before saving asks about.

#include "cards/planning/route_plan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The code is padded to 15 characters, the width that the known states below have too, and doubles
// as the description. The term stays empty, so a row of such a state gets no comment text unless a
// test sets one.
OfferedState offered(const QString& code, const QString& followUps = {}) {
    return {.stav = code.leftJustified(15), .popis = code, .followUps = followUps};
}

/// A plan whose offered states are those named, each its own description, in the order given; the other
/// known states are P, Q, R and S.
RoutePlan planOf(std::vector<OfferedState> states) {
    // Every offered state is known as well, while P, Q, R and S are known without being offered. A
    // follow-up can therefore name them, and any other code, such as X below, is found in neither
    // list.
    std::vector<KnownState> known;
    for (const OfferedState& state : states)
        known.push_back({state.stav, state.popis});
    for (const char* code : {"P", "Q", "R", "S"})
        known.push_back({QString(code).leftJustified(15), code});
    // The evaluator handed over here only joins the term and the variant, so "dtp" for variant 1
    // becomes "dtp1" and a test can see which variant was asked for.
    return RoutePlan(DocumentNumber("VY0100000001"), std::move(states), std::move(known),
                     [](const QString& term, int variant) { return term + QString::number(variant); });
}

/// The live rows as "state position", bound ones marked with "*".
QStringList shown(const RoutePlan& plan) {
    // live() yields indexes into rows(), not rows. Removed rows stay in rows(), so walking rows()
    // directly would list them too.
    QStringList rows;
    for (const int k : plan.live()) {
        const RouteRow& row = plan.rows()[k];
        rows << row.stav.trimmed() + " " + QString::number(row.poradi) + (row.zmena ? "*" : "");
    }
    return rows;
}

// Such a row carries neither a date nor the bound mark; a test that looks at dates has to spread
// them first.
RouteRow stored(const QString& code, int position) {
    return {.stav = code.leftJustified(15), .popis = code, .poradi = position};
}

const Date from(2026, 3, 1);

// A current of -1 stands for a route without a current row, the only value that fits an empty
// route.
TEST(RoutePlan, APositionLiesBetweenItsNeighboursOrBeyondTheEnds) {
    struct Case {
        std::vector<int> route;
        int current;
        bool after;
        int expected;
    };
    // An empty route starts at 500 on either side. After the last row the step is 20, 840 to 860,
    // but only 10 after 860; before the first row the position is halved, 500 to 250. Between two
    // rows it is the middle, with a half rounded up: 500 and 521 give 510.5, hence 511.
    const Case cases[]{
        {{}, -1, true, 500},      {{}, -1, false, 500},      {{840}, 0, true, 860},   {{860}, 0, true, 870},
        {{500}, 0, false, 250},   {{500, 520}, 1, false, 510}, {{500, 521}, 0, true, 511},
    };
    for (const Case& c : cases) {
        RoutePlan plan = planOf({offered("A")});
        for (const int position : c.route)
            plan.load(stored("A", position));
        plan.current = c.current;
        EXPECT_EQ(c.after ? plan.positionAfterCurrent() : plan.positionBeforeCurrent(), c.expected)
            << c.expected;
    }
}

TEST(RoutePlan, FollowUpsGoAfterTheirStateOrAsFarAsTheirMarksSayAndAreBound) {
    // P and Q carry no mark and follow A in the order of the list, ">>>R" comes third behind A,
    // and "<S" goes directly before it. A itself lands at 580 + 20 = 600, and each bound row sits
    // one position from its neighbour.
    RoutePlan plan = planOf({offered("A", "P,Q,>>>R,<S,X")});
    plan.load(stored("B", 580));
    plan.current = 0;
    plan.addAfter(plan.offered()[0], from, Date(2026, 3, 31));
    EXPECT_THAT(shown(plan), ElementsAre("B 580", "S 599*", "A 600", "P 601*", "Q 602*", "R 603*"))
        << "X is no state and is passed over";
}

TEST(RoutePlan, AnInsertBetweenAdjacentPositionsKeepsEveryStateApart) {
    RoutePlan plan = planOf({offered("A")});
    plan.load(stored("B", 700));
    plan.load(stored("C", 701));
    // C is the current row, and between 700 and 701 no whole number is free: A takes C's 701 and C
    // moves on to 702.
    plan.current = 1;
    plan.insertBefore(plan.offered()[0], from, from);
    EXPECT_THAT(shown(plan), ElementsAre("B 700", "A 701", "C 702"));
    // The current index has to name the new row afterwards, not the C that was pushed along, for
    // the next action works on the current row.
    EXPECT_EQ(plan.rows()[plan.current].stav.trimmed(), "A");
}

TEST(RoutePlan, TheDatesRunEvenlyFromTheFirstDayToTheDueDate) {
    struct Case {
        int rows;
        Date to;
        std::vector<int> days;
    };
    // The days between the ends are divided by the number of gaps and rounded to the nearest day.
    // Four rows up to the 11th have 10 days in 3 gaps, 3.33 each: 1, 4.33, 7.67 and 11 become 1,
    // 4, 8 and 11. A single row takes the due date, and a due date before the first day goes to
    // every row.
    const Case cases[]{
        {5, Date(2026, 3, 9), {1, 3, 5, 7, 9}},
        {4, Date(2026, 3, 11), {1, 4, 8, 11}},
        {1, Date(2026, 3, 11), {11}},
        {3, Date(2026, 2, 20), {20, 20, 20}}, // a due date already past
    };
    for (const Case& c : cases) {
        RoutePlan plan = planOf({offered("A")});
        for (int k = 0; k < c.rows; ++k)
            plan.load(stored("A", 500 + 20 * k));
        plan.spreadDates(from, c.to);
        std::vector<int> days;
        // Only the day of the month is compared, which is enough because each case's expected
        // dates lie within one month.
        for (const RouteRow& row : plan.rows())
            days.push_back(row.datum.day());
        EXPECT_THAT(days, ElementsAreArray(c.days)) << c.rows;
    }
}

/// The states that the proposal may name, in the order in which a unit offers them.
std::vector<OfferedState> plantStates() {
    // DTP has to stay first, as a test below gives states[0] its term. The order of the others
    // does not decide the route: SITO is offered before BODO, yet a proposal can place it after
    // DATI.
    std::vector<OfferedState> states;
    for (const char* code : {"DTP", "KOREK", "MONT", "VYDEJM", "REZA", "OFSET", "INDIGO", "SITO", "BODO", "LAMI",
                             "VYSE", "KCIPU", "KKAR", "DATI", "HOLO", "HOTS", "CIPO", "KOOPVYD", "BALE", "EXPE"})
        states.push_back(offered(code));
    return states;
}

TEST(RoutePlan, TheProposalFollowsTheProductAndItsComponents) {
    struct Case {
        QString product;
        QStringList components;
        QStringList route;
    };
    // The second and third cases share the component and differ only in the product: KI-VLOZKA
    // gains REZA and loses HOLO and HOTS.
    const Case cases[]{
        {"PT-LETAK", {}, {"DTP", "KOREK", "MONT", "VYDEJM", "REZA", "OFSET", "BALE", "EXPE"}},
        {"KP-DEBET",
         {"SK:CMK"},
         {"DTP", "KOREK", "BODO", "LAMI", "VYSE", "KKAR", "HOLO", "HOTS", "CIPO", "EXPE"}},
        {"KI-VLOZKA", {"SK:CMK"}, {"DTP", "KOREK", "REZA", "BODO", "LAMI", "VYSE", "KKAR", "CIPO", "EXPE"}},
        {"KP-DEBET",
         {"SK:BOP", "SK:EAN_KR"}, // the bar code's prefix takes the screen-printed one in too
         {"DTP", "KOREK", "MONT", "VYDEJM", "OFSET", "BODO", "LAMI", "VYSE", "KKAR", "DATI", "SITO", "EXPE"}},
    };
    for (const Case& c : cases) {
        RoutePlan plan = planOf(plantStates());
        OrderFacts facts{.product = c.product};
        // A component is matched as its two-character type followed by the code padded to 15,
        // which makes 17 characters; the codes for the check before saving come without the type
        // and are padded to 15.
        for (const QString& component : c.components)
            facts.components << component.leftJustified(17);
        plan.propose(facts, from, Date(2026, 3, 31));
        QStringList route;
        for (const int k : plan.live())
            route << plan.rows()[k].stav.trimmed();
        EXPECT_EQ(route, c.route) << c.product.toStdString();
        EXPECT_EQ(plan.current, plan.live().front());
    }
    RoutePlan plan = planOf(plantStates());
    plan.propose({.product = "PT-LETAK"}, from, Date(2026, 3, 8));
    // Eight rows from 1 to 8 March leave seven gaps of one day, and positions run in steps of 20
    // from 500 to 500 + 7 × 20 = 640. None is marked bound, since these states have no follow-ups.
    EXPECT_THAT(shown(plan), ElementsAre("DTP 500", "KOREK 520", "MONT 540", "VYDEJM 560", "REZA 580", "OFSET 600",
                                         "BALE 620", "EXPE 640"));
    EXPECT_EQ(plan.rows().front().datum, from);
    EXPECT_EQ(plan.rows().back().datum, Date(2026, 3, 8));
}

TEST(RoutePlan, ADigitalFrontPrintsOnTheDigitalPressAndTheCommentsComeFromTheTerms) {
    std::vector<OfferedState> states = plantStates();
    states[0].term = "dtp";
    RoutePlan plan = planOf(states);
    plan.propose({.product = "KP-DEBET", .front = 450, .firstStorePlastic = true, .packingNote = true}, from,
                 from);
    QStringList route;
    for (const int k : plan.live())
        route << plan.rows()[k].stav.trimmed();
    // INDIGO stands where the KP-DEBET route with offset print has MONT, VYDEJM and OFSET. BALE
    // comes in here, though the KP-DEBET routes above, planned without a packing note, have none.
    EXPECT_THAT(route, ElementsAre("DTP", "KOREK", "INDIGO", "BODO", "LAMI", "VYSE", "KKAR", "BALE", "EXPE"));
    EXPECT_EQ(plan.rows().front().koment, "dtp1") << "evaluated for the proposal's variant";
}

TEST(RoutePlan, RemovingARowTakesTheRowsBoundToItAndABoundRowAlone) {
    RoutePlan plan = planOf({offered("A", "P,Q"), offered("B")});
    plan.add("A", 1, true);
    plan.add("B", 1, true);
    plan.current = 0;
    // The step of 20 counts from the last bound row, not from A: 502 + 20 = 522.
    ASSERT_THAT(shown(plan), ElementsAre("A 500", "P 501*", "Q 502*", "B 522"));
    plan.current = 2;
    EXPECT_TRUE(plan.removalAsks());
    plan.remove(from, from);
    EXPECT_THAT(shown(plan), ElementsAre("A 500", "P 501*", "B 522"));
    plan.current = 0;
    // An unbound row goes without a question even though it takes P along. B is unbound and stays,
    // at its old position.
    EXPECT_FALSE(plan.removalAsks());
    plan.remove(from, from);
    EXPECT_THAT(shown(plan), ElementsAre("B 522"));
    plan.removeAll();
    EXPECT_THAT(shown(plan), ElementsAre());
    // rows() still holds the removed rows although live() is empty, so back() is valid here.
    EXPECT_TRUE(plan.rows().back().zmena) << "a row removed with all the others is marked bound";
}

TEST(RoutePlan, TheCheckAsksForEachOperationThatTheComponentsNeedAndTheRouteLacks) {
    RoutePlan plan = planOf({offered("SITO"), offered("OFSET"), offered("BALE")});
    OrderFacts facts;
    for (const char* code : {":BM1", ":BM2", ":EAN_KR", ":BOP", ":EMB"})
        facts.checkedCodes << QString(code).leftJustified(15);
    facts.packingNote = true;
    plan.add("SITO", 1, true);
    // The list has a fixed order, whatever the order of the codes, and names screen print once
    // although the single SITO row already answers one of the two runs.
    EXPECT_THAT(plan.missingOperations(facts),
                ElementsAre("Ofsetovým tiskem", "Síto tiskem", "Balením karet", "Datifikací"))
        << "two kinds of screen print need two runs";
    plan.add("SITO", 2, true);
    plan.add("OFSET", 1, true);
    plan.add("BALE", 1, true);
    // The second SITO row settles the other screen run. Nothing was added for the last operation,
    // so it alone remains.
    EXPECT_THAT(plan.missingOperations(facts), ElementsAre("Datifikací"));
}

} // namespace
} // namespace tavelorn
