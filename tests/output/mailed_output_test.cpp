// Outputs of the print manager mailed through the firm's mail server, as the user mails an invoice to the
// partner's address.

#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "mail_test_firm.h"
#include "mailed_files.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "sample_firm.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <QFile>
#include <QFileInfo>

namespace tavelorn {
namespace {

// Fixture for mailing from a logged-in firm. The constructor leaves no outgoing mail server set: a
// test that wants its mail delivered calls sendMailThrough first, and the last test relies on
// there being none. What is mailed ends in a peer on this machine, where a test reads it back.
class MailedOutput : public testing::Test {
protected:
    // Logging in comes first, because the bookkeeper is built on the firm of the session, and
    // prepareMailingFirm in turn needs the bookkeeper.
    MailedOutput() {
        shell.logIn();
        books.emplace(session().firm());
        prepareMailingFirm(*books, false);
    }

    /// The register's print of its invoice, into a PDF that is mailed.
    void mailTheInvoice() {
        books->write("FV", {{"A1", 2, 100}});
        user.choose("Prodej", "Faktury vydané").click("Tisk");
        // The print is left at the mail window: the caller checks or changes the message and
        // clicks Odeslat itself.
        user.click("soubor").pick("sbtyp", "PDF").check("email").click("Tisk");
    }

    MailPeer peer{MailPeer::Mode::Login, mailLogin, mailPassword};
    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(MailedOutput, AnInvoiceInAPdfGoesToThePartnerAfterTheUserHasCheckedTheMessage) {
    sendMailThrough(peer);
    mailTheInvoice();
    EXPECT_EQ(user.title(), "Odeslání pošty");
    EXPECT_EQ(user.text("adresa"), "nakup@alfa.cz");
    EXPECT_EQ(user.text("predmet"), "Faktura – daňový doklad");
    const QString attachment = user.text("priloha");
    EXPECT_TRUE(fileExists(attachment));
    // The bytes are taken before sending, because the file is deleted once the mail has gone and
    // there would be nothing left to compare the attachment with.
    const QByteArray pdf = readBytes(attachment);
    user.type("zprava", "Dobrý den,\nposíláme fakturu.").click("Odeslat");
    EXPECT_THAT(user.notices(), testing::Contains("E-mail byl odeslán: nakup@alfa.cz"));

    const std::vector<ReceivedMail> received = peer.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].login, mailLogin);
    EXPECT_EQ(received[0].sender, "jana@kavarna.cz");
    EXPECT_EQ(received[0].recipients, QStringList{"nakup@alfa.cz"});
    EXPECT_EQ(received[0].header("Subject"), "Faktura – daňový doklad");
    // The break typed as \n arrives as \r\n, the line end that mail uses.
    EXPECT_EQ(QString::fromUtf8(received[0].part("text/plain")), "Dobrý den,\r\nposíláme fakturu.");
    EXPECT_EQ(received[0].attachmentNames(), QStringList{fileNameOf(attachment)});
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(received[0].attachment(fileNameOf(attachment)), pdf);
    EXPECT_FALSE(fileExists(attachment)) << "the file was made only for the mail";
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Odeslání pošty")));
}

// The temporary folder is shared and the invoice's number known: a link planted under the name that the PDF
// once had there must lead the print nowhere, and only what the print wrote goes to the customer.
TEST_F(MailedOutput, APdfIsWrittenInAFolderOfItsOwnAndNotThroughALinkPlantedUnderItsName) {
    sendMailThrough(peer);
    const QString victim = resolvePath("UCETNI.DAT"),
                  planted = resolvePath(asFolder(session().gpatht) + "FV0120260001.pdf");
    writeBytes(victim, "účetní data");
    // Asserted, because without the link in place the victim would stay intact whatever the print
    // did and the test would prove nothing.
    ASSERT_TRUE(QFile::link(victim, planted));
    mailTheInvoice();
    ASSERT_EQ(user.title(), "Odeslání pošty");
    const QString attachment = user.text("priloha");
    EXPECT_TRUE(isMailedOutput(attachment, "FV0120260001.pdf")) << attachment.toStdString();
    // Masking with the rights of group and others leaves the owner's out. The result must be
    // empty: 0700 passes, while 0750 would leave ReadGroup and ExeGroup.
    EXPECT_EQ(QFileInfo(folderOf(attachment)).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                   QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions())
        << "a folder that nobody else may enter";
    const QByteArray pdf = readBytes(attachment);
    user.click("Odeslat");

    // A print that followed the link would have put the PDF's bytes here.
    EXPECT_EQ(readBytes(victim), "účetní data");
    const std::vector<ReceivedMail> received = peer.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].attachmentNames(), QStringList{"FV0120260001.pdf"});
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(received[0].attachment("FV0120260001.pdf"), pdf);
    EXPECT_FALSE(folderExists(folderOf(attachment))) << "its folder goes with the mail";
}

TEST_F(MailedOutput, AnInvoicePrintedFromItsOwnWindowGoesToTheContactPersonItNames) {
    shell.set("DALKONT", true, {.module = "OB"});
    books->unit("FV")
        .open(obkont::table)
        .insert({{obkont::prno, "01"},
                 {obkont::prkod, "ALFA"},
                 {obkont::typ, "E1"},
                 {obkont::kontakt, "Petra Nová"},
                 {obkont::email, "nova@alfa.cz"}});
    books->write("FV", {{"A1", 2, 100}}, {.partner = "ALFA", .fields = {{sypohb::kosoba, "Petra Nová"}}});
    sendMailThrough(peer);
    user.choose("Prodej", "Faktury vydané").click("Detail").click("Tisk");
    ASSERT_EQ(user.title(), "Správce tisku");
    user.click("soubor").pick("sbtyp", "PDF").check("email").click("Tisk");
    ASSERT_EQ(user.title(), "Odeslání pošty");
    EXPECT_EQ(user.text("adresa"), "nova@alfa.cz") << "not the partner's own nakup@alfa.cz";
    const QString attachment = user.text("priloha");
    const QByteArray pdf = readBytes(attachment);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    user.click("Odeslat");

    const std::vector<ReceivedMail> received = peer.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].recipients, QStringList{"nova@alfa.cz"});
    EXPECT_EQ(received[0].header("Subject"), "Faktura – daňový doklad");
    EXPECT_EQ(received[0].attachment(fileNameOf(attachment)), pdf);
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Odeslání pošty")));
}

TEST_F(MailedOutput, EachKindOfFileGoesUnderItsOwnExtensionAndType) {
    sendMailThrough(peer);
    books->write("FV", {{"A1", 2, 100}});
    user.choose("Prodej", "Faktury vydané");
    const struct {
        QString kind, extension;
        QByteArray type;
    } kinds[] = {{"HTML", "html", "text/html"},
                 {"RTF", "rtf", "application/rtf"},
                 {"XML", "xml", "text/xml"},
                 {"TIF", "tif", "image/tiff"}};
    for (const auto& each : kinds) {
        user.click("Tisk").click("soubor").pick("sbtyp", each.kind).check("email").click("Tisk");
        user.click("Odeslat");
        // Mails pile up in the peer, so the last one is this round's. From the second round on, a
        // mail that was not sent would show here as the previous kind, with the wrong extension.
        const ReceivedMail mail = peer.received().back();
        ASSERT_EQ(mail.attachmentNames().size(), 1) << each.kind.toStdString();
        const QString name = mail.attachmentNames()[0];
        EXPECT_TRUE(name.endsWith("." + each.extension)) << name.toStdString();
        EXPECT_TRUE(mail.text.contains("Content-Type: " + each.type + "; name=\"" + name.toUtf8() + "\""))
            << each.kind.toStdString();
    }
    EXPECT_EQ(peer.received().size(), 4u);
}

TEST_F(MailedOutput, RoutinesNamedBySettingsRewriteTheSubjectTheTextAndTheFile) {
    sendMailThrough(peer);
    // The routines for the subject and the text return the new wording; the one for the file gets
    // a path, changes the file in place and returns nothing.
    registry().routine("PREDMETFV", [](const QString& subject) { return "Vaše " + subject; });
    registry().routine("TEXTFV", [](const QString& text) { return text + " v příloze"; });
    registry().routine("DOPLNPDF", [](const QString& file) { appendBytes(file, "%% doplněno"); });
    const struct {
        QString setting, routine, module;
    } settings[] = {
        {"TISKPREDM", "PREDMETFV", "FV"}, {"TISKZPR", "TEXTFV", "FV"}, {"POGENPRIL", "DOPLNPDF", "SY"}};
    // The routines must be named before printing: subject and text for the invoices' module FV,
    // the change of the file for SY.
    for (const auto& each : settings)
        shell.set(each.setting, each.routine, {each.module});
    mailTheInvoice();
    user.click("Odeslat");
    const std::vector<ReceivedMail> received = peer.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].header("Subject"), "Vaše Faktura – daňový doklad");
    // The message proposes the same words as subject and as text, so TEXTFV turns "Faktura –
    // daňový doklad" into "Faktura – daňový doklad v příloze".
    EXPECT_EQ(QString::fromUtf8(received[0].part("text/plain")), "Faktura – daňový doklad v příloze");
    // The added bytes arrive at the end of the attachment, so the routine ran before the file was
    // read into the mail. value(0) gives an empty name if nothing is attached, instead of reading
    // past the list.
    EXPECT_TRUE(received[0].attachment(received[0].attachmentNames().value(0)).endsWith("%% doplněno"));
}

TEST_F(MailedOutput, AMailThatTheServerRefusesIsToldAndCanBeSentAgainOnceTheServerTakesIt) {
    const MailPeer refusing(MailPeer::Mode::Refuse);
    sendMailThrough(refusing);
    mailTheInvoice();
    user.click("Odeslat").sees("E-mail nebyl odeslán. Server pošty 127.0.0.1 odmítl přihlášení uživatele "
                               "fakturace.");
    user.click("OK");
    EXPECT_EQ(user.title(), "Odeslání pošty") << "the message stays for another try";
    EXPECT_TRUE(refusing.received().empty());

    // The server changes while the message window is open, and the next Odeslat already uses the
    // new one: the setting is looked up at the sending, not when the window opens.
    sendMailThrough(peer);
    user.click("Odeslat");
    EXPECT_EQ(peer.received().size(), 1u);
}

TEST_F(MailedOutput, WithoutAServerTheUserHearsWhereToSetItAndTheFileIsGone) {
    // The list is compared with the state before the print, so files that the login or the set-up
    // may have left there do not matter.
    const QStringList filesBefore = privateFilesLeft();
    mailTheInvoice();
    user.sees("Odesílání e-mailů není nastaveno. Server odchozí pošty zadejte v nabídce Správa pod položkou "
              "Údaje firmy…, na straně E-mail.");
    user.click("OK");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Odeslání pošty")));
    EXPECT_EQ(privateFilesLeft(), filesBefore);
}

} // namespace
} // namespace tavelorn
