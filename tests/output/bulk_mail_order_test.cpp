// The e-mails of a selection of invoices in the order they go: one a row in the list's order, even to one
// address twice, or grouped in the order of the addresses.

#include "mail_test_firm.h"
#include "sample_firm.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

TEST(BulkMailOrder, RowsGoInTheirOrderAndGroupsInTheOrderOfTheirAddresses) {
    MailPeer peer{MailPeer::Mode::Login, mailLogin, mailPassword};
    TestShell shell;
    User& user = shell.user;
    shell.logIn();
    Bookkeeper books(session().firm());
    prepareMailingFirm(books, true);
    sendMailThrough(peer);
    for (const char* partner : {"BETA", "ALFA", "ALFA"})
        books.write("FV", {{"A1", 1, 100}}, {.partner = partner});
    user.choose("Prodej", "Faktury vydané").click("Menu sestav").choose("Rozeslat faktury e-mailem…");
    ASSERT_EQ(user.title(), "Odesílání emailu");
    ASSERT_EQ(user.column("seznam", "Adresa"),
              QStringList({"ucetni@beta.cz", "nakup@alfa.cz", "nakup@alfa.cz"}));

    // Not grouped: three mails, the two of ALFA each its own.
    user.check("skup", false).click("Poslat");
    user.click("Odeslat").click("Odeslat").click("Odeslat");
    std::vector<ReceivedMail> received = peer.received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].recipients, QStringList{"ucetni@beta.cz"});
    EXPECT_EQ(received[1].recipients, QStringList{"nakup@alfa.cz"});
    EXPECT_EQ(received[2].recipients, QStringList{"nakup@alfa.cz"});
    EXPECT_EQ(received[1].attachmentNames().size(), 1);

    // Grouped: "nakup@alfa.cz" sorts before "ucetni@beta.cz", so ALFA's one mail of two invoices goes first.
    user.check("skup", true).click("Poslat");
    user.click("Odeslat").click("Odeslat");
    received = peer.received();
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[3].recipients, QStringList{"nakup@alfa.cz"});
    EXPECT_EQ(received[3].attachmentNames().size(), 2);
    EXPECT_EQ(received[4].recipients, QStringList{"ucetni@beta.cz"});
    EXPECT_EQ(user.title(), "Odesílání emailu");
}

} // namespace
} // namespace tavelorn
