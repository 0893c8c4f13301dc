// A partner in insolvency, entered on an issued invoice by a user who is to have partners checked.

#include "handles/obprtn.h"
#include "shell_test.h"
#include "support/bookkeeper.h"
#include "support/loopback_servers.h"

namespace tavelorn {
namespace {

using InsolvencyCheck = ShellTest;

TEST_F(InsolvencyCheck, TheInvoicesPartnerInInsolvencyIsToldUnderTheRight) {
    makeFolder("isir");
    // The server has to run before the settings are written, since they take its port and its
    // certificate file from it.
    const WebServer service("isir", true);
    writeText("isir/vysledek_lustrace.do", "<table><tr><td>POČET NALEZENÝCH DLUŽNÍKŮ</td><td><b>1</b></td></tr>"
                                           "<tr><td>Stav řízení:</td><td>ÚPADEK</td></tr></table>");
    // The new settings go in front of the old ones. The old text is read while the argument is
    // built, thus before the file is written again.
    writeText("tavelorn.ini", QString("<ISIRHOST>127.0.0.1:%1</ISIRHOST><CACERTS>%2</CACERTS>\n")
                                      .arg(service.port())
                                      .arg(service.caFile()) +
                                  readText("tavelorn.ini"));
    grant("_SPRAVCE", "TESTIREJ", true, {"FV"});
    User& user = shell.logIn();
    Bookkeeper(session().firm()).addPartner("DLUZNIK", {{obprtn::nazev, "Dlužník s.r.o."},
                                                        {obprtn::ico, "27074358"}});

    user.choose("Prodej", "Faktury vydané").click("Nový doklad").page("Plátce").type("prkod", "DLUZNIK");
    // The one record of this message agrees with the count of 1 in the page served above.
    user.press("TAB").sees("Pro toto IČ byl nalezen 1 záznam(y) v insolvenčním rejstříku").click("OK");
    EXPECT_EQ(user.text("nazev"), "Dlužník s.r.o.") << "the partner is told of, never refused";
    // The number comes from the partner's row; the ampersands on both sides make sure that it was
    // sent whole.
    EXPECT_TRUE(service.requests().contains("&ic=27074358&"));
}

} // namespace
} // namespace tavelorn
