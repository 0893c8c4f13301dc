// A client whose answer to a save is lost on the way back, after the server has stored the document: the
// client writes nothing of the document until a later answer brings it, and that answer brings the document
// the server stored, not a second one.

#include "core/exchange_client.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "programs/exchange_goods.h"
#include "store_station_fixture.h"
#include "support/child_process.h"
#include "support/socket_relay.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

/// The client reaches its server through a relay that can break the line; both ends speak plainly, so that
/// the relay knows the fetch of an answer when the client asks for it.
class LostSaveAnswer : public StoreStationFixture {
protected:
    LostSaveAnswer() {
        writeText("tcp_comm.ini", "<TCPNesifrovane>ANO</TCPNesifrovane>");
        std::filesystem::copy(shell.path().toStdString(), server.path().toStdString(),
                              std::filesystem::copy_options::recursive);
        station_.emplace("exchange_store_station", QStringList{QString::number(port)}, server.path());
        EXPECT_EQ(station_->readLine(), "ready");
        waitUntilListening();
        relay.emplace(port);
        writeText("tcp_comm.ini", "<TCPSrv>127.0.0.1</TCPSrv><TCPPort>" + QString::number(relay->port()) +
                                      "</TCPPort><TCPNesifrovane>ANO</TCPNesifrovane>");
        shell.logIn();
        books.emplace(session().firm());
        stockGoods(*books);
        session().gsklokace = "01";
    }

    std::optional<Record> header(const QString& number) {
        Cursor headers = openTable(sypohb::table, "doklad");
        return headers.seek(DocumentNumber(number)) ? std::optional(headers.record()) : std::nullopt;
    }

    qsizetype invoices() {
        return openTable(sypohb::table, "doklad").startingWith(Prefix{"FV01"}).records().size();
    }

    std::optional<SocketRelay> relay;
    std::optional<Bookkeeper> books;
};

// The server numbers the invoice 42 (its counter stood at 41) and stores it; the fetch of its answer breaks.
// The client has no invoice of its own meanwhile and the window stays open with the two pieces; saved again,
// the answer brings FV0100000042, the one the server stored, and no other invoice.
TEST_F(LostSaveAnswer, TheDocumentComesOnlyWithALaterAnswerAndOnlyOnce) {
    ASSERT_TRUE(isExchangeClient());
    const qsizetype before = invoices();
    user.choose("Prodej", "Faktury vydané").click("Nový doklad");
    user.page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "2").click("Ulož").click("Skončit");
    relay->dropAt("RECI");
    user.click("Uložit").sees("nepotvrdil").click("OK");
    EXPECT_THAT(user.title().toStdString(), HasSubstr("Nový doklad"));
    EXPECT_THAT(user.rows("polozky"), SizeIs(Ge(1u)));
    EXPECT_FALSE(header("FV0100000042"));
    EXPECT_EQ(invoices(), before) << "nothing of the invoice is written here";
    {
        ChildProcess eva("other_workstation", {"EVA"}, server.path());
        eva.readLine();
        EXPECT_THAT(eva.ask("open FV0100000042").toStdString(), StartsWith("editing"))
            << "the server stored it before its answer was lost";
        eva.ask("leave");
    }

    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    const std::optional<Record> stored = header("FV0100000042");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)[sypohb::prkod], "ALFA");
    EXPECT_FALSE(header("FV0100000043")) << "the save sent again is the one stored";
    EXPECT_EQ(invoices(), before + 1);
}

} // namespace
} // namespace tavelorn
