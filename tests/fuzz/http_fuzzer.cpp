// The libFuzzer target of `tools/fuzz http`. Each input is what a server answers, sent over a loopback
// connection that closes after it: status lines after "100 Continue" or without one, headers folded or
// repeated, a body framed by its length, by chunks that lie or never end, or by the close. A crash, an
// exception, an answer that keeps its framing header or tells another status than its last status line, or a
// body longer than what came is a finding.

#include "fuzz/fuzz_input.h"
#include "platform/net/http.h"

#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace tavelorn {
namespace {

constexpr fuzz::Findings finding{"http"};

/// A listening socket on a free port of the loopback, made once.
struct Listener {
    Listener() {
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(socket, 4) != 0 || ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            finding("no loopback port");
        port = ntohs(address.sin_port);
    }
    int socket = -1;
    int port = 0;
};

/// Takes one request, sends the answer and closes the connection.
void answerOnce(int listening, const QByteArray& answer) {
    const int connection = ::accept(listening, nullptr, nullptr);
    if (connection < 0)
        return;
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n")) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        request.append(buffer, got);
    }
    for (qsizetype sent = 0; sent < answer.size();) {
        const ssize_t put = ::send(connection, answer.constData() + sent, size_t(answer.size() - sent), MSG_NOSIGNAL);
        if (put <= 0)
            break;
        sent += put;
    }
    ::shutdown(connection, SHUT_RDWR);
    ::close(connection);
}

/// The code of the last line that is a status line; a header that only begins like one is not.
int lastStatus(const QByteArray& head) {
    static const QRegularExpression statusLine(R"(^HTTP/\d(\.\d)? (\d{3})(\s|$))");
    int status = 0;
    for (const QByteArray& line : head.split('\n')) {
        if (const QRegularExpressionMatch match = statusLine.match(QString::fromLatin1(line)); match.hasMatch())
            status = match.captured(2).toInt();
    }
    return status;
}

void fetchAnswer(const QByteArray& answer) {
    static const Listener listener;
    std::thread server(answerOnce, listener.socket, answer);
    const net::HttpAnswer got = net::fetch(
        {.url = "http://127.0.0.1:" + QString::number(listener.port) + "/kurzy.txt", .timeout = std::chrono::seconds(10)});
    server.join();
    if (got.failure == net::HttpFailure::Timeout)
        finding("an answer that closed and was still waited for");
    if (!got.received())
        return;
    if (!got.header("Transfer-Encoding").isEmpty())
        finding("an answer that keeps its framing header");
    if (got.status != lastStatus(got.head))
        finding("a status other than that of the last status line");
    if (got.head.size() + got.body.size() > answer.size())
        finding("more than came");
    got.header("Content-Length");
}

} // namespace
} // namespace tavelorn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavelorn::fetchAnswer(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
