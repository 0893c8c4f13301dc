// The route of mandatory states at its edges. The received orders' states for routes, in their sequence:
// PRIJATA, POTVRZENA, VYRIZUJE, EXPEDOVANA, VYRIZENA; the working date is 1.3.2026, the order due on
// 11.3.2026, so that with three passable rows the middle one falls on 1.3. + 10 / 2 = 6.3.

#include "route_editor_fixture.h"

#include "codelists/module.h"
#include "documents/module.h"
#include "handles/state_definition.h"
#include "handles/state_route.h"
#include "rules/module.h"
#include "support/row_colours.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"
#include "workflow/states.h"
#include "workflow/states/route_editor.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class RouteEditorEdges : public RouteEditorFixture {
protected:
    RouteEditorEdges() { setFollowUps("VYRIZUJE", "VYRIZENA"); }
    /// The colour of the text of the row's "Stav", by name: red, blue, black, or as drawn.
    QString inkOf(int row) {
        const QString ink = rowInks("seznam", row).at(1);
        const auto channel = [&](int at) { return ink.mid(at, 2).toInt(nullptr, 16); };
        const int red = channel(1), green = channel(3), blue = channel(5);
        if (red >= 128 && std::max(green, blue) <= 64)
            return "red";
        if (blue >= 128 && std::max(red, green) <= 64)
            return "blue";
        if (std::max({red, green, blue}) <= 64)
            return "black";
        return ink;
    }
};

// The check box has no heading; the ends are red and can be neither unticked nor redated; a passable row is
// blue, another black.
TEST_F(RouteEditorEdges, TheEndsAreFixedAndTheColoursTellWhatIsPassed) {
    open();
    EXPECT_EQ(user.headers("seznam"), (QStringList{"", "Stav", "Datum"}));
    ASSERT_EQ(user.column("seznam", "Stav").size(), 5);
    EXPECT_EQ(inkOf(0), "red");
    EXPECT_EQ(inkOf(4), "red");
    EXPECT_EQ(inkOf(1), "black");
    user.clickCell("seznam", 1, "");
    EXPECT_EQ(inkOf(1), "blue");
    EXPECT_EQ(inkOf(2), "black");
    for (const int end : {0, 4}) {
        SCOPED_TRACE(end);
        user.clickCell("seznam", end, "Datum").type("20.03.2026\t");
        user.clickCell("seznam", end, "");
    }
    EXPECT_THAT(user.column("seznam", "Datum"),
                ElementsAre("01.03.2026", "06.03.2026", "", "", "11.03.2026"));
    user.click("Nastavit");
    EXPECT_TRUE(confirmed);
    EXPECT_THAT(route(order), ElementsAre("PRIJATA+01.03.2026", "POTVRZENA+06.03.2026", "VYRIZUJE-",
                                          "EXPEDOVANA+11.03.2026", "VYRIZENA-"));
}

// A date typed into a passable row is what is set; Esc closes as "Zavřít" does.
TEST_F(RouteEditorEdges, ATypedDateIsSetAndEscapeSetsNothing) {
    open().clickCell("seznam", 1, "").clickCell("seznam", 1, "Datum").press("CTRL+A").type("09.03.2026\n");
    EXPECT_EQ(user.column("seznam", "Datum")[1], "09.03.2026");
    user.click("Nastavit");
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(route(order)[1], "POTVRZENA+09.03.2026");

    // Ticked and unticked again, VYRIZUJE (with VYRIZENA) spreads the dates anew over the three passed rows.
    open().clickCell("seznam", 1, "Datum").press("CTRL+A").type("08.03.2026\n");
    user.clickCell("seznam", 2, "").clickCell("seznam", 2, "");
    EXPECT_EQ(user.column("seznam", "Datum")[1], "06.03.2026") << "a check-box change spreads the dates anew";
    user.click("Zavřít");

    open().clickCell("seznam", 2, "").press("ESC");
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(route(order)[2], "VYRIZUJE-");
}

// Due before the working date, both ends fall on the due date; an order that is not in its header table ends
// on the working date, and so begins.
TEST_F(RouteEditorEdges, TheEndsFallOnTheEarlierDateOrOnTheWorkingDate) {
    dueOn(Date(2026, 2, 25));
    open();
    EXPECT_THAT(user.column("seznam", "Datum"), ElementsAre("25.02.2026", "", "", "", "25.02.2026"));
    user.click("Zavřít");

    const DocumentNumber missing("OP0199999999");
    open(missing);
    EXPECT_THAT(user.column("seznam", "Datum"), ElementsAre("01.03.2026", "", "", "", "01.03.2026"));
    user.click("Nastavit");
    EXPECT_TRUE(confirmed);
}

// POTVRZENA brings VYRIZENA in right behind it; VYRIZUJE names it too, and so gets neither a second row nor a
// link to it.
TEST_F(RouteEditorEdges, AFollowUpAlreadyListedGetsNoSecondRowAndNoLink) {
    setFollowUps("POTVRZENA", "VYRIZENA");
    open();
    ASSERT_THAT(user.column("seznam", "Stav"),
                ElementsAre("PRIJATA - Přijata, čeká na potvrzení", "POTVRZENA - Potvrzena odběrateli",
                            "VYRIZENA - Vyřízena", "VYRIZUJE - Vyřizuje se", "EXPEDOVANA - Expedována"));
    user.clickCell("seznam", 3, "");
    EXPECT_THAT(user.column("seznam", "Datum"),
                ElementsAre("01.03.2026", "", "", "06.03.2026", "11.03.2026"));
    user.click("Zavřít");
}

// Only PRIJATA belongs to routes: one row, passable, on the earlier of the working date and the due date. No
// state for routes at all: no window, and the route is refused.
TEST_F(RouteEditorEdges, ASingleStateIsTheWholeRouteAndNoneGivesNoWindow) {
    Cursor definitions = openStates(firm.unit("OP"));
    for (const Record& row : definitions.clone().all()) {
        definitions.seek(row[state_definition::stav]);
        definitions.update({{state_definition::ripr, row[state_definition::stav] == u"PRIJATA"}});
    }
    open();
    EXPECT_THAT(user.column("seznam", "Datum"), ElementsAre("01.03.2026"));
    user.click("Nastavit");
    EXPECT_TRUE(confirmed);
    EXPECT_THAT(route(order), ElementsAre("PRIJATA+01.03.2026"));

    ASSERT_TRUE(definitions.seek(QString("PRIJATA")));
    definitions.update({{state_definition::ripr, false}});
    confirmed = true;
    open();
    EXPECT_EQ(user.title(), "") << "no window";
    EXPECT_FALSE(confirmed);
}

// POTVRZENA names six states outside the sequence: they stand behind it in the order named, and ticking it
// passes the first five with it, not the sixth.
TEST_F(RouteEditorEdges, OnlyTheFirstFiveFollowUpsGoWithTheirState) {
    Cursor definitions = openStates(firm.unit("OP"));
    for (const char* extra : {"K1", "K2", "K3", "K4"})
        definitions.insert({{state_definition::stav, QString(extra)},
                            {state_definition::popis, QString("Kontrola")},
                            {state_definition::poradi, 0}});
    setFollowUps("POTVRZENA", "POZASTAVENA,STORNOVANA,K1,K2,K3,K4");
    ASSERT_TRUE(definitions.seek(QString("POTVRZENA")));
    ASSERT_EQ(definitions[state_definition::riprstavy], "POZASTAVENA,STORNOVANA,K1,K2,K3,K4");
    open();
    QStringList codes;
    for (const QString& shown : user.column("seznam", "Stav"))
        codes << shown.section(" - ", 0, 0);
    ASSERT_EQ(codes, (QStringList{"PRIJATA", "POTVRZENA", "POZASTAVENA", "STORNOVANA", "K1", "K2", "K3", "K4",
                                  "VYRIZUJE", "VYRIZENA", "EXPEDOVANA"}));
    user.clickCell("seznam", 1, "");
    const QStringList dates = user.column("seznam", "Datum");
    for (int row = 1; row <= 6; ++row)
        EXPECT_NE(dates[row], "") << codes[row].toStdString() << " passes with POTVRZENA";
    EXPECT_EQ(dates[7], "") << "the sixth follow-up is not linked";
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
