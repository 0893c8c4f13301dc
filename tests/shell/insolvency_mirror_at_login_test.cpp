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
    serveOneInsolvencyEvent(service);
    grant("_SPRAVCE", "IREJ", true, {"SY", "", "00"});
    writeText("MAIN\\IREJST00", "");
    shell.logIn();

    EXPECT_EQ(service.requests(), "") << "the register is not asked";
    EXPECT_FALSE(openTable(irserv::table).top());
}

} // namespace
} // namespace tavelorn
