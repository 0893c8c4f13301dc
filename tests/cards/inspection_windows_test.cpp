/*
 * Drives the inspection line, card sorting and personalisation check windows as a user would, on
 * the counting plant's order K2026-001 and on orders added in a second unit. The usual path is to
 * seed records with recorded(), open a window, choose the order, type and save, then read back
 * records(), tasks() or the window's totals. The tests choose the order again after a save,
 * because the totals shown are those of the chosen order. In the codes of the first two windows
 * the start tells line (KA) from hand (KK) and the third character is the appearance level, "-"
 * standing for none.
 */
#include "counting_plant.h"
#include "cards/inspection/inspection_windows.h"
#include "cards/records/operation_records.h"
#include "core/writes/row_writes.h"
#include "handles/syjedn.h"
#include "handles/vyprty.h"
#include "platform/formula/registry.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Fills the gap between quantity and shift letter in a row of records(), hence the space at both
// ends: "KAHDOBRE 500" + by + "O" is one whole row.
const QString by = " _SPRAVCE _SPRAVCE 02.03.2026 ";

struct InspectionWindows : CountingPlant {
    /// Without an order, as a menu row with a recipient opens it.
    void open(const QString& className, const QString& recipient = {}) {
        // The empty number leaves the window without an order, so the tests call choose() before
        // they enter quantities.
        openFor(className, DocumentNumber(), recipient);
    }
};

TEST_F(InspectionWindows, TheInspectionLineKeepsItsRecordsApartByTheAppearance) {
    // KAHDOBREX differs from KAHDOBRE only by its tail: a total that matched codes by their
    // beginning would show 75 at level H instead of 70.
    recorded({{"KAHDOBRE", 70}, {"KAHDOBREX", 5}, {"KA-DOBRE", 40}, {"KAHODPAD", 3}});
    open("stkorvainsp");
    EXPECT_EQ(user.title(), "Inspekční linka");
    choose("K2026-001");
    EXPECT_EQ(user.text("vysk0"), "40") << "no appearance is the level -";
    // The quantity and shift go in before the appearance on purpose, to show that picking it wipes
    // both. Real entries must therefore follow the pick, as they do below.
    user.type("vysk", "100").pick("smena", "R").pick("urovenzprac", "H");
    EXPECT_EQ(user.text("vysk"), "0") << "choosing the appearance clears what was typed";
    EXPECT_EQ(user.text("smena"), "");
    EXPECT_EQ(user.text("vysk0"), "70") << "a longer code is another measure";
    EXPECT_EQ(user.text("zvysk0"), "3");

    user.type("vysk", "500").type("zvysk", "20").type("rezie0", "30").type("pripr", "4").pick("smena", "O");
    user.picture(inRunFolder("inspekce.png"));
    user.click("Uložit");
    // The first four rows are the seeded ones; the save adds one row for each box filled: good
    // cards, waste, processing time and preparation.
    EXPECT_THAT(records(order).mid(4), ElementsAre("KAHDOBRE 500" + by + "O", "KAHODPAD 20" + by + "O",
                                                   "KAHDOBA 30" + by + "O", "KAHPRIPR 4" + by + "O"));
    choose("K2026-001");
    EXPECT_EQ(user.text("urovenzprac"), "") << "a new order starts with no appearance";
    EXPECT_EQ(user.text("rezie1"), "0,000");
    user.pick("urovenzprac", "H");
    // 70 seeded and 500 just saved. The 40 at level "-" stay out.
    EXPECT_EQ(user.text("vysk0"), "570");
    EXPECT_EQ(user.text("rezie1"), "30,000");

    // Missing good cards only raise a question here: once it is answered with OK, the waste of 5
    // is written on its own.
    user.type("zvysk", "5").pick("smena", "R").click("Uložit");
    user.sees("Není zadáno množství dobrých karet.").click("OK");
    EXPECT_EQ(records(order).last(), "KAHODPAD 5" + by + "R");
}

// Level 0 and no appearance are stored under different codes but read as one group, while H stays
// separate.
TEST_F(InspectionWindows, HandSortingWritesGradeOneAndWasteAtTheLevelAndCountsNoneAndZeroTogether) {
    open("stkorvakkart");
    EXPECT_EQ(user.title(), "Třídění karet");
    choose("K2026-001");
    user.type("k10", "500").type("ko0", "20").pick("smena", "R").click("Uložit");
    choose("K2026-001");
    user.pick("urovenzprac", "0");
    user.type("k10", "300").type("ko0", "10").pick("smena", "R").click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("KK-1JAKOST 500" + by + "R", "KK-ODPAD 20" + by + "R",
                                            "KK01JAKOST 300" + by + "R", "KK0ODPAD 10" + by + "R"));
    // Grade one sorted on the inspection line, added after the hand sorting to show that the total
    // joins both sources.
    recorded({{"KA-1JAKOST", 50}, {"KAH1JAKOST", 7}});
    choose("K2026-001");
    // 500 + 300 by hand and 50 from the line make 850; the 7 at level H are left out. The waste is
    // 20 + 10 = 30.
    EXPECT_EQ(user.text("k11"), "850") << "levels - and 0, hand and line";
    EXPECT_EQ(user.text("ko1"), "30");
    user.pick("urovenzprac", "H");
    EXPECT_EQ(user.text("k11"), "7");
}

// A repeated sorting moves cards from waste to grade one, so it writes a positive grade one row
// and an equal negative waste row. The limit is the recorded waste of hand and line together.
TEST_F(InspectionWindows, ARepeatedSortingTakesItsGradeOneCardsOutOfTheWaste) {
    recorded({{"KK-ODPAD", 30}, {"KA-ODPAD", 12}});
    open("stkorvakkart");
    choose("K2026-001");
    EXPECT_EQ(user.text("ko1"), "42");
    // Typed while the basic sorting is still selected, since the next step disables the box. The
    // value survives the switch and is saved as a waste row of its own.
    user.type("ko0", "4");
    user.tabTo("trid").press("DOWN");
    EXPECT_FALSE(user.isEnabled("ko0")) << "a repeated sorting takes no waste of its own";
    EXPECT_EQ(user.text("ko0"), "4");
    // One more than the 42 recorded as waste. The 4 typed but not yet saved do not raise the
    // limit.
    user.type("k10", "43").press("TAB").sees("Opakovaným tříděním nelze získat více karet I.").click("OK");
    EXPECT_EQ(user.focus(), "k10");
    user.type("k10", "30").pick("smena", "R");
    user.picture(inRunFolder("trideni.png"));
    user.click("Uložit");
    EXPECT_THAT(records(order).mid(2),
                ElementsAre("KK-1JAKOST 30" + by + "R", "KK-ODPAD 4" + by + "R", "KK-ODPAD -30" + by + "R"));
    // The save also puts the kind back to the basic sorting, which enables the waste box again.
    EXPECT_EQ(user.text("trid"), "Základní třídění ruční");
    EXPECT_TRUE(user.isEnabled("ko0"));

    choose("K2026-001");
    // 42 recorded + 4 new - 30 recovered = 16.
    EXPECT_EQ(user.text("ko1"), "16");
    user.tabTo("trid").press("DOWN", "DOWN", "DOWN");
    EXPECT_EQ(user.text("trid"), "Opakované třídění na inspekční lince");
    // Exactly the remaining waste, so it is accepted. KA-ODPAD alone holds only 12, but the limit
    // looks at the joint waste; the rows take the line's KA codes because of the kind chosen.
    user.type("k10", "16").pick("smena", "R").click("Uložit");
    EXPECT_THAT(records(order).mid(5), ElementsAre("KA-1JAKOST 16" + by + "R", "KA-ODPAD -16" + by + "R"));
}

// Without OPRVYRMN a negative count is refused outright. With it the user gets a warning, and the
// count may cancel no more than was already sorted.
TEST_F(InspectionWindows, ACancelledSortingIsRefusedBeyondWhatWasSorted) {
    recorded({{"KK-1JAKOST", 8}, {"KK-ODPAD", 3}});
    open("stkorvakkart");
    choose("K2026-001");
    user.type("k10", "-8").press("TAB").sees("Množství musí být > 0.").click("OK");
    user.type("k10", "0").click("Zavřít");

    firm.set("OPRVYRMN", true, {"VY"});
    open("stkorvakkart");
    choose("K2026-001");
    // Two messages in a row: the warning about a negative count, then the refusal, because 10
    // exceeds the 8 sorted. The focus returns to the box.
    user.type("k10", "-10").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.sees("Počet rušených karet I. musí být <= počtu již přebraných karet.").click("OK");
    EXPECT_EQ(user.focus(), "k10");
    // Cancelling all 8 is still allowed, so only the warning appears; the waste of -4 then fails
    // against its own limit of 3.
    user.type("k10", "-8").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.type("ko0", "-4").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.sees("Počet rušených odpadu musí být <= počtu již přebraných karet.").click("OK");
    user.type("ko0", "0").pick("smena", "R").click("Uložit");
    EXPECT_EQ(records(order).last(), "KK-1JAKOST -8" + by + "R");
}

TEST_F(InspectionWindows, NoSortedCardsSaveOnlyWithOprvyrmnAndKeepTheirMinutes) {
    open("stkorvakkart");
    choose("K2026-001");
    user.type("rezie0", "30").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet kontrolovaných karet.").click("OK");
    // The order is still in the window, so the save was stopped and the typed minutes were kept.
    EXPECT_EQ(user.text("doklad"), order.text());
    user.click("Zavřít");

    firm.set("OPRVYRMN", true, {"VY"});
    open("stkorvakkart");
    choose("K2026-001");
    user.type("rezie0", "30").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet kontrolovaných karet.").click("OK");
    // The same message, but this time the save went through and cleared the order. The single row
    // below also proves that the first attempt wrote nothing.
    EXPECT_EQ(user.text("doklad"), "");
    EXPECT_THAT(records(order), ElementsAre("KK-DOBA 30" + by + "R")) << "an entered time is never lost";
}

TEST_F(InspectionWindows, HandSortingBeyondThePunchedCardsRaisesATaskForTheRecipient) {
    // At no appearance 900 + 40 + 50 = 990 cards are sorted against 1000 punched, leaving room for
    // 10. The 500 at level 0 would break the limit if they were counted.
    recorded(
        {{"VY-VYSEK", 1000}, {"KK-1JAKOST", 900}, {"KK-2JAKOST", 40}, {"KK-ODPAD", 50}, {"KK0ODPAD", 500}});
    // Kind counts from 1, the one preselected, so kind 1 needs no key press. The recipient is
    // given at opening, which is why each sorting opens its own window.
    const auto sort = [this](const QString& recipient, int kind, const QString& gradeOne) {
        open("stkorvakkart", recipient);
        choose("K2026-001");
        user.tabTo("trid");
        for (int i = 1; i < kind; ++i)
            user.press("DOWN");
        user.type("k10", gradeOne).pick("smena", "R").click("Uložit");
        user.click("Zavřít");
    };
    sort("NOVAK", 1, "10");
    EXPECT_THAT(tasks(), ElementsAre()) << "1000 sorted of 1000 punched, the level 0 apart";
    sort("NOVAK", 3, "20");
    EXPECT_THAT(tasks(), ElementsAre()) << "the inspection line's sorting is not counted";
    // This brings the hand sorting to 1001, already over the limit, so only the missing recipient
    // keeps the task away.
    sort("", 1, "1");
    EXPECT_THAT(tasks(), ElementsAre()) << "no recipient, no check";
    // 1002 and then 1003 cards: each save over the limit raises its own task, even when an equal
    // one exists.
    sort("NOVAK", 1, "1");
    sort("NOVAK", 1, "1");
    const QString task = "NOVAK Zkontrolováno více karet než bylo vyseknuto.";
    EXPECT_THAT(tasks(), ElementsAre(task, task));
}

TEST_F(InspectionWindows, TheOutputCheckListsThePersonalisationOfTheOrderOrOfItsCollectiveProject) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("VY", "01"));
    // Copies the row of unit 01 and changes only its number and name, so the new unit inherits the
    // remaining settings.
    units.insert(Record(units.record()).set({{syjedn::jednno, "02"}, {syjedn::nazev, "Personalizace"}}));
    const Unit personalisation(firm.database(), "VY", "02");
    Cursor headers = openHeaders(personalisation);
    const auto header = [&](const QString& serial, const QString& project, const QString& product) {
        Record row = headers.newRecord();
        row.set({{sypohb::vcislo, serial}, {sypohb::projekt, project}, {sypohb::kodsest, product}});
        // The document number is taken from the row MainIns returns, not from the one passed in.
        return DocumentNumber(MainIns(headers, row, WriteContext(personalisation))[sypohb::doklad]);
    };
    // Four orders share project P1, but only the two PPOLY products in it are listed together. The
    // PPOLY of P2 and the PPERSON of P1 carry the odd quantities 99 and 98, which would show up if
    // they were mixed in.
    const DocumentNumber single = header("PERS-001", "P1", "KP-DEBET");
    const DocumentNumber poly = header("PERS-002", "P1", "PPOLY-A");
    const DocumentNumber polyOfProject = header("PERS-003", "P1", "PPOLY-B");
    const DocumentNumber polyElsewhere = header("PERS-004", "P2", "PPOLY-A");
    const DocumentNumber personOfProject = header("PERS-005", "P1", "PPERSON");
    const Unit unit = books.unitOf(order);
    const auto write = [&](const DocumentNumber& to, std::vector<Measure> measures, Date on) {
        appendRecords(unit, to, {.measures = std::move(measures), .booking = bookingFor(unit, "", on, "R")});
    };
    // Covers the edges of the list: 0.4 is shown as 0, DA-XYZ has no text and appears by its code,
    // and TI-LIC is left out. The envelopes are written first but listed after the DA records.
    write(single, {{"PL-OBALKY", 1500}, {"DA-EMB", Decimal::fromScaled(4, 1)}, {"DA-XYZ", 12}, {"TI-LIC", 5}},
          Date(2025, 2, 3));
    write(polyOfProject, {{"DA-MP", 2000}, {"PL-OBALKY", 10}}, Date(2025, 2, 4));
    write(poly, {{"PL-OBALKY", 7}}, Date(2025, 2, 5));
    write(polyElsewhere, {{"DA-MP", 99}}, Date(2025, 2, 5));
    write(personOfProject, {{"DA-MP", 98}}, Date(2025, 2, 5));
    Cursor types = unit.open(vyprty::table);
    for (const auto& [code, text] : {std::pair{"PL-OBALKY", "Vložení do obálek"},
                                     {"DA-EMB", "Embossing"},
                                     {"DA-MP", "Kódování magnetické pásky"}})
        types.insert({{vyprty::korvaoptyp, code}, {vyprty::popis, text}});

    open("stkorvavystkpers");
    EXPECT_EQ(user.title(), "Výstupní kontrola personalizace");
    EXPECT_FALSE(user.isVisible("Uložit"));
    EXPECT_FALSE(user.isVisible("smena"));
    user.type("vcislo", "PERS").press("ALT+DOWN"); // the beginning alone would take PERS-001 at once
    QStringList offered;
    for (const QStringList& row : user.rows("vcislo"))
        offered << row[0];
    EXPECT_THAT(offered, ElementsAre("PERS-001", "PERS-002", "PERS-003", "PERS-004", "PERS-005"))
        << "only the orders of VY02";
    user.press("ESC");
    const QString who = " " + session().gaktjmeno;
    const auto shown = [this] { return user.text("vysledek").split('\n'); };
    choose("PERS-001");
    EXPECT_THAT(shown(),
                ElementsAre("Datifikace", "03.02.2025 - Embossing: 0" + who, "03.02.2025 - DA-XYZ: 12" + who,
                            "03.02.2025 - Vložení do obálek: 1 500" + who));
    choose("PERS-002");
    // The rows come from PERS-002 and PERS-003 and are not sorted by date: the 7 of the 5th stand
    // before the 10 of the 4th.
    EXPECT_THAT(shown(), ElementsAre("Datifikace", "04.02.2025 - Kódování magnetické pásky: 2 000" + who,
                                     "05.02.2025 - Vložení do obálek: 7" + who,
                                     "04.02.2025 - Vložení do obálek: 10" + who))
        << "the data of the whole project first, then its mailing";
    user.picture(inRunFolder("kontrola_personalizace.png"));
    choose("PERS-005");
    EXPECT_THAT(shown(), ElementsAre("Datifikace", "05.02.2025 - Kódování magnetické pásky: 98" + who));
    // Called directly, the list ends its lines with a carriage return and line feed, the last one
    // included.
    EXPECT_EQ(stkorvavystkpers::personalisationList(personalisation, books.header(personOfProject)),
              "Datifikace\r\n05.02.2025 - Kódování magnetické pásky: 98" + who + "\r\n");
    user.click("Zavřít");

    Value result;
    // A missing answer would become true, so the false expected below must come from vratvyst
    // itself. It is read only after the window is closed.
    user.start([&] { result = Value(stkorvabase::vratvyst<stkorvavystkpers>(order).value_or(true)); });
    EXPECT_EQ(user.text("vysledek"), "Datifikace") << "an order of another unit opened for it";
    user.click("Zavřít");
    EXPECT_EQ(result, Value(false));
}

} // namespace
} // namespace tavelorn
