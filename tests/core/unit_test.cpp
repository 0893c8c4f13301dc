/*
 * Checks how a unit's row leads to table names, to the variables that formulas read and to the
 * rights that apply. The fixture adds unit FV 07, whose set numbers all differ, so a result shows
 * which field it came from. UnitScope makes a unit current for a block and then puts the former
 * one back.
 */
#include "core/core_test.h"

#include "handles/skcisl.h"
#include "handles/skstlo.h"
#include "handles/syerhl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"

namespace tavelorn {
namespace {

struct Units : CoreTest {
    Units() {
        openTable(syjedn::table)
            .insert({{syjedn::modul, "FV"},
                     {syjedn::jednno, "07"},
                     {syjedn::dono, "02"},
                     {syjedn::skno, "03"},
                     {syjedn::ucno, "04"},
                     {syjedn::wdno, 5}});
    }
};

TEST_F(Units, NameEachTableByTheSetThatOwnsIt) {
    // The setting is made for unit 03 of SK, the one that FV 07 names in skno, and leads to
    // SKCISL01 while SKSTLO keeps 03.
    firm.set("CISLJEDN", "01", {.module = "SK", .list = "CISL", .unit = "03"});
    const Unit unit = firm.unit("FV", "07");

    EXPECT_EQ(unit.tableName(sypohb::table), "SYPOHB02");
    EXPECT_EQ(unit.tableName(skstlo::table), "SKSTLO03");
    EXPECT_EQ(unit.tableName(skcisl::table), "SKCISL01");
    EXPECT_EQ(unit.tableName(uckohb::table), "UCKOHB04");
    EXPECT_TRUE(unit.has(syerhl::table));
    // A name is formed even for a table that the unit lacks, as SKSTLO03 above shows.
    EXPECT_FALSE(unit.has(skstlo::table));

    EXPECT_EQ(Unit::of(firm.database(), DocumentNumber("fv0700000001"))->number(), "07");
    EXPECT_FALSE(Unit::of(firm.database(), DocumentNumber()));
    EXPECT_THROW(firm.unit("FV", "08"), Error);
}

TEST_F(Units, AreCurrentForAScope) {
    const QString context = "gmodul + gfvakt + gskakt + gucakt + gwdno + syjedn.modul + syjedn.jednno";
    makeCurrent(firm.unit("OP"));
    {
        const UnitScope scope{firm.unit("FV", "07")};
        // After FV and 07 come skno 03, ucno 04 and wdno 5 as two digits, then the module and
        // number from the unit's row.
        EXPECT_EQ(evaluate(context), "FV07030405FV07");
        EXPECT_EQ(Unit::current().row()[syjedn::wdno], 5);
    }
    EXPECT_EQ(evaluate(context), "OP01010101OP01");
}

TEST_F(Units, OfAnotherFirmBringTheirRights) {
    // The copy must be made between the two calls of set: it takes "tam" along, and only the
    // original firm changes to "tady".
    firm.set("KDE", "tam", {"FV"});
    const Unit other{firm.database().copyTo("JINA\\"), "FV", "01"};
    firm.set("KDE", "tady", {"FV"});

    EXPECT_EQ(IsprisText("KDE", placeOf(other)), "tam");
    {
        const UnitScope scope{other};
        EXPECT_EQ(IsprisText("KDE"), "tam");
    }
    EXPECT_EQ(IsprisText("KDE", {"FV"}), "tady");
}

} // namespace
} // namespace tavelorn
