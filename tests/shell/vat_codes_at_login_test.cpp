// The VAT codes brought up to date at the end of a login, only for a firm that keeps its books in crowns.

#include "shell_test.h"

#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/ucdphk.h"

namespace tavelorn {
namespace {

struct VatCodesAtLogin : ShellTest, testing::WithParamInterface<std::pair<const char*, const char*>> {};

// By hand: a firm not yet moved to the rates of 2013 (no code T21) whose item still carries the old basic
// rate's T20. Working on 16 March 2026, a firm whose first accounting unit keeps Kč (in any case) has it
// moved to T21 at the login; one in EUR keeps T20.
TEST_P(VatCodesAtLogin, AreMovedOnlyInAFirmOfCrowns) {
    const auto [currency, expected] = GetParam();
    Cursor units = openTable("DATA\\SYJEDN00", "jednno");
    ASSERT_TRUE(units.seek("UC", "01"));
    units.update({{syjedn::mena, currency}});
    Cursor codes = openTable("DATA\\UCDPHK01", "dphkod");
    if (codes.seek("T21"))
        codes.remove();
    if (!codes.seek("T20"))
        codes.insert({{ucdphk::dphkod, "T20"}, {ucdphk::ucetno, "343"}, {ucdphk::proc, Decimal(20)}});
    openTable("DATA\\SKCISL01")
        .insert({{skcisl::kod, "STARA"}, {skcisl::dphnak, "T20"}, {skcisl::dphprod, "T20"}});
    shell.logIn();
    Cursor item = openTable("DATA\\SKCISL01", "kod");
    ASSERT_TRUE(item.seek("STARA"));
    EXPECT_EQ(item[skcisl::dphnak] + "/" + item[skcisl::dphprod], QString(expected)) << currency;
}

INSTANTIATE_TEST_SUITE_P(, VatCodesAtLogin,
                         testing::Values(std::pair{"Kč", "T21/T21"}, std::pair{"KČ", "T21/T21"},
                                         std::pair{"EUR", "T20/T20"}));

} // namespace
} // namespace tavelorn
