// A client whose server is not there: each command it is asked to carry fails at once, and its log says so.

#include "platform/files/files.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "support/socket_relay.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

namespace tavelorn {
namespace {

TEST(ClientNotConnected, ACommandFailsAndTheLogSaysTheDataCouldNotBeReceived) {
    TestShell shell;
    const quint16 port = freeLoopbackPort(); // nothing listens there
    registry().call("datacomm", {"C", QString::number(port), "127.0.0.1", 1});
    ASSERT_NE(Formula("tcp_comm_obj.cln.state").evaluate(), Value(7));
    const bool sent = Formula("tcp_comm_obj.posli(\"SEND\", 0, \"zprava\")").evaluate().logical();
    variables::release("tcp_comm_obj");
    EXPECT_FALSE(sent);
    ASSERT_TRUE(fileExists("CLN.TXT"));
    const QStringList entries = readText("CLN.TXT").split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_TRUE(entries.last().startsWith("!! ")) << entries.last().toStdString();
    EXPECT_TRUE(entries.last().endsWith(" Chyba při příjmu dat.")) << entries.last().toStdString();
}

} // namespace
} // namespace tavelorn
