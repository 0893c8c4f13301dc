/*
 * Calls the posting functions directly on a test firm and checks the journal lines, document
 * headers and order items they leave behind. Most tests write their documents through `books`, run
 * one function or a payment, then compare the document's postings as text. Messages and questions
 * are queued with `user.expect` before the call that raises them, in the order they will appear.
 * Settings, accounts and paid amounts persist within a test, so later steps and later loop passes
 * build on earlier ones.
 */
#include "core/writes/guarded_transaction.h"
#include "documents/posting/conversions.h"
#include "documents/posting/cost_items.h"
#include "documents/posting/document_postings.h"
#include "documents/posting/exchange_differences.h"
#include "documents/posting/open_item_list.h"
#include "documents/posting/over_payment.h"
#include "documents/posting/payment_transfer.h"
#include "documents/posting/posting_window.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckodz.h"
#include "handles/uckohb.h"
#include "handles/ucmeny.h"
#include "handles/uctype.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "support/books_test.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

class Posting : public BooksTest {
protected:
    // W carries the VAT code N0, so the tests can reckon with bare prices: a sale of 1000 has 1000
    // open.
    Posting() { books.addWork("W", {{skcisl::dphprod, "N0"}}); }

    /// A cash receipt, not posted yet.
    DocumentNumber receipt(Decimal amount) {
        // The tests leave a receipt with one side posted, or with nothing posted, so it need not
        // balance.
        endsBalanced = false;
        // The amount goes in twice because the receipt is in crowns, where the currency amount and
        // the crown amount are equal. `ucstr` true puts it on the debit side of 211.
        const Changes header{{sypohb::ucetno, "211"},  {sypohb::ucstr, true},
                             {sypohb::mena, "Kč"},     {sypohb::devcastka, amount},
                             {sypohb::castka, amount}, {sypohb::stredisko, "HLAV"}};
        return openHeaders(cash).insert(header, WriteContext(cash))[sypohb::doklad];
    }

    // The account must already exist: the update writes to the row that the seek has found.
    void changeAccount(const QString& number, const Changes& changes) {
        Cursor accounts = cash.open(uctype::table, "ucetno");
        accounts.seek(number);
        accounts.update(changes);
    }

    const Unit cash = books.unit("PO");
};

TEST_F(Posting, Conversions) {
    // The rate of HUF is quoted for 100 units, so 1000 HUF at 25.4 are 1000 / 100 × 25.4 = 254.
    // XXX is unknown here and its amount comes back unchanged.
    cash.open(ucmeny::table).insert({{ucmeny::mena, "HUF"}, {ucmeny::jednotka, 100}});
    EXPECT_EQ(PlnCastky(cash, 1000, "HUF", 25.4_d), 254_d);
    EXPECT_EQ(PlnCastky(cash, 1000, "XXX", 25.4_d), 1000_d);
    EXPECT_EQ(VratDCastku(cash, 254, "HUF", 25.4_d), 1000_d);
    // The 150 EUR match the -150 of the balance exactly. With the flag set the result is the
    // balance's own crowns with the sign turned, 3811.27, so no remainder is left; without it the
    // rate decides, 150 × 25 = 3750.
    EXPECT_EQ(PlnUcCastky(cash, 150, "EUR", 25, true, {-3811.27_d, -150}), 3811.27_d);
    EXPECT_EQ(PlnUcCastky(cash, 150, "EUR", 25, false, {-3811.27_d, -150}), 3750_d);

    books.addRate("EUR", Date(2026, 1, 1), 25);
    Decimal rate;
    // The result is reckoned from the crowns of the pair and not from its 400 HUF: 100 / 25 = 4
    // EUR. The rate of 1 January still serves on 1 February and is handed back in `rate`.
    EXPECT_EQ(PlnSaldoC(cash, "EUR", {100, 400}, "HUF", Date(2026, 2, 1), rate), 4_d);
    EXPECT_EQ(rate, 25_d);
    // This setting makes the rate a divisor, while the 100 units still count: 1000 / 0.25 × 100 =
    // 400000. It comes last because it would change the conversions above.
    firm.set("REVERZKURZ", true, {"UC"});
    EXPECT_EQ(PlnCastky(cash, 1000, "HUF", 0.25_d), 400000_d);
}

TEST_F(Posting, TheHeaderLineFollowsItsHeaderToAnyAccountThatTakesIt) {
    const DocumentNumber document = receipt(100);
    EXPECT_TRUE(KontujHlav(cash, document));
    Cursor header = openHeaders(cash);
    // The header is updated before the transaction starts, so it keeps the new account even when
    // the posting is refused.
    const auto moveTo = [&](const QString& account) {
        header.seek(document);
        header.update({{sypohb::ucetno, account}});
        GuardedTransaction transaction(firm.database());
        const bool posted = KontujHlav(cash, document);
        transaction.commit();
        return posted;
    };
    // The receipt's header says HLAV, so finding BANK on the line proves that the account's own
    // default centre wins.
    changeAccount("221", {{uctype::stredisko, true}, {uctype::stdstred, "BANK"}});
    EXPECT_TRUE(moveTo("221"));
    EXPECT_EQ(cash.open(uckohb::table, "doklad").startingWith(document).records().at(0)[uckohb::stredisko],
              "BANK");

    // The receipt posts on debit, which 211 no longer takes. The messages answer the two moves in
    // turn: UCKONT 2 for 999, UCKONT 3 for 211.
    changeAccount("211", {{uctype::md, false}});
    user.expect("UCKONT 2").expect("UCKONT 3");
    EXPECT_FALSE(moveTo("999"));
    EXPECT_FALSE(moveTo("211"));
    // A refused move leaves the earlier line alone, so the posting stays on 221 although the
    // header now names 211.
    expectPostings(document, {"A Dr 221 100.00"});
}

TEST_F(Posting, APaymentSettlesNoMoreThanIsOpenAndOnlyOnce) {
    const DocumentNumber sale = books.write("FV", {{"W", 1, 1000}});
    const DocumentNumber credit = books.credit(sale);
    // The rows depend on their order. The first payment leaves 1000 - 300 = 700 of the sale open,
    // so the 1200 after it settles 700 and no more. The credit note runs the same way with
    // negative amounts.
    for (const auto& [paid, amount, settled] : std::vector<std::tuple<DocumentNumber, Decimal, Decimal>>{
             {sale, 300, 300}, {sale, 1200, 700}, {credit, -300, -300}, {credit, -1200, -700}}) {
        const DocumentNumber payment = receipt(amount);
        KontujHlav(cash, payment);
        KontujPlat(cash, payment, paid);
        // The repeated call must add nothing: a single Z line is expected below.
        KontujPlat(cash, payment, paid);
        expectPostings(payment, {"A Dr 211 " + amount.toString(2), "Z Cr 311 " + settled.toString(2) + " {}"},
                       paid);
    }
}

TEST_F(Posting, AnInvoiceInTheHomeCurrencyIsPaidInEuros) {
    const DocumentNumber sale = books.write("FV", {{"W", 1, 250}});
    const DocumentNumber payment = receipt(256);
    // The line is stored as the payment brought it: 10 EUR worth 256 crowns, set against an open
    // item of 250 crowns.
    const Record line = cash.open(uckohb::table)
                            .insert({{uckohb::doklad, payment},
                                     {uckohb::pricina, "Z"},
                                     {uckohb::ucetno, "311"},
                                     {uckohb::castka, 256},
                                     {uckohb::dmena, "EUR"},
                                     {uckohb::dcastka, 10},
                                     {uckohb::saldo, sale},
                                     {uckohb::smena, "Kč"},
                                     {uckohb::scastka, 250}},
                                    WriteContext(cash));
    // The line is cut down to the 250 that the invoice had open, and the remaining 256 - 250 = 6
    // go to 663 under the cause D.
    EXPECT_TRUE(KurzRozdil(cash, line[uckohb::ident]));
    expectPostings(payment, {"Z Cr 311 250.00 {}", "D Cr 663 6.00"}, sale);
    // The invoice counts as paid by its own 250, not by the 256 received.
    EXPECT_EQ(books.header(sale)[sypohb::uhraz], 250_d);
}

TEST_F(Posting, OverPayments) {
    const DocumentNumber sale = books.write("FV", {{"W", 1, 100}});
    const DocumentNumber credit = books.credit(sale);
    books.pay(sale, {.amount = 80});
    Database& database = firm.database();
    // The payment of 80 leaves 20 of the 100 open, so 20 passes whole. With `OverPayment::Limit`
    // even 30 passes.
    EXPECT_EQ(Kontrprepl(database, 20, sale, Settling::Pays), 20_d);
    EXPECT_EQ(Kontrprepl(database, 30, sale, Settling::Pays, OverPayment::Limit), 30_d);

    // One message for each of the five calls that follow, in their order. Only the first two calls
    // are refused with 0; the other three return the full amount in spite of the message.
    user.expect("UCKONT 9").expect("UCKONT 9").expect("znaménko").expect("UCKONT 7").expect("přeplacen");
    EXPECT_EQ(Kontrprepl(database, 30, sale, Settling::Pays), 0_d);
    EXPECT_EQ(Kontrprepl(database, 101, credit, Settling::Draws), 0_d);
    EXPECT_EQ(Kontrprepl(database, 60, credit, Settling::Pays), 60_d);
    EXPECT_EQ(Kontrprepl(database, 30, DocumentNumber("FV", "01", 9), Settling::Pays), 30_d);
    // The same 30 that were refused above now pass, since the unit allows over-payment; a message
    // still tells the user.
    books.changeUnit("FV", {{syjedn::preplatek, true}});
    EXPECT_EQ(Kontrprepl(database, 30, sale, Settling::Pays), 30_d);
}

TEST_F(Posting, TheAdvanceAskedForShrinksAsItIsPaid) {
    books.changeUnit("OP", {{syjedn::iucetno, "315"}});
    // The order is worth 900 but asks for 500 in advance, and the 500 is what gets posted on 315.
    const DocumentNumber order = books.write("OP", {{"W", 1, 900}}, {.fields = {{sypohb::fdevcastka, 500}}});
    KontujISaldo(firm.database(), order);
    expectPostings(order, {"W Dr 315 500.00 {}"}, order);
    // The payment itself brings the advance down to 500 - 200 = 300; `KontujISaldo` is not called
    // again here.
    books.pay(order, {.amount = 200});
    expectPostings(order, {"W Dr 315 300.00 {}"}, order);

    // Switched on only now, so that the first payment raises no question.
    firm.set("DDNAZALOHU", true, {"BA"});
    user.expect("Chcete nyní vystavit daňový doklad?",
                Answer::Cancel); // asked once, after the payment is stored
    books.pay(order, {.amount = 300});
    // Once the 500 are paid in full the W line is gone, not kept at zero. Declining the tax
    // document does not undo the payment.
    expectPostings(order, {});
}

TEST_F(Posting, NothingIsCarriedBetweenDocumentsThatSetNoBound) {
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber issue = books.write("ID", {{"A1", 1, 100}});
    const DocumentNumber other = books.write("ID", {{"A1", 1, 100}});
    PrevodUhrad(firm.database(), "UP", "01", issue, other);
    // With nothing to carry over, not even an empty UP document may be created.
    EXPECT_FALSE(openHeaders(books.unit("UP")).seek(Prefix{"UP01"}));
}

TEST_F(Posting, ACostOnWorkInProgressIsAWorkItemOfTheOrderOnceWhateverTheRuns) {
    changeAccount("121", {{uctype::vykod, "W"}});
    const DocumentNumber order = books.write("VY", {{"W", 1, 10}});
    const DocumentNumber document = receipt(500);
    const Record line = cash.open(uckohb::table)
                            .insert({{uckohb::doklad, document},
                                     {uckohb::pricina, "Z"},
                                     {uckohb::ucetno, "121"},
                                     {uckohb::ucstr, true},
                                     {uckohb::castka, 500},
                                     {uckohb::dcastka, 500},
                                     {uckohb::saldo, order}},
                                    WriteContext(cash));
    // Reads the order's items afresh on each call and keeps those whose `akod` holds the ident of
    // the posted line, which is how a cost item is tied to its line.
    const auto tied = [&] {
        std::vector<Record> items;
        Cursor requests = books.unit("VY").open(skpzhb::table, "cislopz");
        for (const Record& item : requests.startingWith(order))
            if (item[skpzhb::akod] == line[uckohb::ident])
                items.push_back(item);
        return items;
    };
    // First for the one line, then for the whole document. The second run meets the same line
    // again and must not add a second item.
    KOHB_ZAPIS_PZHB_POL(cash, document, line[uckohb::ident]);
    KOHB_ZAPIS_PZHB_POL(cash, document);
    ASSERT_EQ(tied().size(), 1u);
    EXPECT_EQ(tied()[0][skpzhb::kod], "W");
    EXPECT_EQ(tied()[0][skpzhb::dcena], 500_d);
    EXPECT_EQ(tied()[0][skpzhb::popis], document.text() + " - " + books.request(order)[skpzhb::popis]);

    // Removal keeps the item in the order and only clears its price; the quantity stays 1.
    removeCostItem(cash, line);
    EXPECT_EQ(tied()[0][skpzhb::dcena], 0_d);
    EXPECT_EQ(tied()[0][skpzhb::mnobje], 1_d);
}

TEST_F(Posting, ALineWhoseAccountNamesAMissingWorkItemBringsNoCostItemOfAnotherLine) {
    // Both accounts lead to the order, but 121 names a work item that does not exist, while 123
    // names W.
    changeAccount("121", {{uctype::vykod, "CHYBI"}});
    changeAccount("123", {{uctype::evid, "VY"}, {uctype::vykod, "W"}});
    const DocumentNumber order = books.write("VY", {{"W", 1, 10}});
    const DocumentNumber document = receipt(700);
    const auto post = [&](const QString& account, Decimal amount) {
        return cash.open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "Z"},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, true},
                     {uckohb::castka, amount},
                     {uckohb::dcastka, amount},
                     {uckohb::saldo, order}},
                    WriteContext(cash))[uckohb::ident];
    };
    // Both lines lie on the same document and point to the same order, so an item made for the
    // wrong line would show up in `costs`.
    const QString lacking = post("121", 500), costed = post("123", 200);
    const auto costs = [&] {
        QStringList tied;
        Cursor requests = books.unit("VY").open(skpzhb::table, "cislopz");
        for (const Record& item : requests.startingWith(order))
            if (!item[skpzhb::akod].isEmpty())
                tied << item[skpzhb::akod];
        return tied;
    };
    KOHB_ZAPIS_PZHB_POL(cash, document, lacking);
    EXPECT_TRUE(costs().isEmpty()) << "the line named stops it; the document is not scanned";
    // Without a named line the whole document is gone through, and the line on 121 does not keep
    // the one on 123 from getting its item.
    KOHB_ZAPIS_PZHB_POL(cash, document);
    EXPECT_EQ(costs(), QStringList({costed}));
}

TEST_F(Posting, AnAdvanceReceivedGetsItsTaxDocument) {
    // Registered before the payment, because saving the payment leads on to the invoice window.
    registerUi(registry());
    registerTrade(registry()); // the invoice window
    // The work item that deducts the advance is shipped with every new firm.
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
    firm.set("DDNAZALOHU", true, {"BA"});
    firm.set("ULOZDDZAL", true, {"BA"});
    user.expect("Chcete nyní vystavit daňový doklad?").expect("uložen");
    // The order's 100 with 21 % VAT come to 121, so this pays it whole.
    books.pay(order, {.amount = 121});
    std::vector<Record> deductions;
    for (const Record& item : books.lines(order))
        if (item[skpzhb::kod] == "UHRADA_DOKLADU")
            deductions.push_back(item);
    ASSERT_EQ(deductions.size(), 1u);
    // The deduction is the payment with its sign turned, VAT included: of the 121 at T21, 100 are
    // base and 21 VAT.
    EXPECT_EQ(deductions[0][skpzhb::dcena], -121_d);
    EXPECT_EQ(deductions[0][skpzhb::dphkod], "T21");
    EXPECT_EQ(deductions[0][skpzhb::dcenadph], -21_d);
    Cursor invoices = openHeaders(books.unit("FV"));
    ASSERT_TRUE(invoices.seek(Prefix{"FV01"}));
    EXPECT_EQ(invoices[sypohb::devcastka], 121_d);
    EXPECT_EQ(invoices[sypohb::odoklad], order);
}

TEST_F(Posting, TheTaxDocumentOfAnAdvanceIsOfferedAsTheSettingsSay) {
    firm.set("DDNAZALOHU", true, {"BA"});
    const struct {
        const char* module;
        bool ddnaov;
        const char* workItem; // KODDDNAZAL; empty for the one shipped
        bool asked;
    } cases[] = {
        {"OV", false, "", false}, // an order that moves stock in
        {"OV", true, "", true},
        {"OP", false, "CHYBI", true}, // asked, and nothing follows
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.module) + (each.ddnaov ? " DDNAOV " : " ") + each.workItem);
        // Both settings are written anew for each case, as the values of the case before would
        // otherwise still hold.
        firm.set("DDNAOV", each.ddnaov, {.module = each.module});
        firm.set("KODDDNAZAL", QString(each.workItem), {"BA"});
        const DocumentNumber order = books.write(each.module, {{"A1", 1, 100}});
        // Ok is answered where the case names a work item: CHYBI does not exist, so even consent
        // must leave the order with its single line. A case that is not asked queues no answer.
        if (each.asked)
            user.expect("Chcete nyní vystavit daňový doklad?", *each.workItem ? Answer::Ok : Answer::Cancel);
        books.pay(order, {.amount = 121});
        EXPECT_EQ(books.lines(order).size(), 1u) << "no item deducts the advance";
    }
    EXPECT_FALSE(openHeaders(books.unit("FV")).seek(Prefix{"FV01"})) << "and no invoice has it";
}

TEST_F(Posting, TheTaxDocumentOfAnAdvancePaysTheOrderOnlyThroughAGroupThatPays) {
    registerUi(registry());
    registerTrade(registry()); // the invoice window
    firm.set("DDNAZALOHU", true, {"BA"});
    firm.set("ULOZDDZAL", true, {"BA"});
    for (const bool pays : {true, false}) {
        SCOPED_TRACE(pays);
        Cursor groups = cash.open(uckodz::table, "kodz");
        ASSERT_TRUE(groups.seek("UHRADA"));
        // Changed before the payment, since the tax document is made while the payment is being
        // saved.
        groups.update({{uckodz::uhrada, pays}});
        const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
        user.expect("Chcete nyní vystavit daňový doklad?").expect("uložen");
        books.pay(order, {.amount = 121});
        Cursor invoices = openHeaders(books.unit("FV"));
        // In the second pass the first order's invoice is there too, so the invoice is found by
        // the order it names.
        ASSERT_TRUE(invoices.locate([&](const Record& row) {
            return row[sypohb::odoklad] == order && row[sypohb::doklad].module() == u"FV";
        }));
        const std::vector<Record> items = books.lines(invoices[sypohb::doklad]);
        ASSERT_FALSE(items.empty());
        // The invoice names the order in its header either way; its item refers to the order as an
        // open item only while the group pays.
        EXPECT_EQ(items[0][skuchb::saldo].text(), pays ? order.text() : QString());
    }
}

TEST(PostingOpenItemList, TheSettingsFileGivesAModuleItsOwnColumns) {
    const QStringList lines{
        "FV|4|60,90",
        "FV|4|60,90,120,70|CISLO,PRKOD,NAZEV,DEVCASTKA|CISLODOKL AS CISLO,PRKOD,NAZEV,DEVCASTKA",
        "FP|2|60,60|CISLO,PRKOD|CISLODOKL AS CISLO,PRKOD"};
    // The first FV line has no columns and is passed over for the second. The fields take the
    // source name, CISLODOKL, and not its alias CISLO.
    const std::optional<OpenItemColumns> issued = columnsFromSettings(lines, "FV");
    ASSERT_TRUE(issued);
    EXPECT_EQ(issued->fields, (QStringList{"CISLODOKL", "PRKOD", "NAZEV", "DEVCASTKA"}));
    EXPECT_EQ(issued->widths.size(), 4u);
    EXPECT_FALSE(columnsFromSettings(lines, "OP"));
}

TEST_F(Posting, AModuleWithoutSettingsShowsItsOwnQueryColumns) {
    const OpenItemColumns columns = openItemColumns(books.unit("FV").moduleRow(), "FV");
    EXPECT_EQ(columns.fields, (QStringList{"CISLODOKL", "DOKLAD", "VYSTDAT", "PRKOD", "DEVCASTKA", "DEVUHRAZ",
                                           "SPLDAT", "PRIORITA"}));
    // There are fewer widths than fields, six against eight, so not every field has a width at its
    // index.
    EXPECT_EQ(columns.widths.size(), 6u);
}

TEST_F(Posting, TheWindowOpensOnceOnALockedDocument) {
    const DocumentNumber document = receipt(100);
    KontDokl(document, "seznam");
    KontDokl(document, "seznam");
    EXPECT_EQ(Window::all().size(), 1u);
    // Only the first call counts as an opening; the second finds the window already there and
    // leaves the counter at 1.
    EXPECT_EQ(books.header(document)[sypohb::pocopra], 1);
    Window::closeAll();
}

} // namespace
} // namespace tavelorn
