// One message and the files of a folder sent through the firm's mail server, as the routines that callers
// use send them.

#include "mail_test_firm.h"
#include "output/mail/folder_mail_window.h"
#include "output/mail/mail_routines.h"
#include "platform/files/files.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class MailSendingEdges : public testing::Test {
protected:
    MailSendingEdges() {
        shell.logIn();
        giveTheUserAnAddress("jana@kavarna.cz");
        sendMailThrough(peer);
    }

    QString file(const QString& name) const { return shell.path() + "/" + name; }

    MailPeer peer{MailPeer::Mode::Login, mailLogin, mailPassword};
    TestShell shell;
    User& user = shell.user;
};

// Recipients are parted at ";", "," and "|", and an empty part is no recipient.
TEST_F(MailSendingEdges, EachSeparatorPartsTheRecipientsAndAnEmptyPartIsSkipped) {
    const std::pair<const char*, QStringList> cases[]{
        {"a@firma.cz;b@firma.cz,c@firma.cz", {"a@firma.cz", "b@firma.cz", "c@firma.cz"}},
        {"a@firma.cz;;b@firma.cz", {"a@firma.cz", "b@firma.cz"}},
        {"  a@firma.cz|b@firma.cz  ", {"a@firma.cz", "b@firma.cz"}},
    };
    for (const auto& [address, recipients] : cases) {
        SCOPED_TRACE(address);
        const std::size_t before = peer.received().size();
        user.start([&] { TVOREMAIL("Text", "Předmět", address, "", true, true, false, ""); });
        ASSERT_EQ(peer.received().size(), before + 1);
        EXPECT_EQ(peer.received().back().recipients, recipients);
    }
}

// A hidden file of the folder is not listed: it is neither sent nor moved into the backup.
TEST_F(MailSendingEdges, AFoldersHiddenFileIsNeitherSentNorMoved) {
    makeFolder("EXPORT");
    for (const char* name : {"a.exp", ".skryty", "b.exp"})
        writeText(QString("EXPORT/") + name, name);
    user.start([&] { EMAILADR(file("EXPORT/"), true, "  centrala@firma.cz  ", "  Export dat  ", true); });
    ASSERT_EQ(peer.received().size(), 1u);
    const ReceivedMail mail = peer.received()[0];
    EXPECT_EQ(mail.attachmentNames(), QStringList({"a.exp", "b.exp"}));
    EXPECT_EQ(mail.part("text/plain"), "  ") << "a blank for each file";
    EXPECT_EQ(mail.recipients, QStringList{"centrala@firma.cz"});
    EXPECT_EQ(mail.header("Subject"), "Export dat");
    EXPECT_EQ(listFiles("EXPORT/ZALOHA"), QStringList({"a.exp", "b.exp"}));
    EXPECT_TRUE(fileExists("EXPORT/.skryty"));
}

// By hand: a.txt, an empty file, b.txt and c.txt added, and b.txt removed before the send: the empty and the
// missing file are skipped without a word, and the message carries a.txt and c.txt.
TEST_F(MailSendingEdges, AnEmptyOrMissingAttachmentIsSkippedAndTheRestGo) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        writeText(name, name);
    writeText("prazdny.txt", "");
    user.choose("Systém", "Odeslat e-mail…");
    ASSERT_EQ(user.title(), "Odesílání pošty");
    for (const char* name : {"a.txt", "prazdny.txt", "b.txt", "c.txt"})
        user.click("+").picksFile(file(name));
    removeFile("b.txt");
    user.type("adresa", "x@firma.cz").type("predmet", "Přílohy").click("Odeslat");
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(peer.received()[0].attachmentNames(), (QStringList{"a.txt", "c.txt"}));
}

// The folder window's boxes and captions as its table lists them, the backup box in good Czech; its folder
// box is only shown.
TEST_F(MailSendingEdges, TheFolderWindowBearsItsCaptions) {
    user.choose("Systém", "Odeslat soubory složky…");
    ASSERT_EQ(user.title(), "Odesílání souborů");
    user.sees("Zpracovávaný adresář").sees("Příjemce").sees("Předmět");
    EXPECT_EQ(user.text("zaloha").remove('&'), "Zálohovat odeslané soubory");
    EXPECT_TRUE(user.isReadOnly("adresar") || !user.isEnabled("adresar"));
    EXPECT_TRUE(user.isVisible("Odeslat") && user.isVisible("Skončit") && user.isVisible("..."));
    user.click("Skončit");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Odesílání souborů")));
}

} // namespace
} // namespace tavelorn
