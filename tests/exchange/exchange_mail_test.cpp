// Exchange files that travel by mail without a user: the export settings mail what changed, and the
// mailbox gives back what the peers sent. The firm's unit FV02 receives what FV01 sends, as a head office's
// unit would.

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/syexci.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/syuexp.h"
#include "output/mail_test_firm.h"
#include "platform/files/files.h"
#include "platform/files/zip_archive.h"
#include "platform/tables/database.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// The one address plays three parts: the user's own, the recipient in the export settings, and the
// sender that an arriving mail carries unless a test names another.
const QString peer = "pobocka@firma.cz";

// Two mail servers stand on either side of the program: outgoing takes what it sends, and mailbox
// offers the files in its folder as mail to fetch. Nothing passes between them by itself, so a
// test takes a mail from outgoing and puts it into mailbox with arrives(). The same firm thus
// plays both the sender and the receiver.
class ExchangeMail : public testing::Test {
protected:
    // FV01 exports its documents, and FV02, made from a copy of its row, takes them because its
    // impno names FV01. No export setting is inserted here, so a test calls setting() before it
    // chooses the export.
    ExchangeMail() {
        books.changeUnit("FV", {{syjedn::export_, "1"}, {syjedn::impkod, "FV"}});
        Cursor units = books.unit("FV").open(syjedn::table, "jednno");
        // The insert below copies the record the cursor stands on, so the cursor has to be on FV01
        // first. Only the fields set there differ in the new row.
        units.seek("FV", "01");
        units.insert(Record(units.record())
                         .set({{syjedn::jednno, "02"},
                               {syjedn::export_, ""},
                               {syjedn::impkod, "FV"},
                               {syjedn::impno, "FV01"}}));
        books.addItem("A1");
        sendMailThrough(outgoing);
        giveTheUserAnAddress(peer);
        openTable(symain::table)
            .update({{symain::popserver, "127.0.0.1"}, {symain::popport, mailbox.port()}});
        makeFolder(folder);
    }

    // A file is named by the prefix, a number of four digits and the extension: FA, the counter
    // raised from 0 to 1, and EXP give FA0001.EXP. The counter, expident, is not set here, so the
    // new row begins at 0. The recipient is written with a display name, yet the mail goes to the
    // bare address.
    void setting(bool zip) {
        Cursor settings = openTable(syuexp::table, "expkod");
        settings.insert({{syuexp::expkod, "POBOCKA"},
                         {syuexp::popis, "Doklady pro centrálu"},
                         {syuexp::expadr, folder},
                         {syuexp::exppred, "FA"},
                         {syuexp::expprip, "EXP"},
                         {syuexp::expemail, "Pobočka <" + peer + ">"},
                         {syuexp::expzip, zip}});
    }

    // The number of the last file that was sent under the setting: 0 before the first, 1 after
    // FA0001.EXP. The row is looked up anew at each call, since the program changes it between
    // calls.
    Decimal counter() {
        Cursor settings = openTable(syuexp::table, "expkod");
        settings.seek(QString("POBOCKA"));
        return settings[syuexp::expident];
    }

    /// The mail as it arrives in the mailbox, from the sender given.
    void arrives(const QString& name, const QByteArray& text, const QString& from = peer) const {
        // The header is either the very first line or follows a line end, and the 2 steps over
        // that line end. Searching with the line end keeps a "From: " in the middle of another
        // line from being taken for the header.
        const qsizetype at = text.startsWith("From: ") ? 0 : text.indexOf("\r\nFrom: ") + 2;
        ASSERT_GE(at, 0);
        QByteArray mail = text;
        // Only the text up to the line's end is replaced, so the attachment and the other headers
        // stay as the program sent them.
        mail.replace(at, mail.indexOf("\r\n", at) - at, "From: " + from.toUtf8());
        QFile file(mailbox.folder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(mail);
    }

    // A mail that the program deletes from the mailbox disappears from this folder, so the list is
    // what the next reading would meet again.
    QStringList left() const { return QDir(mailbox.folder()).entryList(QDir::Files); }

    // On import the document gets a number of FV02's own, and the sender's number is kept in
    // exdoklad. The search therefore goes by that order.
    bool received(const DocumentNumber& invoice) const {
        Cursor headers = openHeaders(Unit(session().firm(), "FV", "02"));
        headers.orderBy("exdoklad");
        return headers.seek(invoice);
    }

    MailPeer outgoing{MailPeer::Mode::Login, mailLogin, mailPassword};
    MailPeer mailbox{MailPeer::Mode::Mailbox, mailLogin, mailPassword};
    TestShell shell;
    // The order of the members matters: user logs in through shell, books then takes the session's
    // firm, and folder needs the path of shell.
    User& user = shell.logIn();
    Bookkeeper books{session().firm()};
    // The slash at the end is needed, as the tests append file names to it directly.
    QString folder = shell.path() + "/PRENOSY/";
};

TEST_F(ExchangeMail, WhatThePeerMailedIsImportedAndAStrangersMailIsLeftAlone) {
    setting(false);
    const DocumentNumber invoice = books.write("FV", {{"A1", 3, 100}});
    user.choose("Systém", "Přenosy dat", "Odeslat exporty e-mailem");
    ASSERT_EQ(outgoing.received().size(), 1u);
    const ReceivedMail sent = outgoing.received()[0];
    EXPECT_EQ(sent.header("Subject"), "Export dat FA0001.EXP");
    EXPECT_EQ(sent.recipients, QStringList{peer});
    EXPECT_EQ(sent.attachmentNames(), QStringList{"FA0001.EXP"});
    EXPECT_EQ(counter(), 1);

    // Nothing was written since the first run, so number 2 is not used up and the counter stays at
    // 1. The next file with something in it will be FA0002.EXP, without a gap.
    user.choose("Systém", "Přenosy dat", "Odeslat exporty e-mailem");
    EXPECT_EQ(outgoing.received().size(), 1u) << "nothing changed since";
    EXPECT_EQ(counter(), 1) << "the number of a file that held nothing is given back";
    EXPECT_FALSE(fileExists(folder + "FA0002.EXP"));

    // The mail is the same down to its attachment and differs only in its sender, so it is the
    // sender alone that keeps it from being imported.
    arrives("1.eml", sent.text, "cizinec@jinde.cz");
    user.choose("Systém", "Přenosy dat", "Načíst exporty z pošty");
    EXPECT_FALSE(received(invoice));
    EXPECT_EQ(left(), QStringList{"1.eml"});

    // The stranger's mail still lies in the mailbox, so this reading meets both and must delete
    // only the second.
    arrives("2.eml", sent.text);
    user.choose("Systém", "Přenosy dat", "Načíst exporty z pošty");
    EXPECT_TRUE(received(invoice));
    EXPECT_EQ(left(), QStringList{"1.eml"}) << "the peer's mail is deleted once imported";
    const QString backup = session().firm().folder() + "/AUTOIMP/ZALOHA/";
    EXPECT_TRUE(fileExists(backup + "FA0001.EXP"));
    // The rule of 79 dashes has to follow the attachment's line directly, so the match also fails
    // if a message about the file stands between them.
    EXPECT_THAT(readText(backup + "ZPRAC.TXT").toStdString(),
                testing::HasSubstr("   Příloha: FA0001.EXP\r\n" + std::string(79, '-')));
}

// A setting that sends no document but the changed rows of the exchanged code lists: its file stores the item
// and answers false, as a file of code-list rows alone does; the mail goes all the same, else every later
// reading would write its old rows over what was changed here since.
TEST_F(ExchangeMail, AMailOfCodeListRowsAloneIsDeletedOnceStored) {
    setting(false);
    Cursor settings = openTable(syuexp::table, "expkod");
    ASSERT_TRUE(settings.seek(QString("POBOCKA")));
    settings.update({{syuexp::expcisl, true}, {syuexp::exppodm, ".F."}});
    Cursor exchanged = Unit(session().firm(), Sets{}).open(syexci::table, "soubor");
    ASSERT_TRUE(exchanged.seek("SKCISL01"));
    exchanged.update({{syexci::impexpr, "KOD"}});
    user.choose("Systém", "Přenosy dat", "Odeslat exporty e-mailem");
    ASSERT_EQ(outgoing.received().size(), 1u);
    const QByteArray file = outgoing.received()[0].attachment("FA0001.EXP");
    // A record's type stands right before its first field: 1000A1 is the row of item A1, while
    // 0000FV01 would be the header of a document of FV01. Both checks make sure that the mail put
    // into the mailbox below carries the item and no document.
    ASSERT_TRUE(file.contains("1000A1")) << file.toStdString();
    ASSERT_FALSE(file.contains("0000FV01"));

    arrives("1.eml", outgoing.received()[0].text);
    user.choose("Systém", "Přenosy dat", "Načíst exporty z pošty");
    EXPECT_TRUE(left().isEmpty());
    EXPECT_TRUE(fileExists(session().firm().folder() + "/AUTOIMP/ZALOHA/FA0001.EXP"));
    EXPECT_TRUE(books.unit("SK").open(skcisl::table, "kod").seek("A1"));
}

// A document that no unit here takes yet leaves its mail in the mailbox, to be read again once a unit names
// its sender.
TEST_F(ExchangeMail, AMailThatNoUnitTakesStaysUntilOneDoes) {
    setting(false);
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}});
    user.choose("Systém", "Přenosy dat", "Odeslat exporty e-mailem");
    ASSERT_EQ(outgoing.received().size(), 1u);
    // With impno blank no unit names FV01 as its source. The cursor stays on FV02, so the update
    // that gives the name back further down needs no new seek.
    Cursor units = books.unit("FV").open(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("FV", "02"));
    units.update({{syjedn::impno, ""}});

    arrives("1.eml", outgoing.received()[0].text);
    user.choose("Systém", "Přenosy dat", "Načíst exporty z pošty");
    EXPECT_FALSE(received(invoice));
    EXPECT_EQ(left(), QStringList{"1.eml"});

    units.update({{syjedn::impno, "FV01"}});
    // No mail is added before this reading: the one that the reading before left behind is taken
    // now.
    user.choose("Systém", "Přenosy dat", "Načíst exporty z pošty");
    EXPECT_TRUE(received(invoice));
    EXPECT_TRUE(left().isEmpty());
}

TEST_F(ExchangeMail, AZippedAttachmentIsUnpacked) {
    setting(true);
    const DocumentNumber invoice = books.write("FV", {{"A1", 2, 100}});
    user.choose("Systém", "Přenosy dat", "Odeslat exporty e-mailem");
    ASSERT_EQ(outgoing.received().size(), 1u);
    const ReceivedMail sent = outgoing.received()[0];
    // The archive's name is the whole file name with .zip added, while the entry inside keeps the
    // plain name FA0001.EXP.
    ASSERT_EQ(sent.attachmentNames(), QStringList{"FA0001.EXP.zip"});
    const std::optional<std::vector<ZipEntry>> packed =
        zipEntries(sent.attachment("FA0001.EXP.zip"), 1'000'000);
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->at(0).name, "FA0001.EXP");
    EXPECT_FALSE(fileExists(folder + "FA0001.EXP.zip")) << "the archive goes once it was sent";

    arrives("1.eml", sent.text);
    user.choose("Systém", "Přenosy dat", "Načíst exporty z pošty");
    EXPECT_TRUE(received(invoice));
    EXPECT_TRUE(left().isEmpty());
}

TEST_F(ExchangeMail, DocumentsWhoseMailDidNotGoGoWithTheNext) {
    setting(false);
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}});
    const MailPeer refusing(MailPeer::Mode::Refuse);
    sendMailThrough(refusing);
    user.choose("Systém", "Přenosy dat", "Odeslat exporty e-mailem")
        .sees("E-mail nebyl odeslán. Server pošty 127.0.0.1 odmítl přihlášení uživatele fakturace.")
        .click("OK");
    // A refused mail uses up neither the number nor the invoice: the counter is back at 0, the
    // file is gone and the invoice still counts as not sent. The next run therefore writes
    // FA0001.EXP again with the invoice in it, though nothing was changed in between.
    EXPECT_EQ(counter(), 0);
    EXPECT_FALSE(fileExists(folder + "FA0001.EXP"));

    sendMailThrough(outgoing);
    user.choose("Systém", "Přenosy dat", "Odeslat exporty e-mailem");
    ASSERT_EQ(outgoing.received().size(), 1u);
    EXPECT_EQ(outgoing.received()[0].attachmentNames(), QStringList{"FA0001.EXP"});
    EXPECT_TRUE(outgoing.received()[0].attachment("FA0001.EXP").contains(invoice.text().toLatin1()));
}

// The branch's setting sends its invoices; another setting selects nothing; the main one, with no condition
// of its own but ".T.", sends what no other setting selects. An invoice and an order are written: the
// invoice goes in FA0001.EXP only, the order in the main export's HL0001.EXP only, the main mail last; the
// setting that wrote nothing keeps its number and leaves no file.
TEST_F(ExchangeMail, TheMainExportSendsWhatNoOtherSettingSelects) {
    setting(false);
    books.changeUnit("OP", {{syjedn::export_, "2"}});
    Cursor settings = openTable(syuexp::table, "expkod");
    ASSERT_TRUE(settings.seek(QString("POBOCKA")));
    // The condition is a formula over the document: an invoice's number begins with FV and passes,
    // an order's begins with OP and does not.
    settings.update({{syuexp::exppodm, "LEFT(DOKLAD, 2) == 'FV'"}});
    settings.insert({{syuexp::expkod, "PRAZDNY"},
                     {syuexp::exppodm, ".F."},
                     {syuexp::expadr, folder},
                     {syuexp::exppred, "PR"},
                     {syuexp::expprip, "EXP"},
                     {syuexp::expemail, "Pobočka <" + peer + ">"}});
    // The firm may have this row already with a counter of its own. The counter and expzip are
    // therefore set outright, as the name HL0001.EXP expected below depends on both.
    const Changes main{{syuexp::exppodm, ".T."}, {syuexp::expadr, folder},
                       {syuexp::exppred, "HL"},  {syuexp::expprip, "EXP"},
                       {syuexp::expident, 0_d},  {syuexp::expemail, "Centrála <" + peer + ">"},
                       {syuexp::expzip, false}};
    if (settings.seek(QString("MAINEXPORT")))
        settings.update(main);
    else
        settings.insert(Record(settings.record()).set(main).set({{syuexp::expkod, "MAINEXPORT"}}));
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 2, 100}});

    user.choose("Systém", "Přenosy dat", "Odeslat exporty e-mailem");
    QStringList mails;
    for (const ReceivedMail& mail : outgoing.received())
        for (const QString& name : mail.attachmentNames()) {
            const QByteArray file = mail.attachment(name);
            // Each attachment becomes its name followed by a word for each document number found
            // in it. A file that held both would read "FA0001.EXP faktura objednávka", so the
            // comparison below notices a document that is missing, sent twice or in the wrong
            // file, and mails that went in another order.
            mails << name + (file.contains(invoice.text().toLatin1()) ? " faktura" : "") +
                         (file.contains(order.text().toLatin1()) ? " objednávka" : "");
        }
    EXPECT_THAT(mails, testing::ElementsAre("FA0001.EXP faktura", "HL0001.EXP objednávka"));
    ASSERT_TRUE(settings.seek(QString("PRAZDNY")));
    EXPECT_EQ(settings[syuexp::expident], 0_d);
    EXPECT_FALSE(fileExists(folder + "PR0001.EXP"));
}

} // namespace
} // namespace tavelorn
