/*
 * Drives the contact chip window through a simulated user and checks what it leaves in the order's
 * plan rows and item lines. The fixture stocks the chips and batches, open() starts the window and
 * save() finishes it, after which plan() and items() read the records back. The long first test
 * reopens the window on its own earlier results, so its steps depend on their order. The others
 * cover an unknown code, the workflow action, the printed sheet and the text forms of a batch.
 */
#include "card_plant.h"
#include "cards/contact_chip/chip_batches.h"
#include "cards/contact_chip/contact_chip_window.h"
#include "cards/records/material_plan.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/vyspec.h"
#include "platform/formula/registry.h"
#include "workflow/actions/state_action.h"
#include "workflow/states/state_change.h"

#include <QFileInfo>
#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// The chips CIP1 and CIP2 and the hologram HOLO1; of CIP1 the batch 123456AB has 100 pieces at 01 and 50 at
/// CI, the batch 123456CD 20 at 02, and 40 lie at VY, where chips are not taken from.
struct ContactChip : CardPlant {
    ContactChip() {
        books.addItem("CIP1", {{skcisl::komodita, "CIP"}});
        books.addItem("CIP2", {{skcisl::komodita, "CIP"}});
        books.addItem("HOLO1", {{skcisl::komodita, "HOLO"}});
        for (const char* location : {"02", "CI"})
            books.addLocation(location);
        // The batch 123456AB lies at two locations on purpose: the list has to add 100 and 50 into
        // one entry of 150 pieces. The 40 pieces at VY must not show up at all.
        Cursor layers = books.unit("SK").open(skrohb::table);
        for (const auto& [location, serial, left] : {std::tuple{"01", "123456AB", 100},
                                                     {"CI", "123456AB", 50},
                                                     {"02", "123456CD", 20},
                                                     {"VY", "123456EF", 40}})
            layers.insert({{skrohb::lokace, location},
                           {skrohb::kod, "CIP1"},
                           {skrohb::scislo, serial},
                           {skrohb::skstr, true},
                           {skrohb::mnoz, left},
                           {skrohb::zbyva, left}});
    }

    // The result stays empty until the window's call returns, then holds true after a save and
    // false after a plain close. A later opening overwrites it.
    void open() {
        user.start([this] { result = stkorvabase::vratvyst<stkorvaatr>(order); });
    }
    // Declining the print question still counts as saved. A test that wants the sheet has to
    // answer the question itself.
    void save() { user.click("Uložit").sees("Chcete vytisknout list se specifikací?").click("Zrušit"); }
    /// The order's plan rows of the chip and the hologram, cancelled ones too, as "type code figures ATR"
    /// with "x" before a cancelled one.
    QStringList plan() const {
        QStringList rows;
        // Read by nrrec, a replacement row comes after the cancelled one it replaces, and the
        // expectations below rely on that order.
        for (const Record& row : books.unitOf(order).open(vyspec::table, "nrrec").all()) {
            if (DocumentNumber(row[vyspec::doklad]).text().toUpper() != order.text())
                continue;
            // The figures keep their padding, so 1000 appears as three spaces and four digits. The
            // outer trim drops the blank left at the end when a row has no ATR, as with the
            // hologram.
            rows << QString("%1%2 %3 '%4' %5")
                        .arg(row[vyspec::zruseno] ? "x" : "", QString(row[vyspec::typ]).trimmed(),
                             QString(row[vyspec::kod]).trimmed(), QString(row[vyspec::opravil]),
                             QString(row[vyspec::koment]).trimmed())
                        .trimmed();
        }
        return rows;
    }

    User user;
    std::optional<bool> result;
};

TEST_F(ContactChip, KeepsTheChipWithItsAtrAndTheHologramInThePlanAndOnTheOrder) {
    open();
    EXPECT_EQ(user.title(), "Zadání kontaktního čipu");
    user.type("kcip", "CIP1").press("TAB");
    EXPECT_EQ(user.text("poppol"), "CIP1");
    user.tabTo("atr");
    EXPECT_THAT(user.rows("atr"), ElementsAre(ElementsAre("123456AB", "150 ks / 123456 / 41-42-"),
                                              ElementsAre("123456CD", "20 ks / 123456 / 43-44-")))
        << "one entry for a batch at two locations; none at VY";
    // The second entry is picked, so the expected 123456CD cannot come from the window falling
    // back on the first batch.
    user.pick("atr", "20 ks / 123456 / 43-44-");
    user.type("holo", "HOLO1").press("TAB");
    user.picture(inRunFolder("kontaktni_cip.png"));
    save();
    EXPECT_EQ(result, true);
    EXPECT_THAT(plan(), ElementsAre("KCIP CIP1 '   1000' 123456CD", "HOLOGRAM HOLO1 '   1000'"));
    // Ordered for the spot-tacking at 1 a piece, the run of 1,000.
    EXPECT_THAT(items(order),
                testing::IsSupersetOf({"CIP1 1000.000 1.00 1000.00", "HOLO1 1000.000 1.00 1000.00"}));

    // The same chip with another batch: the plan keeps the former ATR in a cancelled row.
    open();
    EXPECT_EQ(user.text("kcip"), "CIP1");
    user.tabTo("atr").pick("atr", "150 ks / 123456 / 41-42-");
    save();
    // Only the chip's row is cancelled and written anew; the hologram, unchanged, keeps its single
    // row.
    EXPECT_THAT(plan(), ElementsAre("xKCIP CIP1 '   1000' 123456CD", "HOLOGRAM HOLO1 '   1000'",
                                    "KCIP CIP1 '   1000' 123456AB"));

    // Another chip: its plan row keeps the figures, and its line the quantity, of the former one.
    open();
    // The ATR is not touched here, so the new chip takes over 123456AB. Clearing the hologram
    // cancels its plan row without a replacement.
    user.type("kcip", "CIP2").press("TAB").type("holo", "").press("TAB");
    save();
    EXPECT_THAT(plan(), ElementsAre("xKCIP CIP1 '   1000' 123456CD", "xHOLOGRAM HOLO1 '   1000'",
                                    "xKCIP CIP1 '   1000' 123456AB", "KCIP CIP2 '   1000' 123456AB"));
    QStringList chips;
    for (const QString& item : items(order)) {
        if (item.startsWith(u"CIP") || item.startsWith(u"HOLO"))
            chips << item;
    }
    // The match is exact within the chips and holograms, so a CIP1 line still live would fail it;
    // a superset check would let it pass.
    EXPECT_THAT(chips,
                testing::UnorderedElementsAre("HOLO1 1000.000 1.00 1000.00", "CIP2 1000.000 1.00 1000.00"))
        << "the former chip's line is cancelled; the hologram's stays";
}

TEST_F(ContactChip, ACodeThatIsNoStockItemOpensTheListAndKeepsTheFocus) {
    open();
    user.type("kcip", "NENI").press("TAB");
    EXPECT_EQ(user.title(), "Číselník zboží");
    user.closeWindow();
    EXPECT_EQ(user.focus(), "kcip");
    // An emptied box can be left without the list opening, which lets the window be closed.
    user.type("kcip", "").press("TAB").click("Zavřít");
    EXPECT_EQ(result, false);
    EXPECT_THAT(plan(), ElementsAre());
}

TEST_F(ContactChip, TheStateGoesOnWhetherTheWindowWasSavedOrClosed) {
    Value answer;
    user.start([&] {
        StateActionCall call{order, true, "CIPY"};
        RunningChange change{.krokstavu = 1};
        // The call holds only a pointer, so the change has to live until run returns.
        call.change = &change;
        answer = stateActions().run("STKORVAATR", call);
    });
    // Closing unsaved is the case that makes the window itself answer false, yet the action still
    // gives the service state result.
    user.click("Zavřít");
    EXPECT_EQ(answer, Value(serviceStateResult));
}

TEST_F(ContactChip, PrintsTheSpecificationSheetWithTheChosenAtr) {
    open();
    user.type("kcip", "CIP1").press("TAB").tabTo("atr").pick("atr", "150 ks / 123456 / 41-42-");
    const QString sheet = inRunFolder("specifikace_cipu.pdf");
    user.click("Uložit").sees("Chcete vytisknout list se specifikací?").click("OK").picksFile(sheet);
    EXPECT_EQ(result, true);
    // The size is 0 for a missing file too, so this one check covers both that the sheet was
    // written and that it has content.
    EXPECT_TRUE(QFileInfo(sheet).size() > 0);
}

TEST(ChipBatches, WritesTheAtrInHexadecimal) {
    EXPECT_EQ(aschex("abc"), "61-62-63-");
    EXPECT_EQ(aschex(""), "");
    EXPECT_EQ(aschex("Č"), "C8-") << "in code page 1250";
    // The first six characters stay readable and the rest turn into hexadecimal: AB becomes
    // 41-42-. With five characters nothing is left over, so the text ends after the slash and
    // blank.
    EXPECT_EQ(atrText("123456AB", 250), "250 ks / 123456 / 41-42-");
    EXPECT_EQ(atrText("12345", 0), "0 ks / 12345 / ");
}

} // namespace
} // namespace tavelorn
