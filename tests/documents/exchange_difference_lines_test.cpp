// The exchange difference that a payment of an invoice in euros leaves, paid through the bank as the save of
// a payment does: which side and account it takes, what the paying line then carries, and what happens when
// the currency names no account for it.

#include "core/messages.h"
#include "documents/posting/exchange_differences.h"
#include "documents/posting/over_payment.h"
#include "handles/skcisl.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmeny.h"
#include "support/books_test.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class ExchangeDifferenceLines : public BooksTest {
protected:
    ExchangeDifferenceLines() { books.addWork("W", {{skcisl::dphnak, "N0"}, {skcisl::dphprod, "N0"}}); }

    /// An invoice of 10.00 EUR at 25.00, 250.00 at home.
    DocumentNumber invoice(const QString& module) {
        const DocumentNumber document = books.write(module, {{"W", 1, 10}}, {.currency = "EUR", .rate = 25});
        EXPECT_EQ(books.header(document)[sypohb::devcastka], 10_d);
        EXPECT_EQ(books.header(document)[sypohb::castka], 250_d);
        return document;
    }

    /// The payment and difference lines of a paying document, without its header line.
    QStringList paymentLines(const DocumentNumber& payment) const {
        QStringList lines = books.postings(payment).filter(QRegularExpression("^[ZD] "));
        return lines;
    }

    std::vector<Record> journal(const DocumentNumber& payment) const {
        return books.unitOf(payment).open(uckohb::table, "doklad").startingWith(payment).records();
    }
};

TEST_F(ExchangeDifferenceLines, ThePayingLineCarriesTheInvoicesHomeValueAndItsDifferenceTheRest) {
    struct Case {
        QString module;
        Decimal paid;      ///< in euros
        Decimal rate;      ///< of the payment
        QStringList lines; ///< the payment line, then its difference
    };
    // Received: 250.00 − 10 × 26 = −10.00, a debit line on the loss account; the payment line 260 − 10.
    // Issued: 250.00 − 10 × 24 = +10.00 on the other side than the credit payment, debit; 240 + 10.
    // Part of it: 4 × 250.00 ÷ 10 − 4 × 26 = 100.00 − 104.00 = −4.00; the payment line 104 − 4.
    const std::vector<Case> cases{
        {"FP", 10, 26, {"D Dr 563 10.00", "Z Dr 321 250.00 {}"}},
        {"FV", 10, 24, {"D Dr 563 10.00", "Z Cr 311 250.00 {}"}},
        {"FP", 4, 26, {"D Dr 563 4.00", "Z Dr 321 100.00 {}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.module + " " + c.paid.toString(2)).toStdString());
        const DocumentNumber paid = invoice(c.module);
        const DocumentNumber payment = books.pay(paid, {.amount = c.paid, .rate = c.rate});
        QStringList expected = c.lines;
        expected.replaceInStrings("{}", "{" + paid.text() + "}");
        EXPECT_EQ(paymentLines(payment), expected);

        const std::vector<Record> lines = journal(payment);
        const auto line = [&](const QString& cause) {
            return *std::find_if(lines.begin(), lines.end(),
                                 [&](const Record& r) { return r[uckohb::pricina] == cause; });
        };
        ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const Record& r) { return r[uckohb::pricina] == u"D"; }),
                  1);
        EXPECT_EQ(line("Z")[uckohb::odkazc], line("D")[uckohb::ident]) << "they name each other";
        EXPECT_EQ(line("D")[uckohb::odkazc], line("Z")[uckohb::ident]);
        EXPECT_TRUE(line("D")[uckohb::saldo].isEmpty()) << "the difference pays nothing";
        EXPECT_EQ(line("D")[uckohb::scastka], 0_d);
        EXPECT_EQ(books.header(paid)[sypohb::uhraz], line("Z")[uckohb::castka])
            << "the invoice is paid at its own value";
    }
}

TEST_F(ExchangeDifferenceLines, UnderTheSettingTheDifferenceTakesThePaymentsSideAndTheModulesAccounts) {
    // Received at 26: d = −10.00, on the debit side of the payment, −d = +10.00 on CCAKZMD.
    firm.set("KZCCA", true, {"FP"});
    firm.set("CCAKZMD", "568", {"FP"});
    const DocumentNumber received = invoice("FP");
    EXPECT_THAT(paymentLines(books.pay(received, {.rate = 26})),
                ElementsAre("D Dr 568 10.00", "Z Dr 321 250.00 {" + received.text() + "}"));

    // Issued at 24: d = +10.00, on the credit side of the payment, −d = −10.00 on CCAKZDAL; 240 − (−10) =
    // 250.
    firm.set("KZCCA", true, {"FV"});
    firm.set("CCAKZDAL", "668", {"FV"});
    const DocumentNumber issued = invoice("FV");
    EXPECT_THAT(paymentLines(books.pay(issued, {.rate = 24})),
                ElementsAre("D Cr 668 -10.00", "Z Cr 311 250.00 {" + issued.text() + "}"));

    // Without the module's account, the currency's loss account for a debit line.
    firm.set("CCAKZMD", "", {"FP"});
    const DocumentNumber second = invoice("FP");
    EXPECT_THAT(paymentLines(books.pay(second, {.rate = 26})),
                ElementsAre("D Dr 563 10.00", "Z Dr 321 250.00 {" + second.text() + "}"));
}

TEST_F(ExchangeDifferenceLines, APaymentWrittenAgainRewritesItsOwnDifferenceLine) {
    const DocumentNumber paid = invoice("FP");
    const DocumentNumber payment = books.pay(paid, {.rate = 26});
    const auto difference = [&] {
        for (const Record& line : journal(payment))
            if (line[uckohb::pricina] == u"D")
                return line;
        return Record();
    };
    const QString ident = difference()[uckohb::ident];
    // At 27: 250.00 − 270.00 = −20.00.
    books.editPayment(payment, 10, 27);
    EXPECT_THAT(paymentLines(payment),
                ElementsAre("D Dr 563 20.00", "Z Dr 321 250.00 {" + paid.text() + "}"));
    EXPECT_EQ(difference()[uckohb::ident], ident);
}

TEST_F(ExchangeDifferenceLines, PaymentsInTheHomeCurrencyLeaveNoDifference) {
    const DocumentNumber paid = books.write("FP", {{"W", 1, 250}});
    const DocumentNumber payment = books.pay(paid);
    EXPECT_THAT(paymentLines(payment), ElementsAre("Z Dr 321 250.00 {" + paid.text() + "}"));
}

TEST_F(ExchangeDifferenceLines, WithoutAnAccountOfItsCurrencyThePaymentLineIsCancelled) {
    endsBalanced = false; // the payment's header line stays without the line it paid
    Cursor currencies = books.unit("BA").open(ucmeny::table, "mena");
    ASSERT_TRUE(currencies.seek("EUR"));
    currencies.update({{ucmeny::ucetkzt, ""}, {ucmeny::ucetkzi, ""}});
    const DocumentNumber paid = invoice("FP");
    user.expect("UCKONT 22");
    const DocumentNumber payment = books.pay(paid, {.rate = 26});
    user.verify();
    EXPECT_THAT(paymentLines(payment), testing::IsEmpty());

    Cursor all = books.unitOf(payment).open(uckohb::table);
    std::vector<Record> cancelled;
    for (const Record& line : all.all())
        if (line[uckohb::doklad].text() == payment.text().toLower())
            cancelled.push_back(line);
    ASSERT_EQ(cancelled.size(), 1u) << "the payment line, and no difference line";
    EXPECT_TRUE(cancelled[0][uckohb::zruseno]);
    EXPECT_EQ(cancelled[0][uckohb::pricina], "Z");
    EXPECT_EQ(cancelled[0][uckohb::saldo].text(), paid.text().toLower());
    EXPECT_EQ(books.header(paid)[sypohb::devuhraz], 0_d) << "a cancelled line pays nothing";
}

TEST_F(ExchangeDifferenceLines, TheOverPaymentCheckTellsACrossingOfZeroAndSkipsModulesItDoesNotGuard) {
    const DocumentNumber sale = books.write("FV", {{"W", 1, 100}});
    books.pay(sale, {.amount = 80});
    Database& database = firm.database();
    // Nothing paid back yet beyond the 80: 80 − 90 = −10 crosses zero, told and kept.
    user.expect(messageText("UCKONT", 12));
    EXPECT_EQ(Kontrprepl(database, -90, sale, Settling::Pays), -90_d);
    user.verify();
    // Drawn on its own side, 80 − 0 − 30 = 50 is within 100: nothing to say.
    EXPECT_EQ(Kontrprepl(database, 30, sale, Settling::Draws), 30_d);

    // A module that keeps open items and is neither a stock module nor of kind C is not checked: 80 + 30 >
    // 100.
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("FV"));
    modules.update({{symods::issklad, false}, {symods::typm, "F"}});
    EXPECT_EQ(Kontrprepl(database, 30, sale, Settling::Pays), 30_d);
}

TEST_F(ExchangeDifferenceLines, AnAdvanceOnAnOrderInEurosKeepsTheRateItWasPaidAt) {
    // An order of 10 EUR at 25; 4 EUR paid at 26 leave the order's free balance 4 EUR, not settled against
    // anything drawn: no difference, the payment line keeps 4 × 26 = 104.00.
    const DocumentNumber order = books.write("OP", {{"W", 1, 10}}, {.currency = "EUR", .rate = 25});
    const DocumentNumber payment = books.pay(order, {.amount = 4, .rate = 26});
    const QStringList lines = paymentLines(payment);
    ASSERT_EQ(lines.size(), 1) << lines.join(", ").toStdString();
    EXPECT_TRUE(lines[0].startsWith("Z ") && lines[0].contains(" 104.00 {" + order.text() + "}"))
        << lines[0].toStdString();
}

TEST_F(ExchangeDifferenceLines, AMissingPayingLineOrOneThatChangesNoOpenItemWritesNothing) {
    const DocumentNumber paid = invoice("FP");
    const Unit bank = books.unit("BA");
    const QStringList before = books.postings(paid);
    KurzRozdil(bank, "NIKDE"); // no such line
    EXPECT_EQ(books.postings(paid), before);
    const Record line = bank.open(uckohb::table)
                            .insert({{uckohb::doklad, paid},
                                     {uckohb::pricina, "Z"},
                                     {uckohb::ucetno, "321"},
                                     {uckohb::ucstr, true},
                                     {uckohb::castka, 0},
                                     {uckohb::dmena, "EUR"},
                                     {uckohb::saldo, paid},
                                     {uckohb::smena, "EUR"},
                                     {uckohb::scastka, 0}},
                                    WriteContext(bank));
    KurzRozdil(bank, line[uckohb::ident]);
    EXPECT_TRUE(books.postings(paid).filter(QRegularExpression("^D ")).isEmpty());
}

TEST_F(ExchangeDifferenceLines, DrawingAnAdvanceInEurosTakesItAtTheRateItWasPaidAt) {
    // An order of 10 EUR whose advance of 10 EUR was paid at 26 (260.00). A line on the order's own side
    // draws euros at 25. Drawn in full (10 EUR, 250.00): d = UHRAZ − POUZIT = 260 − 250 = +10. Drawn in part
    // (4 EUR, 100.00): d = (260 − 100 + 100) × 4 ÷ (10 − 4 + 4) − 100 = +4. A drawing with d > 0 puts the
    // difference on the other side, and the drawing line becomes 250 + 10 = 260.00 or 100 + 4 = 104.00.
    struct Case {
        Decimal euros;
        Decimal home;
        QString difference;
        QString drawn;
    };
    for (const Case& c : {Case{10, 250, "10.00", "260.00"}, Case{4, 100, "4.00", "104.00"}}) {
        SCOPED_TRACE(c.euros.toString(2).toStdString());
        endsBalanced = false; // the drawing line is written alone
        const DocumentNumber order = books.write("OP", {{"W", 1, 10}}, {.currency = "EUR", .rate = 25});
        books.pay(order, {.rate = 26});
        ASSERT_EQ(books.header(order)[sypohb::devuhraz], 10_d);
        ASSERT_EQ(books.header(order)[sypohb::uhraz], 260_d);
        const bool ownSide = books.header(order)[sypohb::ucstr];
        const DocumentNumber invoice = books.write("FV", {{"W", 1, 10}}, {.currency = "EUR", .rate = 25});

        const Unit sales = books.unit("FV");
        const Record drawing = sales.open(uckohb::table)
                                   .insert({{uckohb::doklad, invoice},
                                            {uckohb::pricina, "Z"},
                                            {uckohb::ucetno, "324"},
                                            {uckohb::ucstr, ownSide},
                                            {uckohb::castka, c.home},
                                            {uckohb::dmena, "EUR"},
                                            {uckohb::dcastka, c.euros},
                                            {uckohb::saldo, order},
                                            {uckohb::smena, "EUR"},
                                            {uckohb::scastka, c.euros}},
                                           WriteContext(sales));
        ASSERT_EQ(books.header(order)[sypohb::devpouzit], c.euros);
        KurzRozdil(sales, drawing[uckohb::ident]);
        EXPECT_THAT(books.postings(invoice).filter(QRegularExpression("^[ZD] ")),
                    ElementsAre(QString("D ") + (ownSide ? "Cr 663 " : "Dr 563 ") + c.difference,
                                QString("Z ") + (ownSide ? "Dr" : "Cr") + " 324 " + c.drawn + " {" +
                                    order.text() + "}"));
    }
}

// Under the limit a drawing that would overrun its open item is cut to what the item still has open,
// silently: the amount that brings its paid sum exactly to the item's amount. A credit note of −100 with
// nothing paid, drawn on by 101: 0 − 0 − 101 = −101 is past −100, and the drawing becomes 0 − 0 − (−100) =
// 100. An invoice of 100 with 80 paid, drawn on by −50: 80 + 50 = 130 is past 100, and it becomes 80 − 0 −
// 100 = −20, so that 80 + 20 = 100.
TEST_F(ExchangeDifferenceLines, UnderTheLimitADrawingIsCutToWhatItsOpenItemHasOpen) {
    const DocumentNumber sale = books.write("FV", {{"W", 1, 100}});
    const DocumentNumber credit = books.credit(sale);
    books.pay(sale, {.amount = 80});
    Database& database = firm.database();
    EXPECT_EQ(Kontrprepl(database, 101, credit, Settling::Draws, OverPayment::Limit), 100_d);
    EXPECT_EQ(Kontrprepl(database, -50, sale, Settling::Draws, OverPayment::Limit), -20_d);
}

} // namespace
} // namespace tavelorn
