// The business register asked from the partner card through the proxy that the settings name.

#include "core/context/settings.h"
#include "documents/module.h"
#include "partners/module.h"
#include "platform/files/files.h"
#include "support/editors_test.h"
#include "support/loopback_servers.h"

namespace tavelorn {
namespace {

void registerCard(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
}

struct FirmLookupProxy : EditorsTest {
    FirmLookupProxy() : EditorsTest(registerCard) {
        makeFolder("brana");
        proxy = std::make_unique<WebServer>("brana");
        storeInstallationSetting("ARESHOST", "ares.test");
        firm.set("PROXY", QString("brana"), {"SY"});
    }
    /// The proxy's file with its address, port and user, and the password when there is one.
    void writeProxyFile(const QString& password) {
        QString settings =
            QString("<PROXYIP>127.0.0.1</PROXYIP><PROXYPORT>%1</PROXYPORT><PROXYUSR>eva</PROXYUSR>")
                .arg(proxy->port());
        if (!password.isEmpty())
            settings += "<PROXYPWD>" + password + "</PROXYPWD>";
        writeText("brana.ini", settings);
    }
    /// Asks the register for a company number from a new card, and leaves the card.
    void lookUp() {
        user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů").click("Nový partner");
        user.type("kod", "DUB").type("nazev", "Můj Dub").type("ico", "27074358").click("Data z clipboardu");
        while (user.isAsked(""))
            user.click("OK");
        EXPECT_EQ(user.text("nazev"), "Můj Dub") << "the proxy tunnels nothing, so nothing is filled";
        user.click("Skončit");
        while (user.isAsked(""))
            user.click("OK");
        user.closeWindow();
    }
    std::unique_ptr<WebServer> proxy;
};

// By hand: the proxy is asked to open the way to the register's host, and with both user and password it
// gets "Proxy-Authorization: Basic " and the Base64 of "eva:tajne", ZXZhOnRham5l.
TEST_F(FirmLookupProxy, GetsTheUserAndPasswordWhenBothAreSet) {
    writeProxyFile("tajne");
    lookUp();
    EXPECT_TRUE(proxy->requests().startsWith("CONNECT ares.test:443 ")) << proxy->requests().toStdString();
    EXPECT_TRUE(proxy->requests().contains("Proxy-Authorization: Basic ZXZhOnRham5l"));
}

// By hand: a user without a password sends no authorisation line, though the proxy is still asked.
TEST_F(FirmLookupProxy, GetsNoAuthorisationForAUserWithoutAPassword) {
    writeProxyFile("");
    lookUp();
    EXPECT_TRUE(proxy->requests().startsWith("CONNECT ares.test:443 ")) << proxy->requests().toStdString();
    EXPECT_FALSE(proxy->requests().contains("Proxy-Authorization")) << proxy->requests().toStdString();
}

// By hand: without the right PROXY the file is not read and the register is asked directly: the proxy
// hears nothing.
TEST_F(FirmLookupProxy, IsNotAskedWithoutTheSetting) {
    writeProxyFile("tajne");
    firm.set("PROXY", QString(""), {"SY"});
    lookUp();
    EXPECT_EQ(proxy->requests(), "");
}

} // namespace
} // namespace tavelorn
