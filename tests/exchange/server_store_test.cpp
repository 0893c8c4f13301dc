// A client installation and its exchange server, each with its own data, the server in a process of its own
// on loopback: the client saves through the server, which stores and numbers, and the client takes what
// the server's answer brings.

#include "core/exchange_client.h"
#include "documents/framework/document_windows.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syexci.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/sockets/sockets.h"
#include "programs/exchange_goods.h"
#include "store_station_fixture.h"
#include "support/child_process.h"
#include "support/test_shell.h"

#include <QTemporaryDir>
#include <QThread>

#include <filesystem>

#include "support/socket_relay.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

// The tests work the client's windows through user and then read the client's own tables, which
// show what the server's answer brought; files under server.path() show the server's side. The
// constructor logs in before it stocks goods, because the firm's session is there only after that.
// Where a test needs a failure it kills the server process, and where it needs another user it
// starts a child process on the server's data.
class ServerStore : public StoreStationFixture {
protected:
    ServerStore() {
        // Both exchange the stock locations too.
        exchangeAlso("SKJELO01", "SKJELO", "LOKACE");
        // The location table has to be on the exchange list before this, as the login already
        // fetches the code lists.
        startTheServerAndLogIn();
        books.emplace(session().firm());
        stockGoods(*books);
        // The stock checks below read the state of A1 under this same location.
        session().gsklokace = "01";
    }

    /// A new invoice of two pieces of A1, up to its save.
    void fillInvoice() {
        // "Ulož" keeps the entered line, while "Uložit" saves the whole document. The latter is
        // left to the tests, so that each can first set up what the save will meet.
        user.choose("Prodej", "Faktury vydané").click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA");
        user.click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "2").click("Ulož").click("Skončit");
    }

    // Looks only in the client's own table, so nothing here means that the client has not taken
    // the document, whatever the server holds.
    std::optional<Record> header(const QString& number) {
        Cursor headers = openTable(sypohb::table, "doklad");
        return headers.seek(DocumentNumber(number)) ? std::optional(headers.record()) : std::nullopt;
    }

    Record invoiceUnit() {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("FV", "01");
        return units.record();
    }

    // Optional because it needs the session's firm, which is not ready when members are
    // initialised.
    std::optional<Bookkeeper> books;
};

TEST_F(ServerStore, AtLoginTheClientTakesTheServersCodeLists) {
    Cursor cards = openTable(skcisl::table, "kod");
    // The login in the constructor was the only exchange so far, so a card described as being only
    // on the server can have come only with it.
    ASSERT_TRUE(cards.seek("B2"));
    EXPECT_EQ(cards[skcisl::popis], "Jen na serveru");
    Cursor list = openTable(syexci::table, "soubor");
    ASSERT_TRUE(list.seek("SKCISL01"));
    EXPECT_FALSE(list[syexci::impref].trimmed().isEmpty())
        << "so that the next login asks only for what changed";
}

TEST_F(ServerStore, TheServerNumbersAndStoresAnInvoiceAndTheClientTakesItsNumberAndRows) {
    ASSERT_TRUE(isExchangeClient());
    fillInvoice();
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    // Unit 01 and number 42 of the server's counter. A number given by the client would have been
    // FV0100000001, which is why that one is looked for too. The variable symbol is the number
    // without its letters.
    const QString number = "FV0100000042";
    const std::optional<Record> stored = header(number);
    ASSERT_TRUE(stored) << "the server's number, which the client's own counter would not give";
    EXPECT_EQ((*stored)[sypohb::vsymbol], "0100000042");
    EXPECT_EQ((*stored)[sypohb::prkod], "ALFA");
    EXPECT_FALSE(header("FV0100000001")) << "nothing is written here under a number of the client's";
    EXPECT_TRUE((*stored)[sypohb::ajmeno].isEmpty()) << "the server has let it go";
    EXPECT_THAT(readText(server.path() + "/SRV.TXT").toStdString(), HasSubstr("Spojení šifruje TLS"))
        << "it went over TLS";

    Cursor items = openTable(skuchb::table, "cislouc");
    std::vector<Record> lines;
    for (const Record& row : items.startingWith(Prefix{number}))
        lines.push_back(row);
    // Must stop the test when no line came, as the checks below index the first one.
    ASSERT_THAT(lines, SizeIs(Ge(1u)));
    ASSERT_THAT(lines, SizeIs(Ge(1u)));
    EXPECT_EQ(lines[0][skuchb::kod], "A1");
    EXPECT_EQ(lines[0][skuchb::mnoz], 2_d);
    Cursor states = openTable(skstlo::table, "kod");
    ASSERT_TRUE(states.seek("01", "A1"));
    // The save permits two pieces but does not take them out, so stav stays at 10. Had the client
    // run the stock rules again over the server's rows, povvyd would be 4.
    EXPECT_EQ(states[skstlo::stav], 10_d);
    EXPECT_EQ(states[skstlo::povvyd], 2_d) << "as the server's rules left it, and not permitted twice here";

    const Record unit = invoiceUnit();
    EXPECT_EQ(unit[syjedn::ident], 42) << "the unit counts on from what the server gave";
    EXPECT_EQ(unit[syjedn::dident], int((*stored)[sypohb::cislodokl].toInt64()));
}

TEST_F(ServerStore, ALocationSavedOnTheClientIsStoredByTheServerAndComesBackInItsAnswer) {
    user.choose("Číselníky", "Skladové", "Skladové lokace")
        .click("Nový")
        .type("lokace", "02")
        .click("Uložit");
    EXPECT_NE(user.title(), "Definice skladové lokace") << "the editor closes";
    EXPECT_TRUE(openTable(skjelo::table, "lokace").seek("02"));
    // The same steps are repeated without a server, to show that a location is not written here
    // first and sent afterwards.
    station_->kill();
    user.choose("Číselníky", "Skladové", "Skladové lokace")
        .click("Nový")
        .type("lokace", "03")
        .click("Uložit");
    user.sees("nepotvrdil").click("OK");
    EXPECT_EQ(user.title(), "Definice skladové lokace") << "the editor stays open";
    // A row left here without the server's word would be one that the server does not know.
    EXPECT_FALSE(openTable(skjelo::table, "lokace").seek("03"));
}

TEST_F(ServerStore, WithTheServerStoppedTheSaveIsToldAndTheInvoiceStaysOpen) {
    fillInvoice();
    // Killed only after the invoice is filled in, so that the save is the first step to miss the
    // server.
    station_->kill();
    user.click("Uložit").sees("nepotvrdil").click("OK");
    EXPECT_THAT(user.title().toStdString(), HasSubstr("Nový doklad"));
    EXPECT_THAT(user.rows("polozky"), SizeIs(Ge(1u))) << "with what the user entered";
    // Neither number may be here: not 1, which the client would have given itself, nor 42, which
    // the server would have given.
    EXPECT_FALSE(header("FV0100000001"));
    EXPECT_FALSE(header("FV0100000042"));
}

TEST_F(ServerStore, AnInvoiceThatAUserOnTheServerHasOpenIsRefusedAndTheClientSaysSo) {
    fillInvoice();
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    const QString number = "FV0100000042";
    ASSERT_TRUE(header(number));

    // She works straight on the server's data, so the client can learn of her hold on the invoice
    // only from the server's refusal.
    ChildProcess eva("other_workstation", {"EVA"}, server.path());
    eva.readLine();
    // Without her hold the save below would succeed and the refusal would go untested, so the test
    // stops here if she did not get the document.
    ASSERT_THAT(eva.ask("open " + number).toStdString(), StartsWith("editing"));

    user.click("Detail").click("Opravit");
    user.page("Plátce").type("kosoba", "Novák");
    user.click("Uložit").sees("doklad neuložil").click("OK");
    EXPECT_THAT(user.title().toStdString(), HasSubstr(number.toStdString())) << "it stays open";
    EXPECT_NE((*header(number))[sypohb::kosoba], "Novák");

    eva.ask("leave");
    // Nothing is typed again: the window kept "Novák" through the refusal, and the same save now
    // goes through.
    user.click("Uložit");
    EXPECT_EQ((*header(number))[sypohb::kosoba], "Novák")
        << "once she has let it go, as the server's answer brings it";
}

TEST_F(ServerStore, AnOrderDeliveredOnTheServerAndRaisedOnTheClientLosesItsDeliveryOnBothSides) {
    ChildProcess eva("exchange_server_user", {"EVA"}, server.path());
    // The program prints one line of two words, the order's number and the start of its delivery's
    // key, and ends. Both are checked before they are used.
    const QStringList written = eva.readLine().split(' ');
    ASSERT_EQ(eva.wait(), 0);
    ASSERT_THAT(written, SizeIs(2));
    const DocumentNumber order(written[0]);
    const QString note = written[1];
    // The client learns of what others did with the answer to a save of its own.
    fillInvoice();
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    ASSERT_TRUE(header(order.text())) << "the order that Eva wrote on the server";
    // Reads the table anew on each call. The key is raised to upper case before the comparison
    // because cancelling lowers it, and the cancelled delivery would otherwise not be found.
    const auto deliveries = [&] {
        std::vector<Record> rows;
        for (const Record& row : openTable(skzbhb::table, "cislozb").all())
            if (row[skzbhb::cislozb].toUpper().startsWith(note))
                rows.push_back(row);
        return rows;
    };
    ASSERT_THAT(deliveries(), SizeIs(1));
    EXPECT_FALSE(deliveries()[0][skzbhb::zruseno]);
    Cursor states = openTable(skstlo::table, "kod");
    ASSERT_TRUE(states.seek("01", "A1"));
    // Ten pieces less the two that she delivered.
    EXPECT_EQ(states[skstlo::stav], 8_d) << "as Eva's delivery left it";

    // One piece more, which the client sends as a rise of what is only ordered.
    user.start([order] { openDocument(order); }).click("uloz").click("Edituj");
    user.page("Cena").type("neuctmn", "3").press("TAB").click("Ulož");
    user.click("Uložit");
    Cursor items = openTable(skpzhb::table, "cislopz");
    // Only the order's part of the key is known here, so its first item is found by the padded
    // number.
    ASSERT_TRUE(items.seek(Prefix{order.padded()}));
    // The three pieces are the one added and the two whose delivery was undone, so none counts as
    // delivered any more.
    EXPECT_EQ(items[skpzhb::mnoz], 3_d);
    EXPECT_EQ(items[skpzhb::mnobje], 1_d) << "the piece added is only ordered";
    EXPECT_EQ(items[skpzhb::mnpovo], 2_d) << "the two delivered are permitted again";
    EXPECT_EQ(items[skpzhb::dodano], 0_d);
    const std::vector<Record> after = deliveries();
    // Still one row: the cancelled delivery took the place of the active one and does not stand
    // beside it.
    ASSERT_THAT(after, SizeIs(1));
    EXPECT_TRUE(after[0][skzbhb::zruseno]) << "cancelled by the server, and so here";
    EXPECT_EQ(after[0][skzbhb::cislozb], after[0][skzbhb::cislozb].toLower());
    // The server's own log shows that the cancelling was done there and was not just worked out on
    // the client.
    EXPECT_THAT(readText(server.path() + "/RUSENI.TXT").toStdString(),
                HasSubstr("COM_SERVER rusi polozku " + items[skpzhb::cislopz].toStdString()));
    // Sought again, because the cursor was last placed before the save and the amounts have
    // changed since: 8 and the 2 returned make 10.
    ASSERT_TRUE(states.seek("01", "A1"));
    EXPECT_EQ(states[skstlo::stav], 10_d) << "the goods are back in stock";
    EXPECT_EQ(states[skstlo::povvyd], 4_d) << "two for the invoice and two for the order";
}

} // namespace
} // namespace tavelorn
