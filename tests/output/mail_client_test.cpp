// The mail that has arrived in the firm's mailbox, as the user reads it and as an import takes and deletes
// it.

#include "handles/symain.h"
#include "mail_test_firm.h"
#include "output/mail/mail_client_window.h"
#include "platform/files/files.h"
#include "platform/tables/work_areas.h"
#include "support/test_shell.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// One order as it lies in the mailbox. Sender and subject are encoded words in two different
// character sets, and the attachment is named with a path, "../OBJ.EXP", which must come out as
// plain OBJ.EXP. The import test reads the attachment's content back as KAVA;3.
const QByteArray order = "From: =?iso-8859-2?Q?Petr_Nov=E1k?= <petr@firma.cz>\r\n"
                         "To: objednavky@kavarna.cz\r\n"
                         "Subject: =?utf-8?B?T2JqZWRuw6F2a2E=?=\r\n"
                         "Date: Mon, 2 Mar 2026 09:05:07 +0100\r\n"
                         "Message-ID: <o1@firma.cz>\r\n"
                         "Content-Type: multipart/mixed; boundary=\"b\"\r\n"
                         "\r\n"
                         "--b\r\n"
                         "Content-Type: text/plain; charset=utf-8\r\n"
                         "\r\n"
                         "Objednáváme 3 kg kávy.\r\n"
                         "--b\r\n"
                         "Content-Type: application/octet-stream; name=\"../OBJ.EXP\"\r\n"
                         "Content-Transfer-Encoding: base64\r\n"
                         "\r\n"
                         "S0FWQTsz\r\n"
                         "--b--\r\n";

class MailClient : public MailboxTest {
protected:
    MailClient() {
        put("1.eml", order);
        // The second message is made from a copy, because replace() changes the array it is called
        // on. It differs in amount, Message-ID and time, but keeps the attachment's name.
        put("2.eml", QByteArray(order)
                         .replace("Objednáváme 3 kg", "Objednáváme 5 kg")
                         .replace("o1@", "o2@")
                         .replace("09:05:07", "10:15:00"));
    }
};

TEST_F(MailClient, TheUserReadsEachMessageWithItsTextAndAttachments) {
    user.choose("Systém", "Poštovní klient…");
    ASSERT_EQ(user.title(), "Poštovní klient");
    EXPECT_EQ(user.column("seznam", "Odesílatel"), QStringList({"petr@firma.cz", "petr@firma.cz"}));
    EXPECT_EQ(user.column("seznam", "Předmět"), QStringList({"Objednávka", "Objednávka"}));
    EXPECT_EQ(user.column("seznam", "Přijato").size(), 2);
    EXPECT_EQ(user.text("zprava"), "Objednáváme 3 kg kávy.");
    EXPECT_EQ(user.rows("prilohy"), std::vector<QStringList>{{"OBJ.EXP"}});
    // Rows count from 0, so this is the second message; the text of the first was shown without
    // picking it.
    user.pickRow("seznam", 1);
    EXPECT_EQ(user.text("zprava"), "Objednáváme 5 kg kávy.");
    // Both messages carry an attachment called OBJ.EXP, so two files in the one folder mean that
    // neither copy replaced the other.
    const QStringList folders = QDir(shell.path() + "/YKTMP").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(QDir(shell.path() + "/YKTMP/" + folders[0]).entryList(QDir::Files).size(), 2);
    user.click("Skončit");
    EXPECT_TRUE(QDir(shell.path() + "/YKTMP").entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        << "the copies go with the window";
}

TEST_F(MailClient, AnImportTakesTheAttachmentsAndDeletesWhatItProcessed) {
    user.start([&] {
        const std::shared_ptr<emailklient> client = Window::create<emailklient>(false, true);
        ASSERT_TRUE(client);
        Cursor& attachments = workAreas::get(client->emailprilohy());
        // An ASSERT inside the lambda leaves the lambda alone: the test would go on to the check
        // of the mailbox folder, with the client not closed.
        ASSERT_TRUE(attachments.top());
        EXPECT_EQ(attachments.record().value("PRILOHA").text(), "OBJ.EXP");
        // PRILOHA is the name as the user sees it, SYSJMENO the path under which the copy can be
        // read from the disk.
        EXPECT_EQ(readBytes(attachments.record().value("SYSJMENO").text()), "KAVA;3");
        // Messages are numbered from 1 here, unlike the rows of the window: 2 deletes 2.eml and
        // leaves 1.eml.
        EXPECT_TRUE(client->smazzpravu(2));
        client->close();
    });
    EXPECT_EQ(QDir(mailbox.folder()).entryList(QDir::Files), QStringList{"1.eml"});
}

TEST_F(MailClient, WithoutAServerTheWindowIsEmptyAndSaysWhereToSetIt) {
    // The fixture has set a server and filled the mailbox, so the list below is empty because of
    // the missing setting and not for want of messages.
    openTable(symain::table).update({{symain::popserver, ""}});
    user.choose("Systém", "Poštovní klient…");
    EXPECT_EQ(user.title(), "Poštovní klient");
    EXPECT_TRUE(user.rows("seznam").empty());
    EXPECT_TRUE(user.notices().join("\n").contains("Příchozí pošta není nastavena."))
        << user.notices().join("\n").toStdString();
}

TEST_F(MailClient, AMailboxThatCannotBeReadIsToldAndNoWindowStays) {
    // The server's address stays set and the port alone is changed, so the failure comes from
    // connecting and not from a missing setting.
    openTable(symain::table).update({{symain::popport, MailPeer::closedPort()}});
    user.choose("Systém", "Poštovní klient…")
        .sees("Poštu nelze přečíst. K serveru pošty 127.0.0.1 se nelze připojit.");
    user.click("OK");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Poštovní klient")));
}

} // namespace
} // namespace tavelorn
