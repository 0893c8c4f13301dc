// The web shop's order and registration mails at their edges: the items' numbers and keys in any case, the
// dates of an order, where the header's customer data come from for a known customer, a one-time customer
// and a customer of another partner unit, the mails that stay in the mailbox, and a registration with every
// field of its mail.

#include "codelists/module.h"
#include "core/access/secrets.h"
#include "core/context/session.h"
#include "documents/saving/item_kind.h"
#include "exchange/module.h"
#include "handles/obprtn.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "output/module.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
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
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

QByteArray mail(const QString& id, const QString& body, const QString& subject = "Objednavka") {
    return ("From: shop@kavarna.cz\r\nTo: objednavky@kavarna.cz\r\nSubject: " + subject +
            "\r\nDate: Mon, 2 Mar 2026 09:05:07 +0100\r\nMessage-ID: <" + id +
            ">\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + body)
        .toUtf8();
}

/// A firm with the goods A1 and B2, the customer NOVAK and an IMAP mailbox of the shop's mail.
class WebShopMailEdges : public testing::Test {
protected:
    WebShopMailEdges() {
        books.addItem("A1");
        books.addItem("B2");
        books.addPartner("NOVAK", {{obprtn::nazev, "Jan Novák"},
                                   {obprtn::email, "jan@example.cz"},
                                   {obprtn::kontakt2, "NOVAK"},
                                   {obprtn::email2, "JAN@EXAMPLE.CZ"}});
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
        storeSecret(firm, symain::smtpheslo, "tajne");
        firms.update(firm);
        writeText("tavelorn.ini",
                  readText("tavelorn.ini") +
                      "<WEBPOSTA>IMAP</WEBPOSTA><WEBODESILATEL>shop@kavarna.cz</WEBODESILATEL>\r\n");
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    void takeOrders() { user.choose("Systém", "Přenosy dat", "Internetový obchod", "Objednávky z pošty"); }
    /// The routine as a task of the agent names it, with every argument given.
    void takeOrders(const QString& oneTime, const QString& partnerUnit) {
        user.start([&] {
            registry().call("AUTOCTIIOTAVELORN",
                            {QString("OP01"), QString("01"), oneTime, Value(true), partnerUnit});
        });
    }

    static std::vector<Record> rows(Cursor cursor) {
        std::vector<Record> all;
        for (const Record& row : cursor.all())
            all.push_back(row);
        return all;
    }
    std::vector<Record> orders() const { return rows(Unit(firm.database(), "OP", "01").open(sypohb::table)); }
    std::vector<Record> partners() const { return rows(books.unit("FV").open(obprtn::table)); }
    std::vector<Record> partnersOf(const QString& unit, const QString& code) const {
        std::vector<Record> found;
        for (const Record& row : partners())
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
    QString importLog() const {
        return fileExists(session().gpathf + "AUTOIMP.TXT") ? readText(session().gpathf + "AUTOIMP.TXT")
                                                            : QString();
    }
    bool skipped() const { return !imap.missing().isEmpty(); }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerOutput, registerMail, registerExchange}};
    Bookkeeper books{firm.database()};
    ImapPeer imap;
    MailPeer outgoing{MailPeer::Mode::Login, "obchod", "tajne"};
    User user;
};

// An item takes the number between "KOD" and "=", 0 without one, as eight digits after the document number;
// keys are read in any case and values without the blanks around them. The dates before the first item: the
// order's own date from DATUM, the issue, delivery and due dates the working date, which also dates the
// items.
TEST_F(WebShopMailEdges, ItemsAreNumberedByTheirKeyAndTheOrderIsDatedByTheWorkingDate) {
    if (skipped())
        GTEST_SKIP() << imap.missing().toStdString();
    books.on(Date(2026, 3, 10));
    const QString text =
        "IO=*/TAVELORN/*\r\nykid=NOVAK\r\ndatum= 2.3.2026 \r\nCas=10:15\r\n"
        "KOD1=A1\r\nks1=  2  \r\nkod2=B2\r\nKs2=1\r\nKOD10=A1\r\nNazev10=Desátá\r\nKS10=3\r\n"
        "KOD=B2\r\nKS=4\r\n";
    imap.deliver("1", mail("n1@shop", text));
    takeOrders();

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    const Record& order = taken[0];
    EXPECT_EQ(order[sypohb::dokldat], Date(2026, 3, 2));
    EXPECT_EQ(order[sypohb::doklno], "10:15");
    EXPECT_EQ(order[sypohb::vystdat], Date(2026, 3, 10));
    EXPECT_EQ(order[sypohb::phdat], Date(2026, 3, 10));
    EXPECT_EQ(order[sypohb::spldat], Date(2026, 3, 10));
    std::vector<std::string> lines;
    for (const Record& item : items(order)) {
        lines.push_back((item[skpzhb::cislopz].right(8) + " " + item[skpzhb::kod] + " " +
                         item[skpzhb::mnoz].toString() + " " + item[skpzhb::popis])
                            .toStdString());
        EXPECT_EQ(item[skpzhb::datum], Date(2026, 3, 10));
        EXPECT_EQ(item[skpzhb::datdod], Date(2026, 3, 10));
        EXPECT_EQ(item[skpzhb::typ], "SK");
        EXPECT_EQ(item[skpzhb::lokace], "01");
    }
    EXPECT_THAT(lines, ElementsAre("00000000 B2 4 B2", "00000001 A1 2 A1", "00000002 B2 1 B2",
                                   "00000010 A1 3 Desátá"));

    const QString processed = readText("AUTOIMP\\ZALOHA\\ZPRAC.TXT");
    EXPECT_THAT(processed.toStdString(), HasSubstr("   Předmět: IO=*/TAVELORN/*"))
        << "the label stands before the mail's text";
    EXPECT_THAT(processed.toStdString(), Not(HasSubstr("Objednavka")));
}

// The header is written at the first item: a DATUM and a CAS after it change nothing, and without them the
// order's own date and its visible number stay empty.
TEST_F(WebShopMailEdges, WhatComesAfterTheFirstItemChangesNothingInTheHeader) {
    if (skipped())
        GTEST_SKIP() << imap.missing().toStdString();
    books.on(Date(2026, 3, 10));
    imap.deliver("1",
                 mail("d1@shop", "IO=*/TAVELORN/*\nYKID=NOVAK\nKOD1=A1\nKS1=1\nDATUM=5.3.2026\nCAS=11:00\n"));
    takeOrders();

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    EXPECT_EQ(taken[0][sypohb::dokldat], Date());
    EXPECT_EQ(taken[0][sypohb::doklno], "");
    EXPECT_EQ(imap.messageCount(), 0);
}

// A known customer: the header from their row, the postal address and country falling back to the main ones,
// payment and price type from the unit first, transport and delivery terms from the row first.
TEST_F(WebShopMailEdges, AKnownCustomersHeaderComesFromTheirRowAndTheUnitsDefaults) {
    if (skipped())
        GTEST_SKIP() << imap.missing().toStdString();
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
    imap.deliver("1", mail("k1@shop", "IO=*/TAVELORN/*\nFIRMA=Jiná firma\nULICE=Jinde 9\nYKID=DVORAK\n"
                                      "KOD1=A1\nKS1=1\n"));
    takeOrders();

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    const Record& order = taken[0];
    EXPECT_EQ(order[sypohb::prkod], "DVORAK");
    EXPECT_EQ(order[sypohb::nazev], "Dvořák a syn") << "a known customer's name is the row's, not the mail's";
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
}

// A customer whose prices include VAT orders by the price type with the mark "X": the unit gives none, the
// row's "C" and its flag make "CX", which the order keeps.
TEST_F(WebShopMailEdges, APriceTypeWithVatKeepsItsMarkInTheOrder) {
    if (skipped())
        GTEST_SKIP() << imap.missing().toStdString();
    books.addPartner("DVORAK",
                     {{obprtn::nazev, "Dvořák a syn"}, {obprtn::ocena, "C"}, {obprtn::ozcena, true}});
    books.changeUnit("OP", {{syjedn::cena, ""}});
    imap.deliver("1", mail("x1@shop", "IO=*/TAVELORN/*\nYKID=DVORAK\nKOD1=A1\nKS1=1\n"));
    takeOrders();

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    EXPECT_EQ(taken[0][sypohb::cena], "CX");
}

// "YKID=ANONYM" in any case takes the one-time customer that the caller names: the mail's firm, addresses,
// numbers, telephone and surname, the row's country and price type. The postal town and postcode that the
// mail lacks are its main ones.
TEST_F(WebShopMailEdges, TheOneTimeCustomerTheCallerNamesTakesTheMailsDataAndItsRowsDefaults) {
    if (skipped())
        GTEST_SKIP() << imap.missing().toStdString();
    books.addPartner("ANONYM", {{obprtn::nazev, "Jednorázový zákazník"}});
    books.addPartner("HOTOVE", {{obprtn::nazev, "Hotovostní prodej"},
                                {obprtn::stat, "SK"},
                                {obprtn::ulice, "Neplatná 0"},
                                {obprtn::ocena, "B"},
                                {obprtn::ozcena, false}});
    books.changeUnit("OP", {{syjedn::cena, ""}});
    const std::size_t before = partners().size();
    imap.deliver("1",
                 mail("h1@shop", "IO=*/TAVELORN/*\nJMENO=Eva\nPRIJM=Malá\nEMAIL=eva@example.cz\n"
                                 "TEL=777 123 456\nFIRMA=Malá Výroba s.r.o.\nIC=12345678\nDIC=CZ12345678\n"
                                 "ULICE=Dlouhá 5\nMESTO=Brno\nPSC=60200\nFIRMAPR=Malá Výroba – sklad\n"
                                 "ULICEPR=Skladová 1\nYKID=Anonym\nKOD1=A1\nKS1=1\n"));
    takeOrders("HOTOVE", "01");

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    const Record& order = taken[0];
    EXPECT_EQ(order[sypohb::prkod], "HOTOVE");
    EXPECT_EQ(order[sypohb::nazev], "Malá Výroba s.r.o.");
    EXPECT_EQ(order[sypohb::ulice], "Dlouhá 5");
    EXPECT_EQ(order[sypohb::mesto], "Brno");
    EXPECT_EQ(order[sypohb::psc], "60200");
    EXPECT_EQ(order[sypohb::ico], "12345678");
    EXPECT_EQ(order[sypohb::dic], "CZ12345678");
    EXPECT_EQ(order[sypohb::kontakt], "777 123 456");
    EXPECT_EQ(order[sypohb::kosoba], "Malá");
    EXPECT_EQ(order[sypohb::prnazev], "Malá Výroba – sklad");
    EXPECT_EQ(order[sypohb::prulice], "Skladová 1");
    EXPECT_EQ(order[sypohb::prmesto], "Brno");
    EXPECT_EQ(order[sypohb::prpsc], "60200");
    EXPECT_EQ(order[sypohb::stat], "SK");
    EXPECT_EQ(order[sypohb::cena], "B");
    EXPECT_EQ(order[sypohb::donazev], "eva@example.cz");
    EXPECT_EQ(partners().size(), before) << "no TRVALE line: nobody is registered";
}

// The search takes the given partner unit first, then unit 01, then any; a customer found only in another
// unit than the order unit's is made anew in that unit from the header.
TEST_F(WebShopMailEdges, ACustomerIsLookedForInTheGivenPartnerUnitThenInOthers) {
    if (skipped())
        GTEST_SKIP() << imap.missing().toStdString();
    books.addPartner("NOVAK", {{obprtn::jednno, "02"}, {obprtn::nazev, "Jan Novák, pobočka"}});
    books.addPartner("ZAKAZ02", {{obprtn::jednno, "02"},
                                 {obprtn::nazev, "Zákazník Dva"},
                                 {obprtn::ulice, "Druhá 2"},
                                 {obprtn::mesto, "Zlín"}});
    imap.deliver("1", mail("u1@shop", "IO=*/TAVELORN/*\nYKID=NOVAK\nKOD1=A1\nKS1=1\n"));
    takeOrders("ANONYM", "02");
    imap.deliver("2", mail("u2@shop", "IO=*/TAVELORN/*\nYKID=ZAKAZ02\nKOD1=B2\nKS1=1\n"));
    takeOrders("ANONYM", "01");

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 2u) << importLog().toStdString();
    EXPECT_EQ(taken[0][sypohb::prkod], "NOVAK");
    EXPECT_EQ(taken[0][sypohb::nazev], "Jan Novák, pobočka") << "unit 02 asked first";
    EXPECT_EQ(taken[1][sypohb::prkod], "ZAKAZ02");
    EXPECT_EQ(taken[1][sypohb::nazev], "Zákazník Dva");
    const std::vector<Record> made = partnersOf("01", "ZAKAZ02");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0][obprtn::nazev], "Zákazník Dva");
    EXPECT_EQ(made[0][obprtn::ulice], "Druhá 2");
    EXPECT_EQ(made[0][obprtn::mesto], "Zlín");
}

// Mails that the order run leaves in the mailbox: an item before the customer, an order without its first
// item, the marker only in the subject, a registration mail. A TRVALE mail without a telephone registers
// nobody and is an order of the customer that it names.
TEST_F(WebShopMailEdges, MailsThatGiveNoOrderStayAndATrvaleWithoutDataRegistersNobody) {
    if (skipped())
        GTEST_SKIP() << imap.missing().toStdString();
    imap.deliver("1", mail("s1@shop", "IO=*/TAVELORN/*\nKOD1=A1\nKS1=1\nYKID=NOVAK\n"));
    imap.deliver("2", mail("s2@shop", "IO=*/TAVELORN/*\nYKID=NOVAK\nKOD2=A1\nKS2=1\n"));
    imap.deliver("3", mail("s3@shop", "YKID=NOVAK\nKOD1=A1\nKS1=1\n", "IO=*/TAVELORN/*"));
    imap.deliver("4", mail("s4@shop", "IOR=*/TAVELORN/*\nJMENO=Ada\nPRIJM=Nová\nEMAIL=ada@example.cz\n"
                                      "TEL=777 000 111\n"));
    imap.deliver("5", mail("s5@shop", "IO=*/TAVELORN/*\nJMENO=Jan\nPRIJM=Novák\nEMAIL=jan@example.cz\n"
                                      "TRVALE=1\nID=NOVAK\nKOD1=B2\nKS1=2\n"));
    const std::size_t before = partners().size();
    takeOrders();

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    EXPECT_EQ(taken[0][sypohb::prkod], "NOVAK");
    ASSERT_EQ(items(taken[0]).size(), 1u);
    EXPECT_EQ(items(taken[0])[0][skpzhb::kod], "B2");
    EXPECT_EQ(partners().size(), before);
    EXPECT_EQ(imap.messageCount(), 4);
    EXPECT_EQ(readText("AUTOIMP\\ZALOHA\\ZPRAC.TXT").count(QString(79, u'-')), 1);
}

// The caller's location goes to every item, and an item is priced by the stock's price valid on the working
// date that dates the order: 100 from New Year, 150 only from 15 March, the order of 10 March.
TEST_F(WebShopMailEdges, ItemsTakeTheCallersLocationAndThePriceOfTheWorkingDate) {
    if (skipped())
        GTEST_SKIP() << imap.missing().toStdString();
    books.addLocation("03");
    books.addSalePrice("A1", 100, Date(2026, 1, 1));
    books.addSalePrice("A1", 150, Date(2026, 3, 15));
    books.on(Date(2026, 3, 10));
    imap.deliver("1", mail("l1@shop", "IO=*/TAVELORN/*\nYKID=NOVAK\nDATUM=1.3.2026\nKOD1=A1\nKS1=2\n"));
    user.start([] {
        registry().call("AUTOCTIIOTAVELORN",
                        {QString("OP01"), QString("03"), QString("ANONYM"), Value(true), QString("01")});
    });

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    const std::vector<Record> lines = items(taken[0]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][skpzhb::lokace], "03");
    EXPECT_EQ(lines[0][skpzhb::djcena], 100_d);
}

// When the work folder cannot be made (a file stands in its place), every order mail stays in the mailbox,
// nothing is imported and nothing is shown: the run may be the agent's, with nobody to answer.
TEST_F(WebShopMailEdges, WithoutItsWorkFolderTheRunLeavesEveryMailAndShowsNothing) {
    if (skipped())
        GTEST_SKIP() << imap.missing().toStdString();
    writeText("AUTOIMP", "not a folder");
    imap.deliver("1", mail("w1@shop", "IO=*/TAVELORN/*\nYKID=NOVAK\nKOD1=A1\nKS1=1\n"));
    takeOrders();
    EXPECT_THAT(orders(), IsEmpty());
    EXPECT_EQ(imap.messageCount(), 1);

    removeFile("AUTOIMP");
    takeOrders();
    EXPECT_EQ(orders().size(), 1u) << importLog().toStdString();
    EXPECT_EQ(imap.messageCount(), 0);
}

// A registration mail makes a customer of the partner unit given, with every value of the mail in its field;
// without a firm the name is the surname and the first name.
TEST_F(WebShopMailEdges, ARegistrationMailFillsEveryFieldOfTheNewPartnerInTheGivenUnit) {
    if (skipped())
        GTEST_SKIP() << imap.missing().toStdString();
    imap.deliver("1", mail("r1@shop", "ior=*/tavelorn/*\nJMENO=Eva\nPRIJM=Malá\nEMAIL=eva@example.cz\n"
                                      "TEL=777 123 456\nFIRMA=Pekárna Zlín\nIC=12345678\nDIC=CZ12345678\n"
                                      "ULICE=Dlouhá 5\nMESTO=Brno\nPSC=60200\nFIRMAPR=Pekárna – sklad\n"
                                      "ULICEPR=Skladová 1\nMESTOPR=Zlín\nPSCPR=76001\n"));
    imap.deliver("2", mail("r2@shop", "IOR=*/TAVELORN/*\nJMENO=Ada\nPRIJM=Nová\nEMAIL=Ada@Example.cz\n"
                                      "TEL=777 000 111\n"));
    user.start([] { registry().call("AUTOCTIIORTAVELORN", {Value(true), QString("02")}); });

    const std::vector<Record> eva = partnersOf("02", "PEKARNAZLI");
    ASSERT_EQ(eva.size(), 1u);
    const Record& p = eva[0];
    EXPECT_EQ(p[obprtn::funkce], "Eva");
    EXPECT_EQ(p[obprtn::kontakt], "Malá");
    EXPECT_EQ(p[obprtn::email], "eva@example.cz");
    EXPECT_EQ(p[obprtn::tel], "777 123 456");
    EXPECT_EQ(p[obprtn::tel2], "777 123 456");
    EXPECT_EQ(p[obprtn::nazev], "Pekárna Zlín");
    EXPECT_EQ(p[obprtn::ico], "12345678");
    EXPECT_EQ(p[obprtn::dic], "CZ12345678");
    EXPECT_EQ(p[obprtn::ulice], "Dlouhá 5");
    EXPECT_EQ(p[obprtn::mesto], "Brno");
    EXPECT_EQ(p[obprtn::psc], "60200");
    EXPECT_EQ(p[obprtn::prnazev], "Pekárna – sklad");
    EXPECT_EQ(p[obprtn::prulice], "Skladová 1");
    EXPECT_EQ(p[obprtn::prmesto], "Zlín");
    EXPECT_EQ(p[obprtn::prpsc], "76001");
    EXPECT_EQ(p[obprtn::kontakt2], "PEKARNAZLI");
    EXPECT_EQ(p[obprtn::email2], "EVA@EXAMPLE.CZ");
    EXPECT_TRUE(p[obprtn::odberatel]);

    const std::vector<Record> ada = partnersOf("02", "NOVAADA");
    ASSERT_EQ(ada.size(), 1u);
    EXPECT_EQ(ada[0][obprtn::nazev], "Nová Ada");
    EXPECT_EQ(ada[0][obprtn::email2], "ADA@EXAMPLE.CZ");
    EXPECT_THAT(partnersOf("01", "PEKARNAZLI"), IsEmpty());
    EXPECT_EQ(imap.messageCount(), 0);
    EXPECT_EQ(outgoing.received().size(), 2u) << "each customer is mailed their login";
}

// The order's currency is the order unit's when it names one, else the customer's row's.
TEST_F(WebShopMailEdges, TheOrderTakesTheUnitsCurrencyElseTheCustomersOwn) {
    if (skipped())
        GTEST_SKIP() << imap.missing().toStdString();
    books.addPartner("DVORAK", {{obprtn::nazev, "Dvořák a syn"}, {obprtn::mena, "USD"}});
    const struct {
        const char* unit;
        const char* expected;
    } cases[] = {{"EUR", "EUR"}, {"", "USD"}};
    int n = 0;
    for (const auto& c : cases) {
        books.changeUnit("OP", {{syjedn::mena, QString(c.unit)}});
        const QString id = QString("m%1@shop").arg(++n);
        imap.deliver(QString::number(n), mail(id, "IO=*/TAVELORN/*\nYKID=DVORAK\nKOD1=A1\nKS1=1\n"));
        takeOrders();
        const std::vector<Record> taken = orders();
        ASSERT_EQ(taken.size(), std::size_t(n)) << c.unit << importLog().toStdString();
        QStringList currencies;
        for (const Record& order : taken)
            currencies << order[sypohb::mena];
        EXPECT_TRUE(currencies.contains(c.expected)) << c.unit << ": " << currencies.join(",").toStdString();
    }
}

// A shop that writes š, ž, Š, Ž in ISO 8859-2 inside a mail marked as code page 1250: the four bytes that
// code page 1250 reads as ą, ľ, ©, ® are read as the Czech letters.
TEST_F(WebShopMailEdges, TheFourIsoLettersInACodePage1250MailAreReadAsCzech) {
    if (skipped())
        GTEST_SKIP() << imap.missing().toStdString();
    const QByteArray raw =
        QByteArray("From: shop@kavarna.cz\r\nTo: objednavky@kavarna.cz\r\nSubject: Objednavka\r\n"
                   "Date: Mon, 2 Mar 2026 09:05:07 +0100\r\nMessage-ID: <iso@shop>\r\n"
                   "Content-Type: text/plain; charset=windows-1250\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
                   "IO=*/TAVELORN/*\r\nYKID=NOVAK\r\nKOD1=A1\r\nNAZEV1=") +
        QByteArray("\xB9\xBE\xA9\xAE") + QByteArray("\r\nKS1=1\r\n");
    imap.deliver("1", raw);
    takeOrders();

    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    const std::vector<Record> lines = items(taken[0]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][skpzhb::popis], "šžŠŽ");
}

// An order mail whose import fails stays and is taken again from the start at the next run. The order unit
// refuses new documents at first: the customer Eva is registered (her login mailed), no order is saved, the
// mail stays and is not logged as processed. With the right back, the next run takes the mail again: an
// address already a login is not registered twice here, so the order goes to her code MALAVYROBA with its
// A1 × 3, its confirmation is mailed, and the mail leaves the mailbox, logged once.
TEST_F(WebShopMailEdges, AMailWhoseImportFailedIsTakenAgainAtTheNextRun) {
    if (skipped())
        GTEST_SKIP() << imap.missing().toStdString();
    imap.deliver("1",
                 mail("f1@shop", "IO=*/TAVELORN/*\nJMENO=Eva\nPRIJM=Malá\nEMAIL=eva@example.cz\n"
                                 "TEL=777 123 456\nFIRMA=Malá Výroba s.r.o.\nULICE=Dlouhá 5\nMESTO=Brno\n"
                                 "PSC=60200\nTRVALE=1\nID=EVA@EXAMPLE.CZ\nKOD1=A1\nKS1=3\n"));
    const auto registered = [&] {
        std::vector<Record> found;
        for (const Record& row : partners())
            if (row[obprtn::email2].trimmed() == "EVA@EXAMPLE.CZ")
                found.push_back(row);
        return found;
    };
    firm.set("INS", false, {"OP"});
    takeOrders();
    EXPECT_THAT(orders(), IsEmpty());
    ASSERT_EQ(registered().size(), 1u);
    EXPECT_EQ(registered()[0][obprtn::kod].trimmed(), "MALAVYROBA");
    EXPECT_EQ(outgoing.received().size(), 1u) << "her login only";
    EXPECT_EQ(imap.messageCount(), 1);
    EXPECT_FALSE(fileExists("AUTOIMP\\ZALOHA\\ZPRAC.TXT") &&
                 readText("AUTOIMP\\ZALOHA\\ZPRAC.TXT").contains("eva@example.cz"));

    firm.set("INS", true, {"OP"});
    takeOrders();
    const std::vector<Record> taken = orders();
    ASSERT_EQ(taken.size(), 1u) << importLog().toStdString();
    EXPECT_EQ(taken[0][sypohb::prkod].trimmed(), "MALAVYROBA");
    ASSERT_EQ(items(taken[0]).size(), 1u);
    EXPECT_EQ(items(taken[0])[0][skpzhb::kod], "A1");
    EXPECT_EQ(items(taken[0])[0][skpzhb::mnoz], 3_d);
    EXPECT_EQ(registered().size(), 1u);
    EXPECT_EQ(outgoing.received().size(), 2u) << "and the order's confirmation";
    EXPECT_EQ(imap.messageCount(), 0);
    EXPECT_EQ(readText("AUTOIMP\\ZALOHA\\ZPRAC.TXT").count(QString(79, u'-')), 1);
}

} // namespace
} // namespace tavelorn
