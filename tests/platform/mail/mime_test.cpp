/*
 * Checks the text that mimeText makes of a Message and the helpers addressOf, mimeTypeOf and
 * plainTextOf. Two tests compare whole messages byte for byte, which works because the shared
 * Stamp supplies the date, the message id and the boundary, the parts that would otherwise differ
 * from run to run. The others take a single header or table of inputs and look at one rule:
 * folding, line ends in outside text, address syntax, file extensions and HTML turned to text.
 */
#include "platform/mail/mime.h"
#include "platform/values/error.h"

#include <gmock/gmock.h>

namespace tavelorn::mail {
namespace {

// The date carries an offset of 3600 seconds, which the Date header shows as +0100. The boundary
// is used as it stands for multipart/mixed and with "_a" added for multipart/alternative, so
// changing it here changes the expected texts below.
const Stamp fixed{.date = QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7), Qt::OffsetFromUTC, 3600),
                  .messageId = "f1@kavarna.cz",
                  .boundary = "=_hranice"};

TEST(Mime, APlainMessageWithAnAttachmentIsWrittenByteForByte) {
    QByteArray bytes;
    // Sixty bytes make 80 base64 characters, just more than one line of 76. The first line holds
    // bytes 0 to 56, and the last three give the short line "OTo7", so the wrapping is tested
    // along with the content.
    for (char c = 0; c < 60; ++c)
        bytes += c;
    // The quoted name holds a comma, which must not split the recipient in two; it is encoded
    // without its quotes. Each \n of the body is expected as CRLF inside the base64.
    const Message message{.from = "Jana Nováková <jana@kavarna.cz>",
                          .to = {"odberatel@firma.cz", "\"Novák, Petr\" <petr@firma.cz>"},
                          .cc = {"ucetni@kavarna.cz"},
                          .subject = "Faktura č. 2026000117",
                          .body = "Dobrý den,\nv příloze zasíláme fakturu.\n",
                          .attachments = {{"Účtenka 03.pdf", bytes}}};
    EXPECT_EQ(mimeText(message, fixed).toStdString(),
              "Date: Mon, 2 Mar 2026 09:05:07 +0100\r\n"
              "From: =?UTF-8?B?SmFuYSBOb3bDoWtvdsOh?= <jana@kavarna.cz>\r\n"
              "To: odberatel@firma.cz,\r\n =?UTF-8?B?Tm92w6FrLCBQZXRy?= <petr@firma.cz>\r\n"
              "Cc: ucetni@kavarna.cz\r\n"
              "Subject: =?UTF-8?B?RmFrdHVyYSDEjS4gMjAyNjAwMDExNw==?=\r\n"
              "Message-ID: <f1@kavarna.cz>\r\n"
              "MIME-Version: 1.0\r\n"
              "Content-Type: multipart/mixed; boundary=\"=_hranice\"\r\n"
              "\r\n"
              "--=_hranice\r\n"
              "Content-Type: text/plain; charset=UTF-8\r\n"
              "Content-Transfer-Encoding: base64\r\n"
              "\r\n"
              "RG9icsO9IGRlbiwNCnYgcMWZw61sb3plIHphc8OtbMOhbWUgZmFrdHVydS4NCg==\r\n"
              "--=_hranice\r\n"
              "Content-Type: application/pdf; name=\"=?UTF-8?B?w5rEjXRlbmthIDAzLnBkZg==?=\"\r\n"
              "Content-Disposition: attachment; filename*=UTF-8''%C3%9A%C4%8Dtenka%2003.pdf\r\n"
              "Content-Transfer-Encoding: base64\r\n"
              "\r\n"
              "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4\r\n"
              "OTo7\r\n"
              "--=_hranice--\r\n");
}

// The plain part comes from the HTML: the end of the first paragraph becomes a CRLF, &nbsp; an
// ordinary space, and nothing trails the last paragraph. The HTML part keeps its markup and
// entities unchanged. Without cc there is no Cc header.
TEST(Mime, AnHtmlBodyGoesAsHtmlWithAPlainAlternative) {
    const Message message{.from = "jana@kavarna.cz",
                          .to = {"odberatel@firma.cz"},
                          .subject = "Prehled",
                          .body = "<p>Dobrý den</p><p>částka: <b>1&nbsp;210 Kč</b></p>",
                          .html = true,
                          .readReceipt = true};
    EXPECT_EQ(mimeText(message, fixed).toStdString(),
              "Date: Mon, 2 Mar 2026 09:05:07 +0100\r\n"
              "From: jana@kavarna.cz\r\n"
              "To: odberatel@firma.cz\r\n"
              "Subject: Prehled\r\n"
              "Message-ID: <f1@kavarna.cz>\r\n"
              "Disposition-Notification-To: jana@kavarna.cz\r\n"
              "MIME-Version: 1.0\r\n"
              "Content-Type: multipart/alternative; boundary=\"=_hranice_a\"\r\n"
              "\r\n"
              "--=_hranice_a\r\n"
              "Content-Type: text/plain; charset=UTF-8\r\n"
              "Content-Transfer-Encoding: base64\r\n"
              "\r\n"
              "RG9icsO9IGRlbg0KxI3DoXN0a2E6IDEgMjEwIEvEjQ==\r\n"
              "--=_hranice_a\r\n"
              "Content-Type: text/html; charset=UTF-8\r\n"
              "Content-Transfer-Encoding: base64\r\n"
              "\r\n"
              "PHA+RG9icsO9IGRlbjwvcD48cD7EjcOhc3RrYTogPGI+MSZuYnNwOzIxMCBLxI08L2I+PC9wPg==\r\n"
              "--=_hranice_a--\r\n");
}

TEST(Mime, ALongSubjectIsCutIntoShortWordsBetweenCharacters) {
    const QString subject = "Připomínka splatnosti faktur vydaných za měsíc březen dvacet dvacet šest";
    const QByteArray text =
        mimeText({.from = "a@kavarna.cz", .to = {"b@firma.cz"}, .subject = subject}, fixed);
    // The cut relies on Message-ID following Subject directly; a header put between them would end
    // up in the part that is decoded.
    const QByteArray header =
        text.mid(text.indexOf("Subject: "), text.indexOf("\r\nMessage-ID") - text.indexOf("Subject: "));
    QString decoded;
    // Nine characters are "Subject: ". Splitting at \n leaves a \r at the end and the folding
    // space at the start of a line, and trimmed() removes both.
    for (QByteArray line : header.mid(9).split('\n')) {
        line = line.trimmed();
        // RFC 2047 allows an encoded word at most 75 characters, its markers included.
        EXPECT_LE(line.size(), 75) << line.toStdString();
        ASSERT_TRUE(line.startsWith("=?UTF-8?B?") && line.endsWith("?=")) << line.toStdString();
        // The opening marker has 10 characters and the closing one 2, hence size - 12. Each word
        // is decoded to a string separately, so a letter such as "ř", two bytes in UTF-8, would be
        // spoilt if its bytes fell into two words.
        decoded += QString::fromUtf8(QByteArray::fromBase64(line.mid(10, line.size() - 12)));
    }
    EXPECT_EQ(decoded, subject);
}

TEST(Mime, TextFromOutsideCannotAddHeaders) {
    const QByteArray text = mimeText(
        {.from = "a@kavarna.cz", .to = {"b@firma.cz"}, .subject = "Faktura\r\nBcc: tajny@jinde.cz"}, fixed);
    // CR and LF each turn into a space, which is why two spaces stand before "Bcc:". The subject
    // is cleaned this way, while a line end in a recipient is refused with an Error.
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("Subject: Faktura  Bcc: tajny@jinde.cz\r\n"));
    EXPECT_THROW(mimeText({.from = "a@kavarna.cz", .to = {"b@firma.cz\r\nBcc: tajny@jinde.cz"}}, fixed),
                 Error);
}

// Outer blanks and a display name are dropped from an accepted address. Refused are a space before
// the @, a domain without a dot, two addresses in one string and an empty string.
TEST(Mime, OnlyRealAddressesAreTaken) {
    const struct {
        QString address;
        QString bare; ///< empty: refused
    } cases[] = {
        {"jana@kavarna.cz", "jana@kavarna.cz"},
        {"  Jana Nováková <jana@kavarna.cz> ", "jana@kavarna.cz"},
        {"FAX:541 123 456", ""},
        {"jana novakova@kavarna.cz", ""},
        {"jana@kavarna", ""},
        {"jana@kavarna.cz, petr@firma.cz", ""},
        {"", ""},
    };
    for (const auto& each : cases) {
        if (each.bare.isEmpty())
            EXPECT_THROW(addressOf(each.address), Error) << each.address.toStdString();
        else
            EXPECT_EQ(addressOf(each.address), each.bare);
    }
}

// Only the last extension counts, in either case: "DATA.EXP.zip" is a zip, while "DATA.EXP" falls
// back to the general type. A name without a dot has no extension, even when it reads "pdf".
TEST(Mime, TheTypeOfAnAttachmentFollowsItsExtension) {
    const struct {
        QString name;
        QByteArray type;
    } cases[] = {{"FV-12.pdf", "application/pdf"},    {"dokument.TIF", "image/tiff"},
                 {"data.html", "text/html"},          {"data.rtf", "application/rtf"},
                 {"DATA.EXP.zip", "application/zip"}, {"DATA.EXP", "application/octet-stream"},
                 {"pdf", "application/octet-stream"}};
    for (const auto& each : cases)
        EXPECT_EQ(mimeTypeOf(each.name), each.type) << each.name.toStdString();
}

// The style rules vanish with their tag, and the line end after <body> leaves no empty first line.
// Cells are parted by a tab, while headings, rows and <br> end a line. Named and numeric entities
// are both resolved, so &#269; gives "č".
TEST(Mime, AnHtmlBodyReadsAsTextWithItsLinesAndCells) {
    EXPECT_EQ(plainTextOf("<html><head><style>p {color: red}</style></head><body>\n<h1>Přehled</h1>"
                          "<table><tr><td>FV-1</td><td>1 210,00</td></tr></table>Zdraví&nbsp;A&amp;B "
                          "&lt;firma&gt;&#269;<br>konec</body></html>")
                  .toStdString(),
              "Přehled\nFV-1\t1 210,00\nZdraví A&B <firma>č\nkonec");
}

} // namespace
} // namespace tavelorn::mail
