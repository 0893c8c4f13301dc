// The controls of the mail windows as the user meets them: the checked message with what it was given and its
// way out, the attachments of a written message taken off again, and the folder window's boxes.

#include "handles/obkont.h"
#include "handles/obktyp.h"
#include "mail_test_firm.h"
#include "output/mail/folder_mail_window.h"
#include "output/mail/mail_routines.h"
#include "platform/files/files.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class MailWindowControls : public testing::Test {
public:
    MailWindowControls() {
        shell.logIn();
        giveTheUserAnAddress("jana@kavarna.cz");
        sendMailThrough(peer);
    }

    QString file(const QString& name) const { return shell.path() + "/" + name; }

    MailPeer peer{MailPeer::Mode::Login, mailLogin, mailPassword};
    TestShell shell;
    User& user = shell.user;
};

void checkedMail(MailWindowControls& test, bool zip) {
    writeText("DATA.EXP", "data");
    test.user.start([&] {
        TVOREMAIL("Posíláme data.", "Export dat DATA.EXP", "centrala@firma.cz", test.file("DATA.EXP"), true,
                  false, zip, "");
    });
}

// By hand: a mail that is not automatic is shown first with its recipient, subject and text; "Skončit" closes
// it and nothing goes.
TEST_F(MailWindowControls, TheCheckedMessageShowsWhatItWasGivenAndSkoncitSendsNothing) {
    checkedMail(*this, true);
    ASSERT_EQ(user.title(), "Odeslání pošty");
    EXPECT_EQ(user.text("adresa"), "centrala@firma.cz");
    EXPECT_EQ(user.text("predmet"), "Export dat DATA.EXP");
    EXPECT_EQ(user.text("zprava"), "Posíláme data.");
    EXPECT_EQ(user.text("zipfile"), "Přílohu před odesláním zkomprimovat");
    user.click("Skončit");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Odeslání pošty")));
    EXPECT_TRUE(peer.received().empty());
}

// By hand: asked to compress, the window ticks its box and shows the attachment as given, DATA.EXP; the
// archive is made only at the send, so with the box cleared the file itself goes, as DATA.EXP with its text.
TEST_F(MailWindowControls, TheAttachmentIsCompressedOnlyWhenSentWithItsBoxTicked) {
    checkedMail(*this, true);
    ASSERT_EQ(user.title(), "Odeslání pošty");
    EXPECT_TRUE(user.isChecked("zipfile"));
    EXPECT_EQ(user.text("priloha"), file("DATA.EXP"));
    user.check("zipfile", false).click("Odeslat");
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(peer.received()[0].attachmentNames(), QStringList{"DATA.EXP"});
    EXPECT_EQ(peer.received()[0].attachment("DATA.EXP"), "data");
}

// By hand: the window's table lists the check box "Před odesláním zkontrolovat email", ticked for a mail that
// is not automatic.
TEST_F(MailWindowControls, TheCheckedMessageHasItsCheckBoxTicked) {
    checkedMail(*this, false);
    ASSERT_EQ(user.title(), "Odeslání pošty");
    EXPECT_EQ(user.text("auto"), "Před odesláním zkontrolovat email");
    EXPECT_TRUE(user.isChecked("auto"));
    user.click("Skončit");
}

// By hand: a.txt, b.txt and c.txt added, then b.txt chosen and taken off by "-": the message carries a.txt
// and c.txt in that order.
TEST_F(MailWindowControls, AnAttachmentTakenOffByMinusDoesNotGo) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        writeText(name, name);
    user.choose("Systém", "Odeslat e-mail…");
    ASSERT_EQ(user.title(), "Odesílání pošty");
    user.sees("Pro oddělení adres použijte středník \";\"").sees("Skupina kontaktů");
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        user.click("+").picksFile(file(name));
    EXPECT_EQ(user.rows("priloha").size(), 3u);
    user.pickRow("priloha", 1).click("-");
    user.type("adresa", "x@firma.cz").type("predmet", "Dvě přílohy").click("Odeslat");
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(peer.received()[0].attachmentNames(), (QStringList{"a.txt", "c.txt"}));
}

// By hand: the group E1 holds the contacts of ALFA and BETA; another login deletes BETA's contact after the
// user chose the group, so the message goes to ALFA's address alone.
TEST_F(MailWindowControls, AContactDeletedMeanwhileGetsNoMessage) {
    openTable(obktyp::table).insert({{obktyp::typ, "E1"}, {obktyp::popis, "Účetní"}});
    Cursor contacts = openTable(obkont::table);
    contacts.insert({{obkont::prkod, "ALFA"}, {obkont::typ, "E1"}, {obkont::email, "ucetni@alfa.cz"}});
    contacts.insert({{obkont::prkod, "BETA"}, {obkont::typ, "E1"}, {obkont::email, "ucetni@beta.cz"}});
    user.choose("Systém", "Odeslat e-mail…").pick("konttyp", "E1").type("predmet", "Ceník");
    contacts.remove();
    user.click("Odeslat");
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(peer.received()[0].recipients, QStringList{"ucetni@alfa.cz"});
}

// By hand: the folder window shows the folder it was given in a box the user cannot type into, and the backup
// ticked as the caller asked; without the backup flag it is not ticked. Unattended, an empty folder gives
// false and sends nothing.
TEST_F(MailWindowControls, TheFolderWindowShowsItsFolderReadOnlyAndTheBackupAsAsked) {
    makeFolder("EXPORT");
    for (const bool backup : {true, false}) {
        user.start([&] { EMAILADR(file("EXPORT/"), backup, "centrala@firma.cz", "Export dat", false); });
        ASSERT_EQ(user.title(), "Odesílání souborů");
        EXPECT_EQ(user.text("adresar"), file("EXPORT/"));
        EXPECT_TRUE(user.isReadOnly("adresar") || !user.isEnabled("adresar"));
        EXPECT_EQ(user.text("zaloha"), "Zálohovat odeslané soubory");
        EXPECT_EQ(user.isChecked("zaloha"), backup);
        EXPECT_EQ(user.text("predmet"), "Export dat");
        user.click("Skončit");
    }
    writeText("EXPORT/a.exp", "a");
    bool sent = true;
    user.start([&] { sent = EMAILADR("", false, "centrala@firma.cz", "Export dat", true); });
    EXPECT_FALSE(sent) << "unattended, an empty folder is refused";
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Odesílání souborů")));
    EXPECT_TRUE(peer.received().empty());
    EXPECT_EQ(listFiles("EXPORT"), QStringList{"a.exp"});
}

// By hand: the folder button asks for the folder under the title "Odesílaná data", and the chosen folder
// comes back ending with its separator, ready to be joined with the names of its files.
TEST_F(MailWindowControls, TheFolderButtonAsksForTheSentDataAndEndsTheFolderWithItsSeparator) {
    makeFolder("EXPORT");
    user.choose("Systém", "Odeslat soubory složky…").click("...");
    EXPECT_EQ(user.title(), "Odesílaná data");
    user.picksFile(file("EXPORT"));
    const QString folder = user.text("adresar");
    EXPECT_TRUE(folder.endsWith("EXPORT\\") || folder.endsWith("EXPORT/")) << folder.toStdString();
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
