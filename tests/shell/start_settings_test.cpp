// The start program's settings files as an installation writes them: keys in any case, on lines of their own
// or among other text, and an empty exchange file that leaves the program interactive.

#include "shell_test.h"

#include "core/exchange_client.h"
#include "maintenance/firms/new_firm.h"
#include "platform/formula/formula.h"
#include "platform/sockets/sockets.h"

namespace tavelorn {
namespace {

using namespace std::chrono_literals;
using StartSettings = ShellTest;

// By hand: MaxTran 30 and MAXZAMEK 7, each on a line of its own between remarks, give 30 and 7 seconds.
TEST_F(StartSettings, TakeBothKeysInAnyCaseAmongOtherText) {
    writeText("tavelorn.ini",
              "nastavení\r\n<MaxTran>30</MAXTRAN>\r\npoznámka <MAXZAMEK>7</maxzamek> konec\r\n");
    shell.logIn();
    EXPECT_EQ(Database::patience(), 30s);
    EXPECT_EQ(session().yk_max_zamek, 7s);
}

// By hand: an empty exchange file names no server, so the run is interactive: the login and then the menu.
TEST_F(StartSettings, AnEmptyExchangeFileLeavesTheProgramInteractive) {
    writeText("tcp_comm.ini", "");
    shell.logIn();
    EXPECT_TRUE(isLoggedIn());
    EXPECT_EQ(Database::patience(), 60s);
    EXPECT_EQ(session().yk_max_zamek, 10s);
    EXPECT_FALSE(isExchangeClient());
    EXPECT_FALSE(Formula("VRAT_TCP_STATUS()").holds()) << "no client, so no connection";
    command("ZAVRI_TCP_OBJ()");
    EXPECT_TRUE(isLoggedIn()) << "closing a connection that does not exist does nothing";
}

// By hand: a first parameter COMM_SERVER asks for the server, but the file names another host, so the run is
// an exchange client; the parameter was cleared, so the login offers both firms, not one.
TEST_F(StartSettings, AServerParameterOnAClientIsClearedAndTheLoginOffersEveryFirm) {
    createFirm({.name = "Alfa", .folder = "ALFA"});
    Listener taken;
    ASSERT_TRUE(taken.listen(0, true));
    const quint16 port = taken.port();
    taken.close();
    writeText("tcp_comm.ini", "<TCPSrv>127.0.0.1</TCPSrv><TCPPort>" + QString::number(port) + "</TCPPort>");
    shell.start({"COMM_SERVER"});
    shell.logIn();
    EXPECT_EQ(user.rows("Firmy"), (std::vector<QStringList>{{"1", "Zkušební firma"}, {"2", "Alfa"}}));
    user.press("ENTER");
    EXPECT_TRUE(isLoggedIn());
    EXPECT_TRUE(isExchangeClient());
}

} // namespace
} // namespace tavelorn
