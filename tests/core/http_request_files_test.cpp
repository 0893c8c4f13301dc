/*
 * Checks how XMLCLNT reads a request file block by block. A block may end in byte 2, which drops
 * its answer, or byte 5, which writes it; bytes 3 and 4 before that bring an element's name and a
 * value to test the answer with. Each test compares up to three traces of a run: the targets the
 * server was asked for, the bytes of the answer file and the messages in xml.txt. Cases that share
 * one test clear requests.log in between, because the targets are read from all that the server
 * has noted.
 */
#include "core/web/http_client.h"
#include "platform/files/files.h"
#include "support/loopback_servers.h"
#include "support/temporary_folder.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

namespace tavelorn {
namespace {

QByteArray get(const QByteArray& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
}

// A request file as a caller writes it, read through the HTTP program: which of its blocks go out, what the
// answer file then holds and what the log says.
class HttpRequestFiles : public testing::Test {
protected:
    TemporaryFolder folder;
    WebServer server{folder.path()};

    void SetUp() override {
        writeBytes("kurzy.txt", "29.12.2026|EUR|24,300\n");
        writeBytes("stav.xml", "<STATUS>OK prijato</STATUS>");
    }
    bool run(const QByteArray& requests, const QString& answerFile = "ANSWER.TXT") {
        writeBytes("cnb.dat", requests);
        return XMLCLNT("127.0.0.1", server.port(), "cnb.dat", answerFile, {}, false);
    }
    QByteArray answer() const { return readBytes("ANSWER.TXT"); }
    QStringList requested() const {
        QStringList lines;
        // Keeps the target alone: "GET /kurzy.txt HTTP/1.1" gives "/kurzy.txt". Header lines are
        // left out, and the order of sending is kept.
        for (const QString& line : server.requests().split(u'\n'))
            if (line.startsWith("GET "))
                lines << line.section(u' ', 1, 1);
        return lines;
    }
    std::string log() const { return decode(readBytes("xml.txt")).toStdString(); }
};

/// The body that follows the blank line of an answer's head.
QByteArray bodyOf(const QByteArray& answer) {
    // The first blank line counts, and all that follows it is returned, further answers included.
    // In "HTTP/1.1 200 OK\r\n\r\nABC" it is found at 15, so the body starts at 19. Without a blank
    // line the result is empty, as for an empty body.
    const qsizetype blank = answer.indexOf("\r\n\r\n");
    return blank < 0 ? QByteArray() : answer.mid(blank + 4);
}

TEST_F(HttpRequestFiles, TheTestOfAnAnswerDecidesWhetherTheFileGoesOn) {
    struct Case {
        const char* name;
        QByteArray test;     // what follows the first request
        bool goesOn;         // the second request is sent
        QByteArray firstOut; // the first answer's body in the answer file ("" when it is not written)
    };
    // The served element holds "OK prijato". A test passes when that text begins with the value,
    // so "OK" and "OK prijato" pass while "prijato" fails. A name or a value alone stops nothing.
    const QList<Case> cases{
        {"the element named in small letters", "\x03status\x04OK\x02", true, ""},
        {"the element's name with blanks around it", "\x03 STATUS \x04OK\x02", true, ""},
        {"the whole value", "\x03STATUS\x04OK prijato\x02", true, ""},
        {"a name without a value", "\x03STATUS\x02", true, ""},
        {"a value without a name", "\x04OK\x02", true, ""},
        {"a value that the element holds but does not begin with", "\x03STATUS\x04prijato\x02", false, ""},
        {"a failed test after byte 5, its answer written first", "\x03STATUS\x04NE\x05", false,
         "<STATUS>OK prijato</STATUS>"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        removeFile("requests.log");
        run(get("/stav.xml") + each.test + get("/kurzy.txt"));
        const QStringList expected =
            each.goesOn ? QStringList{"/stav.xml", "/kurzy.txt"} : QStringList{"/stav.xml"};
        EXPECT_EQ(requested(), expected);
        if (each.goesOn) {
            // Equality also shows that the first answer was dropped: had it been written in front,
            // bodyOf() would return its body and the second answer with it.
            EXPECT_EQ(bodyOf(answer()), "29.12.2026|EUR|24,300\n");
            EXPECT_FALSE(answer().contains('\x02'));
        } else if (each.firstOut.isEmpty()) {
            EXPECT_EQ(answer(), "");
            EXPECT_THAT(log(), HasSubstr("Špatná odezva "));
        } else {
            // Byte 2 follows the written answer although no other comes after it. The assertion
            // must come before chopped(1), which may not be asked to cut more bytes than there
            // are.
            ASSERT_TRUE(answer().endsWith('\x02')) << answer().toStdString();
            EXPECT_EQ(bodyOf(answer().chopped(1)), each.firstOut);
            EXPECT_THAT(log(), HasSubstr("Špatná odezva "));
        }
    }
}

TEST_F(HttpRequestFiles, AnAnswerWithoutTheTestedElementStopsTheFile) {
    // The element's text is then empty, which does not begin with the value. (The literal is split so that
    // the name's C is not read as a further digit of the byte before it.)
    run(get("/stav.xml") +
        "\x03"
        "CHYBI\x04OK\x02" +
        get("/kurzy.txt"));
    EXPECT_EQ(requested(), QStringList{"/stav.xml"});
    EXPECT_EQ(answer(), "");
    EXPECT_THAT(log(), HasSubstr("Špatná odezva "));
}

TEST_F(HttpRequestFiles, ALastBlockThatFailsItsTestIsWrittenAllTheSame) {
    // No separator ends this block. The same failed test before a byte 2 would leave the file
    // empty; at the end of the file the answer is written, and only the result and the log tell of
    // the failure.
    EXPECT_FALSE(run(get("/stav.xml") + "\x03STATUS\x04NE"));
    EXPECT_EQ(bodyOf(answer()), "<STATUS>OK prijato</STATUS>");
    EXPECT_THAT(log(), HasSubstr("Špatná odezva "));
}

TEST_F(HttpRequestFiles, EmptyBlocksAreNotSent) {
    ASSERT_TRUE(run("\x02\x05" + get("/kurzy.txt")));
    EXPECT_EQ(requested(), QStringList{"/kurzy.txt"});
    EXPECT_EQ(bodyOf(answer()), "29.12.2026|EUR|24,300\n") << "no byte 2 for the blocks that were not sent";

    removeFile("requests.log");
    // The two bytes enclose an empty block. It adds no byte 2 of its own to the answer file, so
    // splitting gives two parts and not three.
    run(get("/kurzy.txt") + "\x05\x05" + get("/stav.xml"));
    EXPECT_EQ(requested(), (QStringList{"/kurzy.txt", "/stav.xml"}));
    const QList<QByteArray> written = answer().split('\x02');
    ASSERT_EQ(written.size(), 2) << answer().toStdString();
    EXPECT_EQ(bodyOf(written[0]), "29.12.2026|EUR|24,300\n");
    EXPECT_EQ(bodyOf(written[1]), "<STATUS>OK prijato</STATUS>");
}

TEST_F(HttpRequestFiles, AnAnswerThatFailsBeforeASeparatorStopsTheFile) {
    EXPECT_FALSE(run(get("/status/503") + '\x05' + get("/kurzy.txt")));
    EXPECT_EQ(requested(), QStringList{"/status/503"});
    EXPECT_EQ(answer(), "");
    // The digit in the message depends on the block's place: 1 when a separator follows it, 2 when
    // it is the last. An error status is not asked for again, unlike a connection closed without a
    // byte.
    EXPECT_THAT(log(), HasSubstr("Neplatná odpověď.  1 HTTP/1.1 503"));
}

TEST_F(HttpRequestFiles, AnAnswerIsWrittenAsItCameWhateverItsHeadSays) {
    const QList<QByteArray> answers{
        // The interim answer before the final one belongs to what came.
        "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nHELLO",
        // Without a length the head is the whole answer.
        "HTTP/1.1 200 OK\r\nServer: x\r\n\r\n",
        "HTTP/1.0 200 OK\r\ncontent-length: 3\r\n\r\nABC",
    };
    for (const QByteArray& canned : answers) {
        SCOPED_TRACE(canned.toStdString());
        writeBytes("canned.txt", canned);
        ASSERT_TRUE(run(get("/raw/canned.txt")));
        // Compared whole and not through bodyOf(), which would stop at the blank line of the
        // interim answer and return the final head as part of the body.
        EXPECT_EQ(answer(), canned);
    }
}

TEST_F(HttpRequestFiles, AServerThatSaysNothingIsAskedTenTimesThenTheFileStops) {
    writeBytes("mlci.txt", ""); // the server closes the connection without a byte
    // The first tuple names its type so that the second can be given in bare braces.
    for (const auto& [requests, logged, asked] :
         {std::tuple{get("/raw/mlci.txt"), "Neplatná odpověď.  2 ", 10},
          {get("/raw/mlci.txt") + '\x02' + get("/kurzy.txt"), "Neplatná odpověď.  1 ", 10}}) {
        SCOPED_TRACE(logged);
        removeFile("requests.log");
        EXPECT_FALSE(run(requests));
        // Ten times the same target and nothing else, so in the second case /kurzy.txt was not
        // asked for after the tries ran out.
        EXPECT_EQ(requested(), QStringList(asked, "/raw/mlci.txt"));
        EXPECT_EQ(answer(), "");
        EXPECT_THAT(log(), HasSubstr(logged));
    }
}

TEST_F(HttpRequestFiles, WithoutARequestFileNothingIsSentAndTheAnswerIsEmpty) {
    for (const auto& [requestFile, logged] :
         {std::pair{"chybi.dat", "Neexistuje soubor přenosu."}, {"", "Není zadán soubor přenosu."}}) {
        SCOPED_TRACE(requestFile);
        writeBytes("ANSWER.TXT", "an answer of an earlier run");
        // Called directly because run() would write the request file whose absence is tested.
        XMLCLNT("127.0.0.1", server.port(), requestFile, "ANSWER.TXT", {}, false);
        EXPECT_EQ(answer(), "");
        EXPECT_THAT(log(), HasSubstr(logged));
    }
    EXPECT_TRUE(requested().isEmpty());
}

TEST_F(HttpRequestFiles, AnAnswerFileThatCannotBeMadeStopsTheRunBeforeAnyRequest) {
    run(get("/kurzy.txt"), "chybi/ANSWER.TXT");
    // Must be checked before the second run below, which does send a request. The missing folder
    // is not made for the answer file either.
    EXPECT_TRUE(requested().isEmpty());
    EXPECT_FALSE(fileExists("chybi/ANSWER.TXT"));

    makeFolder("odpovedi");
    ASSERT_TRUE(run(get("/kurzy.txt"), folder.path() + "/odpovedi/ANSWER.TXT"));
    EXPECT_EQ(bodyOf(readBytes("odpovedi/ANSWER.TXT")), "29.12.2026|EUR|24,300\n");
}

TEST_F(HttpRequestFiles, ThePortMayBeTextAndTheRequestFileAFullPath) {
    makeFolder("pozadavky");
    writeBytes("pozadavky/cnb.dat", get("/kurzy.txt"));
    ASSERT_TRUE(XMLCLNT("127.0.0.1", QString::number(server.port()), folder.path() + "/pozadavky/cnb.dat",
                        "ANSWER.TXT", {}, false));
    EXPECT_EQ(bodyOf(answer()), "29.12.2026|EUR|24,300\n");
}

TEST_F(HttpRequestFiles, TheLogTellsTheCourseButNeverTheRequest) {
    ASSERT_TRUE(run("GET /kurzy.txt HTTP/1.1\r\nHost: 127.0.0.1\r\nProxy-Authorization: Basic dTpwYXNz\r\n"
                    "Content-Length: 0\r\n\r\n"));
    const QString logged = decode(readBytes("xml.txt"));
    // The dot does not match a line break, so the time and the message must stand on one line.
    // Finding both entries also shows that the log was written, without which the two checks for
    // absent text would prove nothing.
    for (const char* entry : {"Spuštěna komunikace", "Přenos OK."})
        EXPECT_TRUE(logged.contains(QRegularExpression(QString("\\d\\d:\\d\\d.*") + entry)))
            << entry << log();
    EXPECT_THAT(log(), Not(HasSubstr("dTpwYXNz")));
    EXPECT_THAT(log(), Not(HasSubstr("GET /kurzy.txt")));
}

} // namespace
} // namespace tavelorn
