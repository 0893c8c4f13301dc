// The insolvency register's mirror at login: only under IREJ, and not while a file IREJST00 in the program's
// MAIN folder holds it back.

#include "handles/irserv.h"
#include "platform/files/files.h"
#include "shell_test.h"
#include "support/loopback_servers.h"

namespace tavelorn {
namespace {

using InsolvencyMirrorAtLogin = ShellTest;

TEST_F(InsolvencyMirrorAtLogin, AFileIrejst00KeepsTheLoginFromAskingTheRegister) {
    makeFolder("isir");
    const WebServer service("isir", true);
    writeBytes("isir/getIsirPub0012@long_1=0",
               "&lt;result&gt;&lt;id&gt;41&lt;/id&gt;&lt;cas&gt;2026-01-02T09:00:00&lt;/cas&gt;"
               "&lt;spisZnacka&gt;KSBR 1 INS 1/2026&lt;/spisZnacka&gt;&lt;/result&gt;");
    writeText("tavelorn.ini", QString("<ISIRHOST>127.0.0.1:%1</ISIRHOST><CACERTS>%2</CACERTS>\n")
                                      .arg(service.port())
                                      .arg(service.caFile()) +
                                  readText("tavelorn.ini"));
    grant("_SPRAVCE", "IREJ", true, {"SY", "", "00"});
    writeText("MAIN\\IREJST00", "");
    shell.logIn();

    EXPECT_EQ(service.requests(), "") << "the register is not asked";
    EXPECT_FALSE(openTable(irserv::table).top());
}

} // namespace
} // namespace tavelorn
