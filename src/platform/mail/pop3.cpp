#include "platform/mail/pop3.h"

#include "platform/mail/curl_failures.h"
#include "platform/values/error.h"

#include <curl/curl.h>

#include <memory>

namespace tavelorn::mail {
namespace {

size_t collect(char* data, size_t size, size_t count, void* into) {
    static_cast<QByteArray*>(into)->append(data, qsizetype(size * count));
    return size * count;
}

/// One handle for the whole session, so that the deletions hold: the server commits them as it ends.
class Session {
public:
    explicit Session(const Server& server) : server_(server) {
        static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        handle_.reset(initialised ? curl_easy_init() : nullptr);
        if (!handle_)
            throw Error("Knihovnu pro čtení pošty nelze spustit.");
        const int port = server.port > 0 ? server.port : server.security == Security::Tls ? 995 : 110;
        base_ = (server.security == Security::Tls ? "pop3s://" : "pop3://") + server.host.trimmed().toUtf8() +
                ":" + QByteArray::number(port) + "/";
        login_ = server.login.toUtf8();
        password_ = server.password.toUtf8();
    }

    QByteArray ask(const QByteArray& path, const char* command = nullptr) {
        CURL* curl = handle_.get();
        QByteArray answer;
        char detail[CURL_ERROR_SIZE] = {};
        const QByteArray url = base_ + path;
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "pop3,pop3s");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT,
                         long(std::min<std::int64_t>(server_.timeout.count(), 30)));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(server_.timeout.count()));
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, command);
        curl_easy_setopt(curl, CURLOPT_NOBODY, command ? 1L : 0L);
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

private:
    const Server& server_;
    std::unique_ptr<CURL, CurlDeleter> handle_;
    QByteArray base_, login_, password_;
};

} // namespace

std::vector<QByteArray> readMailbox(const Server& server,
                                    const std::function<bool(const QByteArray& message)>& deletes) {
    if (server.host.trimmed().isEmpty())
        throw Error("Není zadán server příchozí pošty.");
    Session session(server);
    std::vector<QByteArray> messages;
    for (const QByteArray& line : session.ask("").split('\n')) {
        const QByteArray number = line.trimmed().split(' ').value(0);
        if (number.isEmpty())
            continue;
        QByteArray message = session.ask(number);
        if (deletes && deletes(message))
            session.ask(number, "DELE");
        messages.push_back(std::move(message));
    }
    return messages;
}

} // namespace tavelorn::mail
