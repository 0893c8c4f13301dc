/*
 * Drives the spot-tacking window as a user would and checks what a save leaves behind: the
 * operation's records, the order's material lines and the tasks raised for a recipient. One test
 * follows a single order from the menu through saving to choosing it again, when the recorded
 * amounts come back as totals. The others use the card plant's orders and open the window by a
 * typed order number, or directly with an order and a recipient. Records pile up within a test, so
 * later expectations build on earlier saves.
 */
#include "card_plant.h"
#include "cards/records/operation_records.h"
#include "handles/vyspec.h"
#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

// DPJ-VYROBA of the sample plant tacks contactless chips into a core of PVC-JADRO, drawn at spot-tacking and
// planned at LA, between two overlays; the stock prices at LA are 14.20 for the core and 6.80 for an overlay.
class SpotTackingMenu : public SamplePlant {};

TEST_F(SpotTackingMenu, TheTackedSheetsIssueThePlannedMaterialAtStockPrices) {
    const DocumentNumber transit("VY0100000002");
    openFor({"Bodování", "Zápis šitů"}, "DPJ-V");
    EXPECT_EQ(user.title(), "Bodování");
    EXPECT_EQ(user.text("zpl"), "PVC-JADRO");
    EXPECT_EQ(user.text("zplpopis"), "PVC jádro karty 0,60 mm");
    EXPECT_EQ(user.text("ppl"), "") << "the front plastic is printed, not drawn here";
    EXPECT_EQ(user.text("cip"), "CIP-BEZK");
    EXPECT_FALSE(user.isEnabled("roz1"));
    // The make-ready count is disabled until this box is checked, so the check has to come before
    // typing into roz1.
    user.check("roz0");
    user.retype("sit0", "100").retype("roz1", "3").retype("podp", "2").retype("podp1", "5");
    user.retype("rezie0", "30").retype("pripr", "10").tabTo("smena").press("R");
    user.picture(inRunFolder("bodovani_situ.png"));
    user.pressAccessKey("Uložit");

    const QString row = " _SPRAVCE _SPRAVCE 20.01.2026 R";
    EXPECT_THAT(records(transit), ElementsAre("BC-SIT 100" + row, "BC-VYROZJ 3" + row, "BC-ODPADP 2" + row,
                                              "BC-ODPADO 5" + row, "BC-DOBA 30" + row, "BC-PRIPR 10" + row))
        << "with chips the operation is BC; 18 cards a sheet add no suffix";
    // Overlays: both planned, so one a sheet of the 103, and the waste of 5 shared 2 front and 3 back.
    QStringList lines;
    for (const QString& line : detailedItems(transit))
        lines << line.section(' ', 1);
    // Planned lines read quantity/0.000, consumed ones carry the quantity twice. The core takes
    // 100 + 3 sheets: 103 x 14.20 = 1462.60. The front overlay takes 103 + 2 = 105, 714.00 at
    // 6.80, and the back one 103 + 3 = 106, 720.80.
    EXPECT_THAT(
        lines,
        ElementsAre("PVC-POT-LIC 100.000/0.000 1.00 100.00", "PVC-JADRO 103.000/103.000 14.20 1462.60",
                    "OVERLAY-LIC 100.000/0.000 1.00 100.00", "OVERLAY-RUB 100.000/0.000 1.00 100.00",
                    "CIP-BEZK 1800.000/0.000 1.00 1800.00", "KPPRUK0000 1800.000/0.000 0.00 0.00 příjem",
                    "OVERLAY-LIC 105.000/105.000 6.80 714.00", "OVERLAY-RUB 106.000/106.000 6.80 720.80"))
        << "the planned core replaced by its consumption, the overlays beside their planned lines";
    // Kept in a named vector because the iterator found below points into it.
    const std::vector<Record> stored = books->lines(transit);
    const auto core =
        std::ranges::find_if(stored, [](const Record& line) { return line[skpzhb::kod] == u"PVC-JADRO"; });
    ASSERT_NE(core, stored.end());
    EXPECT_EQ(QString((*core)[skpzhb::popis]).trimmed(), "ZPVC jádro karty 0,60 mm")
        << "the back plastic is marked";
    // The save empties the order number but leaves the window open, so the same order can be
    // chosen again below.
    EXPECT_EQ(user.text("doklad"), "");

    choose("DPJ-V");
    EXPECT_EQ(user.text("sit1"), "100");
    EXPECT_EQ(user.text("roz2"), "3");
    EXPECT_EQ(user.text("podp4"), "5");
    EXPECT_EQ(user.text("rezie1"), "30,000");
    EXPECT_EQ(user.text("pripr1"), "10,000");
}

/// K2026-001 of the card plant, with a material plan of its own.
class SpotTacking : public CardPlant {
protected:
    // Adds one row to the order's material plan; it has to be there before the window reads the
    // order. For a plastic, packed begins with 3 when it is drawn at this step, and its last
    // digits can give the cards a sheet.
    void plan(const QString& type, const QString& code, const QString& packed = {}) {
        books.unitOf(order)
            .open(vyspec::table)
            .insert({{vyspec::doklad, order},
                     {vyspec::typ, type},
                     {vyspec::kod, code},
                     {vyspec::opravil, packed}});
    }

    // Writes the dryers' output straight into the order's records, without going through a window.
    void recordDrying(const DocumentNumber& of, const QString& code, int sheets) {
        appendRecords(books.unitOf(of), of,
                      {.measures = {{code, sheets}},
                       .booking = bookingFor(books.unitOf(of), {}, Date(2026, 3, 2), "R")});
    }

    // Opens the window with the order already given, so no number is typed. An empty recipient
    // turns the comparison with the dryers off.
    void tack(const DocumentNumber& of, const QString& sheets, const QString& recipient = "NOVAK") {
        user.start([=] {
            registry().call("GENKORVAOBJEKT", {"wbodo", "stkorvabodo", of.text(), recipient});
        });
        user.type("sit0", sheets).pick("smena", "R").click("Uložit");
    }


    User user;
};

// The comparison takes the order's running total, not the sheets just typed. The 10 saved without
// a recipient raise no task but still count: 500 + 10 + 1 = 511.
TEST_F(SpotTacking, ARecipientIsToldWhenMoreSheetsAreTackedThanTheDryersGaveOut) {
    recordDrying(order, "SU-OUT-LIC", 500);
    tack(order, "500");
    EXPECT_THAT(tasks(), ElementsAre()) << "as many as the fronts";
    tack(order, "10", "");
    EXPECT_THAT(tasks(), ElementsAre()) << "no recipient, no check";
    tack(order, "1");
    EXPECT_THAT(tasks(), ElementsAre("NOVAK Sbodováno více šitů, než bylo sebráno ze sušáků."))
        << "511 tacked against 500 fronts";

    recordDrying(second, "SU-OUT-LIC", 500);
    recordDrying(second, "SU-OUT-RUB", 400);
    // 450 is below the 500 fronts but above the 400 backs, so the smaller side decides. The count
    // is 2 because the first order's task is still listed.
    tack(second, "450");
    EXPECT_EQ(tasks().size(), 2) << "more than the backs";
}

// The plan's 024 makes 24 cards a sheet, so the code gets the suffix 24, which 18 cards do not.
// The 100 sheets under BO-SIT24 must still be compared with the 50 dried.
TEST_F(SpotTacking, SheetsOfMoreCardsCarryTheirCountAndStillCountAgainstTheDryers) {
    plan("ZPLAST", "PLAST", "3           024");
    plan("MGPASKA", "PLAST");
    recordDrying(order, "SU-OUT-LIC", 50);
    user.start([this] {
        registry().call("GENKORVAOBJEKT", {"wbodo", "stkorvabodo", order.text(), "NOVAK"});
    });
    user.type("sit0", "100").type("podp2", "10").pick("smena", "R").click("Uložit");
    // Row 0 is the drying record written above, so the tacked sheets come second.
    EXPECT_EQ(records(order).at(1).section(' ', 0, 1), "BO-SIT24 100");
    EXPECT_EQ(tasks().size(), 1) << "the suffixed rows are the window's own total, and so the check's";
    // The tape of 24 cards a sheet: 24 × 0.097833 × 100 + 10 metres, at PLAST's stock price of 10.
    EXPECT_THAT(items(order), IsSupersetOf({"PLAST 244.799 10.00 2447.99"}));
}

TEST_F(SpotTacking, ANegativeCorrectionNeedsTheRight) {
    user.start([this] { registry().call("GENOBJEKT", {"wbodo", "stkorvabodo"}); });
    user.type("vcislo", "K2026-001").press("TAB");
    user.type("sit0", "-5").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "sit0");
    user.click("Zavřít");

    // With the right the same -5 brings only a notice: after OK the entry goes on and the negative
    // count is recorded as typed.
    firm.set("OPRVYRMN", true, {"VY"});
    user.start([this] { registry().call("GENKORVAOBJEKT", {"wbodo", "stkorvabodo", order.text(), ""}); });
    user.type("sit0", "-5").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.pick("smena", "N").click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("BO-SIT -5 _SPRAVCE _SPRAVCE 02.03.2026 N"));
}

// The question reads the same in both cases; the right decides what OK does. Without it nothing is
// written, with it the waste of 4 is recorded and no row is made for the missing sheets.
TEST_F(SpotTacking, NoTackedSheetsAreSavedOnlyWithTheRight) {
    user.start([this] { registry().call("GENOBJEKT", {"wbodo", "stkorvabodo"}); });
    user.type("vcislo", "K2026-001").press("TAB");
    user.type("podp", "4")
        .pick("smena", "R")
        .click("Uložit")
        .sees("Není zadán počet sbodovaných šitů.")
        .click("OK");
    EXPECT_THAT(records(order), ElementsAre());
    user.click("Zavřít");
    firm.set("OPRVYRMN", true, {"VY"});
    user.start([this] { registry().call("GENOBJEKT", {"wbodo", "stkorvabodo"}); });
    user.type("vcislo", "K2026-001").press("TAB");
    user.type("podp", "4")
        .pick("smena", "R")
        .click("Uložit")
        .sees("Není zadán počet sbodovaných šitů.")
        .click("OK");
    EXPECT_THAT(records(order), ElementsAre("BO-ODPADP 4 _SPRAVCE _SPRAVCE 02.03.2026 R"));
}

} // namespace
} // namespace tavelorn
