// A new firm's first customer: made on the partner card from the menu, and invoiced at once.

#include "documents/saving/item_kind.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// The shell is declared before the user, whose initializer logs in through it; each test thus
// starts with the administrator at the main window.
struct FirstCustomer : testing::Test {
    TestShell shell;
    User& user = shell.logIn();
};

TEST_F(FirstCustomer, IsMadeOnItsCardAndTakenByAnIssuedInvoice) {
    user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů").click("Nový partner");
    // The code is typed in small letters and found below as NOVAK, so the card stores it in
    // capitals.
    user.type("kod", "novak").type("nazev", "Jan Novák").type("mesto", "Brno");
    user.page("Odběratel").check("odberatel").pick("okodp", "TUZ").type("ospllen", "21").click("Uložit");
    ASSERT_TRUE(openTable(obprtn::table, "partner").seek("01", "NOVAK"));
    user.closeWindow();

    user.choose("Prodej", "Faktury vydané").click("Nový doklad").page("Plátce").type("prkod", "NOVAK");
    // Leaving the field is what looks the code up and fills in the partner's name.
    user.press("TAB");
    EXPECT_EQ(user.text("nazev"), "Jan Novák");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");

    // The firm is new, so the first header under FV01 is the invoice just saved.
    Cursor headers = openHeaders(Unit(session().firm(), "FV", "01"));
    ASSERT_TRUE(headers.seek(Prefix{"FV01"}));
    EXPECT_EQ(headers[sypohb::prkod], "NOVAK");
    // The 21 days come from the card's ospllen, since nothing was typed for them on the invoice.
    EXPECT_EQ(headers[sypohb::spldat], headers[sypohb::vystdat] + 21);
}

// Here the code is typed before the partner exists: leaving the field opens the partner list, the
// card is made from there, and the choice in the list fills both code and name of the waiting
// invoice.
TEST_F(FirstCustomer, IsMadeFromTheInvoicesPartnerListAndChosenThere) {
    user.choose("Prodej", "Faktury vydané").click("Nový doklad").page("Plátce").type("prkod", "NOVAK");
    user.press("TAB").sees("Obchodní partneři").click("Nový partner");
    user.type("kod", "novak").type("nazev", "Jan Novák");
    user.page("Odběratel").check("odberatel").pick("okodp", "TUZ").click("Uložit");
    user.pick("polozky", "NOVAK").click("Vybrat");
    EXPECT_EQ(user.text("prkod"), "NOVAK");
    EXPECT_EQ(user.text("nazev"), "Jan Novák");
}

TEST_F(FirstCustomer, IsSavedInThePartnersModuleAndItsListStaysOpen) {
    user.click("ob").click("Nový partner").type("kod", "novak").type("nazev", "Jan Novák");
    user.page("Odběratel").check("odberatel").pick("okodp", "TUZ").click("Uložit");
    EXPECT_TRUE(openTable(obprtn::table, "partner").seek("01", "NOVAK"));
    // The title is that of the list, so saving closed the card alone.
    EXPECT_EQ(user.title(), "OB - Číselník partnerů : 01 Číselník partnerů");
}

} // namespace
} // namespace tavelorn
