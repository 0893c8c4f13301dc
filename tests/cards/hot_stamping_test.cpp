// Hot stamping on the sample plant's payment cards, worked from the menu row: the order's material plan names
// two holograms and two signature panels, which lie at CI at 2, 3, 100 and 50 Kč.

#include "handles/skcisl.h"
#include "handles/vyspec.h"
#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Puts the four planned materials on stock, drives the hot-stamping window through saves, then
// compares the order's new lines and its records with amounts worked by hand. Each test starts
// from the constructor's stock and plan. Issued materials are read through added(), which skips
// the lines the order had at the start, and the entered counts through recorded().
class HotStamping : public SamplePlant {
protected:
    HotStamping() {
        const std::pair<const char*, const char*> planned[]{{"HOLOGRAM", "HOLO-A"},
                                                            {"HOLOGRAM2", "HOLO-B"},
                                                            {"HOTSTAMP", "PODPIS-A"},
                                                            {"HOTSTAMP2", "PODPIS-B"}};
        std::vector<Line> stock;
        // Paired with the plan rows by position through index, so both arrays must keep the same
        // order and length.
        const int prices[]{2, 3, 100, 50};
        int index = 0;
        for (const auto& [type, code] : planned) {
            books->addItem(code, {{skcisl::popis, QString(code) + " fólie"}});
            stock.push_back({code, 5000, prices[index++], "CI"});
            books->unitOf(order)
                .open(vyspec::table)
                .insert(
                    {{vyspec::doklad, order}, {vyspec::typ, QString(type)}, {vyspec::kod, QString(code)}});
        }
        books->write("FP", stock);
    }

    void open() { openFor({"Hotstamp"}, "Hotstamp", "SPH-D"); }
    /// The lines added to the order, without their keys.
    QStringList added() const {
        QStringList lines;
        // New lines are expected after the sample's own, so skipping as many as there were at the
        // start leaves only what the window issued.
        for (const QString& line : items(order).mid(planned.size()))
            lines << line.section(' ', 1);
        return lines;
    }
    /// The codes and quantities of the order's records.
    QStringList recorded() const {
        QStringList rows;
        for (const QString& row : records(order))
            rows << row.section(' ', 0, 1);
        return rows;
    }

    const DocumentNumber order{"VY0100000001"};
    // Initialized before the constructor body runs, and after order, which it reads; keep the two
    // declarations in this sequence. The constructor's local array of the same name hides it
    // there.
    const QStringList planned = items(order);
};

TEST_F(HotStamping, IssuesAHologramACardAndASignaturePanelAtItsPartOfTheUnitAtStockPrices) {
    open();
    EXPECT_EQ(user.text("kovol"), "HOLO-A");
    EXPECT_EQ(user.text("kovorapopis"), "PODPIS-B fólie");
    saveWith({{"sit0", "1000"}, {"odpc", "20"}, {"odpp", "10"}});
    user.picture(inRunFolder("hotstamp.png"));
    EXPECT_THAT(recorded(), testing::IsSupersetOf({"HS-KARTY 1000", "HS-ODPADH 20", "HS-ODPADP 10"}));
    // HOLO-A is 1000 + 20 = 1020 at 2 Kč, HOLO-B 1000 at 3. A card takes 0.013 of a panel's unit:
    // PODPIS-A (1000 + 10) × 0.013 = 13.130 at 100 Kč, PODPIS-B 13.000 at 50.
    EXPECT_THAT(added(), ElementsAre("HOLO-A 1020.000 2040.00", "HOLO-B 1000.000 3000.00",
                                     "PODPIS-A 13.130 1313.00", "PODPIS-B 13.000 650.00"))
        << "the destroyed holograms and panels add to the first of their kind only";
    EXPECT_EQ(user.text("kovol"), "") << "ready for the next order";
    choose("SPH-D");
    EXPECT_EQ(user.text("sit1"), "1000");
    EXPECT_EQ(user.text("odpp1"), "10");
}

TEST_F(HotStamping, DestroyedPiecesAloneIssueOnlyWhatTheyTook) {
    const struct {
        const char* field;
        const char* record;
        std::vector<QString> lines;
    } cases[]{
        {"odpc", "HS-ODPADH 5", {"HOLO-A 5.000 10.00"}},
        {"odpp", "HS-ODPADP 5", {"PODPIS-A 0.065 6.50"}},
        {"podp", "HS-ODPADK 5", {}},
    };
    for (const auto& [field, record, lines] : cases) {
        // The cases share one order, so lines pile up from case to case; only those after this
        // snapshot belong to the current one.
        const QStringList before = added();
        open();
        user.retype(field, "5");
        user.tabTo("smena").press("R");
        user.pressAccessKey("Uložit");
        // The missing good cards only raise a message: once it is confirmed, the destroyed pieces
        // are still recorded. Five panels take 5 × 0.013 = 0.065, at 100 Kč 6.50; destroyed cards
        // issue no material.
        user.sees("Není zadán počet dobrých karet.").click("OK");
        EXPECT_THAT(recorded(), testing::Contains(record)) << field;
        EXPECT_EQ(added().mid(before.size()), QStringList(lines.begin(), lines.end())) << field;
        user.click("Zavřít");
    }
}

TEST_F(HotStamping, ACorrectionOfGoodCardsReturnsTheMaterialsAndASaveWithoutAShiftWritesNothing) {
    open();
    user.retype("sit0", "100").press("TAB").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
    EXPECT_THAT(added(), ElementsAre());
    EXPECT_THAT(recorded(), ElementsAre());
    user.click("Zavřít");

    grant("OPRVYRMN");
    open();
    user.retype("sit0", "-100").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    EXPECT_THAT(recorded(), testing::Contains("HS-KARTY -100"));
    // On a return the quantity stays positive and the total carries the minus: 100 of HOLO-A at 2
    // Kč give -200.00, and 100 × 0.013 = 1.300 of PODPIS-A give -130.00.
    EXPECT_THAT(added(), ElementsAre("HOLO-A 100.000 -200.00", "HOLO-B 100.000 -300.00",
                                     "PODPIS-A 1.300 -130.00", "PODPIS-B 1.300 -65.00"));
}

} // namespace
} // namespace tavelorn
