// A firm made from the sample wire works: its wide codes, the plants' unit without states, the opening stock
// of rod and coils in batches, and the piece-rate prices of its own source file.

#include "core/context/shared_tables.h"
#include "core/context/stock_code_width.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/syvzory.h"
#include "handles/vystav.h"
#include "maintenance/firms/new_firm.h"
#include "platform/files/files.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "ui/module.h"
#include "wire/pricing/piece_rate.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Each test gets a new firm created from sample rows, with the session pointed at it and its
// tables open, and then reads the result back through table cursors, the bookkeeper or the
// piece-rate lookup. The constructor leaves the firm's number and path in the session, and the
// helpers and tests take the firm from there.
class SampleWorks : public testing::Test {
protected:
    SampleWorks() {
        session().gfino = createFirm({.name = "Drátovna Hrádek s.r.o.",
                                      .folder = "DRAT",
                                      .firstDay = {2026, 1, 1},
                                      .rowsFolder = "VZORY\\DRAT\\"});
        // Number and path are both set before the tables are opened, and the bookkeeper comes last
        // because it is built from the session's firm.
        session().gpathf = "DRAT\\";
        openFirmTables();
        books.emplace(session().firm());
    }

    // Only plant, machine and code vary; the unit VY 02, the fourth value, the flag and the date
    // stay fixed, so differing prices come from these three.
    PieceRate price(const QString& plant, const QString& machine, const QString& code) const {
        return urci_qvt_cenu(Unit(session().firm(), "VY", "02"),
                             {Value(plant), Value(machine), Value(code), Value("01A TA"), Value(false),
                              Value(Date(2026, 1, 5))});
    }

    // Initialised before the constructor's body runs, so the rules and UI are registered by the
    // time the firm is created.
    TestFirm prepared{{registerRules, registerUi}};
    // Optional because the firm it works on exists only once the constructor's body has created
    // it.
    std::optional<Bookkeeper> books;
};

TEST_F(SampleWorks, IsOfferedWithCodesOfTwentyCharacters) {
    Cursor offered = openTable(syvzory::table);
    // The row's path has no closing backslash, unlike the rowsFolder given to createFirm.
    ASSERT_TRUE(offered.locate([](const Record& row) { return row[syvzory::cesta] == u"VZORY\\DRAT"; }));
    EXPECT_EQ(offered[syvzory::kodlen], 20);
    EXPECT_EQ(codeWidthOf(session().firm()), 20);
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    EXPECT_EQ(firms[symain::kodlen], 20);
}

TEST_F(SampleWorks, ThePlantsUnitKeepsNoStatesWhileVY01KeepsItsRoute) {
    const Unit plants(session().firm(), "VY", "02");
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("VY", "02"));
    EXPECT_TRUE(units[syjedn::bezstavu]);
    EXPECT_EQ(plants.open(vystav::table).rowCount(), 0);
    // The same table has rows in VY 01, so the zero above belongs to the unit and not to the whole
    // firm.
    EXPECT_GT(Unit(session().firm(), "VY", "01").open(vystav::table).rowCount(), 0);
}

TEST_F(SampleWorks, HoldsRodAndCoilsInTheirBatches) {
    EXPECT_EQ(books->stock("V0550C9D", "TA"), 4000_d);
    // One batch, in the layout that the statement pages write and read: 4,000 kg at 21.50.
    EXPECT_THAT(books->layers("V0550C9D", "TA"),
                testing::ElementsAre("4000 / 86000.00 #C9D       |M |  |  |"));
    EXPECT_EQ(books->stock("H0200K0800ZN", "MO"), 900_d);
    EXPECT_EQ(books->stock("H0200K0800ZN", "SI"), 600_d);
    EXPECT_EQ(books->stock("GPE", "01"), 500_d);
    EXPECT_EQ(books->stock("V0650SAE1008", "MO"), 1000_d) << "rod to be pickled outside";
    // The total spans all codes: 86,000 is the C9D rod, the other 277,664 the remaining stock.
    EXPECT_EQ(books->stockValue(), 363664_d);
}

TEST_F(SampleWorks, PaysThePlantsByItsOwnPriceFile) {
    EXPECT_TRUE(fileExists("DRAT\\QVTCENY.PRG"));
    EXPECT_EQ(price("TAH", "S1", "H0200K0800TR").price, 0.40_d);
    EXPECT_EQ(price("TAH", "S2", "H0120K0800TR").price, 0.55_d) << "thin wire pays more";
    EXPECT_EQ(price("ZINK", "LINKA1", "H0250K0800ZN").price, 0.35_d);
    // A lookup without a price still returns normally: price tests false and missing carries the
    // message, of which one word is checked.
    const PieceRate none = price("ZIH", "PEC1", "H0200K0800TR");
    EXPECT_FALSE(none.price) << "annealing is not paid by the piece";
    EXPECT_THAT(none.missing.toStdString(), testing::HasSubstr("nenašla"));
}

} // namespace
} // namespace tavelorn
