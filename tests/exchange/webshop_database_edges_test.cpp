// The web shop's orders taken from its own database at their edges: where the header's data come from, the
// items' numbers that keep the positions of the lines left out, orders without goods, and the partner units
// in which the customer is looked for.

#include "codelists/module.h"
#include "core/access/secrets.h"
#include "core/context/session.h"
#include "core/open_tables.h"
#include "documents/saving/item_kind.h"
#include "exchange/module.h"
#include "handles/obprtn.h"
#include "handles/price_list_fields.h"
#include "handles/skcisl.h"
#include "handles/skckat.h"
#include "handles/skcsci.h"
#include "handles/skctab.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "output/module.h"
#include "platform/files/files.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "pricing/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/mail_peer.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"
#include "webshop_peers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A firm with the goods A1 and B2 and the customer NOVAK, the shop's database and a mail server for the
/// confirmations.
class WebShopDatabaseEdges : public testing::Test {
protected:
    WebShopDatabaseEdges() {
        books.addItem("A1");
        books.addItem("B2");
        books.addPartner("NOVAK", {{obprtn::nazev, "Jan Novák"}, {obprtn::email, "jan@example.cz"}});
        Cursor firms = openTable(symain::table, "fino");
        firms.seek(session().gfino);
        Record firm = firms.record();
        firm.set({{symain::smtpserver, "127.0.0.1"},
                  {symain::smtpport, outgoing.port()},
                  {symain::smtpzabez, 0},
                  {symain::smtpodes, "obchod@kavarna.cz"},
                  {symain::smtplogin, "obchod"}});
        storeSecret(firm, symain::smtpheslo, "tajne");
        firms.update(firm);
        user.start([] { GENMENU("MAIN", {.bar = true}); });
        if (!shop.missing().isEmpty())
            return;
        writeText("tavelorn.ini", readText("tavelorn.ini") + "<WEBDBSERVER>" + shop.socket() +
                                      "</WEBDBSERVER><WEBDBUSER>obchod</WEBDBUSER>\r\n");
        take("Heslo k databázi obchodu…");
        user.type("tajne\n");
    }

    User& take(const QString& command) {
        return user.choose("Systém", "Přenosy dat", "Internetový obchod", command);
    }
    /// The routine as a task of the agent names it, with the partner unit searched first.
    void takeFor(const QString& partnerUnit) {
        user.start([&] {
            registry().call("AUTOCTIIOKELM", {QString("OP01"), QString("01"), QString("ANONYM"), Value(true),
                                              partnerUnit, QString("marvesta"), QString()});
        });
    }

    static std::vector<Record> rows(Cursor cursor) {
        std::vector<Record> all;
        for (const Record& row : cursor.all())
            all.push_back(row);
        return all;
    }
    std::vector<Record> orders() const { return rows(Unit(firm.database(), "OP", "01").open(sypohb::table)); }
    std::vector<Record> partnersOf(const QString& unit, const QString& code) const {
        std::vector<Record> found;
        for (const Record& row : rows(books.unit("FV").open(obprtn::table)))
            if (row[obprtn::jednno] == unit && row[obprtn::kod] == code)
                found.push_back(row);
        return found;
    }
    std::vector<Record> items(const Record& order) const {
        const Unit unit(firm.database(), "OP", "01");
        std::vector<Record> found;
        for (const Record& item :
             openItems(unit, itemKindOf(unit)).startingWith(Prefix{order[sypohb::doklad].padded()}))
            found.push_back(item);
        return found;
    }
    QString states() const {
        return shop.value("SELECT GROUP_CONCAT(stav ORDER BY doklad SEPARATOR '') FROM marvesta.doklady");
    }
    QString importLog() const {
        return fileExists(session().gpathf + "AUTOIMP.TXT") ? readText(session().gpathf + "AUTOIMP.TXT")
                                                            : QString();
    }

    // The price formulas too, so that a test can ask the price engine as a formula does.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerOutput, registerMail,
                   registerExchange, registerPricing}};
    Bookkeeper books{firm.database()};
    ShopDatabasePeer shop;
    MailPeer outgoing{MailPeer::Mode::Login, "obchod", "tajne"};
    User user;
};

// Working date 10.3.2026. The header: the customer's row, the unit's payment and delivery terms first, the
// row's transport first, the shop's dates and number; no text row leaves the description empty. The items
// keep the positions of the shop's lines, the unknown XX9 at 2 left out, dated by the issue and delivery
// dates. An order in another state than "0" is not taken.
TEST_F(WebShopDatabaseEdges, TheHeaderComesFromTheCustomersRowAndTheItemsKeepTheLinesPositions) {
    if (!shop.missing().isEmpty())
        GTEST_SKIP() << shop.missing().toStdString();
    books.on(Date(2026, 3, 10));
    books.addPartner("DVORAK", {{obprtn::nazev, "Dvořák a syn"},
                                {obprtn::ulice, "Hlavní 1"},
                                {obprtn::mesto, "Olomouc"},
                                {obprtn::psc, "77900"},
                                {obprtn::stat, "CZ"},
                                {obprtn::tel, "603 111 222"},
                                {obprtn::kontakt, "Petr Dvořák"},
                                {obprtn::email, "dvorak@example.cz"},
                                {obprtn::prulice, "Poštovní 3"},
                                {obprtn::oplatba, "P"},
                                {obprtn::odoprava, "DPD"},
                                {obprtn::ofob, ""},
                                {obprtn::ocena, "C"}});
    books.changeUnit(
        "OP", {{syjedn::platba, "H"}, {syjedn::fob, "ZAV"}, {syjedn::doprava, "CSP"}, {syjedn::cena, ""}});
    shop.run("INSERT INTO marvesta.doklady VALUES ('OP0100000201', 'DVORAK', '2026-03-02', '2026-03-20', "
             "'W-201', '0'), ('OP0100000202', 'DVORAK', '2026-03-02', NULL, 'W-202', '2')");
    shop.run("INSERT INTO marvesta.polozky (doklad, kod, mnoz) VALUES ('OP0100000201', 'A1', 2),"
             "('OP0100000201', 'XX9', 1), ('OP0100000202', 'A1', 7), ('OP0100000201', 'B2', 1.5),"
             "('OP0100000201', 'A1', 1)");
    take("Objednávky z databáze obchodu");

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    const Record& order = taken[0];
    EXPECT_EQ(order[sypohb::exdoklad].text(), "OP0100000201");
    EXPECT_EQ(order[sypohb::prkod], "DVORAK");
    EXPECT_EQ(order[sypohb::nazev], "Dvořák a syn");
    EXPECT_EQ(order[sypohb::ulice], "Hlavní 1");
    EXPECT_EQ(order[sypohb::mesto], "Olomouc");
    EXPECT_EQ(order[sypohb::psc], "77900");
    EXPECT_EQ(order[sypohb::stat], "CZ");
    EXPECT_EQ(order[sypohb::kontakt], "603 111 222");
    EXPECT_EQ(order[sypohb::kosoba], "Petr Dvořák");
    EXPECT_EQ(order[sypohb::prnazev], "Dvořák a syn");
    EXPECT_EQ(order[sypohb::prulice], "Poštovní 3");
    EXPECT_EQ(order[sypohb::prmesto], "Olomouc");
    EXPECT_EQ(order[sypohb::prpsc], "77900");
    EXPECT_EQ(order[sypohb::prstat], "CZ");
    EXPECT_EQ(order[sypohb::platba], "H");
    EXPECT_EQ(order[sypohb::doprava], "DPD");
    EXPECT_EQ(order[sypohb::fob], "ZAV");
    EXPECT_EQ(order[sypohb::cena], "C");
    EXPECT_EQ(order[sypohb::donazev], "dvorak@example.cz");
    EXPECT_EQ(order[sypohb::dokldat], Date(2026, 3, 2));
    EXPECT_EQ(order[sypohb::phdat], Date(2026, 3, 20));
    EXPECT_EQ(order[sypohb::vystdat], Date(2026, 3, 10));
    EXPECT_EQ(order[sypohb::spldat], Date(2026, 3, 10));
    EXPECT_EQ(order[sypohb::doklno], "W-201");
    EXPECT_EQ(order[sypohb::popis], "");

    std::vector<std::string> lines;
    for (const Record& item : items(order)) {
        lines.push_back(
            (item[skpzhb::cislopz].right(8) + " " + item[skpzhb::kod] + " " + item[skpzhb::mnoz].toString())
                .toStdString());
        EXPECT_EQ(item[skpzhb::datum], Date(2026, 3, 10));
        EXPECT_EQ(item[skpzhb::datdod], Date(2026, 3, 20));
        EXPECT_EQ(item[skpzhb::lokace], "01");
        EXPECT_EQ(item[skpzhb::prkod], "DVORAK");
    }
    EXPECT_THAT(lines, ElementsAre("00000001 A1 2", "00000003 B2 1.5", "00000004 A1 1"));
    EXPECT_EQ(states(), "12");
}

// An order with no lines, and one whose only line is no stock item, each become an order without items and
// are marked taken.
TEST_F(WebShopDatabaseEdges, AnOrderWithoutGoodsIsTakenWithoutItems) {
    if (!shop.missing().isEmpty())
        GTEST_SKIP() << shop.missing().toStdString();
    shop.run(
        "INSERT INTO marvesta.doklady VALUES ('OP0100000301', 'NOVAK', '2026-03-02', NULL, 'W-301', '0'),"
        "('OP0100000302', 'NOVAK', '2026-03-02', NULL, 'W-302', '0')");
    shop.run("INSERT INTO marvesta.polozky (doklad, kod, mnoz) VALUES ('OP0100000302', 'XX9', 1)");
    take("Objednávky z databáze obchodu");

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 2u) << importLog().toStdString();
    for (const Record& order : taken)
        EXPECT_THAT(items(order), IsEmpty()) << order[sypohb::doklno].toStdString();
    EXPECT_EQ(states(), "11");
}

// The partner unit given first, then unit 01, then any: NOVAK of unit 02 before that of 01; ZAKAZ01, given
// filled to ten characters, only in unit 01; ZAKAZ03 only in unit 03, made anew in the order unit's 01.
TEST_F(WebShopDatabaseEdges, TheCustomerIsLookedForInTheGivenUnitThenInUnit01ThenInAny) {
    if (!shop.missing().isEmpty())
        GTEST_SKIP() << shop.missing().toStdString();
    books.addPartner("NOVAK", {{obprtn::jednno, "02"}, {obprtn::nazev, "Jan Novák, pobočka"}});
    books.addPartner("ZAKAZ01", {{obprtn::nazev, "Zákazník Jedna"}});
    books.addPartner("ZAKAZ03", {{obprtn::jednno, "03"},
                                 {obprtn::nazev, "Zákazník Tři"},
                                 {obprtn::ulice, "Třetí 3"},
                                 {obprtn::mesto, "Zlín"}});
    shop.run(
        "INSERT INTO marvesta.doklady VALUES ('OP0100000401', 'NOVAK', '2026-03-02', NULL, 'W-401', '0'),"
        "('OP0100000402', 'ZAKAZ01   ', '2026-03-02', NULL, 'W-402', '0'),"
        "('OP0100000403', 'ZAKAZ03', '2026-03-02', NULL, 'W-403', '0')");
    shop.run("INSERT INTO marvesta.polozky (doklad, kod, mnoz) VALUES ('OP0100000401', 'A1', 1),"
             "('OP0100000402', 'A1', 1), ('OP0100000403', 'B2', 1)");
    takeFor("02");

    std::map<QString, QString> names;
    for (const Record& order : orders())
        names[order[sypohb::doklno]] = order[sypohb::prkod] + " " + order[sypohb::nazev];
    EXPECT_EQ(names["W-401"], "NOVAK Jan Novák, pobočka");
    EXPECT_EQ(names["W-402"], "ZAKAZ01 Zákazník Jedna");
    EXPECT_EQ(names["W-403"], "ZAKAZ03 Zákazník Tři");
    const std::vector<Record> made = partnersOf("01", "ZAKAZ03");
    ASSERT_EQ(made.size(), 1u) << importLog().toStdString();
    EXPECT_EQ(made[0][obprtn::nazev], "Zákazník Tři");
    EXPECT_EQ(made[0][obprtn::ulice], "Třetí 3");
    EXPECT_EQ(made[0][obprtn::mesto], "Zlín");
    EXPECT_EQ(states(), "111");
}

// An order whose customer is no partner yet waits in the shop as new, and is taken by the run after the
// customer was made.
TEST_F(WebShopDatabaseEdges, AnOrderOfAnUnknownCustomerWaitsUntilTheCustomerIsMade) {
    if (!shop.missing().isEmpty())
        GTEST_SKIP() << shop.missing().toStdString();
    shop.run(
        "INSERT INTO marvesta.doklady VALUES ('OP0100000501', 'NOVY', '2026-03-02', NULL, 'W-501', '0')");
    shop.run("INSERT INTO marvesta.polozky (doklad, kod, mnoz) VALUES ('OP0100000501', 'A1', 1)");
    take("Objednávky z databáze obchodu");
    EXPECT_THAT(orders(), IsEmpty());
    EXPECT_EQ(states(), "0");

    books.addPartner("NOVY", {{obprtn::nazev, "Nový zákazník"}});
    take("Objednávky z databáze obchodu");
    ASSERT_EQ(orders().size(), 1u) << importLog().toStdString();
    EXPECT_EQ(orders()[0][sypohb::nazev], "Nový zákazník");
    EXPECT_EQ(states(), "1");
}

// The caller's location goes to every item, and an item is priced on the working date, not on the shop's date
// of issue: 100 from New Year, 150 from 15 March; the shop's order of 20 March taken on 10 March.
TEST_F(WebShopDatabaseEdges, ItemsTakeTheCallersLocationAndThePriceOfTheWorkingDate) {
    if (!shop.missing().isEmpty())
        GTEST_SKIP() << shop.missing().toStdString();
    books.addLocation("03");
    books.addSalePrice("A1", 100, Date(2026, 1, 1));
    books.addSalePrice("A1", 150, Date(2026, 3, 15));
    books.on(Date(2026, 3, 10));
    shop.run(
        "INSERT INTO marvesta.doklady VALUES ('OP0100000801', 'NOVAK', '2026-03-20', NULL, 'W-801', '0')");
    shop.run("INSERT INTO marvesta.polozky (doklad, kod, mnoz) VALUES ('OP0100000801', 'A1', 2)");
    user.start([] {
        registry().call("AUTOCTIIOKELM", {QString("OP01"), QString("03"), QString("ANONYM"), Value(true),
                                          QString("01"), QString("marvesta"), QString()});
    });

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    EXPECT_EQ(taken[0][sypohb::dokldat], Date(2026, 3, 20));
    const std::vector<Record> lines = items(taken[0]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][skpzhb::lokace], "03");
    EXPECT_EQ(lines[0][skpzhb::djcena], 100_d);
}

// When the exchange file cannot be made (a file stands in place of its folder), the order is passed over and
// stays new, without a word; the next run takes it.
TEST_F(WebShopDatabaseEdges, WithoutItsWorkFolderAnOrderStaysNewAndShowsNothing) {
    if (!shop.missing().isEmpty())
        GTEST_SKIP() << shop.missing().toStdString();
    writeText("AUTOIMP", "not a folder");
    shop.run(
        "INSERT INTO marvesta.doklady VALUES ('OP0100000701', 'NOVAK', '2026-03-02', NULL, 'W-701', '0')");
    shop.run("INSERT INTO marvesta.polozky (doklad, kod, mnoz) VALUES ('OP0100000701', 'A1', 1)");
    take("Objednávky z databáze obchodu");
    EXPECT_THAT(orders(), IsEmpty());
    EXPECT_EQ(states(), "0");

    removeFile("AUTOIMP");
    take("Objednávky z databáze obchodu");
    EXPECT_EQ(orders().size(), 1u) << importLog().toStdString();
    EXPECT_EQ(states(), "1");
}

// A customer whose prices include VAT orders by the price type with the mark "X": the unit gives none, the
// row's "C" and its flag make "CX", which the order keeps.
TEST_F(WebShopDatabaseEdges, APriceTypeWithVatKeepsItsMarkInTheOrder) {
    if (!shop.missing().isEmpty())
        GTEST_SKIP() << shop.missing().toStdString();
    books.addPartner("DVORAK",
                     {{obprtn::nazev, "Dvořák a syn"}, {obprtn::ocena, "C"}, {obprtn::ozcena, true}});
    books.changeUnit("OP", {{syjedn::cena, ""}});
    shop.run(
        "INSERT INTO marvesta.doklady VALUES ('OP0100000601', 'DVORAK', '2026-03-02', NULL, 'W-601', '0')");
    shop.run("INSERT INTO marvesta.polozky (doklad, kod, mnoz) VALUES ('OP0100000601', 'A1', 1)");
    take("Objednávky z databáze obchodu");

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    EXPECT_EQ(taken[0][sypohb::cena], "CX");
}

// The caller names the shop's database: orders are taken from that one alone, and only its order is marked
// taken over.
TEST_F(WebShopDatabaseEdges, OrdersAreTakenFromTheDatabaseTheCallerNames) {
    if (!shop.missing().isEmpty())
        GTEST_SKIP() << shop.missing().toStdString();
    shop.run("CREATE DATABASE druhy");
    for (const char* table : {"doklady", "polozky", "dpopisy"})
        shop.run(QString("CREATE TABLE druhy.%1 LIKE marvesta.%1").arg(table));
    shop.run("GRANT SELECT, UPDATE ON druhy.* TO obchod@localhost");
    shop.run(
        "INSERT INTO marvesta.doklady VALUES ('OP0100000901', 'NOVAK', '2026-03-02', NULL, 'W-901', '0')");
    shop.run("INSERT INTO marvesta.polozky (doklad, kod, mnoz) VALUES ('OP0100000901', 'A1', 1)");
    shop.run("INSERT INTO druhy.doklady VALUES ('OP0100000902', 'NOVAK', '2026-03-02', NULL, 'W-902', '0')");
    shop.run("INSERT INTO druhy.polozky (doklad, kod, mnoz) VALUES ('OP0100000902', 'B2', 3)");
    user.start([] {
        registry().call("AUTOCTIIOKELM", {QString("OP01"), QString("01"), QString("ANONYM"), Value(true),
                                          QString("01"), QString("druhy"), QString()});
    });

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    EXPECT_EQ(taken[0][sypohb::doklno], "W-902");
    const std::vector<Record> lines = items(taken[0]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][skpzhb::kod], "B2");
    EXPECT_EQ(shop.value("SELECT stav FROM druhy.doklady"), "1");
    EXPECT_EQ(states(), "0") << "the other database is left alone";
}

// The shop refuses the new state (the login may not update): the order is imported all the same and stays new
// in the shop; the next run, with the update allowed again, imports it again into the same document and marks
// it taken over.
TEST_F(WebShopDatabaseEdges, AnOrderWhoseStateCannotBeSentIsTakenAgainIntoTheSameDocument) {
    if (!shop.missing().isEmpty())
        GTEST_SKIP() << shop.missing().toStdString();
    shop.run(
        "INSERT INTO marvesta.doklady VALUES ('OP0100000911', 'NOVAK', '2026-03-02', NULL, 'W-911', '0')");
    shop.run("INSERT INTO marvesta.polozky (doklad, kod, mnoz) VALUES ('OP0100000911', 'A1', 2)");
    shop.run("REVOKE UPDATE ON marvesta.* FROM obchod@localhost");
    takeFor("01");
    EXPECT_EQ(orders().size(), 1u) << importLog().toStdString();
    EXPECT_EQ(states(), "0");

    shop.run("GRANT UPDATE ON marvesta.* TO obchod@localhost");
    takeFor("01");
    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << "not made twice";
    ASSERT_EQ(items(taken[0]).size(), 1u);
    EXPECT_EQ(items(taken[0])[0][skpzhb::mnoz], 2_d);
    EXPECT_EQ(states(), "1");
}

// The price of an item is asked while its quantity is still 0, which passes over the quantity tiers: A1 costs
// 100 at level 1 and 80 at level 2, and its category MN takes level 2 from 5 pieces on; an order of 10
// pieces keeps the unit price 100 of the customer's level 1.
TEST_F(WebShopDatabaseEdges, AnItemIsPricedBeforeItsQuantityBeyondTheQuantityTiers) {
    if (!shop.missing().isEmpty())
        GTEST_SKIP() << shop.missing().toStdString();
    books.unit("FV")
        .open(skcsci::table)
        .insert({{price_list_fields::kod, "A1"},
                 {price_list_fields::platiod, Date(2026, 1, 1)},
                 {price_list_fields::cena1, 100_d},
                 {price_list_fields::cena2, 80_d}});
    books.unit("SK").open(skckat::table).insert({{skckat::ckat, "MN"}, {skckat::popis, "Od pěti kusů"}});
    books.unit("SK")
        .open(skctab::table)
        .insert({{skctab::ckat, "MN"}, {skctab::mnoz, 5_d}, {skctab::cena, "2"}});
    Cursor cards = books.unit("SK").open(skcisl::table, "Kod");
    ASSERT_TRUE(cards.seek(QString("A1")));
    cards.update({{skcisl::ckat, QString("MN")}});
    books.on(Date(2026, 3, 10));
    {
        // The tier holds for the price engine once a quantity is given.
        OpenF card{"karta", books.unit("SK").open(skcisl::table, "Kod")};
        ASSERT_TRUE(card->seek(QString("A1")));
        const QString asked =
            "URCI_CENU('karta', 'SK', '1 ', .F., 0, CTOD('10.03.2026'), '', 1, %1, 'NOVAK')";
        ASSERT_EQ(Formula(asked.arg(10)).evaluate(), Value(80));
        ASSERT_EQ(Formula(asked.arg(0)).evaluate(), Value(100));
    }
    shop.run(
        "INSERT INTO marvesta.doklady VALUES ('OP0100000811', 'NOVAK', '2026-03-10', NULL, 'W-811', '0')");
    shop.run("INSERT INTO marvesta.polozky (doklad, kod, mnoz) VALUES ('OP0100000811', 'A1', 10)");
    takeFor("01");

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    const std::vector<Record> lines = items(taken[0]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][skpzhb::mnoz], 10_d);
    EXPECT_EQ(lines[0][skpzhb::djcena], 100_d);
}

} // namespace
} // namespace tavelorn
