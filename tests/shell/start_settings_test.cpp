// The start program's settings files as an installation writes them: keys in any case, on lines of their own
// or among other text, and an empty exchange file that leaves the program interactive.

#include "shell_test.h"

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
}

} // namespace
} // namespace tavelorn
