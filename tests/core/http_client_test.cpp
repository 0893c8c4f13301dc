/*
 * Runs request files through XMLCLNT against a web server on the loopback and checks the return
 * value, the answer file and the log. The fixture puts the pages to be served into the temporary
 * folder that also holds the request file. run() writes the request blocks to cnb.dat and starts
 * the program; control bytes between the blocks decide whether an answer is written or tested
 * before the next request goes out.
 */
#include "core/web/http_client.h"
#include "platform/files/files.h"
#include "platform/formula/variables.h"
#include "support/loopback_servers.h"
#include "support/temporary_folder.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace tavelorn {
namespace {

QByteArray get(const QByteArray& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
}

class HttpClientTest : public testing::Test {
protected:
    // Must stand before the server, which is built with its path; members are destroyed in reverse
    // order, so the server also ends before the folder.
    TemporaryFolder folder;
    WebServer server{folder.path()};

    void SetUp() override {
        writeBytes("kurzy.txt", "29.12.2026|EUR|24,300\n");
        writeBytes("stav.xml", "<STATUS>OK přijato</STATUS>");
    }
    bool run(const QByteArray& requests, int port = 0) {
        writeBytes("cnb.dat", requests);
        return XMLCLNT("127.0.0.1", port ? port : server.port(), "cnb.dat", "ANSWER.TXT", {}, false);
    }
    QByteArray answer() const { return readBytes("ANSWER.TXT"); }
    int requestCount() const { return server.requests().count("GET "); }
};

TEST_F(HttpClientTest, AnswersAreWrittenWholeAndInOrder) {
    struct Case {
        const char* name;
        QByteArray requests;
        QList<QByteArray> bodies; // the answers in the file, in order, apart by byte 2
    };
    const QList<Case> cases{
        {"one request", get("/kurzy.txt"), {"29.12.2026|EUR|24,300\n"}},
        {"a chunked answer", get("/chunked/kurzy.txt"), {"29.12.2026|EUR|24,300\n"}},
        {"an answer ended by closing", get("/closing/kurzy.txt"), {"29.12.2026|EUR|24,300\n"}},
        {"two written answers",
         get("/stav.xml") + '\x05' + get("/kurzy.txt"),
         {"<STATUS>OK přijato</STATUS>", "29.12.2026|EUR|24,300\n"}},
        {"a passed test, the first answer not written",
         get("/stav.xml") + "\x03STATUS\x04OK\x02" + get("/kurzy.txt"),
         {"29.12.2026|EUR|24,300\n"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_TRUE(run(each.requests));
        // Byte 2 stands between two written answers and not after the last, so the fourth case
        // gives two parts. In the fifth, byte 2 in the request file drops the first answer and one
        // part is left.
        const QList<QByteArray> written = answer().split('\x02');
        ASSERT_EQ(written.size(), each.bodies.size());
        for (qsizetype i = 0; i < written.size(); ++i) {
            EXPECT_TRUE(written[i].startsWith("HTTP/1.")) << written[i].toStdString();
            // stav.xml holds a letter outside ASCII, so its body may come out as encode() gives it
            // or as the UTF-8 bytes of the file; either passes.
            EXPECT_TRUE(written[i].endsWith("\r\n\r\n" + encode(QString::fromUtf8(each.bodies[i]))) ||
                        written[i].endsWith("\r\n\r\n" + each.bodies[i]))
                << written[i].toStdString();
        }
    }
}

TEST_F(HttpClientTest, AFailedTestStopsTheFile) {
    EXPECT_FALSE(run(get("/stav.xml") + "\x03STATUS\x04NE\x02" + get("/kurzy.txt")));
    EXPECT_EQ(requestCount(), 1);
    EXPECT_THAT(decode(readBytes("xml.txt")).toStdString(), HasSubstr("Špatná odezva "));
}

TEST_F(HttpClientTest, TheNextRequestCarriesTheCookieBehindItsHostLine) {
    // Byte 2 keeps the first answer out of the file, hence the single status line below. /echo
    // answers with the request it got, which makes the cookie visible.
    ASSERT_TRUE(run(get("/cookie") + '\x02' + get("/echo")));
    EXPECT_EQ(answer().count("HTTP/1.1 200"), 1);
    EXPECT_THAT(answer().toStdString(), HasSubstr("\nCookie: relace=abc123; Path=/\n"));
}

TEST_F(HttpClientTest, AFailureLeavesAnEmptyAnswerAndSaysSo) {
    // Old text in the file shows that a failed run empties it and does not leave an earlier answer
    // to be taken for a new one.
    writeBytes("ANSWER.TXT", "an answer of an earlier run");
    EXPECT_FALSE(run(get("/status/503")));
    EXPECT_EQ(answer(), "");
    EXPECT_THAT(decode(readBytes("xml.txt")).toStdString(), HasSubstr("Neplatná odpověď.  2 HTTP/1.1 503"));

    EXPECT_FALSE(run(get("/kurzy.txt"), 1));
    EXPECT_EQ(answer(), "");
    EXPECT_THAT(decode(readBytes("xml.txt")).toStdString(), HasSubstr("Nelze se spojit, Důvod "));
}

TEST_F(HttpClientTest, TlsOnAnHttpsAddressChecksTheCertificate) {
    WebServer secure(folder.path(), true);
    const QByteArray request = "GET " + secure.url("kurzy.txt").toLatin1() +
                               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
    // The same request runs twice and only the CACERTS entry differs, so it must not be written
    // before this run, which has to fail for want of it.
    EXPECT_FALSE(run(request, 443));
    EXPECT_EQ(answer(), "");

    writeText("tavelorn.ini", "<CACERTS>" + secure.caFile() + "</CACERTS>\n");
    ASSERT_TRUE(run(request, 443));
    EXPECT_TRUE(answer().endsWith("29.12.2026|EUR|24,300\n"));
}

TEST_F(HttpClientTest, AProxyGetsTheLoginFromMemoryAndTheAbsoluteAddress) {
    // A whole header line with its line break. cnb.dat does not hold it, so its presence in the
    // echoed request shows that it came from the variable.
    const Scope lent{{"proxyautorizace", Value("Proxy-Authorization: Basic dTpw\r\n")}};
    ASSERT_TRUE(run("GET http://kurzy.example/echo HTTP/1.1\r\nHost: kurzy.example\r\n\r\n"));
    EXPECT_THAT(answer().toStdString(), HasSubstr("GET http://kurzy.example/echo HTTP/1.1"));
    EXPECT_THAT(answer().toStdString(), HasSubstr("Proxy-Authorization: Basic dTpw"));
}

// A server that takes the connection and never answers: a stop time of one minute ends the wait long before
// the hundred seconds of the time-out, says so in the log, and leaves the answer file empty.
TEST_F(HttpClientTest, AStopTimeEndsTheWaitForAServerThatSaysNothing) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    writeBytes("cnb.dat", get("/kurzy.txt"));
    QElapsedTimer clock;
    clock.start();
    XMLCLNT("127.0.0.1", int(silent.serverPort()), "cnb.dat", "ANSWER.TXT", Value(1), false);
    const qint64 seconds = clock.elapsed() / 1000;
    // The time is cut to whole seconds: 54.9 s counts as 54 and fails, 94.9 s counts as 94 and
    // passes. A wait that lasted until the time-out would break the upper bound.
    EXPECT_GE(seconds, 55);
    EXPECT_LT(seconds, 95);
    const std::string log = decode(readBytes("xml.txt")).toStdString();
    EXPECT_THAT(log, HasSubstr("Přenos RETR/LIST přerušen TIMEOUT"));
    EXPECT_THAT(log, HasSubstr("Neplatná odpověď.  2 "));
    EXPECT_EQ(answer(), QByteArray());
}

} // namespace
} // namespace tavelorn
