// A drawing plant's shift as its foreman records it: a rod batch drawn into a new coil saved as a statement
// row and a production order, the statement loaded again by "<" and ">", and cancelled with both movements or
// refused once the coil has been used.

#include "core/context/session.h"
#include "handles/druhy.h"
#include "handles/jakosti.h"
#include "handles/naviny.h"
#include "handles/provozy.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/typytahu.h"
#include "handles/vykazy.h"
#include "handles/vystav.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

const QString rod = "V0550C9D";
const QString batch = "C9D       |  |  |  |";

/// Plant TAH1 draws at location 01 into orders of VY01, which keeps no states here; 1000 kg of rod 5.50 mm
/// of grade C9D lie there in one batch.
class Drawing : public testing::Test {
protected:
    Drawing() {
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 3, 2));
        Database& firm = session().firm();
        for (Cursor states = books->unit("VY").open(vystav::table); states.top();)
            states.remove();
        firm.open(provozy::table.text())
            .insert({{provozy::provoz, "TAH1"},
                     {provozy::popis, "Tahárna 1"},
                     {provozy::prtyp, 1},
                     {provozy::vyjednno, "VY01"},
                     {provozy::lokace, "01"}});
        firm.open(druhy::table.text()).insert({{druhy::druh, "V"}, {druhy::popis, "Válcovaný drát"}});
        firm.open(druhy::table.text()).insert({{druhy::druh, "T"}, {druhy::popis, "Tažený drát"}});
        firm.open(jakosti::table.text()).insert({{jakosti::jakost, "C9D"}});
        firm.open(naviny::table.text()).insert({{naviny::navin, "N0800"}, {naviny::popis, "Návin 800 kg"}});
        firm.open(typytahu::table.text())
            .insert({{typytahu::provoz, "TAH1"},
                     {typytahu::typtahu, "HL"},
                     {typytahu::popis, "Hladký tah"},
                     {typytahu::skkodu, "H"}});
        books->addItem(rod, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
        books->write(
            "FP",
            {{.kod = rod, .mnoz = 1000, .price = 20, .serialNumbers = {batch}, .serialForWhole = true}});
    }

    /// Opens the window, picks the plant and enters a drawing of 730 kg of the rod into a 2.50 mm coil.
    void enterDrawing() {
        user.start([] { showNamedWindow("wqvt02", "qvt02"); });
        user.pick("provoz", "TAH1");
        user.type("datum", "2.3.2026");
        user.pick("idruh", "V").type("iprumer", "5,5").pick("ijakost", "C9D").pick("iprovedeni", batch);
        user.pick("odruh", "T").type("oprumer", "2,5").pick("onavin", "N0800").pick("otyptahu", "HL");
        user.type("omnoz", "730").type("odist", "1");
    }

    Record statement(int id) {
        Cursor rows = openTable(vykazy::table);
        rows.goTo(id);
        return rows.record();
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(Drawing, ARodBatchBecomesACoilWithItsOrder) {
    enterDrawing();
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    const Record row = statement(1);
    EXPECT_EQ(row[vykazy::ikod], rod);
    EXPECT_EQ(row[vykazy::okod], "T0250N0800H");
    EXPECT_EQ(row.padded(vykazy::oscislo).left(20), "          |  |  |HL|");
    EXPECT_EQ(row[vykazy::omnoz], Decimal(730));
    EXPECT_EQ(row[vykazy::id], Decimal(1));
    const DocumentNumber order = row[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(books->stock(rod), Decimal(270));
    EXPECT_EQ(books->stock("T0250N0800H"), Decimal(730));
    EXPECT_EQ(books->header(order)[sypohb::fdoklad], "TAH1");
    user.picture(inRunFolder("drawing.png"));
}

} // namespace
} // namespace tavelorn
