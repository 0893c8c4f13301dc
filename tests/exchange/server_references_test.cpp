#include "exchange/transport/wire.h"
#include "exchange_server_fixture.h"
#include "platform/files/paths.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using ServerReferences = ExchangeServer;

// A logged-in user asks for answers that are not there, or by references that are not of letters and digits:
// the server reads no file and offers an answer of length 0. (The answer file of another client is there to
// be missed.)
TEST_F(ServerReferences, AReferenceNotOfLettersAndDigitsOrOfNoAnswerGetsAnEmptyOne) {
    makeFolder(startFolder() + "/TCPCOMM/");
    writeText(startFolder() + "/TCPCOMM/OABCDEFG.XML", "cizí odpověď");
    for (const QString line :
         {"RECI", "RECI ", "RECI OZZZZZZZ", "RECI ..\\OABC", "RECI O/BCDEFG", "RECI O.BCDEFG"}) {
        std::unique_ptr<Connection> control = loggedIn("EVA");
        ASSERT_TRUE(control);
        const QString reply = answer(*control, line);
        const std::optional<DataPort> port = readDataPort(reply, "RECIPORT");
        EXPECT_TRUE(port) << line.toStdString() << ": " << reply.toStdString();
        if (port) {
            EXPECT_EQ(port->length, 0) << line.toStdString();
        }
    }
}

} // namespace
} // namespace tavelorn
