// The wage page at its edges: its boxes, what a new row holds and leaves empty, a loaded row filled back and
// saved keeping what the page does not write, a row removed meanwhile, and the cancellation's two answers.

#include "plant_pages.h"
#include "platform/values/clock.h"
#include "support/box_widths.h"
#include "support/offered_rights.h"

namespace tavelorn {
namespace {

/// Plant NP1 keeps wages.
class WagePageEdges : public PlantPages {
protected:
    WagePageEdges() {
        session()
            .firm()
            .open(provozy::table.text())
            .insert({{provozy::provoz, "NP1"},
                     {provozy::popis, "Mzdy"},
                     {provozy::prtyp, 6},
                     {provozy::vyjednno, "VY01"},
                     {provozy::lokace, "01"}});
    }

    /// A worker's maintenance: 7.5 hours and 1 of overtime, paid as an amount of 1250.
    void enterWage() {
        user.retype("iscislo", "Údržba strojů").retype("mc", "7,5").retype("pc", "1");
        user.click("pruvlakm1").press("RIGHT", "RIGHT").retype("castka", "1250");
    }

    std::vector<Record> statements() {
        std::vector<Record> rows;
        if (rowsOf(vykazy::table) > 0)
            for (const Record& row : openTable(vykazy::table).all())
                rows.push_back(row);
        return rows;
    }

    bool windowOpen() { return user.windows().contains("Výrobní operace"); }
};

// The kind of work takes 32 characters. The amount waits for "Částka" to be chosen and left; it takes the
// largest that its mask gives. The hours take one decimal: 7.25 is not stored as such.
TEST_F(WagePageEdges, TheBoxesKeepToTheirWidthsAndMasks) {
    open();
    header("NP1");
    expectBoxesTakeTheirWidths(user, {{.box = "iscislo", .width = 32, .typed = QString(32, 'D')}});
    EXPECT_FALSE(user.isEnabled("castka"));
    EXPECT_EQ(user.text("castka").remove('0').remove(',').trimmed(), "");
    user.click("pruvlakm1").press("RIGHT", "RIGHT").press("TAB");
    EXPECT_TRUE(user.isEnabled("castka"));
    user.retype("castka", "99999,999");
    EXPECT_EQ(user.text("castka").remove(' '), "99999,999");
    user.click("mc").press("CTRL+A").type("7,25").press("TAB");
    while (user.isAsked("Zadejte"))
        user.press("ENTER");
    user.click("Uložit");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0][vykazy::mch], Decimal(725) / 100);
    EXPECT_EQ(rows[0][vykazy::odist], Decimal(99999999) / 1000);
}

// A new row takes the header, the page, the user and its own number, and leaves the material, the order, the
// location and the other hours empty; the header's order is cleared after the save, the kind of work stays.
TEST_F(WagePageEdges, ANewRowHoldsTheHeaderAndThePageOnly) {
    open();
    header("NP1");
    user.retype("zakazka", "Z3");
    enterWage();
    user.click("Uložit");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    const Record& row = rows[0];
    EXPECT_EQ(row[vykazy::provoz], "NP1");
    EXPECT_EQ(row[vykazy::datum], Date(2026, 3, 2));
    EXPECT_EQ(row[vykazy::zakazka], "Z3");
    EXPECT_EQ(row[vykazy::iscislo], "Údržba strojů");
    EXPECT_EQ(row[vykazy::mch], Decimal(75) / 10);
    EXPECT_EQ(row[vykazy::pch], Decimal(1));
    EXPECT_EQ(row[vykazy::pruvlakm1], Decimal(3));
    EXPECT_EQ(row[vykazy::odist], Decimal(1250));
    EXPECT_EQ(row[vykazy::zadaval], session().gaktjmeno);
    EXPECT_EQ(DateTime(row[vykazy::datzada]).date(), Clock::today());
    EXPECT_EQ(row[vykazy::id], Decimal(1));
    for (const auto& field :
         {vykazy::ikod, vykazy::okod, vykazy::oscislo, vykazy::typtahu, vykazy::lokace, vykazy::gkod})
        EXPECT_EQ(row[field], "") << field.name().toStdString();
    for (const auto& field : {vykazy::omnoz, vykazy::pruvlakm2, vykazy::muh, vykazy::puh})
        EXPECT_EQ(row[field], Decimal(0)) << field.name().toStdString();
    EXPECT_TRUE(row[vykazy::doklad].isEmpty());
    EXPECT_EQ(user.text("zakazka"), "");
    EXPECT_EQ(user.text("iscislo"), "Údržba strojů");
    EXPECT_EQ(user.text("castka").remove(' '), "1250,000");
}

// A saved wage, since given a code, a weight and a location by another hand, loaded by "<": the page shows
// its kind of work, hours and amount; saved with 6 hours it is rewritten in place keeping those three, and
// the window closes.
TEST_F(WagePageEdges, ALoadedRowIsFilledBackAndKeepsWhatThePageDoesNotWrite) {
    open();
    header("NP1");
    enterWage();
    user.click("Uložit");
    {
        Cursor rows = openTable(vykazy::table);
        rows.goTo(1);
        rows.update({{vykazy::okod, "KEEP"}, {vykazy::omnoz, Decimal(5)}, {vykazy::lokace, "02"}});
    }
    user.click("<");
    EXPECT_EQ(user.text("iscislo"), "Údržba strojů");
    EXPECT_EQ(user.text("mc"), "7,5");
    EXPECT_EQ(user.text("pc"), "1,0");
    EXPECT_EQ(user.text("castka").remove(' '), "1250,000");
    user.retype("mc", "6");
    user.click("Uložit");
    EXPECT_FALSE(windowOpen());
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][vykazy::mch], Decimal(6));
    EXPECT_EQ(rows[0][vykazy::pruvlakm1], Decimal(3));
    EXPECT_EQ(rows[0][vykazy::odist], Decimal(1250));
    EXPECT_EQ(rows[0][vykazy::okod], "KEEP");
    EXPECT_EQ(rows[0][vykazy::omnoz], Decimal(5));
    EXPECT_EQ(rows[0][vykazy::lokace], "02");
    EXPECT_EQ(rows[0][vykazy::id], Decimal(1));
}

// Two wages; the second loaded and then removed by another user: its save appends a row whose ID is its own
// record number, 3, and the window closes.
TEST_F(WagePageEdges, ARowRemovedMeanwhileIsSavedAsANewOne) {
    open();
    header("NP1");
    enterWage();
    user.click("Uložit");
    user.click("Uložit");
    user.click("<");
    {
        Cursor rows = openTable(vykazy::table);
        rows.goTo(2);
        rows.remove();
    }
    user.retype("mc", "3");
    user.click("Uložit");
    EXPECT_FALSE(windowOpen());
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][vykazy::id], Decimal(1));
    EXPECT_EQ(rows[1][vykazy::id], Decimal(3));
    EXPECT_EQ(rows[1][vykazy::mch], Decimal(3));
}

// "Zrušit" asks; Cancel keeps the row and still closes the window; OK removes it and closes; on a row that
// another user removed meanwhile OK only closes.
TEST_F(WagePageEdges, TheCancellationClosesTheWindowWhicheverTheAnswer) {
    grantOffered(shell, "ZOBRVYDEL", true, {.module = "SY"});
    open();
    header("NP1");
    enterWage();
    user.click("Uložit");
    user.click("Uložit");
    user.click("<");
    user.click("Zrušit").sees("Opravdu chcete zrušit tento záznam?").click("Zrušit");
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(statements().size(), 2u);

    open();
    user.pick("provoz", "NP1");
    if (user.isAsked("Poslední zadaný výkaz"))
        user.press("ENTER");
    user.click("<");
    user.click("Zrušit").sees("Opravdu chcete zrušit tento záznam?").click("OK");
    EXPECT_FALSE(windowOpen());
    std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][vykazy::id], Decimal(1));

    open();
    user.pick("provoz", "NP1");
    if (user.isAsked("Poslední zadaný výkaz"))
        user.press("ENTER");
    user.click("<");
    {
        Cursor table = openTable(vykazy::table);
        table.goTo(1);
        table.remove();
    }
    user.click("Zrušit").sees("Opravdu chcete zrušit tento záznam?").click("OK");
    while (user.isAsked("mezitím"))
        user.press("ENTER");
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(statements().size(), 0u);
}

// The page's labels and options as its table gives them; the hours step by a half. An amount typed under
// "Částka" and left standing when "Pevná sazba" is chosen again is stored all the same, under the fixed rate.
// Saved again at once, the page writes a second row of the same kind of work, rate and amount, with no hours.
TEST_F(WagePageEdges, AnAmountLeftUnderTheFixedRateIsStoredAndASecondSaveHasNoHours) {
    open();
    header("NP1");
    for (const char* label :
         {"Druh práce", "Mzda Č.(h)", "Přesčas Č.(h)", "Pevná sazba", "Hodinový průměr", "Částka"})
        user.sees(label);
    user.click("mc").press("UP");
    EXPECT_EQ(user.text("mc"), "0,5");
    enterWage();
    user.click("pruvlakm1").press("LEFT", "LEFT").press("TAB");
    EXPECT_FALSE(user.isEnabled("castka"));
    user.click("Uložit");
    user.click("Uložit");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    for (const Record& row : rows) {
        EXPECT_EQ(row[vykazy::iscislo], "Údržba strojů");
        EXPECT_EQ(row[vykazy::pruvlakm1], Decimal(1));
        EXPECT_EQ(row[vykazy::odist], Decimal(1250));
    }
    EXPECT_EQ(rows[0][vykazy::mch], Decimal(75) / 10);
    EXPECT_EQ(rows[0][vykazy::pch], Decimal(1));
    EXPECT_EQ(rows[1][vykazy::mch], Decimal(0));
    EXPECT_EQ(rows[1][vykazy::pch], Decimal(0));
    EXPECT_EQ(rows[1][vykazy::id], Decimal(2));
}

} // namespace
} // namespace tavelorn
