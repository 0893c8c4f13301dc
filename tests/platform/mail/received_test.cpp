/*
 * Reads mail back, first from bytes and then through a POP3 mailbox. One test gives readMessage a
 * message written out by hand with mixed charsets and encodings, the next gives it the output of
 * mimeText, so that writer and reader are checked against each other. The last puts files into the
 * folder of a MailPeer, reads them with readMailbox and looks at the folder afterwards to see what
 * was deleted.
 */
#include "platform/mail/mime.h"
#include "platform/mail/pop3.h"
#include "platform/mail/received_message.h"
#include "platform/values/error.h"
#include "support/mail_peer.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

namespace tavelorn::mail {
namespace {

/// From another mail program: ISO-8859-2 in Q, Windows-1250 in quoted-printable, a named path, nested parts.
const QByteArray foreign =
    "From: =?iso-8859-2?Q?Petr_Nov=E1k?= <petr@firma.cz>\r\n"
    "To: objednavky@kavarna.cz, jana@kavarna.cz\r\n"
    "Subject: =?iso-8859-2?Q?Objedn=E1vka_=E8=2E?=\r\n =?utf-8?B?IDEy?=\r\n"
    "Date: Mon, 2 Mar 2026 09:05:07 +0100\r\n"
    "Message-ID: <abc@firma.cz>\r\n"
    "Content-Type: multipart/mixed; boundary=\"vnejsi\"\r\n"
    "\r\n"
    "--vnejsi\r\n"
    "Content-Type: multipart/alternative; boundary=vnitrni\r\n"
    "\r\n"
    "--vnitrni\r\n"
    "Content-Type: text/plain; charset=windows-1250\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "Dobr=FD den, objedn=E1v=E1me k=E1vu za 1 000 K=E8 a dal=\r\n"
    "=9A=ED.\r\n"
    "--vnitrni\r\n"
    "Content-Type: text/html; charset=utf-8\r\n"
    "\r\n"
    "<p>jiný text</p>\r\n"
    "--vnitrni--\r\n"
    "--vnejsi\r\n"
    "Content-Type: application/octet-stream\r\n"
    "Content-Disposition: attachment; filename*=utf-8''..%5C..%5Cobjedn%C3%A1vka.exp\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "ZGF0YQ==\r\n"
    "--vnejsi--\r\n";

TEST(ReceivedMessage, AForeignMessageIsReadWithItsCharsetsEncodingsAndASafeAttachmentName) {
    const ReceivedMessage read = readMessage(foreign);
    EXPECT_EQ(read.from, "petr@firma.cz");
    // The header names two recipients; the first one is what is kept.
    EXPECT_EQ(read.to, "objednavky@kavarna.cz");
    // White space between two adjacent encoded words belongs to the folding and is dropped. The
    // space before 12 comes from inside the second word, whose base64 "IDEy" is " 12".
    EXPECT_EQ(read.subject, "Objednávka č. 12");
    EXPECT_EQ(read.date, "Mon, 2 Mar 2026 09:05:07 +0100");
    EXPECT_EQ(read.messageId, "abc@firma.cz");
    // The = at the end of a line is a soft break, so "dal=" and "=9A=ED." join to "další.", with
    // 9A read as "š" in Windows-1250. The plain part is chosen over the HTML one, and its closing
    // CRLF stays as \n.
    EXPECT_EQ(read.body, "Dobrý den, objednáváme kávu za 1 000 Kč a další.\n");
    ASSERT_EQ(read.attachments.size(), 1u);
    // %5C is a backslash, so the decoded name is a path that climbs two folders. Only its last
    // part may remain, since the name comes from the sender.
    EXPECT_EQ(read.attachments[0].name, "objednávka.exp");
    EXPECT_EQ(read.attachments[0].content, "data");
}

TEST(ReceivedMessage, WhatThisSystemSendsReadsBackAsItWasWritten) {
    const Message sent{.from = "Jana Nováková <jana@kavarna.cz>",
                       .to = {"petr@firma.cz"},
                       .subject = "Faktura č. 2026000117 za březen",
                       .body = "<p>Dobrý den,</p><p>v příloze je faktura.</p>",
                       .html = true,
                       .attachments = {{"Účtenka 03.pdf", "%PDF"}, {"data.xml", "<a/>"}}};
    // The stamp is fresh here because the fields are compared, not the bytes, so a changing date
    // or boundary does no harm.
    const ReceivedMessage read = readMessage(mimeText(sent, freshStamp(sent.from)));
    EXPECT_EQ(read.from, "jana@kavarna.cz");
    EXPECT_EQ(read.subject, sent.subject);
    EXPECT_EQ(read.body, "Dobrý den,\nv příloze je faktura.") << "the plain alternative";
    ASSERT_EQ(read.attachments.size(), 2u);
    EXPECT_EQ(read.attachments[0].name, "Účtenka 03.pdf");
    EXPECT_EQ(read.attachments[1].content, "<a/>");
}

TEST(Pop3, TheMailboxIsReadInOrderAndOnlyWhatIsPickedIsDeleted) {
    const MailPeer mailbox(MailPeer::Mode::Mailbox, "jana", "heslo");
    // A failed ASSERT_TRUE returns from the lambda only, not from the test, and needs the lambda
    // to return void. The file closes at the end of each call, so its content is written before
    // the mailbox is read.
    const auto put = [&](const QString& name, const QByteArray& subject) {
        QFile file(mailbox.folder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The body starts with a lone dot, which is also the line that ends a POP3 listing or
        // message; it has to come back as text.
        file.write(mimeText({.from = "a@firma.cz",
                             .to = {"b@kavarna.cz"},
                             .subject = QString::fromLatin1(subject),
                             .body = ".\nřádek s tečkou"},
                            freshStamp("a@firma.cz")));
    };
    put("1.eml", "Prvni");
    put("2.eml", "Druha");
    const Server server{.host = "127.0.0.1",
                        .port = mailbox.port(),
                        .security = Security::None,
                        .login = "jana",
                        .password = "heslo",
                        .timeout = std::chrono::seconds(10)};
    // The function picks what to delete, not what to return: both messages come back, and only
    // 2.eml, for which it gives true, disappears from the folder.
    const std::vector<QByteArray> messages = readMailbox(
        server, [](const QByteArray& message) { return readMessage(message).subject == "Druha"; });
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(readMessage(messages[0]).subject, "Prvni");
    EXPECT_EQ(readMessage(messages[0]).body, ".\nřádek s tečkou");
    EXPECT_EQ(QDir(mailbox.folder()).entryList(QDir::Files), QStringList{"1.eml"});

    Server wrong = server;
    wrong.password = "jine-heslo";
    // The catch is written out because the text of the error is examined: it has to name the user
    // but not the password. ADD_FAILURE covers the case where nothing is thrown.
    try {
        readMailbox(wrong);
        ADD_FAILURE() << "a wrong password read the mailbox";
    } catch (const Error& error) {
        EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("odmítl přihlášení uživatele jana"));
        EXPECT_THAT(error.message().toStdString(), testing::Not(testing::HasSubstr("jine-heslo")));
    }
}

} // namespace
} // namespace tavelorn::mail
