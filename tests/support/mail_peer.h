#pragma once

#include "support/child_process.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace tavelorn {

/// A message as the mail server of the tests received it.
struct ReceivedMail {
    QString login; ///< empty when the sender did not log in
    QString sender;
    QStringList recipients;
    QByteArray text;

    /// A header, unfolded and with its encoded words decoded; empty when there is none.
    QString header(const QByteArray& name) const;
    /// The decoded content of the first part of the MIME type (such as "text/plain"), or of the attachment
    /// named so; empty when there is none.
    QByteArray part(const QByteArray& type) const;
    QByteArray attachment(const QString& name) const;
    /// The names of the attachments, in order.
    QStringList attachmentNames() const;
};

/// A real SMTP server on a free loopback port, which keeps what it receives until it goes.
class MailPeer {
public:
    /// Mailbox serves POP3 over the files of folder() named *.eml, taking the login and password.
    enum class Mode { Open, Login, Refuse, Mailbox };
    /// An Open or Login server answers RCPT for each of the refused addresses with 550.
    explicit MailPeer(Mode mode = Mode::Open, const QString& login = {}, const QString& password = {},
                      const QStringList& refused = {});

    int port() const { return port_; }
    /// In the order received.
    std::vector<ReceivedMail> received() const;

    QString folder() const { return folder_.path(); }

    /// A loopback port on which nothing listens.
    static int closedPort();

private:
    QTemporaryDir folder_;
    std::unique_ptr<ChildProcess> server_;
    int port_ = 0;
};

} // namespace tavelorn
