/*
 * Sends mail with sendBySmtp to a MailPeer on the loopback address and compares what the peer
 * received with what was sent. invoiceMail builds the message, on builds the server settings, and
 * failureOf turns a thrown Error into its text. The failing cases also check that the peers hold
 * no message afterwards.
 */
#include "platform/mail/mime.h"
#include "platform/mail/smtp.h"
#include "platform/values/error.h"
#include "support/mail_peer.h"

#include <gmock/gmock.h>

namespace tavelorn::mail {
namespace {

// With a fixed stamp each call of invoiceMail gives the same bytes, so a test can send one copy
// and compare the received text with another.
const Stamp fixed{.date = QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7), Qt::OffsetFromUTC, 3600),
                  .messageId = "f1@kavarna.cz",
                  .boundary = "=_hranice"};

// The line with a lone dot matters because SMTP ends the message data with such a line; the text
// must arrive whole.
QByteArray invoiceMail() {
    return mimeText({.from = "jana@kavarna.cz",
                     .to = {"odberatel@firma.cz"},
                     .subject = "Faktura",
                     .body = "Dobrý den.\n.\nS pozdravem",
                     .attachments = {{"FV-1.pdf", "%PDF-1.4 obsah"}}},
                    fixed);
}

Server on(int port, const QString& login = {}, const QString& password = {}) {
    return {.host = "127.0.0.1",
            .port = port,
            .security = Security::None,
            .login = login,
            .password = password,
            .timeout = std::chrono::seconds(10)};
}

// An empty result means the sending went through. The expected pieces of text are not empty, so an
// unexpected success fails the check in the caller.
QString failureOf(const Server& server) {
    try {
        sendBySmtp(server, "jana@kavarna.cz", {"odberatel@firma.cz"}, invoiceMail());
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

TEST(Smtp, TheServerReceivesTheMessageAsWrittenForEveryRecipientAfterTheLogin) {
    // The "ř" in the password checks that a login outside ASCII reaches the server intact.
    const MailPeer peer(MailPeer::Mode::Login, "jana", "heslo ř");
    sendBySmtp(on(peer.port(), "jana", "heslo ř"), "Jana <jana@kavarna.cz>",
               {"odberatel@firma.cz", "Petr <petr@firma.cz>"}, invoiceMail());
    const std::vector<ReceivedMail> received = peer.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].login, "jana");
    EXPECT_EQ(received[0].sender, "jana@kavarna.cz");
    // The sender and the recipients are given to the server as bare addresses, without the display
    // names passed in.
    EXPECT_EQ(received[0].recipients, QStringList({"odberatel@firma.cz", "petr@firma.cz"}));
    EXPECT_EQ(received[0].text.toStdString(), invoiceMail().toStdString());
    EXPECT_EQ(received[0].attachment("FV-1.pdf"), "%PDF-1.4 obsah");
}

TEST(Smtp, AFailureIsToldInCzechWithoutThePasswordAndNothingArrives) {
    const MailPeer refusing(MailPeer::Mode::Refuse), open;
    // The cases fail at different stages: the login, the connection, the request for encryption
    // and, without a login, the message itself. The refusing peer serves both the first and the
    // last.
    const struct {
        Server server;
        const char* told;
    } cases[] = {
        {on(refusing.port(), "jana", "tajne-heslo"), "odmítl přihlášení uživatele jana"},
        {on(MailPeer::closedPort(), "jana", "tajne-heslo"), "nelze připojit"},
        {[&] {
             Server server = on(open.port(), "jana", "tajne-heslo");
             server.security = Security::StartTls;
             return server;
         }(),
         "nenabízí šifrované spojení"},
        {on(refusing.port()), "zprávu nepřijal"},
    };
    for (const auto& each : cases) {
        const QString told = failureOf(each.server);
        EXPECT_THAT(told.toStdString(), testing::HasSubstr(each.told));
        EXPECT_THAT(told.toStdString(), testing::Not(testing::HasSubstr("tajne-heslo")));
    }
    EXPECT_TRUE(refusing.received().empty());
    EXPECT_TRUE(open.received().empty());
}

TEST(Smtp, AMessageWithoutARealRecipientIsNotSent) {
    const MailPeer peer;
    // The peer is running and reachable, so the Error comes from the recipients: an empty list,
    // then an entry that is no mail address.
    EXPECT_THROW(sendBySmtp(on(peer.port()), "jana@kavarna.cz", {}, invoiceMail()), Error);
    EXPECT_THROW(sendBySmtp(on(peer.port()), "jana@kavarna.cz", {"FAX:541123456"}, invoiceMail()), Error);
    EXPECT_TRUE(peer.received().empty());
}

} // namespace
} // namespace tavelorn::mail
