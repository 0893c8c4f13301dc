#include "cards/contact_chip/contact_chip_window.h"
#include "cards/records/material_plan.h"
#include "core/writes/row_writes.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/vyspec.h"
#include "planned_order.h"
#include "support/box_widths.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// The chips CIP1 and CIP2 and the hologram HOLO1; of CIP1 the batch 123456AB has 100 pieces at 01, the
/// batch 123456CD 20 at 02. The first order's run is 1,000.
struct ContactChipEdges : CardPlant {
    ContactChipEdges() {
        books.addItem("CIP1", {{skcisl::komodita, "CIP"}});
        books.addItem("CIP2", {{skcisl::komodita, "CIP"}});
        books.addItem("CIP-ABCDEFGHIJK", {{skcisl::komodita, "CIP"}});
        books.addItem("HOLO1", {{skcisl::komodita, "HOLO"}});
        books.addItem("HOLO-ABCDEFGHIJ", {{skcisl::komodita, "HOLO"}});
        books.addLocation("02");
        Cursor layers = books.unit("SK").open(skrohb::table);
        for (const auto& [location, serial, left] :
             {std::tuple{"01", "123456AB", 100}, {"02", "123456CD", 20}})
            layers.insert({{skrohb::lokace, location},
                           {skrohb::kod, "CIP1"},
                           {skrohb::scislo, serial},
                           {skrohb::skstr, true},
                           {skrohb::mnoz, left},
                           {skrohb::zbyva, left}});
    }

    Unit vy() const { return books.unitOf(order); }
    void open() {
        user.start([this] { result = stkorvabase::vratvyst<stkorvaatr>(order); });
    }
    void save() { user.click("Uložit").sees("Chcete vytisknout list se specifikací?").click("Zrušit"); }

    /// A live item of the order, as the plan would have made it.
    QString addItem(const QString& code, const Decimal& quantity, const QString& target) {
        return addPlannedItem(
            books, order, ++added_, code, quantity, target,
            {{skpzhb::mnobje, quantity}, {skpzhb::cena, quantity}, {skpzhb::dcena, quantity}});
    }

    /// The order's live plan rows as "type code 'figures' ATR".
    QStringList plan() const {
        QStringList rows;
        for (const Record& row : MaterialPlan(vy()).activeRows(order))
            rows << QString("%1 %2 '%3' %4")
                        .arg(QString(row[vyspec::typ]).trimmed(), QString(row[vyspec::kod]).trimmed(),
                             QString(row[vyspec::opravil]), QString(row[vyspec::koment]).trimmed())
                        .trimmed();
        return rows;
    }
    /// The order's live chip and hologram lines as "code quantity ordered total target".
    QStringList chipLines() const {
        QStringList rows;
        for (const Record& line : books.lines(order)) {
            const QString code = QString(line[skpzhb::kod]).trimmed();
            if (line[skpzhb::zruseno] || !(code.startsWith("CIP") || code.startsWith("HOLO")))
                continue;
            rows << QString("%1 %2 %3 %4 %5")
                        .arg(code, line[skpzhb::mnoz].toString(0), line[skpzhb::mnobje].toString(0),
                             line[skpzhb::cena].toString(0), QString(line[skpzhb::cillok]).trimmed());
        }
        return rows;
    }

    User user;
    std::optional<bool> result;
    int added_ = 0;
};

// Worked by hand: the codes take 15 characters in capitals and refuse a 16th; the descriptions are only
// shown.
TEST_F(ContactChipEdges, TheCodesTakeFifteenCapitalsAndTheDescriptionsAreOnlyShown) {
    open();
    expectBoxesTakeTheirWidths(user, {{"kcip", 15, "cip-abcdefghijk", "CIP-ABCDEFGHIJK"},
                                      {"holo", 15, "holo-abcdefghij", "HOLO-ABCDEFGHIJ"}});
    for (const char* shown : {"poppol", "popholo"})
        EXPECT_TRUE(user.isReadOnly(shown) || !user.isEnabled(shown)) << shown;
    user.click("Zavřít");
}

// Worked by hand: the chip's line of 700, found when the window opened, is gone when the user saves (another
// user removed it): a new line of those 700 is made for the spot-tacking. The hologram's line of 300 at "TD"
// is rewritten with its own quantity and sent to "LA".
TEST_F(ContactChipEdges, ALineGoneMeanwhileIsMadeAnewWithItsQuantityAndAKeptOneGoesToTheSpotTacking) {
    MaterialPlan rows(vy());
    rows.append(order, "KCIP", "CIP1", "    700", {{vyspec::koment, "123456AB"}});
    rows.append(order, "HOLOGRAM", "HOLO1", "    300");
    const QString chip = addItem("CIP1", 700, "LA");
    addItem("HOLO1", 300, "TD");
    open();
    EXPECT_EQ(user.text("kcip"), "CIP1");
    {
        Cursor items = vy().open(skpzhb::table, "cislopz");
        ASSERT_TRUE(items.seek(chip));
        items.remove();
    }
    save();
    EXPECT_EQ(result, true);
    EXPECT_THAT(chipLines(), testing::UnorderedElementsAre("CIP1 700 700 700 LA", "HOLO1 300 300 300 LA"));
    EXPECT_THAT(plan(), ElementsAre("HOLOGRAM HOLO1 '    300'", "KCIP CIP1 '    700' 123456AB"))
        << "the same codes write no plan row";
}

// Worked by hand: a stored ATR shows as "0 ks / 123456 / 43-44-" until the list is entered, which shows the
// batches' present quantities. A window without a chosen ATR that leaves the list unpicked takes the first
// batch, 123456AB; changing the chip afterwards keeps that ATR for the new chip.
TEST_F(ContactChipEdges, TheStoredAtrShowsWithNothingUntilTheListIsEnteredAndAnUnpickedListTakesTheFirst) {
    MaterialPlan(vy()).append(order, "KCIP", "CIP1", "   1000", {{vyspec::koment, "123456CD"}});
    open();
    EXPECT_EQ(user.text("atr"), "0 ks / 123456 / 43-44-");
    user.tabTo("atr");
    EXPECT_EQ(user.text("atr"), "20 ks / 123456 / 43-44-");
    user.click("Zavřít");

    MaterialPlan plan(vy());
    plan.cancel(*plan.active(order, "KCIP"));
    open();
    user.type("kcip", "CIP1").press("TAB").tabTo("atr").press("TAB");
    user.type("kcip", "CIP2").press("TAB");
    save();
    EXPECT_THAT(this->plan(), ElementsAre("KCIP CIP2 '   1000' 123456AB"));
}

// Worked by hand: with a run of 0 and no line yet, the chip and the hologram get no line, and their new plan
// rows carry a minimum of 0 right-aligned in seven characters; the hologram's row has no ATR.
TEST_F(ContactChipEdges, ARunOfNothingWritesNoLineAndPlansZero) {
    Cursor headers = openHeaders(vy());
    headers.seek(order);
    headers.update({{sypohb::kssest, 0}});
    open();
    user.type("kcip", "CIP1").press("TAB").tabTo("atr").pick("atr", "20 ks / 123456 / 43-44-");
    user.type("holo", "HOLO1").press("TAB");
    save();
    EXPECT_THAT(chipLines(), ElementsAre());
    EXPECT_THAT(plan(), ElementsAre("HOLOGRAM HOLO1 '      0'", "KCIP CIP1 '      0' 123456CD"));
}

// Worked by hand: the chip cleared cancels its plan row; its line of 1,000 stays as it was.
TEST_F(ContactChipEdges, AClearedChipCancelsItsPlanRowAndKeepsItsLine) {
    MaterialPlan(vy()).append(order, "KCIP", "CIP1", "   1000", {{vyspec::koment, "123456AB"}});
    addItem("CIP1", 1000, "TD");
    open();
    user.type("kcip", "").press("TAB");
    ASSERT_EQ(user.text("kcip"), "");
    save();
    EXPECT_THAT(plan(), ElementsAre());
    EXPECT_THAT(chipLines(), ElementsAre("CIP1 1000 1000 1000 TD"));
}

// Worked by hand: the planned chip CIP1 has a line of 0. Changed to CIP2, the CIP1 line is cancelled and
// CIP2 gets a line of the run, 1,000, for the spot-tacking, since the old line gave no quantity; its plan row
// takes the old row's figures and the ATR stays as chosen.
TEST_F(ContactChipEdges, AChipChangedFromALineOfNothingTakesTheRun) {
    MaterialPlan rows(vy());
    rows.append(order, "KCIP", "CIP1", "    700", {{vyspec::koment, "123456AB"}});
    addItem("CIP1", 0, "LA");
    open();
    user.type("kcip", "CIP2").press("TAB");
    save();
    EXPECT_EQ(result, true);
    EXPECT_THAT(chipLines(), ElementsAre("CIP2 1000 1000 1000 LA"));
    EXPECT_THAT(plan(), ElementsAre("KCIP CIP2 '    700' 123456AB"));
}

// Worked by hand: the planned chip CIP1 (700, line of 700 at "TD") is taken out of the stock item list by
// another user while the window stands open and the user adds the hologram HOLO1: the chip's line is left as
// it was and its plan row kept; the hologram gets its line of the run, 1,000, for the spot-tacking, and its
// plan row.
TEST_F(ContactChipEdges, AChipGoneFromTheItemListByTheSaveKeepsItsLineAndItsPlanRow) {
    MaterialPlan(vy()).append(order, "KCIP", "CIP1", "    700", {{vyspec::koment, "123456AB"}});
    addItem("CIP1", 700, "TD");
    open();
    ASSERT_EQ(user.text("kcip"), "CIP1");
    user.type("holo", "HOLO1").press("TAB");
    {
        Cursor stockItems = books.unit("SK").open(skcisl::table);
        ASSERT_TRUE(stockItems.locate(
            [](const Record& item) { return QString(item[skcisl::kod]).trimmed() == "CIP1"; }));
        stockItems.remove();
    }
    save();
    EXPECT_EQ(result, true);
    EXPECT_THAT(chipLines(), testing::UnorderedElementsAre("CIP1 700 700 700 TD", "HOLO1 1000 1000 1000 LA"));
    EXPECT_THAT(plan(), ElementsAre("HOLOGRAM HOLO1 '   1000'", "KCIP CIP1 '    700' 123456AB"));
}

} // namespace
} // namespace tavelorn
