#include "core/context/settings.h"
#include "documents/fields/header/insolvency.h"
#include "header_test_support.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

/// The register's answer for a debtor, as its search page gives it, cut down.
const QString debtorPage =
    "HTTP/1.1 200 OK\r\n\r\n<table><tr><td>POČET NALEZENÝCH DLUŽNÍKŮ</td><td><b>2</b>\r\n"
    "</td></tR><tr><td>Stav řízení:</td><td>KONKURS</td></tr></table>";

/// A web client that answers with `page` and keeps what it was asked.
class HeaderInsolvency : public HeaderTest {
protected:
    HeaderInsolvency() {
        registry().routine(
            "XMLCLNT", [this](const QString& host, int port, const QString& request, const QString& answer) {
                asked = {host, QString::number(port), readText(request)};
                login = variables::find("proxyautorizace").value_or(QString()).text();
                if (!page.isEmpty())
                    writeText(answer, page);
            });
    }

    QString page;
    QStringList asked;
    QString login;
};

TEST(InsolvencyPage, MarkupAndControlCharactersGo) {
    EXPECT_EQ(CISTIHTML("<td> <b>12</b> </td>"), "12");
    EXPECT_EQ(CISTIHTML("<td>Ano</td><td>Ne</td>"), "AnoNe") << "the cells' texts, with nothing between";
    EXPECT_EQ(CISTIHTML("konkurs\r\nprohlášen"), "konkursprohlášen");
    EXPECT_EQ(CISTIHTML("vše <b dál"), "vše") << "an unclosed mark hides the rest";
}

TEST(InsolvencyPage, OnlyADebtorWithAStateIsTold) {
    const std::optional<InsolvencyFinding> found = readInsolvencyAnswer(debtorPage);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->count, "2");
    EXPECT_EQ(found->state, "konkurs");
    EXPECT_FALSE(readInsolvencyAnswer("<tr><td>POČET NALEZENÝCH DLUŽNÍKŮ</td><td>0</td></tr>"));
    EXPECT_FALSE(readInsolvencyAnswer("<tr><td>POČET NALEZENÝCH DLUŽNÍKŮ</td><td>1</td></tr>"))
        << "without the state of a proceeding";
    EXPECT_FALSE(readInsolvencyAnswer("<html>Služba není dostupná</html>"));
}

TEST_F(HeaderInsolvency, ADebtorIsToldAndTheRequestAsksForTheIdAlone) {
    page = debtorPage;
    user.expect("Pro toto IČ byl nalezen 2 záznam(y) v insolvenčním rejstříku");
    VALIREJSTR(" 12345678 ");
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0], "isir.justice.cz");
    EXPECT_EQ(asked[1], "443");
    EXPECT_TRUE(asked[2].startsWith("GET https://isir.justice.cz/isir/ueu/vysledek_lustrace.do?&nazev_osoby="
                                    "&jmeno_osoby=&ic=12345678&datum_narozeni="));
    EXPECT_TRUE(asked[2].endsWith("Content-Length: 0\r\n\r\n"));
    EXPECT_FALSE(fileExists("irej.dat")) << "the request is not left behind";

    page.clear();
    VALIREJSTR("12345678"); // the earlier answer does not speak for a failed exchange
}

TEST_F(HeaderInsolvency, AProxyIsAskedInsteadAndItsLoginStaysOutOfTheRequestFile) {
    firm.set("PROXY", QString("proxy"), {"SY"});
    writeText("proxy.ini", "<PROXYIP>10.0.0.1</PROXYIP><PROXYUSR>jan</PROXYUSR><PROXYPWD>heslo</PROXYPWD>");
    VALIREJSTR("12345678");
    EXPECT_EQ(asked.value(0), "10.0.0.1");
    EXPECT_EQ(asked.value(1), "443") << "a proxy without a port";
    EXPECT_FALSE(asked.value(2).contains("Proxy-Authorization"));
    EXPECT_EQ(login, "Proxy-Authorization: Basic amFuOmhlc2xv\r\n");
    removeFile("proxy.ini");
}

} // namespace
} // namespace tavelorn
