// The mail windows and routines as users and data reach them in a new firm: the message of the System menu,
// the files of a folder, the system's own mail with its settings, the partner card's e-mail buttons and the
// firm's mail server.

#include "core/access/secrets.h"
#include "handles/obkont.h"
#include "handles/obktyp.h"
#include "handles/obprtn.h"
#include "mail_test_firm.h"
#include "output/mail/folder_mail_window.h"
#include "output/mail/mail_routines.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "support/bookkeeper.h"
#include "support/sealed_secret.h"
#include "support/test_shell.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>

#include <unistd.h>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// How many of the files are in a trash, the desktop's or that of the disk that the test works on; those
/// found are taken out for good.
int takenFromTheTrash(const QStringList& names) {
    // A file moved to the trash may stay on its own disk, so the root of the disk that holds the
    // start folder is searched as well as the desktop's trash.
    const QString disk = QStorageInfo(startFolder()).rootPath();
    int found = 0;
    // The first place follows XDG_DATA_HOME, which the fixture points into the test's folder.
    // Places that do not exist are skipped.
    for (const QString& trash :
         {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash",
          disk + "/.Trash-" + QString::number(getuid()), disk + "/.Trash"}) {
        if (!folderExists(trash + "/files"))
            continue;
        // A name that the trash has already gets a number after it.
        for (const QString& file : listFiles(trash + "/files")) {
            // The name is cut at its first hyphen, so "a.exp-1" counts as "a.exp". A name asked
            // for must therefore have no hyphen itself, or it would not be found.
            if (!names.contains(file.section(u'-', 0, 0)))
                continue;
            ++found;
            removeFile(trash + "/files/" + file);
            // The desktop's trash keeps a .trashinfo beside each file it holds; it goes too, so
            // that no entry is left without its file.
            if (fileExists(trash + "/info/" + file + ".trashinfo"))
                removeFile(trash + "/info/" + file + ".trashinfo");
        }
    }
    return found;
}

// The order of the members matters: `user` refers into `shell`, and `books` comes last, so it is
// destroyed while the shell and the mail server still exist.
class MailWindows : public testing::Test {
protected:
    MailWindows() {
        // The desktop's trash is the test's own.
        qputenv("XDG_DATA_HOME", (shell.path() + "/plocha").toUtf8());
        // The steps below need the login: the bookkeeper takes the session's firm, and the two
        // helpers find the user's and the firm's rows by the session's values.
        shell.logIn();
        books.emplace(session().firm());
        giveTheUserAnAddress("jana@kavarna.cz");
        sendMailThrough(peer);
    }

    QString file(const QString& name) const { return shell.path() + "/" + name; }

    MailPeer peer{MailPeer::Mode::Login, mailLogin, mailPassword};
    TestShell shell;
    User& user = shell.user;
    // Optional because the firm is known only after the login in the constructor's body, too late
    // for an initializer.
    std::optional<Bookkeeper> books;
};

TEST_F(MailWindows, AMessageOfTheSystemMenuGoesToEachAddressAndEachContactOfTheGroupApart) {
    openTable(obktyp::table).insert({{obktyp::typ, "E1"}, {obktyp::popis, "Účetní"}});
    Cursor contacts = openTable(obkont::table);
    contacts.insert({{obkont::prkod, "ALFA"}, {obkont::typ, "E1"}, {obkont::email, "ucetni@alfa.cz"}});
    contacts.insert({{obkont::prkod, "BETA"}, {obkont::typ, "E1"}, {obkont::email, "ucetni@beta.cz"}});
    // Another type than the chosen E1, so this address must not appear among the recipients,
    // though BETA's E1 contact does.
    contacts.insert({{obkont::prkod, "BETA"}, {obkont::typ, "E2"}, {obkont::email, "sklad@beta.cz"}});
    // The right type but a cancelled contact: it must be left out as well.
    contacts.insert({{obkont::prkod, "GAMA"},
                     {obkont::typ, "E1"},
                     {obkont::email, "zruseny@gama.cz"},
                     {obkont::zruseno, true}});
    writeBytes("cenik 2026.txt", "cenik");

    user.choose("Systém", "Odeslat e-mail…");
    ASSERT_EQ(user.title(), "Odesílání pošty");
    user.type("adresa", "a@firma.cz;; b@firma.cz").pick("konttyp", "E1");
    user.type("predmet", "Nový ceník").type("zprava", "Platí od března.");
    user.click("+").picksFile(file("cenik 2026.txt"));
    user.click("Odeslat");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Odesílání pošty")));

    QStringList recipients;
    for (const ReceivedMail& mail : peer.received()) {
        recipients << mail.recipients;
        EXPECT_EQ(mail.header("Subject"), "Nový ceník");
        EXPECT_EQ(mail.attachment("cenik 2026.txt"), "cenik") << "a path with a blank is one file";
    }
    // The typed addresses go first, in their order, and then the contacts of the group.
    EXPECT_EQ(recipients, QStringList({"a@firma.cz", "b@firma.cz", "ucetni@alfa.cz", "ucetni@beta.cz"}));
}

// Without recipients and without a group nothing goes and the window closes; a contact of the group without an
// address is passed over.
TEST_F(MailWindows, AMessageOfTheSystemMenuWithoutRecipientsSendsNothingAndSkipsAContactWithoutAnAddress) {
    user.choose("Systém", "Odeslat e-mail…").type("predmet", "Nic").click("Odeslat");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Odesílání pošty")));
    EXPECT_TRUE(peer.received().empty());

    openTable(obktyp::table).insert({{obktyp::typ, "E1"}, {obktyp::popis, "Účetní"}});
    Cursor contacts = openTable(obkont::table);
    // The e-mail field is left unset; the send must pass over this row and still reach BETA.
    contacts.insert({{obkont::prkod, "ALFA"}, {obkont::typ, "E1"}});
    contacts.insert({{obkont::prkod, "BETA"}, {obkont::typ, "E1"}, {obkont::email, "ucetni@beta.cz"}});
    user.choose("Systém", "Odeslat e-mail…").pick("konttyp", "E1").type("predmet", "Jen jedna").click("Odeslat");
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(peer.received()[0].recipients, QStringList{"ucetni@beta.cz"});
}

// The first round keeps a backup, the second does not. Both send the same three files, and what
// differs is where they are afterwards.
TEST_F(MailWindows, TheFilesOfAFolderGoInOneMessageAndThenIntoTheBackupOrTheTrash) {
    for (const bool backup : {true, false}) {
        makeFolder("EXPORT");
        for (const char* name : {"a.exp", "b.exp", "c.exp"})
            writeText(QString("EXPORT/") + name, name);
        if (backup) {
            makeFolder("EXPORT/ZALOHA");
            // An older file already has the name a.exp in the backup, so the one sent now must be
            // stored beside it as a_1.exp.
            writeText("EXPORT/ZALOHA/a.exp", "starší");
        }
        // The server keeps the messages of both rounds, so each round counts from what was there
        // before.
        const std::size_t before = peer.received().size();
        user.start([&] { EMAILADR(file("EXPORT/"), backup, "centrala@firma.cz", "Export dat", true); });
        ASSERT_EQ(peer.received().size(), before + 1);
        const ReceivedMail mail = peer.received().back();
        EXPECT_EQ(mail.attachmentNames(), QStringList({"a.exp", "b.exp", "c.exp"}));
        EXPECT_EQ(mail.part("text/plain"), "   ") << "a blank for each file";
        // listFiles names files and not subfolders: in the backup round ZALOHA is still in the
        // folder, and the list is empty all the same.
        EXPECT_EQ(listFiles("EXPORT"), QStringList());
        if (backup) {
            EXPECT_EQ(listFiles("EXPORT/ZALOHA"), QStringList({"a.exp", "a_1.exp", "b.exp", "c.exp"}));
            EXPECT_EQ(readText("EXPORT/ZALOHA/a.exp"), "starší") << "no sent file replaces another";
        } else {
            // Counting also takes the three files out of the trash, so nothing is left there for a
            // later count.
            EXPECT_EQ(takenFromTheTrash({"a.exp", "b.exp", "c.exp"}), 3);
        }
        // The whole folder goes, ZALOHA included, so the second round starts without a backup
        // folder.
        removeFolder("EXPORT");
    }
    const std::size_t sent = peer.received().size();
    makeFolder("PRAZDNA");
    // An existing folder without files counts as done and answers true; the next call, with the
    // recipient missing, answers false. Neither sends a message.
    user.start([&] { EXPECT_TRUE(EMAILADR(file("PRAZDNA/"), false, "centrala@firma.cz", "Nic", true)); });
    user.start([&] { EXPECT_FALSE(EMAILADR(file("PRAZDNA/"), false, "", "Nic", true)); });
    EXPECT_EQ(peer.received().size(), sent) << "an empty folder sends nothing, no recipient nothing at all";
}

TEST_F(MailWindows, AnAttendedFolderMailOpensTheWindowWithWhatItWasGiven) {
    bool result = false;
    // `result` starts as false, so true at the end shows that the call returned. For an attended
    // call true does not mean that a mail went out: here nothing was sent.
    user.start([&] { result = EMAILADR("", false, "centrala@firma.cz", "Export dat", false); });
    ASSERT_EQ(user.title(), "Odesílání souborů");
    EXPECT_EQ(user.text("adresa"), "centrala@firma.cz");
    user.click("Odeslat").sees("Je třeba vybrat adresář.").click("OK");
    user.closeWindow();
    EXPECT_TRUE(result);
    EXPECT_TRUE(peer.received().empty());
}

TEST_F(MailWindows, TheFolderWindowOfTheSystemMenuAsksForWhatIsMissingAndKeepsFilesWhenTheMailFails) {
    makeFolder("EXPORT");
    writeText("EXPORT/okno.exp", "a");
    user.choose("Systém", "Odeslat soubory složky…");
    ASSERT_EQ(user.title(), "Odesílání souborů");
    // The window asks for one missing thing at a time, the folder before the recipient, and stays
    // open after each message so that the user can fill it in.
    user.click("Odeslat").sees("Je třeba vybrat adresář.").click("OK");
    user.click("...").picksFile(file("EXPORT"));
    user.click("Odeslat").sees("Je třeba zadat příjemce.").click("OK");
    const MailPeer refusing(MailPeer::Mode::Refuse);
    // The firm's settings now name a server that refuses mail. The window is already open, so the
    // send has to use the settings as they are at that moment.
    sendMailThrough(refusing);
    user.type("adresa", "centrala@firma.cz").click("Odeslat").sees("E-mail nebyl odeslán.").click("OK");
    // The file must stay until the mail has gone; moved any earlier, it would be lost to the
    // second try.
    EXPECT_EQ(listFiles("EXPORT"), QStringList{"okno.exp"});
    sendMailThrough(peer);
    // The same window is used again with its folder and recipient still filled in, and this time
    // the file leaves the folder.
    user.click("Odeslat");
    EXPECT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(listFiles("EXPORT"), QStringList{});
    // The backup box was not touched, so the sent file is in the trash.
    EXPECT_EQ(takenFromTheTrash({"okno.exp"}), 1);
}

TEST_F(MailWindows, TheSystemsOwnMailIsCheckedFirstUnlessItIsAutomaticAndOtocautoTurnsThatRound) {
    writeText("DATA.EXP", "data");
    const struct {
        bool automatic;
        bool otocauto;
        bool checked;
    } cases[] = {{true, false, false}, {false, false, true}, {true, true, true}, {false, true, false}};
    for (const auto& each : cases) {
        shell.set("OTOCAUTO", each.otocauto, {"SY"});
        const std::size_t before = peer.received().size();
        user.start([&] {
            TVOREMAIL("Data", "Export dat DATA.EXP", "centrala@firma.cz", file("DATA.EXP"), true,
                      each.automatic, false, "");
        });
        if (each.checked) {
            ASSERT_EQ(user.title(), "Odeslání pošty") << each.automatic << each.otocauto;
            user.click("Odeslat");
        }
        // This also catches a window shown by mistake: nobody would click "Odeslat" in it, and the
        // count would stay as it was.
        EXPECT_EQ(peer.received().size(), before + 1) << each.automatic << each.otocauto;
    }
}

TEST_F(MailWindows, CopiesAReadReceiptAndAnHtmlBodyAreAddedAsTheCallerAndTheSettingsAsk) {
    // The round that does not ask still sets both variables, but with the wrong types, a number
    // for the copies and a text for the receipt. Such values must be ignored and not converted.
    for (const bool asked : {false, true}) {
        shell.set("MSHTMLBODY", asked, {"SY"});
        const std::size_t before = peer.received().size();
        user.start([&] {
            // The variables last as long as this object, so it has to stand in the same block as
            // the call and before it.
            const Scope lent{{"_MS_AUTO_CC", asked ? Value("ucetni@kavarna.cz, sef@kavarna.cz") : Value(1)},
                             {"_MS_AUTO_READREQUEST", asked ? Value(true) : Value("ano")}};
            TVOREMAIL("<p>Dobrý den</p>", "Zpráva", "a@firma.cz", "", true, true, false, "");
        });
        ASSERT_EQ(peer.received().size(), before + 1);
        const ReceivedMail mail = peer.received().back();
        // The copies are recipients for the server as well as names in the Cc header; with the
        // header alone they would get nothing.
        EXPECT_EQ(mail.recipients, asked ? QStringList({"a@firma.cz", "ucetni@kavarna.cz", "sef@kavarna.cz"})
                                         : QStringList({"a@firma.cz"}));
        EXPECT_EQ(mail.header("Cc"), asked ? "ucetni@kavarna.cz, sef@kavarna.cz" : "");
        // The receipt is asked for at the sender's address, which the fixture gave to the user.
        EXPECT_EQ(mail.header("Disposition-Notification-To"), asked ? "jana@kavarna.cz" : "");
        EXPECT_EQ(mail.part("text/html"), asked ? "<p>Dobrý den</p>" : "");
        // An HTML message also carries a plain part with the tags removed. With the setting off,
        // the same text goes out as written, tags included.
        EXPECT_EQ(QString::fromUtf8(mail.part("text/plain")), asked ? "Dobrý den" : "<p>Dobrý den</p>");
    }
}

TEST_F(MailWindows, AZippedAttachmentGoesAsAnArchiveOfItsName) {
    writeText("DATA.EXP", "řádky exportu");
    user.start([&] {
        TVOREMAIL("Data", "Export dat", "centrala@firma.cz", file("DATA.EXP"), true, true, true, "");
    });
    ASSERT_EQ(peer.received().size(), 1u);
    const ReceivedMail mail = peer.received()[0];
    ASSERT_EQ(mail.attachmentNames(), QStringList{"DATA.EXP.zip"});
    writeBytes("doslo.zip", mail.attachment("DATA.EXP.zip"));
    QProcess unzip;
    // The archive is read by another program than the one that made it. testzip() gives None when
    // no entry is damaged, and the list of names shows that the file is stored without its folder.
    // Its text is expected in cp1250.
    unzip.start("/usr/bin/python3", {"-c",
                                     "import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                                     "print(z.namelist(), z.testzip(), z.read('DATA.EXP').decode('cp1250'))",
                                     file("doslo.zip")});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(unzip.readAllStandardOutput()).trimmed(), "['DATA.EXP'] None řádky exportu");
    EXPECT_FALSE(fileExists("DATA.EXP.zip")) << "the archive was made for the mail";
}

TEST_F(MailWindows, ARoutineNamedByJinyemailSendsInsteadWithTheTextsUnchanged) {
    QStringList handed;
    // The routine writes into `handed` by reference, so it may be called only while this test
    // runs.
    registry().routine("POSLIJINAK", [&](const QString& from, const QString& to, const QString& subject,
                                         const QString& body, const QString& attachments) {
        handed = {from, to, subject, body, attachments};
    });
    shell.set("JINYEMAIL", "POSLIJINAK", {"SY"});
    // Without a mail server the usual way could not send, so the call has to succeed through the
    // routine alone.
    openTable(symain::table).update({{symain::smtpserver, ""}});
    // Mixed separators and an empty part: the usual sending would split these into three
    // recipients, but the routine must get the text as it was given.
    const QString recipients = "a@firma.cz, b@firma.cz;;c@firma.cz";
    user.start([&] { TVOREMAIL("Text", "Předmět", recipients, "C:\\a b.pdf", true, true, false, ""); });
    // The order changes on the way: TVOREMAIL takes the text before the subject, the routine gets
    // the sender, the recipients, the subject, the text and the attachments.
    EXPECT_EQ(handed, QStringList({"jana@kavarna.cz", recipients, "Předmět", "Text", "C:\\a b.pdf"}));
    EXPECT_TRUE(peer.received().empty());
}

TEST_F(MailWindows, ThePartnerCardsButtonWritesToTheAddressBesideIt) {
    Cursor partners = books->unit("FV").open(obprtn::table, "prkod");
    partners.seek("ALFA");
    // The button "mail2" belongs to the field email1; the numbers of the two differ by one.
    partners.update({{obprtn::email1, "obchod@alfa.cz"}});
    user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů")
        .pick("polozky", "ALFA")
        .click("Partner");
    user.page("Kontakty").click("mail2");
    ASSERT_EQ(user.title(), "Odeslání pošty");
    EXPECT_EQ(user.text("adresa"), "obchod@alfa.cz");
    user.type("predmet", "Dotaz").type("zprava", "Dobrý den.").click("Odeslat");
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(peer.received()[0].recipients, QStringList{"obchod@alfa.cz"});
}

TEST_F(MailWindows, TheFirmsMailServerIsSetInItsDefinitionWithThePasswordKeptSealed) {
    // The fixture has already set the server, the login and the password. They are cleared so that
    // the mail at the end can go out only with what is typed into the window.
    openTable(symain::table)
        .update({{symain::smtpserver, ""}, {symain::smtplogin, ""}, {symain::smtpheslo, ""}});
    user.choose("Správa", "Údaje firmy…").page("E-mail");
    EXPECT_EQ(user.text("smtpheslo"), "") << "no stand-in for a password that is not there";
    user.type("smtpserver", "127.0.0.1").type("smtpport", QString::number(peer.port()));
    user.type("smtplogin", mailLogin).type("smtpheslo", mailPassword).click("Uložit");
    const Record firm = firmRow();
    // The stored field itself must not reveal the password, while storedSecret still gets it back
    // from the same row.
    expectGivesNothingAway(firm[symain::smtpheslo], mailPassword);
    EXPECT_EQ(storedSecret(firm, symain::smtpheslo), mailPassword);
    // Opened again, the box stands in for the password, and a save that leaves it keeps the password.
    user.choose("Správa", "Údaje firmy…").page("E-mail");
    EXPECT_NE(user.text("smtpheslo"), "");
    EXPECT_NE(user.text("smtpheslo"), mailPassword);
    // Another field is changed so that there is something to save; whatever fills the password box
    // must not be stored as the new password.
    user.type("smtpodes", "faktury@firma.cz").click("Uložit");
    EXPECT_EQ(storedSecret(firmRow(), symain::smtpheslo), mailPassword);
    // A real send shows that the settings typed into the window and the kept password are enough
    // to log in to the server.
    user.start([&] { TVOREMAIL("Text", "Zkouška", "a@firma.cz", "", true, true, false, ""); });
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(peer.received()[0].login, mailLogin);
}

} // namespace
} // namespace tavelorn
