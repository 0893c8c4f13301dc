// The polygraphy windows at the card plant's orders: their captions and boxes, the cutting's refusal without
// a shift, the minutes of a table that keeps them in columns, and orders that are not or no longer there.

#include "counting_plant.h"

#include "entry_checks.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct PolygraphyEntries : CountingPlant {
    void open(const QString& type, const QString& order = {}) {
        user.start([=] {
            registry().call("GEN3PAROBJEKT", {"wpoly" + type, "stkorvapoly1", order, type, ""});
        });
    }
    void openCutting(const QString& order = {}) {
        user.start([=] { registry().call("GENKORVAOBJEKT", {"wrezani", "stkorvapoly2", order, ""}); });
    }
    void expectWidths() {
        const struct {
            const char* box;
            QString largest, over;
        } widths[]{{"sit0", "9999999", "10000000"},
                   {"odp0", "9999999", "10000000"},
                   {"rezie0", "9999,999", "10000"},
                   {"pripr", "9999,999", "10000"}};
        for (const auto& [box, largest, over] : widths) {
            SCOPED_TRACE(box);
            EXPECT_EQ(QString(user.text(box)).remove(',').remove('0'), "") << "starts at zero";
            user.retype(box, over).press("TAB");
            const QString told = user.notice();
            EXPECT_TRUE(told.contains("Zadejte číslo od") || told.contains("Číslo se do pole nevejde."))
                << told;
            EXPECT_EQ(user.focus(), box);
            user.retype(box, largest).press("TAB");
            EXPECT_EQ(user.text(box).remove(' ').remove(','), QString(largest).remove(','));
        }
        for (const char* total : {"sit1", "odp1", "rezie1", "pripr1"})
            EXPECT_TRUE(user.isReadOnly(total) || !user.isEnabled(total)) << total;
    }
};

TEST_F(PolygraphyEntries, EachWindowNamesItsBoxesAndTakesTheirWidths) {
    open("SITI");
    choose("K2026-001");
    for (const char* caption : {"Počet zpracovaných kusů", "Zpracováno", "Počet neshodných kusů",
                                "Doba zpracování (v min.):", "Doba přípravy (v min.):"})
        user.sees(caption);
    expectWidths();
    user.click("Zavřít");

    openCutting();
    EXPECT_EQ(user.title(), "Polygrafie - Řezání");
    choose("K2026-001");
    for (const char* caption :
         {"Typ řezání", "Řezání na tiskový formát", "Řezání na formát pro další zpracování",
          "Řezání na výsledný formát", "Počet zpracovaných kusů", "Počet neshodných kusů"})
        user.sees(caption);
    expectWidths();
    user.click("Zavřít");
}

// The shift is the cutting's one check: without it not even the kind of cut is recorded.
TEST_F(PolygraphyEntries, TheCuttingWithoutAShiftRecordsNothing) {
    openCutting();
    choose("K2026-001");
    user.retype("sit0", "40").click("Uložit").sees("Je třeba zadat typ směny.").sees("Chyba").click("OK");
    EXPECT_THAT(records(order), IsEmpty());
    user.pick("smena", "N").click("Uložit");
    EXPECT_THAT(quantities(order), ElementsAre("REZA-TYP 1", "REZA-SIT 40"));
    EXPECT_EQ(user.text("smena"), "") << "the cleared window asks for the shift again";
    user.click("Zavřít");
}

// An order number that is not among the headers opens neither window.
TEST_F(PolygraphyEntries, AnOrderThatIsNotThereOpensNoWindow) {
    open("SKLA", "VY0199999999");
    EXPECT_EQ(user.title(), "");
    openCutting("VY0199999999");
    EXPECT_EQ(user.title(), "");
    EXPECT_THAT(records(order), IsEmpty());
}

TEST_F(PolygraphyEntries, AnOrderDeletedMeanwhileTakesNoRecords) {
    open("KOMP");
    choose("K2026-001");
    user.retype("sit0", "20").pick("smena", "R");
    ASSERT_TRUE(deletedMeanwhile(books, order));
    expectSaveRefusedWithout(user, order);
    EXPECT_THAT(records(order), IsEmpty());
    user.click("Zavřít");
}

struct PolygraphyWithTimeColumns : PolygraphyEntries {
    PolygraphyWithTimeColumns() { keepMinutesInColumns(); }
};

// The gluing's totals take the minutes of its own rows (25 + 5 on LEPE-KS), not the cutting's 10 + 2.
TEST_F(PolygraphyWithTimeColumns, EachOperationTotalsTheMinutesOfItsOwnRows) {
    const Unit unit = books.unitOf(order);
    const Booking booking = bookingFor(unit, {}, Date(2026, 3, 1), "R");
    appendRecords(unit, order,
                  {.operation = Operation("LEPE"),
                   .measures = {{"LEPE-KS", 80}},
                   .minutes = {25, 5},
                   .booking = booking});
    appendRecords(unit, order,
                  {.operation = Operation("RE"),
                   .measures = {{"REZA-TYP", 1}, {"REZA-SIT", 40}},
                   .minutes = {10, 2},
                   .booking = booking,
                   .timesOn = "REZA-SIT"});
    open("LEPE");
    choose("K2026-001");
    EXPECT_EQ(user.text("sit1"), "80");
    EXPECT_EQ(user.text("rezie1"), "25,000");
    EXPECT_EQ(user.text("pripr1"), "5,000");
    user.click("Zavřít");
}

// A cutting of no pieces with 10 + 2 minutes: there is no pieces row to carry them, yet entered minutes are
// never lost; they stand on a row of the cutting, so its totals show them.
TEST_F(PolygraphyWithTimeColumns, ACuttingWithoutPiecesKeepsItsMinutes) {
    openCutting();
    choose("K2026-001");
    user.retype("rezie0", "10").retype("pripr", "2").pick("smena", "R").click("Uložit");
    Decimal processing, preparation;
    for (const Record& row : books.unitOf(order).open(vypreb::table).all()) {
        EXPECT_TRUE(QString(row[vypreb::stav]).startsWith("REZA-")) << QString(row[vypreb::stav]);
        processing += row.value("DOBA").as<Decimal>();
        preparation += row.value("PRIPR").as<Decimal>();
    }
    EXPECT_EQ(processing, 10);
    EXPECT_EQ(preparation, 2);
    choose("K2026-001");
    EXPECT_EQ(user.text("rezie1"), "10,000");
    EXPECT_EQ(user.text("pripr1"), "2,000");
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
