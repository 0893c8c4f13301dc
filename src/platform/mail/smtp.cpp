/*
 * Hands one message over to an SMTP server through a curl handle made for that call alone.
 * sendBySmtp checks its input, builds the URL and the recipient list, sets the options and then
 * blocks in curl_easy_perform. During that call curl calls back into readPiece for the message
 * bytes and into overhear for each line of the dialogue. What overhear noted decides afterwards
 * whether the error names a recipient or tells of a general failure.
 */
#include "platform/mail/smtp.h"

#include "platform/mail/curl_failures.h"
#include "platform/mail/mime.h"
#include "platform/values/error.h"

#include <curl/curl.h>

#include <memory>

namespace tavelorn::mail {
namespace {

// Refers to the caller's message without copying it, so the message must outlive the transfer.
struct Upload {
    const QByteArray& message;
    qsizetype sent = 0;
};

// Gives curl the next piece, at most as much as its buffer holds. For 10 bytes and a buffer of 4
// the calls return 4, 4 and 2; a further call returns 0, which means the end.
size_t readPiece(char* buffer, size_t size, size_t count, void* data) {
    auto& upload = *static_cast<Upload*>(data);
    const qsizetype piece = std::min(qsizetype(size * count), upload.message.size() - upload.sent);
    std::memcpy(buffer, upload.message.constData() + upload.sent, size_t(piece));
    upload.sent += piece;
    return size_t(piece);
}

int usualPort(Security security) {
    switch (security) {
    case Security::None: return 25;
    case Security::StartTls: return 587;
    case Security::Tls: return 465;
    }
    // Reached only by a value that is none of the enumerators.
    return 25;
}

struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

/// The recipient that the server refused, and its reply, so that the user hears which address it was. Only
/// RCPT commands are looked at: the others may carry the login.
struct RecipientReply {
    QByteArray asked; ///< the address of the last command, while it was a RCPT
    QByteArray address;
    QByteArray reply;
};

// Curl's debug callback; it runs only while CURLOPT_VERBOSE is on.
int overhear(CURL*, curl_infotype type, char* data, size_t size, void* given) {
    auto& heard = *static_cast<RecipientReply*>(given);
    // The data has no terminating zero, so its length must be given.
    const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
    if (type == CURLINFO_HEADER_OUT) {
        // Any other command clears the address, so a 5xx reply to DATA, say, is not blamed on the
        // last recipient. The 8 is the length of "RCPT TO:".
        heard.asked = line.startsWith("RCPT TO:") ? line.mid(8).trimmed() : QByteArray();
    } else if (type == CURLINFO_HEADER_IN && !heard.asked.isEmpty() && heard.address.isEmpty() &&
               (line.startsWith('4') || line.startsWith('5'))) {
        heard.address = heard.asked;
        heard.reply = line;
    }
    return 0;
}

CURL* newHandle() {
    // The library is set up once, on the first call, and the result is kept: after a failure each
    // later call throws as well.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    CURL* handle = initialised ? curl_easy_init() : nullptr;
    if (!handle)
        throw Error("Knihovnu pro odesílání pošty nelze spustit.");
    return handle;
}

} // namespace

void sendBySmtp(const Server& server, const QString& sender, const QStringList& recipients,
                const QByteArray& message) {
    if (server.host.trimmed().isEmpty())
        throw Error("Není zadán server pošty.");
    if (recipients.isEmpty())
        throw Error("Zpráva nemá žádného příjemce.");
    const std::unique_ptr<CURL, CurlDeleter> handle(newHandle());
    CURL* curl = handle.get();

    const QByteArray scheme = server.security == Security::Tls ? "smtps" : "smtp";
    // With port 0 and StartTls this is 587 on the smtp scheme; with Tls it is 465 on smtps.
    const int port = server.port > 0 ? server.port : usualPort(server.security);
    const QByteArray url = scheme + "://" + server.host.trimmed().toUtf8() + ":" + QByteArray::number(port);
    const QByteArray from = "<" + addressOf(sender).toUtf8() + ">";
    std::unique_ptr<curl_slist, ListDeleter> to;
    for (const QString& recipient : recipients) {
        const QByteArray address = "<" + addressOf(recipient).toUtf8() + ">";
        // Append returns the head of the list, which is the same pointer from the second recipient
        // on. The old pointer must be released before the reset, or the reset would free the list
        // it has just been given. If append fails, the list still owns what it had and frees it.
        curl_slist* longer = curl_slist_append(to.get(), address.constData());
        if (!longer)
            throw Error("Pro seznam příjemců není dost paměti.");
        (void)to.release();
        to.reset(longer);
    }
    const QByteArray login = server.login.toUtf8(), password = server.password.toUtf8();
    Upload upload{message};
    char detail[CURL_ERROR_SIZE] = {};
    RecipientReply heard;

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    // Curl does not copy this list, unlike the string options, so it must live until the transfer
    // is over.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, to.get());
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readPiece);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, overhear);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &heard);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    // Connecting may take at most 30 seconds of the whole: a timeout of 60 gives 30 here, one of
    // 20 gives 20.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::min<std::int64_t>(server.timeout.count(), 30)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(server.timeout.count()));
    // Tls needs no option here, since the smtps scheme already starts with it.
    if (server.security == Security::StartTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!server.login.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, login.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    const CURLcode result = curl_easy_perform(curl);
    // The named recipient goes first because it says more than curl's own code. All three texts
    // are filled in by one call to arg, so a percent sign in the server's reply is not taken for a
    // placeholder.
    if (result != CURLE_OK && !heard.address.isEmpty())
        throw Error(QString("Server pošty %1 odmítl adresu příjemce %2: %3")
                        .arg(server.host.trimmed(),
                             QString::fromUtf8(heard.address).remove(u'<').remove(u'>'),
                             QString::fromUtf8(heard.reply)));
    if (result != CURLE_OK)
        throw Error(failureOf(result, detail, server, "Server pošty %1 zprávu nepřijal: %2"));
}

} // namespace tavelorn::mail
