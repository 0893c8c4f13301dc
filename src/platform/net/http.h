#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>

namespace tavelorn::net {

struct HttpRequest {
    QByteArray method = "GET";
    QString url; ///< absolute, http:// or https://
    /// Header lines without their line ends. Host comes from the address unless one is given here.
    QList<QByteArray> headers;
    QByteArray body;
    QString proxy; ///< "host:port"; empty: the server is asked directly
    /// Lines for the proxy alone, such as its login; they never reach the server behind it.
    QList<QByteArray> proxyHeaders;
    std::chrono::seconds timeout{100};
    /// Certificates of the authorities that a TLS server's certificate must come from; empty: the system's.
    QString caFile;
};

enum class HttpFailure {
    None,
    Connect, ///< the server (or the proxy) could not be reached
    Tls,     ///< its certificate did not pass, or the secure channel failed
    Timeout,
    Other,
};

struct HttpAnswer {
    HttpFailure failure = HttpFailure::Other;
    QString error; ///< why no whole answer came; empty when one did
    /// The status of the last status line (that of the answer, after any "100 Continue").
    int status = 0;
    /// Status lines and header lines as they came, each block with its blank line. A framing header
    /// (Transfer-Encoding) is left out, since the body is given as its content.
    QByteArray head;
    QByteArray body; ///< the content, its transfer framing (chunks) undone

    bool received() const { return failure == HttpFailure::None; }
    /// The value of the answer's first header of that name, in any case; empty when there is none.
    QByteArray header(QByteArrayView name) const;
};

/// Sends one request and waits for the whole answer, which ends as the HTTP/1.1 framing says: by its length,
/// by its last chunk or by the closing of the connection. Statuses other than 2xx are answers too.
HttpAnswer fetch(const HttpRequest& request);

} // namespace tavelorn::net
