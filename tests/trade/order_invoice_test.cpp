// An invoice made from an order, through the register's "Fakturace" and the order window's "Faktura": the
// partner's terms it takes, and the order's lock while it is written.

#include "codelists/module.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Two permitted orders of ALFA in OP01: A of 4 A1 at 200, then B of 1 A1 at 200; A2 is in stock besides.
struct OrderInvoice : testing::Test {
    OrderInvoice() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        books.write("FP", {{"A1", 10, 100}, {"A2", 10, 50}});
        orderA = books.write("OP", {{"A1", 4, 200}});
        orderB = books.write("OP", {{"A1", 1, 200}});
        books.permit(orderA);
        books.permit(orderB);
    }

    bool locked(const DocumentNumber& order) {
        return !books.header(order)[sypohb::ajmeno].trimmed().isEmpty();
    }

    /// The register's "Fakturace" on an order; the register starts on the last one.
    User& invoiceFromRegister(int row) {
        return user.start([] { GENMODUL("OP"); }).pickRow("doklady", row).click("Fakturace");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    DocumentNumber orderA, orderB;
    User user;
};

TEST_F(OrderInvoice, TheInvoiceKeepsThePartnersMarkUpBaseInItsPriceType) {
    // Price column 3 with the mark-up on the stock price (ONAKPRIR 4) is the price type "34", as a new
    // invoice typed for BETA gets it.
    books.addPartner("BETA", {{obprtn::ocena, "3"}, {obprtn::onakprir, 4}});
    const DocumentNumber order = books.write("OP", {{"A1", 2, 200}}, {.partner = "BETA"});
    books.permit(order);
    invoiceFromRegister(2);
    ASSERT_TRUE(user.title().contains("Nový doklad"));
    EXPECT_EQ(user.text("prkod"), "BETA");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    DocumentNumber invoice;
    for (const Record& header : openHeaders(books.unit("FV")).startingWith(Prefix{"FV01"}))
        invoice = header[sypohb::doklad];
    EXPECT_EQ(books.header(invoice)[sypohb::odoklad], order);
    EXPECT_EQ(books.header(invoice)[sypohb::cena], "34");
}

// A new invoice's window closes once it is saved, whatever the answer to the message after the save; Esc on
// that message closes the message alone, and the register, then in front, stays open for the next key.
TEST_F(OrderInvoice, EscOnTheMessageAfterTheSaveLeavesTheRegisterOpen) {
    user.start([] { GENMODUL("OP"); });
    const QStringList registerAlone = user.windows();
    user.pickRow("doklady", 0).click("Fakturace");
    ASSERT_TRUE(user.title().contains("Nový doklad"));
    user.click("Uložit").sees("Doklad byl uložen").press("ESC");
    EXPECT_EQ(user.windows(), registerAlone);
    int invoices = 0;
    for (const Record& header : openHeaders(books.unit("FV")).startingWith(Prefix{"FV01"}))
        invoices += header[sypohb::odoklad] == Value(orderA);
    EXPECT_EQ(invoices, 1);
}

TEST_F(OrderInvoice, TheOrderIsLetGoHoweverItsInvoiceWindowCloses) {
    // Closed unsaved.
    invoiceFromRegister(0);
    ASSERT_TRUE(user.title().contains("Nový doklad"));
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList({"A1"}));
    EXPECT_TRUE(locked(orderA)) << "while its invoice is written";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    EXPECT_FALSE(locked(orderA));

    // Saved with none of the order's items: A1 goes, A2 at 50 is typed in its place.
    books.addSalePrice("A2", 50);
    firm.set("RYCHLYKOD", true, {.module = "FV"});
    session().gsklokace = "01";
    invoiceFromRegister(0);
    ASSERT_EQ(user.column("polozky", "Kód"), QStringList({"A1"})) << "4 × 200 + 21 % VAT is 968,00 whole";
    user.pickRow("polozky", 0).click("Zruš").sees("Opravdu chcete položku zrušit").click("OK");
    user.page("Zadávání položek").type("polkod", "A2").press("ENTER");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::Contains("A2"));
    EXPECT_THAT(user.column("polozky", "Kód"), testing::Not(testing::Contains("A1")));
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    user.closeWindow();
    EXPECT_EQ(books.request(orderA)[skpzhb::mnozuc], 0_d) << "nothing of the order was invoiced";
    EXPECT_FALSE(locked(orderA));
}

TEST_F(OrderInvoice, TheOrderWindowsFakturaBringsForwardOnlyItsOwnInvoice) {
    user.start([this] { openDocument(orderA, {}, true); });
    const QString windowOfA = user.title();
    user.click("Akce").choose("Faktura");
    ASSERT_TRUE(user.title().contains("Nový doklad"));
    const QString invoiceOfA = user.title();
    EXPECT_TRUE(locked(orderA));

    user.switchTo(windowOfA).click("Akce").choose("Faktura");
    EXPECT_EQ(user.title(), invoiceOfA) << "A's own invoice is brought forward";

    user.start([this] { openDocument(orderB, {}, true); });
    const QString windowOfB = user.title();
    user.click("Akce").choose("Faktura").sees("Akci nelze provést").click("OK");
    EXPECT_EQ(user.title(), windowOfB) << "not A's invoice, which would look like B's";
    EXPECT_FALSE(locked(orderB));

    user.switchTo(invoiceOfA).closeWindow().sees("Změny nejsou uloženy").click("OK");
    EXPECT_FALSE(locked(orderA));
    user.switchTo(windowOfB).click("Akce").choose("Faktura");
    EXPECT_TRUE(user.title().contains("Nový doklad"));
    EXPECT_THAT(user.column("polozky", "Množství"), testing::Contains("1,000")) << "B's invoice";
    EXPECT_TRUE(locked(orderB));
}

// The new invoice's "Převzít" → "z vybraných objednávek" offers the partner's orders of OP01 only; the
// ticked ones give their items, each of its own order, and the first ticked is the invoice's source.
TEST_F(OrderInvoice, ANewInvoiceTakesTheTickedOrdersOfItsPartner) {
    books.addPartner("BETA");
    const DocumentNumber other = books.write("OP", {{"A2", 1, 100}}, {.partner = "BETA"});
    books.permit(other);
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").click("Převzít");
    user.choose("z vybraných objednávek").sees("Doklad nemá zadaného partnera").click("OK");
    user.type("prkod", "ALFA").click("Převzít").choose("z vybraných objednávek");
    ASSERT_EQ(user.rows("polozky").size(), 2u) << "BETA's order is not offered";
    user.pickRow("polozky", 0).click("vyber").pickRow("polozky", 1).click("vyber").click("Pokračovat");

    EditedDocument& invoice = Window::named<basedoklad>("FV0100000000")->document();
    QStringList items;
    for (const Record& row : invoice.items().clone().all()) {
        if (row[skuchb::kod] != u"ZAOKROUHLENI")
            items << row[skuchb::kod] + " " + row[skuchb::mnoz].toString() + " " +
                         row[skuchb::cislopz].left(12);
    }
    EXPECT_EQ(items, (QStringList{"A1 4 " + orderA.text(), "A1 1 " + orderB.text()}));
    EXPECT_EQ(invoice.header()[sypohb::odoklad], orderA);
}

/// The newest invoice of FV01.
DocumentNumber lastInvoiceOf(const Bookkeeper& books) {
    DocumentNumber last;
    for (const Record& header : openHeaders(books.unit("FV")).startingWith(Prefix{"FV01"}))
        last = header[sypohb::doklad];
    return last;
}

// A new invoice made by the register's "Fakturace" takes over what was paid on its order at its first save:
// 4 × 200 with 21 % VAT is 968, less the 300 paid leaves 668 open, and one transfer names both documents.
TEST_F(OrderInvoice, ANewInvoiceFromTheRegisterTakesOverThePaymentOfItsOrder) {
    books.pay(orderA, {.amount = 300});
    invoiceFromRegister(0);
    ASSERT_TRUE(user.title().contains("Nový doklad"));
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber invoice = lastInvoiceOf(books);
    ASSERT_EQ(books.header(invoice)[sypohb::odoklad], orderA);
    EXPECT_EQ(books.openRest(invoice), 668_d);
    std::vector<Record> transfers = openHeaders(books.unit("UP")).startingWith(Prefix{"UP01"}).records();
    ASSERT_EQ(transfers.size(), 1u);
    EXPECT_EQ(transfers[0][sypohb::odoklad], orderA);
    EXPECT_EQ(transfers[0][sypohb::fdoklad], invoice.text());
    EXPECT_EQ(transfers[0][sypohb::popis], "Automatický převod platby z objednávky");
}

// An invoice of items of two orders keeps each order's open item of the advance asked for. The advances of
// 500 on A and 100 on C are asked for in the orders' windows; another installation's copy then lowers them to
// 300 and 40 in the store, which the invoice's save finds. Nothing is paid on either. A is invoiced whole, so
// nothing of it is left to ask an advance for and its open item goes; of C the line of 3 × A2 at 50 is left
// (181,50 with VAT), so its open item is the 40 now asked for.
TEST_F(OrderInvoice, TheSaveKeepsTheAdvanceOfEachOrderItInvoices) {
    books.changeUnit("OP", {{syjedn::iucetno, "315"}});
    const DocumentNumber orderC = books.write("OP", {{"A2", 2, 50}, {"A2", 3, 50}});
    books.permit(orderC);
    const auto advanceLines = [this](const DocumentNumber& order) {
        QStringList lines;
        for (const QString& line : books.postings(order))
            if (line.startsWith("W "))
                lines << line.section(' ', 0, 3);
        return lines;
    };
    for (const auto& [order, advance] : {std::pair{orderA, "500"}, std::pair{orderC, "100"}}) {
        user.start([order] { openDocument(order); }).click("Opravit").page("Platba");
        user.type("fdevcastka", advance).press("TAB").click("Uložit");
    }
    ASSERT_EQ(advanceLines(orderA), QStringList{"W Dr 315 500.00"});
    ASSERT_EQ(advanceLines(orderC), QStringList{"W Dr 315 100.00"});
    books.changeHeader(orderA, {{sypohb::fdevcastka, 300}});
    books.changeHeader(orderC, {{sypohb::fdevcastka, 40}});

    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    user.click("Převzít").choose("z vybraných objednávek");
    ASSERT_EQ(user.rows("polozky").size(), 3u) << "the orders A, B and C";
    user.pickRow("polozky", 0).click("vyber").pickRow("polozky", 2).click("vyber").click("Pokračovat");
    ASSERT_EQ(user.column("polozky", "Kód").mid(0, 3), (QStringList{"A1", "A2", "A2"}));
    user.pickRow("polozky", 2).click("Zruš").sees("Opravdu chcete položku zrušit").click("OK");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    QStringList invoiced;
    for (const Record& line : books.lines(lastInvoiceOf(books)))
        if (line[skuchb::kod] != u"ZAOKROUHLENI")
            invoiced << line[skuchb::kod] + " " + line[skuchb::mnoz].toString();
    ASSERT_EQ(invoiced, (QStringList{"A1 4", "A2 2"}));
    EXPECT_TRUE(advanceLines(orderA).isEmpty()) << "nothing left of A to ask an advance for";
    EXPECT_EQ(advanceLines(orderC), QStringList{"W Dr 315 40.00"});
}

} // namespace
} // namespace tavelorn
