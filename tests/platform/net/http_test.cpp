/*
 * Fetches pages from a local WebServer and checks how the answer is read: where the body ends,
 * which answers count as received, and when TLS and a proxy are accepted. The first part of a path
 * selects how the server behaves, as in "chunked/" or "raw/". An HttpAnswer is either received,
 * with a status, head and body, or carries a failure and an error text.
 */
#include "platform/files/files.h"
#include "platform/net/http.h"
#include "support/loopback_servers.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

namespace tavelorn::net {
namespace {

class HttpTest : public testing::Test {
protected:
    TemporaryFolder folder;
    // A default member value, so the page is already built when SetUp writes it to the file that
    // the server hands out.
    QByteArray page = QByteArray("<KURZY>") + QByteArray(40, 'x') + "</KURZY>\n";
    void SetUp() override { writeBytes("kurzy.txt", page); }
};

TEST_F(HttpTest, TheBodyEndsAsTheFramingSays) {
    WebServer server(folder.path());
    // The same file is asked for in three framings, and each must give exactly the same bytes,
    // with no chunk sizes left in the body.
    for (const QString path : {"kurzy.txt", "chunked/kurzy.txt", "closing/kurzy.txt"}) {
        SCOPED_TRACE(path.toStdString());
        const HttpAnswer answer = fetch({.url = server.url(path)});
        ASSERT_TRUE(answer.received()) << answer.error.toStdString();
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, page);
        EXPECT_TRUE(answer.head.startsWith("HTTP/1.")) << answer.head.toStdString();
        // The head keeps its closing blank line, so head and body meet without a gap.
        EXPECT_TRUE(answer.head.endsWith("\r\n\r\n"));
        // Expected to be empty on the chunked path too, where the body is handed over already
        // joined. The next check shows that header names are matched without regard to case.
        EXPECT_EQ(answer.header("transfer-encoding"), "");
        EXPECT_EQ(answer.header("CONTENT-TYPE"), "text/plain");
    }
}

// A status of 503 still counts as received, so a caller has to look at the status as well. Only
// when no answer comes, as from port 1 here, are failure and error set.
TEST_F(HttpTest, AFailingStatusIsAnAnswerAndAnAbsentServerIsNot) {
    WebServer server(folder.path());
    const HttpAnswer failing = fetch({.url = server.url("status/503")});
    EXPECT_TRUE(failing.received());
    EXPECT_EQ(failing.status, 503);

    const HttpAnswer absent =
        fetch({.url = QString("http://127.0.0.1:1/x"), .timeout = std::chrono::seconds(5)});
    EXPECT_EQ(absent.failure, HttpFailure::Connect);
    EXPECT_FALSE(absent.error.isEmpty());
}

TEST_F(HttpTest, AnAnswerWithoutAValidStatusLineIsNone) {
    WebServer server(folder.path());
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n0\r\n\r\n";
    // The files hold complete raw answers. In the first, a 100 Continue comes before the real
    // answer and must be skipped, giving 200 and the 4 bytes of the chunk. The second has a
    // bracket in the version, and the third has letters O in place of the zeros in 200.
    const std::pair<const char*, QByteArray> cases[] = {
        {"continued", "HTTP/1.1 100 Continue\r\n\r\n" + chunked},
        {"version", "HTTP/(.1 100 Continue\r\n\r\n" + chunked},
        {"code", "HTTP/1.1 2OO OK\r\nContent-Length: 4\r\n\r\nabcd"},
    };
    for (const auto& [name, answer] : cases)
        writeBytes(name, answer);
    const HttpAnswer continued = fetch({.url = server.url("raw/continued")});
    ASSERT_TRUE(continued.received()) << continued.error.toStdString();
    EXPECT_EQ(continued.status, 200);
    EXPECT_EQ(continued.body, "abcd");
    // A bad status line makes the whole answer invalid, even though a well-formed answer follows
    // it in "version" and a body in "code".
    for (const char* name : {"version", "code"}) {
        const HttpAnswer answer = fetch({.url = server.url(QString("raw/") + name)});
        EXPECT_FALSE(answer.received()) << name;
        EXPECT_FALSE(answer.error.isEmpty()) << name;
    }
}

TEST_F(HttpTest, TlsPassesOnlyACertificateFromATrustedAuthority) {
    WebServer server(folder.path(), true);
    const HttpAnswer trusted = fetch({.url = server.url("kurzy.txt"), .caFile = server.caFile()});
    ASSERT_TRUE(trusted.received()) << trusted.error.toStdString();
    EXPECT_EQ(trusted.body, page);

    // Same server and page, but without the CA file: the connection fails as Tls, and no part of
    // the body may be passed on.
    const HttpAnswer untrusted = fetch({.url = server.url("kurzy.txt")});
    EXPECT_EQ(untrusted.failure, HttpFailure::Tls) << untrusted.error.toStdString();
    EXPECT_TRUE(untrusted.body.isEmpty());
}

TEST_F(HttpTest, TheProxyLoginGoesToTheProxyAlone) {
    WebServer proxy(folder.path());
    // The echo page returns the request as it arrived. A request through a proxy carries the full
    // URL in its first line, so the proxy can answer for a host that is never contacted.
    const HttpAnswer answer = fetch({.url = "http://rejstrik.example/echo",
                                     .headers = {"X-Firma: 01"},
                                     .proxy = QString("127.0.0.1:%1").arg(proxy.port()),
                                     .proxyHeaders = {"Proxy-Authorization: Basic dTpw"}});
    ASSERT_TRUE(answer.received()) << answer.error.toStdString();
    EXPECT_TRUE(answer.body.startsWith("GET http://rejstrik.example/echo HTTP/1.1"))
        << answer.body.toStdString();
    EXPECT_TRUE(answer.body.contains("Proxy-Authorization: Basic dTpw"));
    EXPECT_TRUE(answer.body.contains("X-Firma: 01"));
}

} // namespace
} // namespace tavelorn::net
