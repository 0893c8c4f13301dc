// The address that the print of a document offers for mailing it, taken from the partner's card by the
// contact person that the document names.

#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "mail_test_firm.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

// Worked by hand, without DALKONT: ALFA's card names three contact persons, each with an address of their
// own. An invoice whose contact person is the card's first, second or third offers that one's address.
TEST(PrintedDocumentAddress, IsThatOfTheCardsContactPersonTheDocumentNames) {
    MailPeer peer{MailPeer::Mode::Login, mailLogin, mailPassword};
    TestShell shell;
    User& user = shell.user;
    shell.logIn();
    Bookkeeper books(session().firm());
    prepareMailingFirm(books, false);
    Cursor partners = books.unit("FV").open(obprtn::table, "partner");
    ASSERT_TRUE(partners.seek("01", "ALFA"));
    partners.update({{obprtn::kontakt, "Jan Malý"},
                     {obprtn::email, "maly@alfa.cz"},
                     {obprtn::kontakt1, "Petra Nová"},
                     {obprtn::email1, "nova@alfa.cz"},
                     {obprtn::kontakt2, "Ivo Starý"},
                     {obprtn::email2, "stary@alfa.cz"}});
    sendMailThrough(peer);

    for (const auto& [person, address] :
         {std::pair{"Jan Malý", "maly@alfa.cz"}, std::pair{"Petra Nová", "nova@alfa.cz"},
          std::pair{"Ivo Starý", "stary@alfa.cz"}}) {
        SCOPED_TRACE(person);
        const DocumentNumber sold =
            books.write("FV", {{"A1", 1, 100}}, {.partner = "ALFA", .fields = {{sypohb::kosoba, person}}});
        user.choose("Prodej", "Faktury vydané")
            .pick("doklady", books.header(sold)[sypohb::cislodokl].toString(0));
        user.click("Detail").click("Tisk");
        ASSERT_EQ(user.title(), "Správce tisku");
        user.click("soubor").pick("sbtyp", "PDF").check("email").click("Tisk");
        ASSERT_EQ(user.title(), "Odeslání pošty");
        EXPECT_EQ(user.text("adresa"), address);
        while (!user.windows().isEmpty() && user.windows().size() > 1)
            user.closeWindow();
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
