// The planner of the sample card plant moves a new order into its planning state: the route is proposed from
// the states that the plant plans, dated from today to the due date, and the state stands once it is saved.

#include "sample_plant.h"

#include "support/pdf_text.h"

#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "handles/vyripr.h"
#include "workflow/actions/state_action.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;

using RouteStory = SamplePlant;

/// The order's stored route as "position state date comment", bound rows marked with "*".
QStringList storedRoute(const Unit& unit, const DocumentNumber& order) {
    // The rows come in the order of their positions, which the comparisons below rely on. The
    // outer trim drops the space that an empty comment would leave at the end.
    QStringList rows;
    for (const Record& row : unit.open(vyripr::table, "DOKLAD").startingWith(order))
        rows << QString("%1 %2 %3%4 %5")
                    .arg(row[vyripr::poradi].trimmed(), row[vyripr::stav].trimmed(),
                         czech::date(row[vyripr::datum]), row[vyripr::zmena] ? "*" : "",
                         row[vyripr::koment].trimmed())
                    .trimmed();
    return rows;
}

// The planning is begun twice: closing the window refuses the state and must leave both the header
// and the route table untouched, so that the second start proposes from nothing again.
TEST_F(RouteStory, ANewOrderGetsItsRouteProposedAndThePlanningStateStandsOnceItIsSaved) {
    const DocumentNumber order("VY0100000006");
    const Unit unit = books->unitOf(order);
    // The change runs inside user.start because it opens the planning window and finishes only
    // when the user leaves it; the test acts as that user in between.
    const auto plan = [&] { changeState(unit, order, Value(QString("PLANOVANI")), session().gaktjmeno); };

    user.start(plan);
    EXPECT_EQ(user.title(), "Plánování výrobního cyklu");
    EXPECT_EQ(user.text("vcislo"), "DRUHA-SERIE(19.01.2026)");
    user.click("Zavřít").sees("se nepodařilo změnit").click("OK");
    EXPECT_THAT(user.notices(), Contains("Výkonná funkce stavu PLANOVANI zápis stavu nepovolila."));
    EXPECT_EQ(books->header(order)[sypohb::stav], "ZADANY");
    EXPECT_THAT(storedRoute(unit, order), ElementsAre());

    user.start(plan);
    // The window shows descriptions where the table stores codes. The third row is the follow-up
    // that came in with the proof before it.
    EXPECT_THAT(user.column("trasa", "Stav"),
                ElementsAre("Předtisková příprava", "Korektura odeslána zákazníkovi", "Korektura schválena zákazníkem",
                            "Sbodováno, spotřeba zapsána", "Laminace šitů", "Vyseknuto", "Kontrola karet",
                            "Balení karet", "Karty expedovány zákazníkovi"))
        << "a card of no particular kind, packed by its note";
    // From 20 January to 13 February are 24 days, and nine rows have eight gaps, so each step is
    // exactly 3 days.
    EXPECT_THAT(user.column("trasa", "Datum"),
                ElementsAre("20.01.2026", "23.01.2026", "26.01.2026", "29.01.2026", "01.02.2026", "04.02.2026",
                            "07.02.2026", "10.02.2026", "13.02.2026"))
        << "nine steps spread over the 24 days to the due date";
    user.picture(inRunFolder("planovani_vyrobniho_cyklu.png"));
    user.pressAccessKey("Uložit");
    EXPECT_EQ(books->header(order)[sypohb::stav], "PLANOVANI");
    // The bound approval takes 521, directly after its proof at 520, and the following rows count
    // on from there: 541, 561 and so on up to 641.
    EXPECT_THAT(storedRoute(unit, order),
                ElementsAre("500 DTP 20.01.2026 Podklady od zákazníka zkontrolovat", "520 KOREK 23.01.2026",
                            "521 SCHVALENIKOREKT 26.01.2026*", "541 BODOVANI 29.01.2026", "561 LAMI 01.02.2026",
                            "581 VYSEK 04.02.2026", "601 KKAR 07.02.2026", "621 BALE 10.02.2026",
                            "641 EXPEDICE 13.02.2026"));

    // Opened again, the stored route is shown; a removed row is deleted and the others keep whether they
    // must be passed.
    Cursor routes = unit.open(vyripr::table);
    // The walk covers the whole table, so rows of other orders have to be passed over. The mark is
    // set behind the window's back; if saving rewrote the rows from the proposal, it would be
    // lost.
    for (bool more = routes.top(); more; more = routes.next()) {
        if (routes[vyripr::doklad] == order)
            routes.update({{vyripr::pruchod, true}});
    }
    // The answer is written by the lambda and read after the window has closed, so it lives in the
    // test's body.
    Value result;
    user.start([&] {
        StateActionCall call{order, true, "PLANOVANI"};
        // The call only points to this change, which therefore has to live until run returns.
        RunningChange change{.krokstavu = 1};
        call.change = &change;
        result = stateActions().run("STKORVAPLAN", call);
    });
    EXPECT_EQ(user.column("trasa", "Stav").size(), 9);
    // Rows count from 0, so 6 is KKAR. It is unbound and goes without a question, and the save
    // does not ask for it either.
    user.pickRow("trasa", 6).click("Odebrat").pressAccessKey("Uložit");
    EXPECT_EQ(result, Value(true));
    QStringList passed;
    for (const Record& row : unit.open(vyripr::table, "DOKLAD").startingWith(order))
        passed << row[vyripr::stav].trimmed() + (row[vyripr::pruchod] ? "+" : "-");
    // KKAR is gone from the table, and the plus on all the others shows that their rows kept the
    // mark through the save.
    EXPECT_THAT(passed, ElementsAre("DTP+", "KOREK+", "SCHVALENIKOREKT+", "BODOVANI+", "LAMI+", "VYSEK+", "BALE+",
                                    "EXPEDICE+"));
}

TEST_F(RouteStory, ThePlannerChangesTheRouteAndIsAskedAboutAnOperationThatTheOrderNeeds) {
    const DocumentNumber order("VY0100000006");
    const Unit unit = books->unitOf(order);
    user.start([&] { changeState(unit, order, Value(QString("PLANOVANI")), session().gaktjmeno); });
    // A bound row is removed alone, once the planner confirms it.
    user.pickRow("trasa", 2).click("Odebrat").sees("Opravdu ho chcete zrušit?").click("Zrušit");
    // Cancel leaves the row in place and still selected, so the next click on Odebrat needs no new
    // pick.
    EXPECT_EQ(user.column("trasa", "Stav").size(), 9);
    user.click("Odebrat").sees("Opravdu ho chcete zrušit?").click("OK");
    EXPECT_EQ(user.column("trasa", "Stav").size(), 8);
    // The packing note asks for packing.
    user.pickRow("trasa", 6).click("Odebrat");
    // With the approval gone, row 6 is the packing. Removing it must not take the dispatch behind
    // it, which is not bound to it.
    EXPECT_THAT(user.column("trasa", "Stav"), Contains("Karty expedovány zákazníkovi"));
    // Cancel at the question gives up the save but not the plan: the window stays open with the
    // changed route, and the table stays empty.
    user.pressAccessKey("Uložit").sees("Balením karet").click("Zrušit");
    EXPECT_EQ(user.title(), "Plánování výrobního cyklu");
    EXPECT_THAT(storedRoute(unit, order), ElementsAre());
    // Packing goes back in before the dispatch.
    user.pickRow("trasa", 6).pick("stavy", "Balení karet").click("Vložit");
    // Row 6 was the dispatch by then, and Vložit puts the new state before the selected row, so
    // packing returns to its old place. The last four of the eight rows are compared.
    EXPECT_EQ(user.column("trasa", "Stav").mid(4),
              (QStringList{"Vyseknuto", "Kontrola karet", "Balení karet", "Karty expedovány zákazníkovi"}));
    // The route as planned so far goes to the print manager.
    const QString printed = inRunFolder("plan_vyrobniho_cyklu.pdf");
    // The first Tisk belongs to the planning window and the second to the print manager, which
    // asks for the file only after the output and its type are chosen.
    user.click("Tisk").click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(printed);
    const QString text = pdfText(printed);
    // The date is the one that the packing row has after the dates were spread anew. Nothing is
    // stored yet, so the print can only have it from the open window.
    for (const QString expected : {"Plán výrobního cyklu", "Výrobní příkaz VY0100000006", "Balení karet", "10.02.2026"})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(user.title(), "Plánování výrobního cyklu");
    user.pressAccessKey("Uložit");
    EXPECT_EQ(books->header(order)[sypohb::stav], "PLANOVANI");
    // Eight rows share the 24 days in seven gaps of 3.43 days: 23.43, 26.86 and 30.29 January
    // round to the 23rd, 27th and 30th. Packing lies midway between 601 and 641, at 621, and the
    // positions of the other rows are unchanged by the removals.
    EXPECT_THAT(storedRoute(unit, order),
                ElementsAre("500 DTP 20.01.2026 Podklady od zákazníka zkontrolovat", "520 KOREK 23.01.2026",
                            "541 BODOVANI 27.01.2026", "561 LAMI 30.01.2026", "581 VYSEK 03.02.2026",
                            "601 KKAR 06.02.2026", "621 BALE 10.02.2026", "641 EXPEDICE 13.02.2026"));
}

TEST_F(RouteStory, CheckingTheStatesEvaluatesTheCommentOfAStateThatCameInBoundToAnother) {
    const DocumentNumber order("VY0100000006");
    const Unit unit = books->unitOf(order);
    // The plant's administrator gives the approval of the proof, which no route offers by itself, a comment.
    Cursor states = openStates(unit);
    // The update below writes to the row that the seek found, so the test must stop if there is
    // none.
    ASSERT_TRUE(states.seek(QString("SCHVALENIKOREKT")));
    // The text stands in quotes within the term because it is evaluated as an expression; the row
    // receives the words without them.
    states.update({{state_definition::ptext, ":K:\"Schválení doložit e-mailem\""}});
    user.start([&] { changeState(unit, order, Value(QString("PLANOVANI")), session().gaktjmeno); });
    ASSERT_EQ(user.column("trasa", "Stav")[2], "Korektura schválena zákazníkem");
    EXPECT_EQ(user.column("trasa", "Info")[2], "") << "taken in with the proof, without its comment";
    user.click("Command2");
    EXPECT_EQ(user.column("trasa", "Info")[2], "Schválení doložit e-mailem");
    // The check also goes over rows that already had their comment, and must leave the same text
    // there.
    EXPECT_EQ(user.column("trasa", "Info")[0], "Podklady od zákazníka zkontrolovat");
    user.pressAccessKey("Uložit");
    // The star shows that the row is still bound after its comment was filled in, and that the
    // comment reaches the table with the save.
    EXPECT_THAT(storedRoute(unit, order),
                Contains("521 SCHVALENIKOREKT 26.01.2026* Schválení doložit e-mailem"));
}

} // namespace
} // namespace tavelorn
