#include "platform/mail/mailbox_session.h"

#include "platform/values/error.h"

namespace tavelorn::mail {
namespace {

size_t collect(char* data, size_t size, size_t count, void* into) {
    static_cast<QByteArray*>(into)->append(data, qsizetype(size * count));
    return size * count;
}

} // namespace

MailboxSession::MailboxSession(const Server& server, const MailboxProtocol& protocol)
    : server_(server), protocols_(QByteArray(protocol.plain) + "," + protocol.secure) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    handle_.reset(initialised ? curl_easy_init() : nullptr);
    if (!handle_)
        throw Error("Knihovnu pro čtení pošty nelze spustit.");
    const bool tls = server.security == Security::Tls;
    const int port = server.port > 0 ? server.port : tls ? protocol.securePort : protocol.plainPort;
    base_ = QByteArray(tls ? protocol.secure : protocol.plain) + "://" + server.host.trimmed().toUtf8() +
            ":" + QByteArray::number(port) + "/";
    login_ = server.login.toUtf8();
    password_ = server.password.toUtf8();
}

QByteArray MailboxSession::ask(const QByteArray& path, const char* command) {
    CURL* curl = handle_.get();
    QByteArray answer;
    char detail[CURL_ERROR_SIZE] = {};
    const QByteArray url = base_ + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols_.constData());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::min<std::int64_t>(server_.timeout.count(), 30)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(server_.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, command);
    curl_easy_setopt(curl, CURLOPT_NOBODY, command && protocols_.startsWith("pop3") ? 1L : 0L);
    if (server_.security == Security::StartTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!server_.login.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, login_.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.constData());
    }
    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK)
        throw Error(failureOf(result, detail, server_, "Schránku na serveru pošty %1 nelze přečíst: %2"));
    return answer;
}

} // namespace tavelorn::mail
