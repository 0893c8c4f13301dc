// The tax document of an advance paid on an order, and the work-in-progress costs of a document's lines,
// worked by hand from the payment line and the order.
#include "core/context/session.h"
#include "documents/posting/advance_tax_document.h"
#include "documents/posting/cost_items.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "support/books_test.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

class AdvanceTaxDocumentEdges : public BooksTest {
protected:
    AdvanceTaxDocumentEdges() {
        registerUi(registry());
        registerTrade(registry()); // the invoice window
        firm.set("DDNAZALOHU", true, {"BA"});
    }

    std::vector<Record> invoices() {
        return openHeaders(books.unit("FV")).startingWith(Prefix{"FV01"}).records();
    }

    std::vector<Record> deductions(const DocumentNumber& order) {
        std::vector<Record> found;
        for (const Record& item : books.lines(order))
            if (item[skpzhb::kod] == "UHRADA_DOKLADU")
                found.push_back(item);
        return found;
    }

    void setAdvanceWorkItem(const Changes& changes) {
        Cursor work = books.unit("OP").open(vkcisl::table);
        ASSERT_TRUE(work.locate([](const Record& row) { return row[vkcisl::kod] == "UHRADA_DOKLADU"; }));
        work.update(changes);
    }
};

// By hand: 121 paid on 9.3. on an order of 100 + 21 % VAT of 2.3. The order gets one item of quantity 1 and
// −121, dated 9.3.; the invoice saved at once is dated 9.3., holds +121 paying the order, and its save
// carries the order's 121 onto it.
TEST_F(AdvanceTaxDocumentEdges, TheAdvanceItemAndItsInvoiceTakeTheLinesDateAndTheOrdersPayment) {
    firm.set("ULOZDDZAL", true, {"BA"});
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
    books.on(Date(2026, 3, 9));
    user.expect("Chcete nyní vystavit daňový doklad?").expect("uložen");
    books.pay(order, {.amount = 121});

    const std::vector<Record> deducted = deductions(order);
    ASSERT_EQ(deducted.size(), 1u);
    const Record& item = deducted[0];
    EXPECT_EQ(item[skpzhb::typ], "VK");
    EXPECT_EQ(item[skpzhb::mnoz], 1_d);
    EXPECT_EQ(item[skpzhb::mnpovo], 1_d);
    EXPECT_EQ(item[skpzhb::dcena], -121_d);
    EXPECT_EQ(item[skpzhb::cena], -121_d);
    EXPECT_EQ(item[skpzhb::djcena], 121_d);
    EXPECT_EQ(item[skpzhb::datum], Date(2026, 3, 9));
    EXPECT_EQ(item[skpzhb::datusk], Date(2026, 3, 9));
    EXPECT_EQ(item[skpzhb::zadaval], session().gaktjmeno);
    EXPECT_NE(item[skpzhb::skstr], books.lines(order)[0][skpzhb::skstr]);
    EXPECT_TRUE(item[skpzhb::cislopz].startsWith(order.text()));

    ASSERT_EQ(invoices().size(), 1u);
    const Record invoice = invoices()[0];
    EXPECT_EQ(invoice[sypohb::phdat], Date(2026, 3, 9));
    EXPECT_EQ(invoice[sypohb::odoklad], order);
    const std::vector<Record> items = books.lines(invoice[sypohb::doklad]);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0][skuchb::dcena], 121_d);
    EXPECT_EQ(items[0][skuchb::saldo], order);

    const std::vector<Record> carried = openHeaders(books.unit("UP")).startingWith(Prefix{"UP01"}).records();
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_EQ(carried[0][sypohb::odoklad], order);
    EXPECT_EQ(carried[0][sypohb::fdoklad].trimmed(), invoice[sypohb::doklad].text());
    EXPECT_EQ(carried[0][sypohb::devcastka], 121_d);
}

// The prompter fails on a question that is not expected: a payment of an invoice asks none, and a declined
// question leaves the order and the invoices as they were.
TEST_F(AdvanceTaxDocumentEdges, AnInvoicesPaymentOrADeclinedQuestionBringsNothing) {
    const DocumentNumber sale = books.write("FV", {{"A1", 1, 100}});
    books.pay(sale, {.amount = 50});
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
    user.expect("Chcete nyní vystavit daňový doklad?", Answer::Cancel);
    books.pay(order, {.amount = 121});
    EXPECT_EQ(books.lines(order).size(), 1u);
    EXPECT_EQ(invoices().size(), 1u) << "only the sale";
}

// By hand: an order of 10 net at T21 and 100 net at T12 gives the advance the code of the larger, T12; with a
// work item sold under R21 its letter makes R12, which exists; under N0, N12 does not, and T12 stays. With
// 100 net under each code the first one found, T21, is taken: R21.
TEST_F(AdvanceTaxDocumentEdges, TheAdvanceTakesTheLargestCodeOfTheOrderInTheWorkItemsKind) {
    firm.set("ULOZDDZAL", true, {"BA"});
    const struct {
        const char* dphprod;
        int first; ///< net of A1 at T21; A2 is 100 net at T12
        const char* expected;
    } cases[] = {{"R21", 10, "R12"}, {"N0", 10, "T12"}, {"R21", 100, "R21"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.dphprod) + " " + std::to_string(each.first));
        setAdvanceWorkItem({{vkcisl::dphprod, QString(each.dphprod)}});
        const DocumentNumber order =
            books.write("OP", {{"A1", 1, Decimal(each.first)},
                               {"A2", 1, 100, "01", {}, {}, {}, {{skpzhb::dphkod, "T12"}}}});
        user.expect("Chcete nyní vystavit daňový doklad?").expect("uložen");
        books.pay(order, {.amount = 121});
        const std::vector<Record> deducted = deductions(order);
        ASSERT_EQ(deducted.size(), 1u);
        EXPECT_EQ(deducted[0][skpzhb::dphkod], each.expected);
    }
}

// By hand: of a document's lines A 100, B 200, Z 300 and W 400 on the work-in-progress account naming a
// production order, a run over the document costs the B and the Z line; a run naming the W line costs it too.
TEST_F(AdvanceTaxDocumentEdges, ARunOverADocumentCostsItsBAndZLinesAndANamedLineWhateverItsCause) {
    endsBalanced = false;
    const Unit cash = books.unit("PO");
    books.addWork("W", {{skcisl::dphprod, "N0"}});
    Cursor accounts = cash.open(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek("121"));
    accounts.update({{uctype::vykod, "W"}});
    const DocumentNumber order = books.write("VY", {{"W", 1, 10}});
    const DocumentNumber document =
        openHeaders(cash).insert({{sypohb::mena, "Kč"}}, WriteContext(cash))[sypohb::doklad];
    QMap<QString, QString> idents; // cause → line
    for (const auto& [cause, amount] :
         {std::pair{"A", 100}, std::pair{"B", 200}, std::pair{"Z", 300}, std::pair{"W", 400}})
        idents[cause] = cash.open(uckohb::table)
                            .insert({{uckohb::doklad, document},
                                     {uckohb::pricina, QString(cause)},
                                     {uckohb::ucetno, "121"},
                                     {uckohb::ucstr, true},
                                     {uckohb::datum, Date(2026, 3, 4)},
                                     {uckohb::castka, Decimal(amount)},
                                     {uckohb::dcastka, Decimal(amount)},
                                     {uckohb::saldo, order}},
                                    WriteContext(cash))[uckohb::ident];
    const auto costs = [&] {
        QMap<QString, Record> tied; // line → item
        Cursor requests = books.unit("VY").open(skpzhb::table, "cislopz");
        for (const Record& item : requests.startingWith(order))
            if (!item[skpzhb::akod].trimmed().isEmpty())
                tied[item[skpzhb::akod]] = item;
        return tied;
    };
    KOHB_ZAPIS_PZHB_POL(cash, document, "NIKDE"); // no such line: the whole document is run
    QStringList costed{idents["B"], idents["Z"]};
    costed.sort();
    EXPECT_EQ(QStringList(costs().keys()), costed);
    const Record z = costs()[idents["Z"]];
    EXPECT_EQ(z[skpzhb::typ], "VK");
    EXPECT_EQ(z[skpzhb::kod], "W");
    EXPECT_EQ(z[skpzhb::mnoz], 1_d);
    EXPECT_EQ(z[skpzhb::dcena], 300_d);
    EXPECT_EQ(z[skpzhb::cena], 300_d);
    EXPECT_EQ(z[skpzhb::djcena], 300_d);
    EXPECT_EQ(z[skpzhb::datum], Date(2026, 3, 4));

    KOHB_ZAPIS_PZHB_POL(cash, document, idents["W"]);
    EXPECT_EQ(costs().size(), 3u);
    EXPECT_EQ(costs()[idents["W"]][skpzhb::dcena], 400_d);
    EXPECT_FALSE(costs().contains(idents["A"]));
}

// A line that is not there asks nothing; a payment line naming an order that is not there asks, as its module
// says, and then writes nothing; nor does a cost line naming a production order that is not there.
TEST_F(AdvanceTaxDocumentEdges, ALineOrADocumentThatIsNotThereWritesNothing) {
    endsBalanced = false;
    const Unit cash = books.unit("PO");
    session().gmodul = "BA"; // whose DDNAZALOHU is read, as in the save of a bank document
    EXPECT_TRUE(DD_NA_ZALOHU(""));
    EXPECT_TRUE(DD_NA_ZALOHU("NIKDE"));
    const DocumentNumber document =
        openHeaders(cash).insert({{sypohb::mena, "Kč"}}, WriteContext(cash))[sypohb::doklad];
    const auto post = [&](const QString& account, const DocumentNumber& openItem) {
        return cash.open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "Z"},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, false},
                     {uckohb::castka, 121},
                     {uckohb::dcastka, 121},
                     {uckohb::saldo, openItem}},
                    WriteContext(cash))[uckohb::ident];
    };
    const DocumentNumber missingOrder("OP", "01", 99), missingProduction("VY", "01", 99);
    user.expect("Chcete nyní vystavit daňový doklad?");
    EXPECT_TRUE(DD_NA_ZALOHU(post("324", missingOrder)));
    EXPECT_TRUE(invoices().empty());
    EXPECT_TRUE(books.unit("OP").open(skpzhb::table, "cislopz").startingWith(missingOrder).records().empty());

    KOHB_ZAPIS_PZHB_POL(cash, document, post("121", missingProduction));
    KOHB_ZAPIS_PZHB_POL(cash, document);
    EXPECT_TRUE(
        books.unit("VY").open(skpzhb::table, "cislopz").startingWith(missingProduction).records().empty());
}

} // namespace
} // namespace tavelorn
