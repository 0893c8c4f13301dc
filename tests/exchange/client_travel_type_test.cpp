// A travel type saved as the preset one on a client of the exchange server: the server stores it, and the
// client does not clear the other preset type itself, as it writes no row of its own.

#include "core/exchange_client.h"
#include "handles/syexci.h"
#include "handles/sylusk.h"
#include "handles/uccptp.h"
#include "platform/files/files.h"
#include "platform/sockets/sockets.h"
#include "programs/exchange_goods.h"
#include "store_station_fixture.h"
#include "support/child_process.h"
#include "support/socket_relay.h"
#include "support/test_shell.h"

#include <QTemporaryDir>
#include <QThread>

#include <filesystem>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

class ClientTravelType : public StoreStationFixture {
protected:
    ClientTravelType() {
        // Both exchange the travel types of the books.
        exchangeAlso("UCCPTP01", "UCCPTP", "TYP");
        startTheServerAndLogIn();
    }

    static QStringList preset() {
        QStringList types;
        for (const Record& type : openTable(uccptp::table, "typ").all())
            if (type[uccptp::prefer])
                types << type[uccptp::typ];
        return types;
    }
};

// ST is the preset type on both sides. DO saved as preset on the client goes to the server and comes back
// preset; ST is not cleared by the client, which leaves the one preset type to the server's rows. With the
// server stopped, JI saved as preset is told unconfirmed and nothing changes here.
TEST_F(ClientTravelType, APresetTypeSavedOnTheClientDoesNotClearTheOtherThere) {
    ASSERT_TRUE(isExchangeClient());
    ASSERT_THAT(preset(), ElementsAre("ST"));
    user.choose("Číselníky", "Účetní", "Typy cestovních náhrad").pick("polozky", "DO").click("Opravit");
    user.check("prefer").click("Uložit");
    EXPECT_THAT(preset(), UnorderedElementsAre("DO", "ST"));

    // With the server away nothing is written here: neither the type saved nor any other.
    station_->kill();
    user.pick("polozky", "JI").click("Opravit").check("prefer").click("Uložit");
    user.sees("nepotvrdil").click("OK");
    EXPECT_THAT(preset(), UnorderedElementsAre("DO", "ST"));
}

} // namespace
} // namespace tavelorn
