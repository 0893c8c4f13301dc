// Invoices of the register mailed to their partners in one go, with their PDFs, from the register's menu of
// reports.

#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "mail_test_firm.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "sample_firm.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class BulkMail : public testing::Test {
protected:
    BulkMail() {
        shell.logIn();
        books.emplace(session().firm());
        giveTheFirmItsParticulars();
        books->addItem("A1");
        Cursor partners = books->unit("FV").open(obprtn::table, "prkod");
        partners.seek("ALFA");
        partners.update({{obprtn::email, "nakup@alfa.cz"}});
        books->addPartner("BETA", {{obprtn::nazev, "Beta s.r.o."}, {obprtn::email, "ucetni@beta.cz"}});
        books->addPartner("GAMA", {{obprtn::nazev, "Gama a.s."}});
        giveTheUserAnAddress("jana@kavarna.cz");
        sendMailThrough(peer);
    }

    void invoice(const QString& partner) { books->write("FV", {{"A1", 1, 100}}, {.partner = partner}); }

    /// The register's menu of reports opens the bulk e-mail over its invoices.
    void openBulkMail() {
        user.choose("Prodej", "Faktury vydané").click("Menu sestav").choose("Rozeslat faktury e-mailem…");
        ASSERT_EQ(user.title(), "Odesílání emailu");
    }

    MailPeer peer{MailPeer::Mode::Login, mailLogin, mailPassword};
    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(BulkMail, TheInvoicesOfOneAddressGoInOneMailWithTheirPdfsAfterTheUserHasCheckedEach) {
    invoice("ALFA");
    invoice("BETA");
    invoice("ALFA");
    openBulkMail();
    EXPECT_EQ(user.column("seznam", "Adresa"),
              QStringList({"nakup@alfa.cz", "ucetni@beta.cz", "nakup@alfa.cz"}));
    EXPECT_TRUE(user.isChecked("skup"));
    user.click("Poslat");
    ASSERT_EQ(user.title(), "Odeslání pošty");
    EXPECT_EQ(user.text("adresa"), "nakup@alfa.cz");
    user.click("Odeslat");
    ASSERT_EQ(user.title(), "Odeslání pošty");
    EXPECT_EQ(user.text("adresa"), "ucetni@beta.cz");
    user.click("Odeslat");
    EXPECT_EQ(user.title(), "Odesílání emailu") << "the window stays for another send";

    const std::vector<ReceivedMail> received = peer.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].recipients, QStringList{"nakup@alfa.cz"});
    EXPECT_THAT(received[0].header("Subject").toStdString(), testing::StartsWith("Doklad "));
    const QString body = QString::fromUtf8(received[0].part("text/plain"));
    EXPECT_TRUE(body.startsWith("Dobrý den,\r\nv příloze posíláme doklady:\r\n")) << body.toStdString();
    EXPECT_EQ(body.count("\r\n"), 3) << "two documents";
    ASSERT_EQ(received[0].attachmentNames().size(), 2);
    for (const QString& name : received[0].attachmentNames())
        EXPECT_TRUE(received[0].attachment(name).startsWith("%PDF")) << name.toStdString();
    EXPECT_EQ(received[1].recipients, QStringList{"ucetni@beta.cz"});
    EXPECT_EQ(received[1].attachmentNames().size(), 1);
}

TEST_F(BulkMail, WhatIsTickedAndHowItIsGroupedDecidesTheMails) {
    invoice("ALFA");
    invoice("ALFA");
    invoice("GAMA");
    openBulkMail();
    EXPECT_EQ(user.column("seznam", "Adresa"), QStringList({"nakup@alfa.cz", "nakup@alfa.cz", ""}));
    EXPECT_EQ(user.column("seznam", "Výběr"), QStringList({"✓", "✓", ""}));
    // A partner without an address starts unticked; ticked with an address typed in, he gets his mail.
    user.clickCell("seznam", 2, "Adresa").type("gama@gama.cz").press("ENTER");
    user.clickCell("seznam", 2, "Výběr");
    user.clickCell("seznam", 0, "Adresa").click("Vybrat");
    EXPECT_EQ(user.column("seznam", "Výběr"), QStringList({"", "✓", "✓"}));
    user.check("skup", false).click("Poslat");
    user.click("Odeslat").click("Odeslat");
    const std::vector<ReceivedMail> received = peer.received();
    ASSERT_EQ(received.size(), 2u) << "one for each ticked row when they are not grouped";
    EXPECT_EQ(received[0].recipients, QStringList{"nakup@alfa.cz"});
    EXPECT_EQ(received[1].recipients, QStringList{"gama@gama.cz"});

    user.click("Zruš výběr").click("Poslat");
    EXPECT_EQ(peer.received().size(), 2u) << "nothing ticked, nothing sent";
    EXPECT_EQ(user.title(), "Odesílání emailu");
}

} // namespace
} // namespace tavelorn
