/*
 * Sends one HTTP request through libcurl and gathers the answer. fetch sets the options and blocks
 * in curl_easy_perform, during which takeHeader and takeBody fill one Received on its stack.
 * Afterwards the curl code and any malformed status line decide the failure and its text, while
 * the status, head and body gathered so far are handed over even when the transfer failed.
 */
#include "platform/net/http.h"

#include "platform/net/curl_handle.h"

#include <QUrl>

#include <curl/curl.h>

namespace tavelorn::net {
namespace {

struct Received {
    QByteArray head, body;
    int status = 0;
    /// A line that begins as a status line and is none: the library reads the rest as a body of its own
    /// guess, so the answer is not what the server meant.
    QByteArray malformed;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// "HTTP/1.1 200 OK", "HTTP/2 404": the code of a status line, or -1 when the line is none.
int statusOf(const QByteArray& line) {
    // Places past the end read as a line end, so a short line needs no length checks and a code
    // that closes the line still counts as ended.
    const auto at = [&](qsizetype place) { return place < line.size() ? line[place] : '\n'; };
    qsizetype place = 5; // after "HTTP/"
    if (!isDigit(at(place++)))
        return -1;
    // For "HTTP/1.1 200 OK" the dot is at 6, so place moves to 8, the blank, and the code starts
    // at 9. For "HTTP/2 404" the blank is at 6 and the code at 7.
    if (at(place) == '.') {
        if (!isDigit(at(place + 1)))
            return -1;
        place += 2;
    }
    // The first test moves place onto the code before the others read it. The character after the
    // third digit must be a blank or a line end, so "HTTP/1.1 2000" is refused.
    if (at(place++) != ' ' || !isDigit(at(place)) || !isDigit(at(place + 1)) || !isDigit(at(place + 2)) ||
        !QByteArrayView(" \t\r\n\f\v").contains(at(place + 3)))
        return -1;
    return line.mid(place, 3).toInt();
}

size_t takeBody(char* data, size_t size, size_t count, void* target) {
    static_cast<Received*>(target)->body.append(data, qsizetype(size * count));
    // libcurl takes any other count as a failed write and ends the transfer.
    return size * count;
}

size_t takeHeader(char* data, size_t size, size_t count, void* target) {
    auto* received = static_cast<Received*>(target);
    const QByteArray line(data, qsizetype(size * count));
    if (line.startsWith("HTTP/")) {
        // A later status line overwrites an earlier one, as a 200 does after a 100, but the first
        // malformed line is kept for the message.
        received->status = statusOf(line);
        if (received->status < 0 && received->malformed.isEmpty())
            received->malformed = line.trimmed().left(80);
    }
    if (!line.toLower().startsWith("transfer-encoding:"))
        received->head += line;
    return size * count;
}

/// A list of header lines in the library's form, freed with its scope.
class HeaderList {
public:
    explicit HeaderList(const QList<QByteArray>& lines) {
        for (const QByteArray& line : lines)
            list_ = curl_slist_append(list_, line.constData());
    }
    ~HeaderList() { curl_slist_free_all(list_); }
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;

    curl_slist* get() const { return list_; }

private:
    curl_slist* list_ = nullptr;
};

HttpFailure failureOf(CURLcode code) {
    if (isConnectFailure(code))
        return HttpFailure::Connect;
    if (isTlsFailure(code))
        return HttpFailure::Tls;
    return code == CURLE_OPERATION_TIMEDOUT ? HttpFailure::Timeout : HttpFailure::Other;
}

} // namespace

QByteArray HttpAnswer::header(QByteArrayView name) const {
    const QByteArray wanted = name.toByteArray().toLower() + ':';
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith(wanted))
            return line.mid(wanted.size()).trimmed();
    return {};
}

HttpAnswer fetch(const HttpRequest& request) {
    CurlHandle handle = newCurlHandle();
    CURL* curl = handle.get();
    Received received;
    char detail[CURL_ERROR_SIZE] = {};
    const QByteArray url = request.url.toUtf8(), proxy = request.proxy.toUtf8(), ca = request.caFile.toUtf8();
    // libcurl keeps just pointers to these lists and to request.body, so they must live until the
    // transfer ends.
    HeaderList headers(request.headers), proxyHeaders(request.proxyHeaders);

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.constData());
    // The method word alone sends no body; these options do. A POST or PUT gets them even when
    // empty, so that it states a length of 0.
    if (!request.body.isEmpty() || request.method == "POST" || request.method == "PUT") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_HEADEROPT, long(CURLHEADER_SEPARATE));
    curl_easy_setopt(curl, CURLOPT_PROXY,
                     proxy.constData()); // the empty text turns off any from the environment
    curl_easy_setopt(curl, CURLOPT_PROXYHEADER, proxyHeaders.get());
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(request.timeout.count()));
    // Reaching the server gets at most 30 seconds of the whole time: a timeout of 100 leaves 30
    // for it, one of 10 leaves 10.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::min<qint64>(request.timeout.count(), 30)));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &takeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &takeHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &received);

    const CURLcode code = curl_easy_perform(curl);
    HttpAnswer answer;
    answer.status = received.status;
    answer.head = std::move(received.head);
    answer.body = std::move(received.body);
    // libcurl can report success for an answer whose status line was malformed, so this is tested
    // before the plain success.
    if (code == CURLE_OK && !received.malformed.isEmpty()) {
        answer.failure = HttpFailure::Other;
        answer.error = "Server neodpověděl platným stavovým řádkem: " + QString::fromLatin1(received.malformed);
    } else if (code == CURLE_OK)
        answer.failure = HttpFailure::None;
    else {
        answer.failure = failureOf(code);
        answer.error = curlFailure(code, detail);
        if (answer.failure == HttpFailure::Tls)
            answer.error = QString("Zabezpečené spojení se serverem %1 se nepodařilo ověřit: %2")
                               .arg(QUrl(request.url).host(), answer.error);
    }
    return answer;
}

} // namespace tavelorn::net
