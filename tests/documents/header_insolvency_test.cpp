/*
 * Checks the insolvency lookup at three levels: reading the text of an answer, building the text
 * of the request, and whole VALIREJSTR calls that reach local servers. For the whole calls the
 * fixture points the host setting in tavelorn.ini at a TLS server of its own, whose answer is a
 * file that the tests rewrite or remove. The outcome shows in the messages announced through
 * user.expect before each call and in the requests that the servers recorded.
 */
#include "core/context/settings.h"
#include "documents/fields/header/insolvency.h"
#include "header_test_support.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "support/loopback_servers.h"

namespace tavelorn {
namespace {

/// The register's answer for a debtor, as its search page gives it, cut down.
const QString debtorPage =
    "HTTP/1.1 200 OK\r\n\r\n<table><tr><td>POČET NALEZENÝCH DLUŽNÍKŮ</td><td><b>2</b>\r\n"
    "</td></tR><tr><td>Stav řízení:</td><td>KONKURS</td></tr></table>";

const QString cleanPage = "<table><tr><td>POČET NALEZENÝCH DLUŽNÍKŮ</td><td>0</td></tr></table>";

TEST(InsolvencyPage, MarkupAndControlCharactersGo) {
    // Removing the marks leaves a blank on both sides of 12, so the result must be trimmed as
    // well.
    EXPECT_EQ(CISTIHTML("<td> <b>12</b> </td>"), "12");
    EXPECT_EQ(CISTIHTML("<td>Ano</td><td>Ne</td>"), "AnoNe") << "the cells' texts, with nothing between";
    // The line break is dropped, not turned into a blank, so the words on either side of it join.
    EXPECT_EQ(CISTIHTML("konkurs\r\nprohlášen"), "konkursprohlášen");
    EXPECT_EQ(CISTIHTML("vše <b dál"), "vše") << "an unclosed mark hides the rest";
}

TEST(InsolvencyPage, OnlyADebtorWithAStateIsTold) {
    // The page is read with its status line in front, a closing tag in mixed case and a line break
    // after the count. The count still comes out as a bare 2, and the state is put into lower
    // case.
    const std::optional<InsolvencyFinding> found = readInsolvencyAnswer(debtorPage);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->count, "2");
    EXPECT_EQ(found->state, "konkurs");
    EXPECT_FALSE(readInsolvencyAnswer("<tr><td>POČET NALEZENÝCH DLUŽNÍKŮ</td><td>0</td></tr>"));
    EXPECT_FALSE(readInsolvencyAnswer("<tr><td>POČET NALEZENÝCH DLUŽNÍKŮ</td><td>1</td></tr>"))
        << "without the state of a proceeding";
    // A page without the count gives the same empty result as a count of 0. Only the whole call,
    // tested below, tells a failure from a clean partner.
    EXPECT_FALSE(readInsolvencyAnswer("<html>Služba není dostupná</html>"));
}

/// The register as a TLS server of the test, asked through the real web client.
class InsolvencyRegister : public HeaderTest {
protected:
    // The folder must exist before the server that serves it, and the server before settings(),
    // which asks it for its port.
    InsolvencyRegister() {
        makeFolder("isir");
        server = std::make_unique<WebServer>("isir", true);
        settings("<CACERTS>" + server->caFile() + "</CACERTS>");
    }
    /// The installation's settings, with the register's host on this server.
    void settings(const QString& more) {
        // The file is built from the saved text each time, so nothing piles up: settings({})
        // really drops the CACERTS entry that the constructor wrote.
        writeText("tavelorn.ini", QString("<ISIRHOST>127.0.0.1:%1</ISIRHOST>").arg(server->port()) + more +
                                      "\n" + installation);
    }
    void answers(const QString& page) { writeText("isir/vysledek_lustrace.do", page); }

    // Initialised before the constructor's body runs, so it holds tavelorn.ini as it was before
    // settings() first overwrites it.
    const QString installation = readText("tavelorn.ini");
    std::unique_ptr<WebServer> server;
};

TEST_F(InsolvencyRegister, ADebtorIsWarnedOfACleanPartnerNotAndAFailureIsToldApart) {
    // Only the part from the table on is stored, because the web server writes the status line
    // itself.
    answers(debtorPage.mid(debtorPage.indexOf("<table>")));
    user.expect("Pro toto IČ byl nalezen 2 záznam(y) v insolvenčním rejstříku");
    VALIREJSTR("12345678");
    EXPECT_TRUE(server->requests().contains("&ic=12345678&"));

    answers(cleanPage);
    VALIREJSTR("87654321");

    removeFile("isir/vysledek_lustrace.do"); // the service answers 404
    user.expect("Insolvenční rejstřík se nepodařilo prověřit");
    VALIREJSTR("87654321");

    // The clean page is put back so that the missing CACERTS entry is the only difference from the
    // call that raised no message.
    answers(cleanPage);
    settings({});
    user.expect("Insolvenční rejstřík se nepodařilo prověřit"); // its certificate is not trusted
    VALIREJSTR("87654321");
}

TEST(InsolvencyPage, TheRequestAsksForTheIdAlone) {
    const QString request = insolvencyRequest(" 12345678 ");
    EXPECT_TRUE(request.startsWith("GET https://isir.justice.cz/isir/ueu/vysledek_lustrace.do?&nazev_osoby="
                                   "&jmeno_osoby=&ic=12345678&datum_narozeni="));
    EXPECT_TRUE(request.endsWith("Content-Length: 0\r\n\r\n"));
    EXPECT_FALSE(request.contains("Proxy-Authorization"));
}

TEST_F(InsolvencyRegister, AProxyIsAskedWithItsLoginFromMemory) {
    makeFolder("proxy");
    WebServer proxy("proxy");
    firm.set("PROXY", QString("proxy"), {"SY"});
    writeText("proxy.ini",
              QString("<PROXYIP>127.0.0.1</PROXYIP><PROXYPORT>%1</PROXYPORT><PROXYUSR>jan</PROXYUSR>"
                      "<PROXYPWD>heslo</PROXYPWD>")
                  .arg(proxy.port()));
    // Written directly, not through settings(), so that the register's real host name stands in
    // the CONNECT line. The request goes to the local proxy, which is why the call ends in the
    // failure message.
    writeText("tavelorn.ini", "<ISIRHOST>isir.justice.cz</ISIRHOST>\n" + installation);
    user.expect("Insolvenční rejstřík se nepodařilo prověřit"); // this proxy tunnels nothing
    VALIREJSTR("12345678");
    EXPECT_TRUE(proxy.requests().startsWith("CONNECT isir.justice.cz:443 "))
        << proxy.requests().toStdString();
    // The login is the Base64 form of the user and the password from proxy.ini, joined by a colon.
    EXPECT_TRUE(proxy.requests().contains("Proxy-Authorization: Basic amFuOmhlc2xv"));
    EXPECT_FALSE(fileExists("irej.dat")) << "the request is not left behind";
    removeFile("proxy.ini");
}

TEST_F(InsolvencyRegister, AProxyUserWithoutPasswordSendsNoLogin) {
    makeFolder("proxy");
    WebServer proxy("proxy");
    firm.set("PROXY", QString("proxy"), {"SY"});
    writeText("proxy.ini",
              QString("<PROXYIP>127.0.0.1</PROXYIP><PROXYPORT>%1</PROXYPORT><PROXYUSR>jan</PROXYUSR>")
                  .arg(proxy.port()));
    writeText("tavelorn.ini", "<ISIRHOST>isir.justice.cz</ISIRHOST>\n" + installation);
    user.expect("Insolvenční rejstřík se nepodařilo prověřit");
    VALIREJSTR("12345678");
    EXPECT_TRUE(proxy.requests().startsWith("CONNECT isir.justice.cz:443 "));
    EXPECT_FALSE(proxy.requests().contains("Proxy-Authorization"));

    // The file now lacks the port entry. A port of 0 shows that webProxy() reads the file anew and
    // keeps nothing of the port used by the call above.
    writeText("proxy.ini", "<PROXYIP>10.0.0.7</PROXYIP>");
    EXPECT_EQ(webProxy().host, "10.0.0.7");
    EXPECT_EQ(webProxy().port, 0) << "so the register's port, 443, is asked";
    removeFile("proxy.ini");
}

} // namespace
} // namespace tavelorn
