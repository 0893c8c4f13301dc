// A new user's way from the accounting menu to the matching of open items and to the re-posting of payments.

#include "shell_test.h"

namespace tavelorn {
namespace {

using namespace testing;
using AccountingMenu = ShellTest;

TEST_F(AccountingMenu, ANewUserReachesManualPairingAndTheRepostingOfPayments) {
    addUser("EVA");
    shell.logIn("eva");
    EXPECT_THAT(user.menu("Účetnictví"), IsSupersetOf({"Ruční párování", "Přeúčtování úhrad v cizí měně"}));
    user.choose("Účetnictví", "Ruční párování");
    EXPECT_EQ(user.title(), "RP - Ruční párování : 01 Ruční párování");
    EXPECT_TRUE(user.isVisible("Přiřadit"));
}

} // namespace
} // namespace tavelorn
