// The web shop's orders and registrations as the administrator takes them over from the menu: from the
// shop's mail in a real IMAP mailbox and from the shop's own MariaDB database, each taken once however often
// the import runs.

#include "codelists/module.h"
#include "core/access/secrets.h"
#include "core/context/session.h"
#include "core/context/settings.h"
#include "core/context/shared_tables.h"
#include "documents/saving/item_kind.h"
#include "exchange/module.h"
#include "handles/obprtn.h"
#include "handles/skpzhb.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "output/module.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/loopback_servers.h"
#include "support/mail_peer.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"
#include "webshop_peers.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

#include <sodium.h>

namespace tavelorn {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Builds one raw message with CRLF header lines, an empty line and then the body with its own line
// ends, so a test can deliver both CRLF and bare LF bodies. The Date is fixed because a test looks
// for that exact text in the file of processed mail. The text is encoded as UTF-8 to agree with
// the charset and the 8bit encoding that the headers declare.
QByteArray shopMail(const QString& id, const QString& from, const QString& body) {
    return ("From: " + from +
            "\r\nTo: objednavky@kavarna.cz\r\nSubject: Objednavka\r\nDate: Mon, 2 Mar 2026 09:05:07 "
            "+0100\r\nMessage-ID: <" +
            id + ">\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" +
            body)
        .toUtf8();
}

/// A firm with the goods A1 and B2 and the customer NOVAK, who logs in to the shop as NOVAK or with his
/// address; NOVAKOVA and JANA lie in wait for a lookup that takes the beginning of a key for the whole.
class WebShop : public testing::Test {
protected:
    WebShop() {
        books.addItem("A1");
        books.addItem("B2");
        books.addPartner("NOVAKOVA", {{obprtn::kontakt2, "NOVAKOVA"}, {obprtn::email2, "JAN@EXAMPLE.CZX"}});
        books.addPartner("NOVAK", {{obprtn::nazev, "Jan Novák"},
                                   {obprtn::email, "jan@example.cz"},
                                   {obprtn::kontakt2, "NOVAK"},
                                   {obprtn::email2, "JAN@EXAMPLE.CZ"}});
        // From here to the end of the constructor the local record `firm` hides the member of the
        // same name.
        Cursor firms = openTable(symain::table, "fino");
        firms.seek(session().gfino);
        Record firm = firms.record();
        firm.set({{symain::smtpserver, "127.0.0.1"},
                  {symain::smtpport, outgoing.port()},
                  {symain::smtpzabez, 0},
                  {symain::smtpodes, "obchod@kavarna.cz"},
                  {symain::popserver, "127.0.0.1"},
                  {symain::popport, imap.port()},
                  {symain::popzabez, 0},
                  {symain::smtplogin, "obchod"}});
        // The secret goes into the record in hand, so this must come before the update that writes
        // the record to the table. "tajne" with the login "obchod" is what both mail servers of
        // the fixture expect.
        storeSecret(firm, symain::smtpheslo, "tajne");
        firms.update(firm);
        // The file is read and written back with the new entries at its end, which keeps what the
        // test firm had already put there. The sender set here is the one whose mails count as the
        // shop's.
        writeText("tavelorn.ini",
                  readText("tavelorn.ini") +
                      "<WEBPOSTA>IMAP</WEBPOSTA><WEBODESILATEL>shop@kavarna.cz</WEBODESILATEL>\r\n");
        // The menu starts last, when the partners, the firm's record and the settings are all in
        // place.
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    // Returns the user, so a test can go straight on with the dialog that the command opens.
    User& take(const QString& command) {
        return user.choose("Systém", "Přenosy dat", "Internetový obchod", command);
    }

    // Copies the records out of the cursor, so a test can index them and compare them with the
    // state after a later import.
    static std::vector<Record> rows(Cursor cursor) {
        std::vector<Record> all;
        for (const Record& row : cursor.all())
            all.push_back(row);
        return all;
    }
    // Opens the table anew at each call, so the result shows what the last import left. A vector
    // fetched before an import does not follow it.
    std::vector<Record> orders() const { return rows(Unit(firm.database(), "OP", "01").open(sypohb::table)); }
    std::vector<Record> partners() const { return rows(books.unit("FV").open(obprtn::table)); }
    /// Code, quantity and description of each item of the order.
    std::vector<std::string> items(const Record& order) const {
        // The items are found by the order's padded document number as the beginning of their key,
        // and the unit decides which kind of item is read. Quantities come out with a decimal
        // point, so KS3=1,5 in a mail is expected as "1.5".
        const Unit unit(firm.database(), "OP", "01");
        std::vector<std::string> lines;
        for (const Record& item :
             openItems(unit, itemKindOf(unit)).startingWith(Prefix{order[sypohb::doklad].padded()}))
            lines.push_back((item[skpzhb::kod].trimmed() + " " + item[skpzhb::mnoz].toString() + " " +
                             item[skpzhb::popis].trimmed())
                                .toStdString());
        return lines;
    }
    // A log that does not exist reads as empty text, so a check for its content fails with a plain
    // message and the assertions can print it at any time.
    QString importLog() const {
        return fileExists(session().gpathf + "AUTOIMP.TXT") ? readText(session().gpathf + "AUTOIMP.TXT")
                                                            : QString();
    }

    // The order of these members matters: `books` needs the database of `firm`, and destruction
    // runs backwards, so the user goes first, then the two servers, and the firm with its database
    // last.
    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerOutput, registerMail, registerExchange}};
    Bookkeeper books{firm.database()};
    ImapPeer imap;
    MailPeer outgoing{MailPeer::Mode::Login, "obchod", "tajne"};
    User user;
};

TEST_F(WebShop, OrdersFromTheMailboxBecomeReceivedOrdersOnceAndOnlyForTheirWholeCustomer) {
    if (!imap.missing().isEmpty())
        GTEST_SKIP() << imap.missing().toStdString();
    const QString shop = "Obchod <shop@kavarna.cz>";
    // The marker is in lower case here and in upper case in the other mails, and both must be
    // recognised. Of the three items XX9 is no known goods, so the order keeps A1 and B2 and the
    // log names XX9.
    imap.deliver("1", shopMail("o1@shop", shop,
                               "io=*/tavelorn/*\r\nYKID=NOVAK\r\nDATUM=2.3.2026\r\nCAS=10:15\r\n"
                               "KOD1=A1\r\nNAZEV1=Káva zrnková\r\nKS1=2\r\nKOD2=XX9\r\nKS2=1\r\n"
                               "KOD3=B2\r\nKS3=1,5\r\n"));
    // Here the customer is named by his address in lower case, while the partner's login is stored
    // in upper case.
    imap.deliver("2", shopMail("o2@shop", shop, "IO=*/TAVELORN/*\nID=jan@example.cz\nKOD1=B2\nKS1=4\n"));
    // NOV begins both NOVAK and NOVAKOVA, jan@example in the next mail begins both stored
    // addresses, and the empty ID after it begins every key. A lookup that accepted a beginning
    // would book these orders to somebody.
    imap.deliver("3", shopMail("o3@shop", shop, "IO=*/TAVELORN/*\nYKID=NOV\nKOD1=A1\nKS1=1\n"));
    imap.deliver("4", shopMail("o4@shop", shop, "IO=*/TAVELORN/*\nID=jan@example\nKOD1=A1\nKS1=1\n"));
    imap.deliver("5", shopMail("o5@shop", shop, "IO=*/TAVELORN/*\nID=\nKOD1=A1\nKS1=1\n"));
    // A complete order for a real customer, wrong only in its sender. It must stay in the mailbox,
    // make no order and have its sender named in the log.
    imap.deliver("6", shopMail("o6@elsewhere", "Kdokoli <pranker@example.org>",
                               "IO=*/TAVELORN/*\nYKID=NOVAK\nKOD1=A1\nKS1=100\n"));
    imap.deliver("7", shopMail("o7@shop", shop, "Dobrý den, jen dotaz bez značky.\n"));
    const std::size_t before = partners().size();

    take("Objednávky z pošty");
    std::vector<Record> taken = orders();
    // Stops the test here when the count is wrong, because the checks below index both orders.
    ASSERT_EQ(taken.size(), 2u) << importLog().toStdString();
    for (const Record& order : taken)
        EXPECT_EQ(order[sypohb::prkod].trimmed(), "NOVAK");
    // The item with a NAZEV line carries that text, while B2, which has none, gets the description
    // B2.
    EXPECT_THAT(items(taken[0]), ElementsAre("A1 2 Káva zrnková", "B2 1.5 B2"));
    EXPECT_EQ(taken[0][sypohb::doklno], "10:15");
    EXPECT_EQ(taken[0][sypohb::dokldat], Date(2026, 3, 2));
    EXPECT_THAT(items(taken[1]), ElementsAre("B2 4 B2"));
    // Seven mails were delivered and two became orders, which leaves five.
    EXPECT_EQ(imap.messageCount(), 5) << "the two imported mails are gone, the rest stays";
    EXPECT_THAT(importLog().toStdString(), HasSubstr("XX9"));
    EXPECT_THAT(importLog().toStdString(), HasSubstr("pranker@example.org"));
    // The file must hold one header block and one line of 79 dashes for each imported mail, hence
    // two of both. The refused mails must not add to either count.
    const QString processed = readText("AUTOIMP\\ZALOHA\\ZPRAC.TXT");
    EXPECT_EQ(processed.count("Odesílatel: shop@kavarna.cz\r\n  Příjemce: objednavky@kavarna.cz\r\n"
                              "   Přijato: Mon, 2 Mar 2026 09:05:07 +0100\r\n   Předmět: "),
              2);
    EXPECT_EQ(processed.count(QString(79, u'-')), 2);
    std::vector<std::string> confirmations;
    for (const ReceivedMail& mail : outgoing.received())
        confirmations.push_back((mail.recipients.join(",") + " " + mail.header("Subject")).toStdString());
    EXPECT_THAT(confirmations,
                ElementsAre("jan@example.cz Potvrzení objednávky", "jan@example.cz Potvrzení objednávky"));

    // The five remaining mails are met again in this run and must be refused again, without a new
    // order or partner.
    take("Objednávky z pošty");
    EXPECT_EQ(orders().size(), 2u) << "a second run makes nothing new";
    EXPECT_EQ(partners().size(), before);
    EXPECT_EQ(imap.messageCount(), 5);
}

TEST_F(WebShop, AnOrderWithoutAnAccountGoesToTheOneTimeCustomerWithTheMailsAddress) {
    if (!imap.missing().isEmpty())
        GTEST_SKIP() << imap.missing().toStdString();
    books.addPartner("ANONYM", {{obprtn::nazev, "Jednorázový zákazník"}});
    // The sender is a bare address here, without the display name and angle brackets of the
    // previous test, and must be accepted too. ID=anonym in lower case has to find the partner
    // ANONYM.
    imap.deliver("1", shopMail("a1@shop", "shop@kavarna.cz",
                               "IO=*/TAVELORN/*\nJMENO=Eva\nPRIJM=Malá\nEMAIL=eva@example.cz\nTEL=777 123 456\n"
                               "ULICE=Dlouhá 5\nMESTO=Brno\nPSC=60200\nID=anonym\nKOD1=A1\nKS1=1\n"));
    take("Objednávky z pošty");

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    const Record& order = taken[0];
    // The order points to the shared partner ANONYM, but name and address come from the mail and
    // not from that partner's "Jednorázový zákazník". The name is put together with the surname
    // first, the contact person is the surname alone, and the mail address lands in `donazev`.
    EXPECT_EQ(order[sypohb::prkod].trimmed(), "ANONYM");
    EXPECT_EQ(order[sypohb::nazev], "Malá Eva");
    EXPECT_EQ(order[sypohb::ulice], "Dlouhá 5");
    EXPECT_EQ(order[sypohb::mesto], "Brno");
    EXPECT_EQ(order[sypohb::kosoba], "Malá");
    EXPECT_EQ(order[sypohb::donazev], "eva@example.cz");
    EXPECT_EQ(imap.messageCount(), 0);
}

TEST_F(WebShop, AnOrderThatAsksForAnAccountRegistersItsCustomerOnceWithAHashedPassword) {
    if (!imap.missing().isEmpty())
        GTEST_SKIP() << imap.missing().toStdString();
    const QString shop = "shop@kavarna.cz";
    const QString customer = "JMENO=Eva\nPRIJM=Malá\nEMAIL=eva@example.cz\nTEL=777 123 456\n"
                             "FIRMA=Malá Výroba s.r.o.\nULICE=Dlouhá 5\nMESTO=Brno\nPSC=60200\n";
    // TRVALE=1 asks for an account along with the order, so this one mail has to make a partner, a
    // login mail, an order and a confirmation.
    imap.deliver("1",
                 shopMail("r1@shop", shop,
                          "IO=*/TAVELORN/*\n" + customer + "TRVALE=1\nID=EVA@EXAMPLE.CZ\nKOD1=A1\nKS1=3\n"));
    take("Objednávky z pošty");
    // These two are delivered only after the order has been taken, so the customer of r2 already
    // exists when the registrations are read. r3 lacks PRIJM and TEL, which a registration needs.
    imap.deliver("2", shopMail("r2@shop", shop, "IOR=*/TAVELORN/*\n" + customer));
    imap.deliver("3", shopMail("r3@shop", shop, "IOR=*/TAVELORN/*\nJMENO=Ada\nEMAIL=ada@example.cz\n"));
    take("Registrace z pošty");

    // Counts by the login address and not by the code, because a second registration would get a
    // different code and escape a search for MALAVYROBA.
    std::vector<Record> made;
    for (const Record& row : partners())
        if (row[obprtn::email2].trimmed() == "EVA@EXAMPLE.CZ")
            made.push_back(row);
    ASSERT_EQ(made.size(), 1u)
        << "the registration mail of a customer already registered makes no second one";
    const Record& eva = made[0];
    EXPECT_EQ(eva[obprtn::kod].trimmed(), "MALAVYROBA");
    EXPECT_EQ(eva[obprtn::kontakt2].trimmed(), "MALAVYROBA");
    EXPECT_EQ(eva[obprtn::nazev], "Malá Výroba s.r.o.");
    EXPECT_TRUE(eva[obprtn::odberatel]);
    // The login mail comes first and the confirmation second. Neither r2 nor r3 may send anything,
    // so the count stays at two after both runs.
    ASSERT_EQ(outgoing.received().size(), 2u) << "the registration and the order's confirmation";
    const ReceivedMail login = outgoing.received()[0];
    EXPECT_EQ(login.header("Subject"), "Registrace uživatele");
    const QString text = QString::fromUtf8(login.part("text/plain"));
    const QRegularExpressionMatch password =
        QRegularExpression("heslo pro přihlášení je: (\\w{8})").match(text);
    ASSERT_TRUE(password.hasMatch()) << text.toStdString();
    EXPECT_THAT(text.toStdString(), HasSubstr("Vaše ID pro přihlášení je: MALAVYROBA"));
    // The password exists in readable form only in the mail, so the test takes it from there to
    // check it against the stored hash.
    const QByteArray typed = password.captured(1).toUtf8();
    EXPECT_FALSE(eva[obprtn::funkce2].contains(password.captured(1)));
    // libsodium returns 0 when the password fits the hash. The field is trimmed because the
    // function takes a zero-terminated hash string, in which padding has no place.
    EXPECT_EQ(crypto_pwhash_str_verify(eva[obprtn::funkce2].trimmed().toLatin1().constData(),
                                       typed.constData(), typed.size()),
              0);
    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    EXPECT_EQ(taken[0][sypohb::prkod].trimmed(), "MALAVYROBA");
    // Three mails came in: the order and the repeated registration are gone, and r3 remains.
    EXPECT_EQ(imap.messageCount(), 1) << "the registration without surname and telephone stays";
}

// The rows depend on each other, because each code made is then given to a partner and is taken
// for the rows after it. A code loses accents, signs, spaces and "s.r.o." and has at most ten
// characters: "Alfa-Beta/Servis" gives ALFABETASE. If it is taken, up to six characters are kept
// and a three-digit number follows, as in MALAVY001 and ADA001. ADA itself is still free after
// ADAM, since only a whole code counts as taken.
TEST_F(WebShop, PartnerCodesAreMadeFromTheNameAndAreFree) {
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"Malá Výroba s.r.o.", "MALAVYROBA"},
        {"Malá Výroba s.r.o.", "MALAVY001"},
        {"Malá Výroba", "MALAVY002"},
        {"Adam", "ADAM"},
        {"Ada", "ADA"},
        {"Ada", "ADA001"},
        {"Alfa-Beta/Servis", "ALFABETASE"},
    };
    for (const auto& each : cases) {
        const QString code =
            registry().call("GENERUJKODOBPRTN", {QString(each.name), QString(), QString("01")}).text();
        EXPECT_EQ(code.trimmed(), each.code) << each.name;
        books.addPartner(code.trimmed());
    }
}

TEST_F(WebShop, OrdersFromTheShopDatabaseAreTakenOnceAndMarkedTaken) {
    ShopDatabasePeer shop;
    if (!shop.missing().isEmpty())
        GTEST_SKIP() << shop.missing().toStdString();
    writeText("tavelorn.ini", readText("tavelorn.ini") + "<WEBDBSERVER>" + shop.socket() +
                                  "</WEBDBSERVER><WEBDBUSER>obchod</WEBDBUSER>\r\n");
    // The password is entered through the program's own dialog, so the import below reads it back
    // in the form in which the program stored it.
    take("Heslo k databázi obchodu…");
    user.type("tajne\n");
    EXPECT_FALSE(readText("tavelorn.ini").contains("tajne")) << "the password is kept sealed";
    // The last column is `stav`, and '0' marks an order still to be taken. Only the first row
    // qualifies: NOV is merely the beginning of a code, the third row names no customer, and the
    // fourth is already marked '1'.
    shop.run("INSERT INTO marvesta.doklady VALUES ('OP0100000101', 'NOVAK', '2026-03-02', '2026-03-09', "
             "'W-101', '0'),"
             "('OP0100000102', 'NOV', '2026-03-02', NULL, 'W-102', '0'),"
             "('OP0100000103', '', '2026-03-02', NULL, 'W-103', '0'),"
             "('OP0100000104', 'NOVAK', '2026-03-01', NULL, 'W-104', '1')");
    // A1 stands twice in the first order and must stay two items, 2 and 3.5, not one of 5.5. XX9
    // is unknown, so it is left out and logged.
    shop.run("INSERT INTO marvesta.polozky (doklad, kod, mnoz) VALUES ('OP0100000101', 'A1', 2),"
             "('OP0100000101', 'XX9', 1), ('OP0100000101', 'A1', 3.5), ('OP0100000102', 'A1', 1)");
    // Of two texts for one document the order takes the first.
    shop.run("INSERT INTO marvesta.dpopisy (doklad, popis) VALUES ('OP0100000101', 'Dodat ráno'),"
             "('OP0100000101', 'Druhý text')");

    take("Objednávky z databáze obchodu");
    std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    EXPECT_EQ(taken[0][sypohb::prkod].trimmed(), "NOVAK");
    EXPECT_EQ(taken[0][sypohb::doklno], "W-101");
    EXPECT_EQ(taken[0][sypohb::phdat], Date(2026, 3, 9));
    EXPECT_EQ(taken[0][sypohb::popis], "Dodat ráno");
    EXPECT_THAT(items(taken[0]), ElementsAre("A1 2 A1", "A1 3.5 A1"));
    EXPECT_THAT(importLog().toStdString(), HasSubstr("XX9"));
    // In the order of the documents the marks were 0, 0, 0, 1 before the import. Only the first
    // may change, which gives 1001, so the two refused orders stay open for a later run.
    EXPECT_EQ(shop.value("SELECT GROUP_CONCAT(stav ORDER BY doklad SEPARATOR '') FROM marvesta.doklady"),
              "1001");

    // Opens the first order again as if it had never been taken. The import must find the document
    // it made before and replace its items, since adding them would give four.
    shop.run("UPDATE marvesta.doklady SET stav = '0' WHERE doklad = 'OP0100000101'");
    take("Objednávky z databáze obchodu");
    EXPECT_EQ(orders().size(), 1u) << "an order taken again updates its document";
    EXPECT_THAT(items(orders()[0]), ElementsAre("A1 2 A1", "A1 3.5 A1"));
}

// The shop's own server, which offers TLS: the orders come over it, its certificate checked, where it is
// required.
TEST_F(WebShop, OrdersFromAShopDatabaseThatOffersTlsComeOverIt) {
    ShopDatabasePeer shop(true);
    if (!shop.missing().isEmpty())
        GTEST_SKIP() << shop.missing().toStdString();
    // The socket path serves as the server's address here too, and the refusal below must name it
    // in the log.
    storeInstallationSetting("WEBDBSERVER", shop.socket());
    storeInstallationSetting("WEBDBUSER", "obchod");
    take("Vyžadovat šifrované spojení s databází…")
        .sees("Má se šifrované spojení vyžadovat vždy?")
        .sees("Nyní: šifrování se nevyžaduje.")
        .click("Ano");
    EXPECT_TRUE(readText("tavelorn.ini").contains("<WEBDBTLS>A</WEBDBTLS>"));
    take("Heslo k databázi obchodu…");
    user.type("tajne\n");
    shop.run(
        "INSERT INTO marvesta.doklady VALUES ('OP0100000101', 'NOVAK', '2026-03-02', NULL, 'W-101', '0')");
    shop.run("INSERT INTO marvesta.polozky (doklad, kod, mnoz) VALUES ('OP0100000101', 'A1', 2)");
    // Reads the server's own count of completed TLS handshakes. The values are compared as text,
    // because only a change matters.
    const auto handshakes = [&] {
        return shop.value("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                          "WHERE VARIABLE_NAME = 'SSL_FINISHED_ACCEPTS'");
    };

    // The refused run comes first. It must leave the order unmarked, so that the second run can
    // take the same row once the authority is known.
    storeInstallationSetting("CACERTS", QString());
    take("Objednávky z databáze obchodu");
    EXPECT_THAT(importLog().toStdString(), AllOf(HasSubstr(shop.socket().toStdString()), HasSubstr("TLS")))
        << "a certificate that no authority of the system signed";
    EXPECT_THAT(orders(), IsEmpty());

    storeInstallationSetting("CACERTS", shop.caFile());
    // Read just before the run that should succeed, so nothing from the refused run can account
    // for the difference.
    const QString before = handshakes();
    take("Objednávky z databáze obchodu");
    ASSERT_EQ(orders().size(), 1u) << importLog().toStdString();
    EXPECT_THAT(items(orders()[0]), ElementsAre("A1 2 A1"));
    // The order has NULL in its fourth column. In SQL, NULL = NULL is not true, so an update that
    // compared that column with a plain equals sign would find no row and leave the mark at 0.
    EXPECT_EQ(shop.value("SELECT stav FROM marvesta.doklady"), "1") << "NULL compared as NULL";
    EXPECT_NE(handshakes(), before);
}

// Whoever answers for the shop's database server: one that asks for the password as typed, one without TLS
// where TLS is required, one whose certificate the installation does not trust or that was made for another
// name. None learns the password, and the log names the server of each refusal.
TEST_F(WebShop, TheShopDatabaseHearsThePasswordOnlyOverCheckedTlsAndNeverAsTyped) {
    take("Heslo k databázi obchodu…");
    user.type("tajne heslo\n");
    // Taken after the password has been typed, so every case below starts from the same file with
    // the password already stored.
    const QString settings = readText("tavelorn.ini");
    // Two lower-case hex digits for each byte: the 11 bytes of the password become 22 digits, and
    // this is the text that the server's notes must not contain.
    const std::string password = QByteArray("tajne heslo").toHex().toStdString();
    using enum MysqlServer::Tls;
    // `required` switches on the demand for TLS, `trusted` gives the installation the server's own
    // authority, `told` is a text that the log must contain, and `hearsLogin` says whether the
    // exchange gets as far as the login.
    struct Case {
        const char* server;
        MysqlServer::Tls tls;
        QString greeting;
        bool required, trusted;
        const char* told;
        bool hearsLogin;
    };
    // Every case ends in a refusal, and they differ in how far the exchange gets. A server that
    // asks for the typed password in its greeting is refused before the login, one that switches
    // to it later has already heard the login name. Missing TLS where it is required, or a
    // certificate that fails the check, must stop everything before the login.
    const Case cases[] = {
        {"without TLS, switching to the typed password", None, {}, false, false, "v otevřené podobě", true},
        {"without TLS, greeting by the typed password", None, "mysql_clear_password", false, false,
         "v otevřené podobě", false},
        {"without TLS where it is required", None, {}, true, false, "nenabízí šifrované", false},
        {"with TLS, trusted, switching to the typed password",
         Offered,
         {},
         false,
         true,
         "v otevřené podobě",
         true},
        {"with TLS, required and trusted", Offered, {}, true, true, "v otevřené podobě", true},
        {"with a certificate that no authority of the system signed",
         Offered,
         {},
         false,
         false,
         "TLS",
         false},
        {"with a trusted certificate for another name", ForAnotherName, {}, false, true, "TLS", false},
    };
    int number = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.server);
        const MysqlServer server("MYSQL" + QString::number(++number), each.tls, each.greeting);
        const QString address = "127.0.0.1:" + QString::number(server.port());
        // Puts back the common settings first, so no address, requirement or authority of the
        // previous case carries over.
        writeText("tavelorn.ini", settings);
        storeInstallationSetting("WEBDBSERVER", address);
        storeInstallationSetting("WEBDBUSER", "obchod");
        storeInstallationSetting("WEBDBTLS", each.required ? "A" : "");
        storeInstallationSetting("CACERTS", each.trusted ? server.caFile() : QString());
        // The log is removed before each run, otherwise the refusal of an earlier case could
        // satisfy the check of this one.
        removeFile(session().gpathf + "AUTOIMP.TXT");
        take("Objednávky z databáze obchodu");

        EXPECT_THAT(importLog().toStdString(), AllOf(HasSubstr(address.toStdString()), HasSubstr(each.told)));
        const QStringList notes = server.notes();
        EXPECT_THAT(notes.join(u'\n').toStdString(), Not(HasSubstr(password)));
        // Looks for a note that equals this text as a whole and gives -1 when there is none.
        const qsizetype login = notes.indexOf("login obchod marvesta");
        EXPECT_EQ(login >= 0, each.hearsLogin) << notes.join(u'\n').toStdString();
        if (each.tls != None && login >= 0) {
            const qsizetype asked = notes.indexOf("ssl-request"), secured = notes.indexOf("tls");
            // A missing note has the index -1, so the chain also proves that both notes exist:
            // `asked` must be at least 0, and `secured` must be greater than that.
            EXPECT_TRUE(asked >= 0 && asked < secured && secured < login) << "TLS before the login";
        }
    }
}

} // namespace
} // namespace tavelorn
