/*
 * Fills the header of an issued invoice through its window and checks what the window shows, what
 * the header record holds and what reaches the ledger. The tests share stock of A1, two EUR rates
 * and a partner with 21 days to pay, and most expected dates and prices follow from these. A
 * typical test types the header, adds an item, saves, and then reads the stored records through a
 * cursor or opens the invoice again.
 */
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <QRegularExpression>
#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A user writing the header of a new issued invoice of unit FV01 to a partner with terms of his own.
struct IssuedInvoiceHeader : testing::Test {
    // The two rates lie on either side of 27 February, the date that the currency tests type: 24,8
    // holds from 20 February and 25,1 from 1 March. The rate shown therefore tells which date was
    // used. The 21 days in ospllen give the due dates below.
    IssuedInvoiceHeader() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 100, 100}});
        books.addRate("EUR", Date(2026, 2, 20), 24.8_d);
        books.addRate("EUR", Date(2026, 3, 1), 25.1_d);
        books.addPartner("BETA", {{obprtn::nazev, "Beta s.r.o."},
                                  {obprtn::ulice, "Dlouhá 12"},
                                  {obprtn::mesto, "Brno"},
                                  {obprtn::psc, "602 00"},
                                  {obprtn::ico, "12345678"},
                                  {obprtn::ospllen, 21}});
    }

    // books is built on the database of firm, so firm has to be declared before it.
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(IssuedInvoiceHeader, APartnerAndAForeignCurrencyFillTheHeaderAndStayAfterReopening) {
    user.start([] { openNewDocument("FV", "01"); });
    user.page("Plátce").type("prkod", "BETA").type("doklno", "OBJ-7");
    EXPECT_EQ(user.text("nazev"), "Beta s.r.o.");
    EXPECT_EQ(user.text("mesto"), "Brno");
    EXPECT_EQ(user.text("ico"), "12345678");

    // An earlier issue date moves the due date by the partner's days.
    user.type("vystdat", "27.02.2026").type("phdat", "27.02.2026").page("Platba");
    // 27 February plus 21 days is 20 March, as February 2026 has 28 days.
    EXPECT_EQ(user.text("spldat"), "20.03.2026");

    // The currency takes the rate of the tax-point date, the latest before it.
    EXPECT_FALSE(user.isVisible("kurzmn"));
    user.type("mena", "EUR").page("Ostatní");
    ASSERT_TRUE(user.isVisible("kurzmn"));
    // On 27 February the latest rate is that of 20 February; the working date, 2 March, would have
    // given 25,100.
    EXPECT_EQ(user.text("kurzmn"), "24,800");

    user.click("Vlož").type("kod", "A1").page("Cena").type("dphkod", "T21").type("mnoz", "2");
    user.type("djcena", "10").click("Ulož").click("Skončit");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    Cursor headers = openHeaders(books.unit("FV"));
    // The fixture writes no issued invoice, so the first header found in FV01 is the one just
    // saved.
    ASSERT_TRUE(headers.seek(Prefix{"FV01"}));
    const Record saved = headers.record();
    EXPECT_EQ(saved[sypohb::prkod], "BETA");
    EXPECT_EQ(saved[sypohb::nazev], "Beta s.r.o.");
    EXPECT_EQ(saved[sypohb::kodp], "TUZ");
    EXPECT_EQ(saved[sypohb::vystdat], Date(2026, 2, 27));
    EXPECT_EQ(saved[sypohb::spldat], Date(2026, 3, 20));
    EXPECT_EQ(saved[sypohb::mena], "EUR");
    EXPECT_EQ(saved[sypohb::kurzmn], 24.8_d);

    // The number is copied into the lambda, and the invoice is opened again from the stored data,
    // which shows that the fields were saved and not merely displayed.
    user.start([number = saved[sypohb::doklad]] { openDocument(number); });
    EXPECT_TRUE(user.isVisible("detail")); // the links, while the invoice is only viewed
    EXPECT_EQ(user.text("kurzmn"), "24,800");
    user.page("Plátce");
    EXPECT_EQ(user.text("prkod"), "BETA");
    EXPECT_EQ(user.text("ulice"), "Dlouhá 12");
    EXPECT_EQ(user.text("doklno"), "OBJ-7");
}

TEST_F(IssuedInvoiceHeader, ARateFollowsTheIssueDateOnlyWhenTheDateChanges) {
    firm.set("PREPKURZ", true, {.module = "FV"});
    firm.set("KURZVDAT", true, {.module = "FV"});
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "BETA");
    user.type("mena", "EUR").type("vystdat", "27.02.2026").press("TAB").page("Ostatní");
    EXPECT_EQ(user.text("kurzmn"), "24,800") << "a new issue date fetches the rate of its day";

    // The typed 30 matches neither stored rate, so a rate fetched again would be noticed.
    user.type("kurzmn", "30");
    user.click("Vlož").type("kod", "A1").page("Cena").type("dphkod", "T21").type("mnoz", "2");
    user.type("djcena", "10").click("Ulož").click("Skončit");
    // The same date is typed once more after the item is in, since a rate fetched now would also
    // put the item's price in doubt.
    user.type("vystdat", "27.02.2026").press("TAB").page("Ostatní");
    EXPECT_EQ(user.text("kurzmn"), "30,000") << "an issue date left as it was keeps the typed rate";
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    Cursor headers = openHeaders(books.unit("FV"));
    ASSERT_TRUE(headers.seek(Prefix{"FV01"}));
    const DocumentNumber saved = headers[sypohb::doklad];
    EXPECT_EQ(headers[sypohb::kurzmn], 30_d);
    const std::vector<Record> lines = books.lines(saved);
    const auto goods = std::ranges::find(lines, "A1", [](const Record& line) { return line[skuchb::kod]; });
    ASSERT_NE(goods, lines.end());
    // Two pieces at 10 EUR and a rate of 30 make 600 Kč, and with 21 % VAT 726. At the rate 24,8
    // it would be 600,16.
    EXPECT_EQ((*goods)[skuchb::cena], 726_d) << "the item stays priced at the typed rate";
}

TEST_F(IssuedInvoiceHeader, TheUnitsOwnPartnerFillsANewInvoice) {
    // The unit names its partner by code and by the partner's unit, so both fields are set
    // together, before the new invoice is opened.
    books.changeUnit("FV", {{syjedn::prkod, "BETA"}, {syjedn::prno, books.unit("FV").partnerUnit()}});
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce");
    EXPECT_EQ(user.text("prkod"), "BETA");
    EXPECT_EQ(user.text("nazev"), "Beta s.r.o.");
    user.page("Platba");
    // 2 March plus the partner's 21 days is 23 March.
    EXPECT_EQ(user.text("spldat"), "23.03.2026");
}

TEST_F(IssuedInvoiceHeader, TheLedgerTakesAnotherHeaderAccountOnlyWithTheSave) {
    firm.set("JINYUCET", true, {.module = "FV"});
    // The account is entered in the chart for FV 01 before it is typed into an invoice, with both
    // sides permitted.
    books.unit("FV")
        .open(uctype::table)
        .insert({{uctype::ucetno, "311900"},
                 {uctype::popis, "Odběratelé ze zahraničí"},
                 {uctype::ucettyp, "A"},
                 {uctype::md, true},
                 {uctype::dal, true},
                 {uctype::rmd, true},
                 {uctype::rdal, true},
                 {uctype::modul, "FV"},
                 {uctype::jednno, "01"}});
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 200}});
    // Postings that begin with "A " belong to the header. One is expected; if there are none or
    // several, they are joined into one text, so that the checks below fail and show what was
    // found.
    const auto headerLine = [&] {
        const QStringList lines = books.postings(sold).filter(QRegularExpression("^A "));
        return lines.size() == 1 ? lines.front() : lines.join(" | ");
    };
    const QString before = headerLine();
    // The spaces around 311 keep 311900 from matching. The replacement further down relies on the
    // same spaces.
    ASSERT_TRUE(before.contains(" 311 ")) << before.toStdString();

    user.start([=] { openDocument(sold); }).click("Opravit").type("ucetno", "311900").press("TAB");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    // The account was typed and its field left, yet the edit was given up, so neither the posting
    // nor the header may have changed.
    EXPECT_EQ(headerLine(), before) << "an edit given up leaves the ledger";
    EXPECT_EQ(books.header(sold)[sypohb::ucetno].trimmed(), "311");

    user.start([=] { openDocument(sold); }).click("Opravit").type("ucetno", "311900").press("TAB");
    user.click("Uložit");
    // replace changes the string it is called on, so it works on a copy of before. The rest of the
    // line, apart from the account, must stay as it was.
    EXPECT_EQ(headerLine(), QString(before).replace(" 311 ", " 311900 "));
    EXPECT_EQ(books.header(sold)[sypohb::ucetno].trimmed(), "311900");
}

TEST_F(IssuedInvoiceHeader, TheItemPostingsReferToTheTaxableSupplyDate) {
    user.start([] { openNewDocument("FV", "01"); })
        .type("phdat", "25.02.2026")
        .page("Plátce")
        .type("prkod", "BETA");
    user.click("Vlož").type("kod", "A1").page("Cena").type("dphkod", "T21").type("mnoz", "2");
    user.type("djcena", "200").click("Ulož").click("Skončit");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    Cursor headers = openHeaders(books.unit("FV"));
    ASSERT_TRUE(headers.seek(Prefix{"FV01"}));
    const DocumentNumber saved = headers[sypohb::doklad];
    Cursor ledger = books.unit("FV").open(uckohb::table, "doklad");
    int itemLines = 0;
    for (const Record& line : ledger.startingWith(saved, Prefix{"B"})) {
        EXPECT_EQ(line[uckohb::odkazd], Date(2026, 2, 25)) << line[uckohb::ucetno].toStdString();
        ++itemLines;
    }
    // Without this count the test would pass when no item posting exists at all, as the loop would
    // check nothing.
    EXPECT_GT(itemLines, 0);
}

TEST_F(IssuedInvoiceHeader, UnderNeuctdobrAnInvoiceWithoutATaxableSupplyDateIsSavedUnposted) {
    firm.set("NEPLNPHDAT", true, {.module = "FV"});
    firm.set("NEUCTDOBR", true, {.module = "FV"});
    // The flag must be on before the save, or the missing postings would prove nothing about
    // NEUCTDOBR and the last check could not show that it is on again.
    ASSERT_TRUE(session().g_uconline);
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "BETA");
    EXPECT_EQ(user.text("phdat"), "") << "NEPLNPHDAT leaves the date to the user";
    user.click("Vlož").type("kod", "A1").page("Cena").type("dphkod", "T21").type("mnoz", "2");
    user.type("djcena", "200").click("Ulož").click("Skončit");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    Cursor headers = openHeaders(books.unit("FV"));
    ASSERT_TRUE(headers.seek(Prefix{"FV01"}));
    EXPECT_TRUE(headers[sypohb::phdat].isEmpty());
    // The invoice itself is stored, with its item and an empty date; the ledger alone gets
    // nothing.
    EXPECT_EQ(books.postings(headers[sypohb::doklad]), QStringList()) << "no line without a date";
    EXPECT_TRUE(session().g_uconline) << "only that save posted nothing";
}

// The priority on "Příjemce" is a spinner of 0 to 9.
TEST_F(IssuedInvoiceHeader, ThePriorityKeepsToItsRange) {
    user.start([] { openNewDocument("FV", "01"); }).page("Příjemce");
    user.type("priorita", "9").press("TAB");
    EXPECT_EQ(user.text("priorita"), "9");
    user.type("priorita", "-1").press("TAB");
    // The minus sign is dropped as it is typed, so "-1" becomes 1 and no message appears.
    EXPECT_EQ(user.text("priorita"), "1") << "a range from 0 takes no minus sign";
    user.type("priorita", "10").press("TAB").sees("Zadejte číslo od 0 do 9.");
    EXPECT_EQ(user.focus(), "priorita");
    // 0, the lower end of the range, replaces the refused 10 before the window is closed.
    user.type("priorita", "0").press("TAB");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// The weight is a spinner of 0 to 99999999 with three decimals; the box groups the thousands as it shows
// them.
TEST_F(IssuedInvoiceHeader, TheWeightKeepsToItsRange) {
    // Both the plain and the no-break space are removed, so that the comparison does not depend on
    // how thousands are grouped: "1 234,500" would become "1234,500".
    const auto weight = [this] { return user.text("kssest").remove(QChar(' ')).remove(QChar(0xa0)); };
    user.start([] { openNewDocument("FV", "01"); }).page("Příjemce");
    // The upper limit is a whole number, but the three decimals may still be filled: 99999999,999
    // is accepted, while 100000000 below is not.
    user.type("kssest", "99999999,999").press("TAB");
    EXPECT_EQ(weight(), "99999999,999") << "the largest weight";
    user.type("kssest", "-1").press("TAB");
    EXPECT_EQ(weight(), "1,000") << "a range from 0 takes no minus sign";
    user.type("kssest", "100000000").press("TAB").sees("Zadejte číslo od 0 do 99999999.");
    EXPECT_EQ(user.focus(), "kssest") << "one over the largest is refused";
    // A valid weight replaces the refused one, and it is shown filled up to three decimals.
    user.type("kssest", "1,5").press("TAB");
    EXPECT_EQ(weight(), "1,500");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
