// The foreman of the sample wire works' drawing plant records a shift by keyboard: rod drawn twice from its
// batch, each delivered at once, both statements found again by "<" and ">", and the first cancelled with
// both its movements.

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/symain.h"
#include "handles/vykazy.h"
#include "maintenance/installation/install.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/source_folder.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include "wire_works.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

const QString rod = "V0550C9D";
const QString delivered = "C9D       |M |  |  |";
const QString coil = "H0250K0500TR";

/// A firm made from the sample wire works by its administrator on 2 March 2026.
class DrawingStory : public WireWorks {
protected:

    /// The batches that the order's item of the code moves, as "text quantity side".
    QStringList movedOf(const DocumentNumber& order, const QString& code) const {
        QStringList moved;
        Cursor serials = books->unit("SK").open(skschb::table);
        for (const Record& item : books->lines(order)) {
            if (item[skpzhb::kod] != code)
                continue;
            for (const Record& serial : serials.all()) {
                if (serial[skschb::cislopz] == item[skpzhb::cislopz] && !serial[skschb::zruseno])
                    moved << serial.padded(skschb::scislo).left(20) + " " + serial[skschb::mnoz].toString(0) +
                                 (serial[skschb::skstr] ? " příjem" : " výdej");
            }
        }
        return moved;
    }

    /// The input and output of a drawing of rod 5.50 mm into the coil, from the batch that `batchKeys` choose
    /// in the batch list, typed as the page's Enter order leads.
    void typeDrawing(const QStringList& batchKeys, const QString& weight) {
        EXPECT_EQ(user.focus(), "idruh");
        user.type("V").press("ENTER").type("5,5").press("ENTER").type("C").press("ENTER");
        EXPECT_EQ(user.focus(), "iprovedeni") << "a rod has no winding";
        user.type("C");
        for (const QString& key : batchKeys)
            user.press(key);
        user.press("ENTER");
        user.type("H").press("ENTER").type("2,5").press("ENTER").type("K").press("ENTER").type("T").press(
            "ENTER");
        user.type(weight).press("ENTER").type("1").press("ENTER");
    }

    Record statement(int id) {
        Cursor rows = openTable(vykazy::table);
        rows.goTo(id);
        return rows.record();
    }

};

TEST_F(DrawingStory, AForemanDrawsRodIntoCoils) {
    // The works keeps its code lists in its own folder until the administrator points it elsewhere.
    EXPECT_EQ(asFolder(firmRow()[symain::pathz]), asFolder(firmRow()[symain::pathf]));
    // The administrator of a new firm may cancel a statement without being granted it first.

    user.chooseByKeys({"Sklad", "Výroba drátu", "Výrobní operace"});
    EXPECT_EQ(user.focus(), "provoz");
    user.type("T").press("ENTER");
    EXPECT_EQ(user.focus(), "datum");
    user.type("020326").press("ENTER").press("ENTER");
    EXPECT_EQ(user.focus(), "stroj");
    user.type("S").press("ENTER");
    for (const char* field : {"tazec", "zakazka", "predak", "rychlost", "varianta"}) {
        EXPECT_EQ(user.focus(), field);
        user.press("ENTER");
    }
    // The sample's one batch of rod, 4,000 kg, is the first that the list offers.
    typeDrawing({}, "730");
    EXPECT_EQ(user.text("idisp"), "4 000,000");
    EXPECT_EQ(user.text("icdisp"), "4 000,000");
    user.pictureOfWindow(inRunFolder("drawing_story.png"));
    user.pressAccessKey("Uložit").sees("Úkolový výdělek činí");
    EXPECT_TRUE(user.isAsked("292,00"));
    user.click("OK").sees("Uvedený výrobek H0250K0500TR    nemá skladovou kartu").click("OK");

    const DocumentNumber first = statement(1)[vykazy::doklad];
    ASSERT_FALSE(first.isEmpty()) << "the statement row holds its order's number";
    EXPECT_EQ(statement(1)[vykazy::datum], Date(2026, 3, 2));
    EXPECT_EQ(statement(1)[vykazy::stroj], "S1");
    EXPECT_THAT(movedOf(first, rod), ElementsAre(delivered + " 730 výdej"));
    EXPECT_THAT(movedOf(first, coil), ElementsAre("          |M |  |TA| 730 příjem"));
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(3270));
    EXPECT_EQ(books->stock(coil, "TA"), Decimal(730));
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek(coil));
    EXPECT_EQ(cards[skcisl::popis], "Tažený drát  2,50 mm - Koš 500 kg");
    EXPECT_EQ(cards[skcisl::kodz], "VYROBE");

    // The shift's header stays for the next operation, which draws from the same batch: 3,270 - 400 = 2,870 kg
    // of rod are left.
    EXPECT_EQ(user.text("datum"), "02.03.2026");
    EXPECT_EQ(user.text("omnoz"), "0,000");
    typeDrawing({}, "400");
    user.pressAccessKey("Uložit").sees("Úkolový výdělek činí").click("OK");
    const DocumentNumber second = statement(2)[vykazy::doklad];
    ASSERT_FALSE(second.isEmpty());
    EXPECT_THAT(movedOf(second, rod), ElementsAre(delivered + " 400 výdej"));
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(2870));

    user.click("<");
    EXPECT_EQ(user.text("omnoz"), "400,000");
    user.click("<");
    EXPECT_EQ(user.text("omnoz"), "730,000");
    EXPECT_EQ(user.text("iprovedeni"), "C9D | M") << "the batch as the list shows it";
    user.click(">");
    EXPECT_EQ(user.text("omnoz"), "400,000");
    user.click(">");
    EXPECT_FALSE(user.isEnabled(">")) << "past the last statement the page holds a new one";

    user.click("<").click("<");
    user.pressAccessKey("Zrušit").sees("Opravdu chcete zrušit tento záznam?").click("OK");
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(3600)) << "the first statement's 730 kg back, the second's 400 out";
    EXPECT_EQ(books->stock(coil, "TA"), Decimal(400)) << "the second statement's coil stays";
    EXPECT_EQ(openTable(vykazy::table).all().count(), 1);
}

} // namespace
} // namespace tavelorn
