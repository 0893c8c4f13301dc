// A mail of an output that the user leaves unsent, or that cannot go for want of mail settings: he comes
// back to the window that offered it, with the windows behind it, and may mail again from there.

#include "mail_test_firm.h"
#include "mailed_files.h"
#include "output/manager/own_settings.h"
#include "platform/files/files.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

const QString invoiceWindow = "Faktury vydané : 20260001  (FV0120260001)";
const QString notSetUp =
    "Odesílání e-mailů není nastaveno. Server odchozí pošty zadejte v nabídce Správa pod "
    "položkou Údaje firmy…, na straně E-mail.";

class UnsentMail : public testing::Test {
protected:
    UnsentMail() {
        shell.logIn();
        books.emplace(session().firm());
        prepareMailingFirm(*books, false);
        books->write("FV", {{"A1", 2, 100}});
    }

    /// The print manager of the invoice's own window, the one or the older one.
    User& openManager(bool older) {
        setOwnSetting("OLDTISK", older ? "T" : "F");
        user.choose("Prodej", "Faktury vydané").click("Detail").click("Tisk");
        EXPECT_EQ(user.title(), "Správce tisku");
        return user;
    }

    /// A file of the manager to be mailed: a PDF of the one, an RTF of the older one.
    User& mailAFile(bool older) {
        if (older)
            return user.pick("typout", "RTF dokument").check("email").click("Tisk");
        return user.click("soubor").pick("sbtyp", "PDF").check("email").click("Tisk");
    }

    QStringList windowsBehind() {
        QStringList windows = user.windows();
        windows.removeAll("Nabídka modulů");
        return windows;
    }

    MailPeer peer{MailPeer::Mode::Login, mailLogin, mailPassword};
    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(UnsentMail, ClosingTheFormGoesBackToThePrintManagerAndASendStillClosesIt) {
    sendMailThrough(peer);
    const QStringList withManager{"FV - Faktury vydané : 01 Faktury vydané", invoiceWindow, "Správce tisku"};
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "the older manager" : "the manager");
        openManager(older);
        for (const QString leaving : {"ESC", "Skončit"}) {
            mailAFile(older);
            ASSERT_EQ(user.title(), "Odeslání pošty");
            leaving == u"ESC" ? user.press("ESC") : user.click(leaving);
            EXPECT_EQ(user.title(), "Správce tisku") << leaving.toStdString();
            EXPECT_EQ(windowsBehind(), withManager) << leaving.toStdString();
        }
        mailAFile(older).click("Odeslat");
        EXPECT_EQ(windowsBehind(), withManager.first(2)) << "the manager closes once the mail has gone";
        EXPECT_EQ(user.title(), invoiceWindow);
        user.closeWindow().closeWindow();
    }
    EXPECT_EQ(peer.received().size(), 2u) << "only what the user sent";
}

TEST_F(UnsentMail, WithoutMailSettingsTheUserIsToldAndGoesBackToThePrintManager) {
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "the older manager" : "the manager");
        openManager(older);
        const QStringList filesBefore = privateFilesLeft();
        mailAFile(older).sees(notSetUp).click("OK");
        EXPECT_EQ(user.title(), "Správce tisku");
        EXPECT_THAT(user.windows(), testing::Contains(invoiceWindow));
        EXPECT_EQ(privateFilesLeft(), filesBefore) << "the file made for the mail is gone";
        user.click("Skončit").closeWindow().closeWindow();
    }
}

} // namespace
} // namespace tavelorn
