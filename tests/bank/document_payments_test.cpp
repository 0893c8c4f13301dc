// The payments that a saved document writes of itself: the cash payment that its payment type names, and the
// advances that its work items ask for.

#include "consistency/consistency.h"
#include "documents/framework/document_windows.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "handles/ucplat.h"
#include "handles/vkcisl.h"
#include "shop_login.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

class DocumentPayments : public testing::Test {
protected:
    /// A right or setting of the administrator in the first firm, as the rights editor writes it.
    static void grant(const QString& right, const Value& value, const QString& module,
                      const QString& unit = {}) {
        openTable("DATA\\SYPRIS00")
            .insert({{sypris::jmeno, QString("_SPRAVCE")},
                     {sypris::modul, module},
                     {sypris::jednno, unit},
                     {sypris::typ, QString(QChar(char(value.type())))},
                     {sypris::pravo, right},
                     {sypris::val, value.toDisplay()}});
    }

    void logIn() {
        logInToTheShop(shell, books);
        books->addSalePrice("A1", 100);
        books->write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    /// The payment type PRODEJ, paid by a document of the direct sale PP01, which holds items.
    void paidByDirectSale() {
        books->unit("FV").open(ucplat::table, "platba").insert({{ucplat::platba, "PRODEJ"},
                                                                 {ucplat::popis, "Přímým prodejem"},
                                                                 {ucplat::modul, "PP"},
                                                                 {ucplat::jednno, "01"}});
    }

    /// The work item that pays documents names the module and unit that it pays.
    void payingWorkFor(const QString& paid) {
        Cursor work = books->unit("FV").open(vkcisl::table, "kod");
        ASSERT_TRUE(work.seek("UHRADA_DOKLADU"));
        work.update(Record(work.record()).set(vkcisl::prkod, paid));
    }

    /// A new issued invoice of ALFA, paid as `payment` says, with one line, saved in its window.
    void enterInvoice(const QString& payment, const QString& code, const QString& price) {
        user.choose("Prodej", "Faktury vydané").click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA").page("Platba").pick("platba", payment);
        user.click("Vlož").type("kod", code).page("Cena").type("mnoz", "1").type("djcena", price);
        user.press("TAB").click("Ulož").click("Skončit");
        user.click("Uložit");
    }

    /// A new received order of ALFA for a piece of work at 1000, saved in its window.
    void enterOrder(const QString& code) {
        user.choose("Prodej", "Objednávky přijaté").click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA");
        user.click("Vlož").type("kod", code).page("Cena").type("neuctmn", "1").type("djcena", "1000");
        user.press("TAB").click("Ulož").click("Skončit");
        user.click("Uložit");
    }

    std::vector<Record> documents(const QString& prefix) {
        return openHeaders(books->unit(prefix.left(2))).startingWith(Prefix{prefix}).records();
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(DocumentPayments, AnInvoicePaidInCashOffersItsCashReceiptAndWritesIt) {
    // A new firm names PLATDOKLAD in POULOZENI of its invoices, orders and service documents.
    logIn();
    enterInvoice("HOTOVE", "A1", "100");
    user.sees("Chcete hned zapsat úhradu dokladu?").click("OK");
    user.sees("Doklad byl uložen").click("Zrušit"); // the cash receipt, saved in its own window
    user.sees("Doklad byl uložen").click("Zrušit");

    const std::vector<Record> receipts = documents("PO01");
    ASSERT_EQ(receipts.size(), 1u);
    const DocumentNumber invoice = documents("FV01").back()[sypohb::doklad];
    EXPECT_EQ(DocumentNumber(receipts[0][sypohb::odoklad]), invoice);
    EXPECT_EQ(receipts[0][sypohb::devcastka], 121_d);
    EXPECT_EQ(books->openRest(invoice), 0_d);
    EXPECT_THAT(books->postings(receipts[0][sypohb::doklad]),
                UnorderedElementsAre("A Dr 211 121.00", "Z Cr 311 121.00 {" + invoice.text() + "}"));

    // Declined, or paid by transfer, nothing is written.
    enterInvoice("HOTOVE", "A1", "100");
    user.sees("Chcete hned zapsat úhradu dokladu?").click("Zrušit");
    user.sees("Doklad byl uložen").click("Zrušit");
    enterInvoice("PREVOD", "A1", "100");
    user.sees("Doklad byl uložen").click("Zrušit");
    EXPECT_EQ(documents("PO01").size(), 1u);
}

// Worked by hand: a payment type that names the direct sale PP01, whose documents hold items and so take no
// amount of their own from what they pay. The invoice of 1 × A1 at 100 and 21 % VAT is open for 121; its
// payment is one line of the work item that pays the invoices of FV01: "Úhrada dokladu" and the invoice's
// number, 1 × 121 with the 21 contained in it (121 × 21 / 121), which, bearing VAT, settles no open item.
TEST_F(DocumentPayments, APaymentWithItemsGetsOneLineOfTheOpenAmount) {
    logIn();
    paidByDirectSale();
    payingWorkFor("FV01");
    enterInvoice("PRODEJ", "A1", "100");
    user.sees("Chcete hned zapsat úhradu dokladu?").click("OK");
    while (user.isAsked("Doklad byl uložen"))
        user.click("Zrušit");
    const DocumentNumber invoice = documents("FV01").back()[sypohb::doklad];
    const std::vector<Record> sales = documents("PP01");
    ASSERT_EQ(sales.size(), 1u) << "the payment is written";
    EXPECT_EQ(DocumentNumber(sales[0][sypohb::odoklad]), invoice);
    const std::vector<Record> lines = books->lines(sales[0][sypohb::doklad]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][skuchb::kod].trimmed(), "UHRADA_DOKLADU");
    EXPECT_EQ(lines[0][skuchb::typ], "VK");
    EXPECT_EQ(lines[0][skuchb::popis].trimmed(), "Úhrada dokladu " + invoice.text());
    EXPECT_EQ(lines[0][skuchb::mnoz], 1_d);
    EXPECT_EQ(lines[0][skuchb::dcena], 121_d);
    EXPECT_EQ(lines[0][skuchb::cena], 121_d);
    EXPECT_EQ(lines[0][skuchb::cenadph], 21_d);
    EXPECT_EQ(lines[0][skuchb::dcenadph], 21_d);
    EXPECT_TRUE(lines[0][skuchb::saldo].isEmpty());
    EXPECT_EQ(sales[0][sypohb::devcastka], 121_d);
}

// Worked by hand: an order of 1 × A1 at 1000 asks an advance of 500, paid at once by the direct sale PP01
// through the work item that pays the orders of OP01. The sale's line is 1 × 500 with the 21 % contained in
// it, 500 × 21 / 121 = 86.776 → 86.78; the order gets the line back as its deduction: 1 × 500 permitted,
// −500 and −86.78, on the other stock side. A work item that pays the orders of the whole module (OP and two
// blanks) makes the sale's line as well, but no deduction.
TEST_F(DocumentPayments, AnOrderPaidByAPaymentWithItemsIsGivenItsDeduction) {
    logIn();
    paidByDirectSale();
    for (const auto& [pays, deducts] : {std::pair{"OP01", true}, std::pair{"OP  ", false}}) {
        SCOPED_TRACE(pays);
        payingWorkFor(pays);
        user.choose("Prodej", "Objednávky přijaté").click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA").page("Platba").pick("platba", "PRODEJ");
        user.click("Vlož").type("kod", "A1").page("Cena").type("neuctmn", "1").type("djcena", "1000");
        user.press("TAB").click("Ulož").click("Skončit");
        user.page("Platba").retype("fdevcastka", "500").press("TAB");
        user.click("Uložit").sees("Chcete hned zapsat úhradu dokladu?").click("OK");
        while (user.isAsked("Doklad byl uložen"))
            user.click("Zrušit");
        const DocumentNumber order = documents("OP01").back()[sypohb::doklad];
        const std::vector<Record> paying = books->lines(documents("PP01").back()[sypohb::doklad]);
        ASSERT_EQ(paying.size(), 1u);
        EXPECT_EQ(paying[0][skuchb::popis].trimmed(), "Úhrada dokladu " + order.text());
        EXPECT_EQ(paying[0][skuchb::dcena], 500_d);
        EXPECT_EQ(paying[0][skuchb::dcenadph], 86.78_d);

        std::vector<Record> deductions;
        for (const Record& line : books->lines(order))
            if (line[skpzhb::kod].trimmed() == u"UHRADA_DOKLADU")
                deductions.push_back(line);
        if (!deducts) {
            EXPECT_THAT(deductions, IsEmpty());
            continue;
        }
        ASSERT_EQ(deductions.size(), 1u);
        const Record& deduction = deductions[0];
        EXPECT_EQ(deduction[skpzhb::cislopz], order.itemKey(2)) << "numbered after the order's own item";
        EXPECT_EQ(deduction[skpzhb::typ], "VK");
        EXPECT_EQ(deduction[skpzhb::popis].trimmed(), "Úhrada dokladu " + order.text());
        EXPECT_EQ(deduction[skpzhb::mnoz], 1_d);
        EXPECT_EQ(deduction[skpzhb::mnpovo], 1_d);
        EXPECT_EQ(deduction[skpzhb::djcena], 500_d);
        EXPECT_EQ(deduction[skpzhb::dcena], -500_d);
        EXPECT_EQ(deduction[skpzhb::cena], -500_d);
        EXPECT_EQ(deduction[skpzhb::dcenadph], -86.78_d);
        EXPECT_EQ(deduction[skpzhb::cenadph], -86.78_d);
        EXPECT_EQ(deduction[skpzhb::skstr], !paying[0][skuchb::skstr]);
        EXPECT_EQ(deduction[skpzhb::ucstr], paying[0][skuchb::skstr]);
        EXPECT_EQ(deduction[skpzhb::prkod], "ALFA");
    }
    EXPECT_THAT(checkBooks(session().firm()), IsEmpty());
}

// Worked by hand: an order in euros asking an advance of 20 EUR, paid at once by the direct sale PP01 kept in
// euros, at the day's rate of 25. The sale's line is 1 × 20 EUR, at home 20 × 25 = 500.00 with the 21 %
// contained in it, 500 × 21 / 121 = 86.78, which is 86.78 / 25 = 3.47 EUR. Saved, a document in euros books
// what its printed figures are worth at its rate: the VAT 3.47 × 25 = 86.75 and the base 413.25. The order
// gets the line back as its deduction.
TEST_F(DocumentPayments, AnAdvanceInEurosPaidInEurosIsItsLineConvertedAtThePaymentsRate) {
    logIn();
    books->addRate("EUR", Date(2026, 3, 2), 25);
    books->changeUnit("PP", {{syjedn::mena, "EUR"}});
    paidByDirectSale();
    payingWorkFor("OP01");
    const DocumentNumber order = books->write(
        "OP", {{"A1", 1, 40}},
        {.currency = "EUR", .rate = 25, .fields = {{sypohb::platba, "PRODEJ"}, {sypohb::fdevcastka, 20}}});
    user.start([order] { openDocument(order); }).click("Opravit").click("Uložit");
    user.sees("Chcete hned zapsat úhradu dokladu?").click("OK");
    while (user.isAsked("Doklad byl uložen"))
        user.click("Zrušit");
    const std::vector<Record> sales = documents("PP01");
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0][sypohb::mena].trimmed(), "EUR");
    const std::vector<Record> lines = books->lines(sales[0][sypohb::doklad]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][skuchb::dcena], 20_d);
    EXPECT_EQ(lines[0][skuchb::cena], 500_d);
    EXPECT_EQ(lines[0][skuchb::dcenadph], 3.47_d);
    EXPECT_EQ(lines[0][skuchb::cenadph], 86.75_d);
    std::vector<Record> deductions;
    for (const Record& line : books->lines(order))
        if (line[skpzhb::kod].trimmed() == u"UHRADA_DOKLADU")
            deductions.push_back(line);
    ASSERT_EQ(deductions.size(), 1u);
    EXPECT_EQ(deductions[0][skpzhb::djcena], 20_d);
    EXPECT_EQ(deductions[0][skpzhb::dcena], -20_d);
    EXPECT_EQ(deductions[0][skpzhb::cena], -500_d);
    EXPECT_EQ(deductions[0][skpzhb::dcenadph], -3.47_d);
}

TEST_F(DocumentPayments, AnInvoicePaidInFullIsSavedAgainWithoutTheQuestion) {
    logIn();
    const DocumentNumber invoice =
        books->write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::platba, "HOTOVE"}}});
    books->pay(invoice);
    ASSERT_EQ(books->openRest(invoice), 0_d);
    const size_t receipts = documents("PO01").size();
    user.start([invoice] { openDocument(invoice); }).click("Opravit").click("Uložit");
    EXPECT_FALSE(user.isAsked("Chcete hned zapsat úhradu dokladu?"));
    while (user.isAsked("Doklad byl uložen"))
        user.click("Zrušit");
    EXPECT_EQ(documents("PO01").size(), receipts);
}

TEST_F(DocumentPayments, WhoMayNotWriteCashReceiptsIsNotAsked) {
    grant("POULOZENI", "PLATDOKLAD", "FV");
    grant("INSP", false, "PO", "01");
    logIn();
    enterInvoice("HOTOVE", "A1", "100");
    user.sees("Doklad byl uložen").click("Zrušit");
    EXPECT_TRUE(documents("PO01").empty());
}

/// A work item of a group that pays documents, on an order, asks for an advance of the unit that the work
/// item names, for the partner of the order and its amount without VAT.
TEST_F(DocumentPayments, AWorkItemThatPaysADocumentAsksForAnAdvance) {
    grant("POULOZOBJ", "KZUCTZAL", "OP");
    grant("SKTYP", "VK", "OP");
    grant("PLATPOL", true, "OP");
    logIn();
    Cursor work = books->unit("FV").open(vkcisl::table, "kod");
    work.seek("UHRADA_DOKLADU");
    work.update(Record(work.record()).set(vkcisl::prkod, "ZP01"));

    enterOrder("UHRADA_DOKLADU");
    user.sees("Doklad byl uložen").click("Zrušit"); // the advance's own save
    user.sees("Doklad byl uložen").click("Zrušit");
    const std::vector<Record> advances = documents("ZP01");
    ASSERT_EQ(advances.size(), 1u);
    EXPECT_EQ(advances[0][sypohb::prkod], "ALFA");
    EXPECT_EQ(advances[0][sypohb::fdevcastka], 1000_d);

    books->addWork("W1");
    enterOrder("W1");
    user.sees("Doklad byl uložen").click("Zrušit");
    EXPECT_EQ(documents("ZP01").size(), 1u) << "other work asks for nothing";
}

struct PaymentDates {
    std::vector<const char*> rights;
    Field<Date> taken; ///< of the invoice, for both dates of the payment
};

class PaymentDatesOfTheInvoice : public DocumentPayments, public WithParamInterface<PaymentDates> {};

/// The cash receipt is dated today, or under DATDLEVYST, DATDLESPL and DATDLEPH of the unit by the invoice's
/// issue, due or tax date, the later right winning.
TEST_P(PaymentDatesOfTheInvoice, AreTakenByTheRightsOfTheCashUnit) {
    grant("POULOZENI", "PLATDOKLAD", "FV");
    for (const char* right : GetParam().rights)
        grant(right, true, "PO", "01");
    logIn();
    user.choose("Prodej", "Faktury vydané").click("Nový doklad");
    user.type("vystdat", "10.03.2026").type("phdat", "12.03.2026");
    user.page("Plátce").type("prkod", "ALFA").page("Platba").pick("platba", "HOTOVE");
    user.click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "1").type("djcena", "100");
    user.press("TAB").click("Ulož").click("Skončit");
    user.click("Uložit").sees("Chcete hned zapsat úhradu dokladu?").click("OK");
    user.sees("Doklad byl uložen").click("Zrušit"); // the cash receipt, saved in its own window
    user.sees("Doklad byl uložen").click("Zrušit");

    const Record invoice = documents("FV01").back();
    const Record receipt = documents("PO01").at(0);
    const Date expected = GetParam().rights.empty() ? session().gdatum : invoice[GetParam().taken];
    EXPECT_EQ(receipt[sypohb::vystdat], expected);
    EXPECT_EQ(receipt[sypohb::phdat], expected);
}

INSTANTIATE_TEST_SUITE_P(, PaymentDatesOfTheInvoice,
                         Values(PaymentDates{{}, sypohb::vystdat},
                                PaymentDates{{"DATDLEVYST"}, sypohb::vystdat},
                                PaymentDates{{"DATDLESPL"}, sypohb::spldat},
                                PaymentDates{{"DATDLEVYST", "DATDLEPH"}, sypohb::phdat}));

} // namespace
} // namespace tavelorn
