// The foreman of a drawing plant of a new wire works records a shift by keyboard: the plant from the menu of
// the works, a rod batch drawn into a coil that has no card yet, the statement found again by "<".

#include "core/context/session.h"
#include "core/context/shared_folder.h"
#include "core/context/shared_tables.h"
#include "handles/druhy.h"
#include "handles/jakosti.h"
#include "handles/naviny.h"
#include "handles/provozy.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/symain.h"
#include "handles/typytahu.h"
#include "handles/vykazy.h"
#include "handles/vystav.h"
#include "maintenance/installation/install.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/source_folder.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

const QString rod = "V0550C9D";
const QString batch = "C9D       |  |  |  |";
const QString coil = "T0250N0800H";

/// A firm made from the sample wire works by its administrator, with a drawing plant of its own that draws at
/// location 01 into orders of a unit without states, and 1000 kg of rod 5.50 mm in one batch.
class DrawingStory : public testing::Test {
protected:
    DrawingStory() {
        Clock::set(DateTime(Date(2026, 3, 2), 6, 0, 0));
        install(sourceFolder() + "/data", registry().classNames());
        shell.start().sees("Název firmy").type("Drátovna Kladno s.r.o.");
        user.click("Vytvořit").pick("vzory", "VZORY\\DRAT").click("Vybrat");
        user.sees("Firma je založena").press("ENTER");
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 3, 2));
        for (Cursor states = books->unit("VY").open(vystav::table); states.top();)
            states.remove();
        const auto shared = [](TableStem table) { return openSharedTable(table).value(); };
        shared(provozy::table)
            .insert({{provozy::provoz, "TAHZK"},
                     {provozy::popis, "Zkušební tahárna"},
                     {provozy::prtyp, 1},
                     {provozy::vyjednno, "VY01"},
                     {provozy::lokace, "01"}});
        shared(druhy::table).insert({{druhy::druh, "V"}, {druhy::popis, "Válcovaný drát"}});
        shared(druhy::table).insert({{druhy::druh, "T"}, {druhy::popis, "Tažený drát"}});
        shared(jakosti::table).insert({{jakosti::jakost, "C9D"}});
        shared(naviny::table).insert({{naviny::navin, "N0800"}, {naviny::popis, "Návin 800 kg"}});
        shared(typytahu::table)
            .insert({{typytahu::provoz, "TAHZK"},
                     {typytahu::typtahu, "HL"},
                     {typytahu::popis, "Hladký tah"},
                     {typytahu::skkodu, "H"}});
        books->addItem(rod, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
        books->write(
            "FP",
            {{.kod = rod, .mnoz = 1000, .price = 20, .serialNumbers = {batch}, .serialForWhole = true}});
    }

    /// The item of the order of that code, with the batches it moved as "text quantity".
    QStringList movedOf(const DocumentNumber& order, const QString& code) const {
        QStringList moved;
        Cursor serials = books->unit("VY").open(skschb::table);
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

    TestShell shell;
    TemporaryFolder fresh; // the new installation's start folder
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(DrawingStory, AForemanDrawsARodBatchIntoANewCoil) {
    // The works keeps its code lists in its own folder until the administrator points it elsewhere.
    EXPECT_EQ(asFolder(firmRow()[symain::pathz]), asFolder(firmRow()[symain::pathf]));

    user.chooseByKeys({"Sklad", "Výroba drátu", "Výrobní operace"});
    EXPECT_EQ(user.focus(), "provoz");
    user.type("T").press("ENTER");
    EXPECT_EQ(user.focus(), "datum");
    user.type("020326").press("ENTER", "ENTER", "ENTER", "ENTER", "ENTER", "ENTER", "ENTER", "ENTER");
    EXPECT_EQ(user.focus(), "idruh");
    user.type("V").press("ENTER").type("5,5").press("ENTER").type("C").press("ENTER");
    EXPECT_EQ(user.focus(), "iprovedeni") << "a rod has no winding";
    user.type("C").press("ENTER");
    EXPECT_EQ(user.text("idisp"), "1 000,000");
    user.type("T").press("ENTER").type("2,5").press("ENTER").type("N").press("ENTER").type("H").press(
        "ENTER");
    user.type("730").press("ENTER").type("1").press("ENTER");
    user.pictureOfWindow(inRunFolder("drawing_story.png"));
    user.pressAccessKey("Uložit").sees("Uvedený výrobek T0250N0800H     nemá skladovou kartu").click("OK");

    Cursor rows = openTable(vykazy::table);
    ASSERT_TRUE(rows.top());
    const DocumentNumber order = rows[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty()) << "the statement row holds its order's number";
    EXPECT_EQ(rows[vykazy::datum], Date(2026, 3, 2));
    EXPECT_THAT(movedOf(order, rod), testing::ElementsAre(batch + " 730 výdej"));
    EXPECT_THAT(movedOf(order, coil), testing::ElementsAre("          |  |  |HL| 730 příjem"));
    EXPECT_EQ(books->stock(rod), Decimal(270));
    EXPECT_EQ(books->stock(coil), Decimal(730));
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek(coil));
    EXPECT_EQ(cards[skcisl::popis], "Tažený drát  2,50 mm - Návin 800 kg");
    EXPECT_EQ(cards[skcisl::kodz], "VYROBE");

    EXPECT_EQ(user.text("omnoz"), "0,000") << "the page is ready for the next operation";
    EXPECT_EQ(user.text("datum"), "02.03.2026");
    user.click("<");
    EXPECT_EQ(user.text("omnoz"), "730,000");
    EXPECT_EQ(user.text("iprovedeni"), batch.trimmed());
}

} // namespace
} // namespace tavelorn
