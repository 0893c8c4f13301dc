/*
 * Checks the exchange's wire format from the smallest piece up: port numbers, command lines and
 * data-port replies, then the packing and unpacking of payloads, the scanning of message elements
 * and the log files. Encoders are mostly checked together with their decoders, and each reader is
 * also given malformed input, which it must answer with an empty optional or an unknown command.
 * The payload tests hold a scripted prompter, since a refused payload raises a notice. The log
 * tests run with the start folder moved to a temporary one.
 */
#include "exchange/transport/exchange_log.h"
#include "exchange/transport/message_text.h"
#include "exchange/transport/payload.h"
#include "exchange/transport/server.h"
#include "exchange/transport/wire.h"
#include "platform/files/compression.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::Pair;

// 10000 is 2·4096 + 7·256 + 1·16, hence 2710, and 21 is padded to 0015. Reading is as strict as
// writing: lower case, a blank or any length but four gives no port.
TEST(ExchangeWire, PortsAreFourUpperCaseHexDigits) {
    EXPECT_EQ(PORTTOCHAR(10000), "2710");
    EXPECT_EQ(PORTTOCHAR(21), "0015");
    EXPECT_EQ(PORTTOCHAR(65535), "FFFF");
    EXPECT_EQ(CHARTOPORT(u"2710"), 10000);
    for (const char* bad : {"2a10", "271", "27100", "27 0", "271G", ""})
        EXPECT_EQ(CHARTOPORT(QString(bad)), std::nullopt) << bad;
}

TEST(ExchangeWire, CommandsAreKnownByTheirWholeLine) {
    // The length stays 0 for everything but an accepted SEND, and an unknown command carries no
    // argument.
    struct Case {
        QByteArray line;
        Command::Kind kind;
        QString argument;
        qint64 length;
    };
    using K = Command::Kind;
    // SEND takes a space and then the length, right-aligned in ten characters. A RECI name is cut
    // to eight characters, so O1234567X asks for O1234567. After PASS only the one separating
    // space is dropped, because blanks may belong to the password.
    const std::vector<Case> cases{
        {"SEND         57", K::Send, "", 57},
        {"send         57", K::Send, "", 57},
        {"SEND          0", K::Unknown, "", 0}, // nothing to receive
        {"SEND 9999999999", K::Unknown, "", 0}, // more than any message may be
        {"SEND       -5", K::Unknown, "", 0},
        {"SEND", K::Unknown, "", 0},
        {"RECI OAB12CD3", K::Receive, "OAB12CD3", 0},
        {"RECI ", K::Receive, "", 0},        // answered with nothing
        {"RECI ..\\SRV", K::Receive, "", 0}, // no way out of the answers' folder
        {"RECI O1234567X", K::Receive, "O1234567", 0},
        {"STOP_SERVER", K::StopServer, "", 0},
        {"QUIT", K::Quit, "", 0},
        {"USER novak", K::User, "novak", 0},
        {"PASS  tajne ", K::Password, " tajne ", 0},
        {"HELLO", K::Unknown, "", 0},
    };
    for (const Case& c : cases) {
        const Command command = readCommand(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line.constData();
        EXPECT_EQ(command.argument, c.argument) << c.line.constData();
        EXPECT_EQ(command.length, c.length) << c.line.constData();
    }
}

TEST(ExchangeWire, ADataPortComesWithATokenThatOnlyItsOwnerKnows) {
    const QByteArray token = dataToken();
    EXPECT_THAT(token.toStdString(), testing::MatchesRegex("[0-9A-F]{32}"));
    EXPECT_NE(dataToken(), token) << "each transfer has its own";
    const std::optional<DataPort> upload = readDataPort(dataPortReply("SENDPORT", 10000, token), "SENDPORT");
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->port, 10000);
    EXPECT_EQ(upload->token, token);
    // A download reply also announces the length, in the same ten-character field that SEND uses,
    // so the receiver knows how much to read.
    const QString download = dataPortReply("RECIPORT", 21, token, 57);
    EXPECT_EQ(download, "RECIPORT 0015 " + QString::fromLatin1(token) + "         57");
    ASSERT_TRUE(readDataPort(download, "RECIPORT"));
    EXPECT_EQ(readDataPort(download, "RECIPORT")->length, 57);
    // The expected keyword is taken from each line's own first eight characters, so every refusal
    // is due to what follows it: the port, the token, or a length that SENDPORT must not have and
    // RECIPORT must.
    for (const QString& bad :
         QStringList{"SENDPORT 2710", "SENDPORT 2710 " + QString(31, 'A'),
                     "SENDPORT 2710 " + QString(32, 'a'), "SENDPORT 271 " + QString(32, 'A'),
                     "RECIPORT 2710 " + QString(32, 'G') + " 5", "SENDPORT 2710 " + QString(32, 'A') + " 5",
                     "RECIPORT 2710 " + QString(32, 'A'), "RECIPORT 2710 " + QString(32, 'A') + " -1"})
        EXPECT_EQ(readDataPort(bad, bad.left(8)), std::nullopt) << bad.toStdString();
    EXPECT_TRUE(isToken(token, token));
    for (const QByteArray& other : {token.left(31), token + "0", QByteArray(), QByteArray(32, '0')})
        EXPECT_FALSE(isToken(other, token)) << other.constData();
    // Equality alone is not enough: an empty token matches nothing, not even another empty one.
    EXPECT_FALSE(isToken("", ""));
}

// An unfinished line must stay in the buffer untouched, or the SE received first would be lost
// before ND arrives. A finished one is removed with its line end, leaving the start of the next
// command.
TEST(ExchangeWire, ALineIsTakenOnlyOnceItHasEnded) {
    QByteArray text = "SE";
    EXPECT_EQ(takeLine(text), std::nullopt);
    text += "ND         57\r\nRECI";
    EXPECT_EQ(takeLine(text), "SEND         57");
    EXPECT_EQ(text, "RECI");
}

// The zero character, the lone carriage return and character 26 would cut or change the text if
// any step treated it as a C string or a text file; the accented letters would suffer in a
// one-byte encoding.
TEST(ExchangeWire, APayloadComesBackByteForByte) {
    const ScriptedPrompter script;
    const QString text =
        QString("<DOKLDATA POPIS=\"Židle ˝dub˝\" />") + QChar(0) + "\r" + QChar(26) + "konec";
    const QByteArray packed = ZabalData(text);
    ASSERT_FALSE(packed.isEmpty());
    EXPECT_EQ(RozbalData(packed), text);
}

TEST(ExchangeWire, DamagedOrSwollenPayloadsAreRefused) {
    ScriptedPrompter script;
    const QByteArray packed = ZabalData("<CISLAKT=\"\"/>");
    QByteArray flipped = packed;
    flipped[flipped.size() - 1] = char(flipped.back() ^ 1);
    const QByteArray swollen = *compressBytes(QByteArray(1 << 20, 'a'), 9); // a thousand times its size
    for (const QByteArray& bad : {packed.chopped(3), flipped, packed + "x", QByteArray("nic"), swollen})
        EXPECT_EQ(RozbalData(bad), std::nullopt);
    // One notice for each of the five refusals.
    EXPECT_EQ(script.notices().filter("Komprese se nezdařila").size(), 5);
    EXPECT_EQ(uncompressBytes(swollen, 1 << 20).value_or("").size(), 1 << 20) << "within its bound it reads";
}

TEST(ExchangeWire, TheServerUnpacksNoMessageBeyondWhatItMayHold) {
    const qint64 bound = ServerSettings().longestMessage;
    // Packed, unpacked and as text at once, with as much again left for all else that the server holds.
    EXPECT_LT(bound + bound + 2 * bound, serverMemoryLimit / 2);

    const ScriptedPrompter script;
    constexpr qint64 limit = 64 << 10;
    // Random letters pack poorly, so the limit itself is what is tested here and not the bound on
    // growth. The fixed seed gives the same text on each run.
    QByteArray text;
    QRandomGenerator letters(86);
    while (text.size() < limit)
        text += char('a' + letters.bounded(26));
    // Starting at -1 shows that the 0 expected below was written by the call.
    qint64 passed = -1;
    EXPECT_EQ(RozbalData(*compressBytes(text, 6), limit, &passed), QString(text));
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(RozbalData(*compressBytes(text + "a", 6), limit, &passed), std::nullopt);
    EXPECT_EQ(passed, limit) << "one byte more is refused, and told so";
    // The ceiling is the smaller of the given limit and the packed size times payloadGrowth. Four
    // megabytes of zeros pack so small that the second applies, and that is the number reported.
    const QByteArray bomb = *compressBytes(QByteArray(4 << 20, 0), 9);
    EXPECT_EQ(RozbalData(bomb, bound, &passed), std::nullopt);
    EXPECT_EQ(passed, bomb.size() * payloadGrowth) << "a bomb meets the lower bound first";
    EXPECT_EQ(RozbalData(QByteArrayView(*compressBytes(text, 6)).chopped(8), limit, &passed), std::nullopt);
    EXPECT_EQ(passed, 0) << "a stream cut off is damaged, not swollen";
}

TEST(ExchangeMessage, ElementsEndAtTheirFirstBracketOutsideAValue) {
    const QString message = messageDeclaration +
                            "\r\n<DOKLAD=\"FV0100000125\" 25.03.2009 14:05:09>"
                            "\r\n<DOKLDATA POPIS=\"viz <DESC 2> a x>y\" CENA=\"12.50\" />"
                            "\r\n<CISL1AKT=\"\" SOUBOR=\"SKCISL\"/>";
    std::vector<QString> names;
    std::vector<QString> texts;
    // Each search resumes where the last element ended, and the loop stops when no further element
    // is found.
    for (qsizetype at = 0; const std::optional<Element> element = nextElement(message, at);) {
        at = element->end;
        names.push_back(element->name);
        texts.push_back(element->text.toString());
    }
    EXPECT_THAT(names, ElementsAre("?XML", "DOKLAD", "DOKLDATA", "CISL1AKT"));
    EXPECT_EQ(texts[2], "<DOKLDATA POPIS=\"viz <DESC 2> a x>y\" CENA=\"12.50\" />");
    EXPECT_THAT(attributesOf(texts[2]),
                ElementsAre(Pair("POPIS", "viz <DESC 2> a x>y"), Pair("CENA", "12.50")));
    // The head's value is the quoted number, and the rest of the element up to the bracket is its
    // time.
    EXPECT_THAT(headOf(texts[1]), Pair("FV0100000125", "25.03.2009 14:05:09"));
    EXPECT_EQ(attributeOf(texts[3], "SOUBOR"), "SKCISL");
    EXPECT_EQ(attributeOf(u"<CISL1AKT=\"\"/>", "SOUBOR"), std::nullopt);
    // An element cut off in transit yields no attributes at all, rather than a shortened value.
    for (const QString cut :
         {"<DOKLDATA POPIS=\"", "<DOKLDATA POPIS=\"abc", "<DOKLDATA POPIS", "<CISL1AKT=\"x"})
        EXPECT_TRUE(attributesOf(cut).empty()) << cut.toStdString();
}

// Points the start folder, against which the log's relative file names are resolved, at a
// temporary folder. The destructor puts the previous one back before the members are destroyed and
// the temporary folder is deleted.
class ExchangeLog : public testing::Test {
protected:
    ExchangeLog() : previous_(startFolder()) { setStartFolder(folder_.path()); }
    ~ExchangeLog() override { setStartFolder(previous_); }

private:
    QTemporaryDir folder_;
    QString previous_;
};

// With 001 and 002 taken, the full log moves to SRV003.TXT and the new SRV.TXT holds just the new
// entry. Each entry begins with its line break, and a text of 10,001 characters is cut to 10,000
// with dots on a line of their own.
TEST_F(ExchangeLog, AFullLogIsKeptUnderTheFirstFreeNumber) {
    writeBytes("SRV.TXT", QByteArray(5'000'001, 'x'));
    writeBytes("SRV001.TXT", "a");
    writeBytes("SRV002.TXT", "b");
    ZapisText("S", "ii nový");
    EXPECT_EQ(fileSize("SRV003.TXT"), 5'000'001);
    EXPECT_EQ(readText("SRV.TXT"), "\r\nii nový");
    ZapisText("C", QString(10'001, 'c'));
    EXPECT_TRUE(readText("CLN.TXT") == "\r\n" + QString(10'000, 'c') + "\r\n...");
}

} // namespace
} // namespace tavelorn
