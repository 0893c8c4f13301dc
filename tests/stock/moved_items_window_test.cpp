// Items of a saved production order moved over to a new order through the window: what the user takes out of
// the new order before its first save stays where it was, and a move of nothing still asks before it saves.

#include "core/context/shared_tables.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "production_order_fixture.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class MovedItemsWindow : public ProductionOrderFixture {
protected:
    /// The saved order of one S1: K1 (2 × 30), K2 (1 × 20) and PRACE as items 1 to 3, its product row 4
    /// at 80.
    MovedItemsWindow() {
        shell.set("VYAKCE", true, {"VY"});
        newOrderOf("S1");
        save();
        source = last();
    }

    void confirmTheMove() {
        alt("Uložit");
        user.sees("V rámci této akce dojde k přesunu vybraných položek").click("OK");
        user.sees("OPRAVDU JSTE SI JISTI").click("OK");
        user.sees("CHCETE POKRAČOVAT").click("OK");
        user.sees("Chcete jej vytisknout?").press("ESC");
    }
    /// The move offered from the saved order's detail, the choice window open.
    void offerTheMove() {
        alt("Detail");
        user.click("Akce").choose("Přesun položek na nový příkaz");
    }

    /// "item number code quantity line price" of the stored items; the product row as "code quantity price
    /// hlav", for its number is the store's to give.
    QStringList stored(const DocumentNumber& order) {
        QStringList rows;
        for (const Record& row : books->lines(order)) {
            if (row[skpzhb::zruseno])
                continue;
            const QString what = QString("%1 %2 %3")
                                     .arg(QString(row[skpzhb::kod]).trimmed(), row[skpzhb::mnoz].toString(0),
                                          row[skpzhb::cena].toString(2));
            rows << (row[skpzhb::hlav]
                         ? what + " hlav"
                         : QString::number(QString(row[skpzhb::cislopz]).right(8).toInt()) + " " + what);
        }
        return rows;
    }

    DocumentNumber source;
};

// Worked by hand: all three items are chosen, then K1 is taken out of the new order before its first save.
// The save moves K2 and PRACE, which keep their numbers 2 and 3; K1 stays item 1 of the source with its
// product row. The new order's product row costs what it now holds: 20 + 0 = 20 for one S1.
TEST_F(MovedItemsWindow, AnItemTakenOutBeforeTheFirstSaveStaysInTheSource) {
    ASSERT_THAT(stored(source),
                ElementsAre("1 K1 2 60.00", "2 K2 1 20.00", "3 PRACE 1 0.00", "S1 1 80.00 hlav"));
    offerTheMove();
    alt("Pokračovat");
    ASSERT_EQ(user.column("polozky", "Kód"), (QStringList{"K1", "K2", "PRACE"}));
    user.pickRow("polozky", 0).click("Zruš").sees("Opravdu chcete položku zrušit?").click("OK");
    confirmTheMove();
    const DocumentNumber moved = last();
    ASSERT_NE(moved, source);
    EXPECT_THAT(stored(moved), ElementsAre("2 K2 1 20.00", "3 PRACE 1 0.00", "S1 1 20.00 hlav"));
    EXPECT_THAT(stored(source), ElementsAre("1 K1 2 60.00", "S1 1 80.00 hlav"));
}

// Worked by hand: every offered row unchosen, the new order holds none of the source's items; its save still
// asks the three questions, and the source keeps all its items.
TEST_F(MovedItemsWindow, UnchoosingEveryRowStillAsksAndMovesNothing) {
    offerTheMove();
    for (int row = 0; row < 3; ++row) {
        user.press(row == 0 ? "HOME" : "DOWN");
        alt("Nevybrat");
    }
    alt("Pokračovat");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::IsEmpty());
    confirmTheMove();
    const DocumentNumber moved = last();
    ASSERT_NE(moved, source);
    EXPECT_THAT(stored(source),
                ElementsAre("1 K1 2 60.00", "2 K2 1 20.00", "3 PRACE 1 0.00", "S1 1 80.00 hlav"));
    for (const QString& row : stored(moved))
        EXPECT_TRUE(row.endsWith(" hlav")) << row.toStdString() << ": nothing was moved";
}

// Worked by hand: a source order that holds only its product row has nothing to offer, so no choice window
// opens, and the new order saves as an ordinary one, without the three questions; the source keeps its row.
TEST_F(MovedItemsWindow, ASourceWithOnlyItsProductRowOffersNothingAndAsksNothing) {
    const DocumentNumber bare =
        books->write("VY", {{.kod = "S1", .mnoz = 1, .receipt = true, .fields = {{skpzhb::hlav, true}}}},
                     {.fields = {{sypohb::kodsest, "S1"}, {sypohb::kssest, 1}}});
    user.closeWindow();
    while (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
    user.press("ALT+L");
    user.press("v");
    user.pick("doklady", books->header(bare)[sypohb::cislodokl].toString(0));
    offerTheMove();
    EXPECT_FALSE(user.windows().join("|").contains("Výběr")) << user.windows().join("|").toStdString();
    alt("Výrobek");
    user.retype("kodsest", "S1");
    user.press("TAB");
    save();
    const DocumentNumber made = last();
    ASSERT_NE(made, bare);
    EXPECT_THAT(stored(bare), ElementsAre("S1 1 0.00 hlav"));
}

// Worked by hand: all three items chosen, K2's quantity raised from 1 to 3 in the new order before its first
// save. The move takes the stored rows as they stand, so the change would be lost: the save is refused,
// naming K2 and its order, nothing moves and the change stays in the new order. K2 set back to 1, the save
// moves K2 with its stored 1 at 20 beside K1 and PRACE; the source keeps only its product row.
TEST_F(MovedItemsWindow, AMovedItemChangedBeforeTheFirstSaveIsRefusedRatherThanLost) {
    offerTheMove();
    alt("Pokračovat");
    const auto editK2 = [this](const char* quantity) {
        user.pick("polozky", "K2").click("Edituj").retype("mnoz", quantity).press("TAB");
        user.click("Ulož");
        if (user.title() == "Detail položky výroby")
            user.click("Skončit");
    };
    editK2("3");
    alt("Uložit");
    user.sees("Položka K2 přechází z příkazu " + source.text());
    EXPECT_FALSE(user.isAsked("V rámci této akce dojde k přesunu vybraných položek"));
    EXPECT_THAT(stored(source),
                ElementsAre("1 K1 2 60.00", "2 K2 1 20.00", "3 PRACE 1 0.00", "S1 1 80.00 hlav"));
    user.pick("polozky", "K2").click("Edituj");
    EXPECT_TRUE(user.text("mnoz").startsWith("3")) << "the change is kept";
    user.click("Skončit");
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
    editK2("1");
    confirmTheMove();
    const DocumentNumber moved = last();
    ASSERT_NE(moved, source);
    const QStringList arrived = stored(moved);
    EXPECT_THAT(arrived, testing::Contains("2 K2 1 20.00")) << arrived.join(", ").toStdString();
    EXPECT_THAT(arrived, testing::Contains("1 K1 2 60.00"));
    EXPECT_THAT(arrived, testing::Contains("3 PRACE 1 0.00"));
    EXPECT_THAT(stored(source), ElementsAre("S1 1 80.00 hlav"));
}

} // namespace
} // namespace tavelorn
