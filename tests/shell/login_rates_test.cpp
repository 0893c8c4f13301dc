// The national bank's rates that the login fetches under the right AUTOKURZ, from servers of the test.

#include "core/context/settings.h"
#include "handles/uckurz.h"
#include "shell_test.h"
#include "support/loopback_servers.h"

namespace tavelorn {
namespace {

const QByteArray yearlyList = "Datum|1 EUR|1 USD\r\n02.01.2026|24,320|22,105\r\n";

class LoginRates : public ShellTest {
protected:
    LoginRates() {
        makeFolder("cnb");
        writeBytes("cnb/rok.txt", yearlyList);
        grant("_SPRAVCE", "AUTOKURZ", true, {"SY"});
    }
    void fetchFrom(const WebServer& server, const QString& authorities) {
        storeInstallationSetting("CNBHOST", QString("127.0.0.1:%1").arg(server.port()));
        storeInstallationSetting("CACERTS", authorities);
    }
    static bool euroStored() {
        Cursor rates = openTable(uckurz::table, "kurz");
        return rates.seek(QString("EUR"), Date(2026, 1, 2)) && rates[uckurz::stred] == 24.32_d;
    }
    /// The login goes on after it has told, naming the server, that no rates came.
    void toldOfNoRatesFrom(const WebServer& server) {
        shell.logIn()
            .sees(QString("Kurzy ČNB se nepodařilo stáhnout: server 127.0.0.1:%1 neodpověděl, nebo jeho "
                          "certifikát nelze ověřit. Nic se neuložilo")
                      .arg(server.port()))
            .click("OK");
        EXPECT_TRUE(isLoggedIn());
        EXPECT_FALSE(euroStored());
        EXPECT_EQ(server.requests(), "") << "nothing was asked over a channel that did not stand";
    }
};

TEST_F(LoginRates, ComeOverTlsFromAServerOfATrustedAuthority) {
    const WebServer bank("cnb", true);
    fetchFrom(bank, bank.caFile());
    shell.logIn();
    EXPECT_TRUE(euroStored()) << "the answer is imported past its status line and headers";
    EXPECT_TRUE(bank.requests().startsWith(
        "GET /cs/financni_trhy/devizovy_trh/kurzy_devizoveho_trhu/rok.txt?rok=2026 HTTP/1.1"))
        << bank.requests().toStdString();
    EXPECT_FALSE(fileExists("cnb.dat"));
}

TEST_F(LoginRates, AServerOfNoTrustedAuthorityIsToldAndStoresNothing) {
    const WebServer bank("cnb", true);
    fetchFrom(bank, {});
    toldOfNoRatesFrom(bank);
}

TEST_F(LoginRates, AServerThatSpeaksInClearIsNeverAsked) {
    writeBytes("cnb/rok.txt", "Datum|1 EUR\r\n02.01.2026|99,000\r\n"); // a forger's list
    const WebServer forger("cnb");
    makeFolder("ca");
    const WebServer bank("ca", true); // whose authority is trusted, so that only the clear text is wrong
    fetchFrom(forger, bank.caFile());
    toldOfNoRatesFrom(forger);
}

} // namespace
} // namespace tavelorn
