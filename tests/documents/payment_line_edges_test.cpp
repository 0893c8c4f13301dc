// The payment line that a new payment writes onto the document it pays, and the line that keeps the advance
// asked for on an order, worked by hand from what the payment and the order say.
#include "core/context/session.h"
#include "documents/posting/document_postings.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmeny.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class PaymentLineEdges : public BooksTest {
protected:
    PaymentLineEdges() {
        books.addWork("W", {{skcisl::dphprod, "N0"}});
        endsBalanced = false; // receipts and orders without their counter lines
    }

    /// A cash receipt of ALFA on the cost centre HLAV, not posted yet.
    DocumentNumber receipt(Decimal amount, Decimal crowns, const QString& currency = "Kč") {
        return openHeaders(cash).insert({{sypohb::ucetno, "211"},
                                         {sypohb::ucstr, true},
                                         {sypohb::prkod, "ALFA"},
                                         {sypohb::mena, currency},
                                         {sypohb::devcastka, amount},
                                         {sypohb::castka, crowns},
                                         {sypohb::stredisko, "HLAV"}},
                                        WriteContext(cash))[sypohb::doklad];
    }

    std::optional<Record> line(const DocumentNumber& document, const QString& cause, const QString& account) {
        Cursor lines = books.unitOf(document).open(uckohb::table, "doklad");
        return lines.seek(document, cause, account) ? std::optional(lines.record()) : std::nullopt;
    }

    /// The journal rows, live or cancelled, that carry this identifier.
    std::vector<Record> rowsWithIdent(const Unit& unit, const QString& ident) {
        std::vector<Record> found;
        Cursor lines = unit.open(uckohb::table);
        for (const Record& row : lines.all())
            if (row[uckohb::ident] == ident)
                found.push_back(row);
        return found;
    }

    const Unit cash = books.unit("PO");
};

// By hand: a receipt of 300 on the debit side pays the invoice of 1 000; its line is a copy of the receipt's
// header line turned to the credit side of the invoice's account 311, dated, centred and partnered as that
// line.
TEST_F(PaymentLineEdges, ThePaymentLineIsTheHeaderLineTurnedOntoThePaidDocument) {
    const DocumentNumber sale = books.write("FV", {{"W", 1, 1000}});
    const DocumentNumber payment = receipt(300, 300);
    KontujHlav(cash, payment);
    KontujPlat(cash, payment, sale);
    const std::optional<Record> head = line(payment, "A", "211");
    const std::optional<Record> paid = line(payment, "Z", "311");
    ASSERT_TRUE(head && paid);
    EXPECT_FALSE((*paid)[uckohb::ucstr]);
    EXPECT_EQ((*paid)[uckohb::saldo], sale);
    EXPECT_EQ((*paid)[uckohb::smena], "Kč");
    EXPECT_EQ((*paid)[uckohb::castka], 300_d);
    EXPECT_EQ((*paid)[uckohb::dcastka], 300_d);
    EXPECT_EQ((*paid)[uckohb::scastka], 300_d);
    EXPECT_EQ((*paid)[uckohb::datum], (*head)[uckohb::datum]);
    EXPECT_EQ((*paid)[uckohb::stredisko], "HLAV");
    EXPECT_EQ((*paid)[uckohb::prkod], "ALFA");
    EXPECT_EQ((*paid)[uckohb::dmena], "Kč");
    EXPECT_EQ((*paid)[uckohb::zadaval], session().gaktjmeno);
    EXPECT_FALSE((*paid)[uckohb::ident].trimmed().isEmpty());
    EXPECT_NE((*paid)[uckohb::ident], (*head)[uckohb::ident]);
    EXPECT_EQ(books.openRest(sale), 700_d);
}

// Each of these lacks something that the payment line needs; none writes a line, none says anything, and the
// invoice stays open for its 1 000.
TEST_F(PaymentLineEdges, NothingIsPaidWithoutBothDocumentsTheHeaderLineOrACurrencyInCommon) {
    const DocumentNumber sale = books.write("FV", {{"W", 1, 1000}});
    const DocumentNumber missingSale("FV", "01", 99), missingReceipt("PO", "01", 99);

    const DocumentNumber unposted = receipt(300, 300); // its header line is not written
    KontujPlat(cash, unposted, sale);
    EXPECT_TRUE(books.postings(unposted).isEmpty());

    const DocumentNumber posted = receipt(300, 300);
    KontujHlav(cash, posted);
    KontujPlat(cash, DocumentNumber(), sale);
    KontujPlat(cash, posted, DocumentNumber());
    KontujPlat(cash, posted, missingSale);
    KontujPlat(cash, missingReceipt, sale);
    expectPostings(posted, {"A Dr 211 300.00"});

    const DocumentNumber euros = receipt(40, 1000, "EUR"); // euros naming an invoice in crowns
    KontujHlav(cash, euros);
    KontujPlat(cash, euros, sale);
    expectPostings(euros, {"A Dr 211 1000.00"});
    EXPECT_EQ(books.openRest(sale), 1000_d);
}

// By hand: 100 € received for 2 555.55 Kč pay an invoice of 60 € at 25. The line takes 60 € and
// 60 × 2 555.55 ÷ 100 = 1 533.33 Kč of the receipt; at the invoice's rate that is 1 500.00 on 311 and
// 33.33 of exchange gain. Against an invoice of 30 € it takes 30 × 2 555.55 ÷ 100 = 766.665, kept to
// hundredths 766.67 Kč: 750.00 and 16.67.
TEST_F(PaymentLineEdges, AForeignPaymentTakesItsShareOfTheReceiptsCrowns) {
    books.addRate("EUR", Date(2026, 3, 1), 25);
    for (const auto& [invoiced, settled, gain] :
         {std::tuple{60, "1500.00", "33.33"}, std::tuple{30, "750.00", "16.67"}}) {
        SCOPED_TRACE(invoiced);
        const DocumentNumber sale =
            books.write("FV", {{"W", 1, Decimal(invoiced)}}, {.currency = "EUR", .rate = 25});
        const DocumentNumber payment = receipt(100, 2555.55_d, "EUR");
        KontujHlav(cash, payment);
        KontujPlat(cash, payment, sale);
        const std::optional<Record> paid = line(payment, "Z", "311");
        ASSERT_TRUE(paid);
        EXPECT_EQ((*paid)[uckohb::dcastka], Decimal(invoiced));
        EXPECT_EQ((*paid)[uckohb::scastka], Decimal(invoiced));
        EXPECT_EQ((*paid)[uckohb::smena], "EUR");
        expectPostings(
            payment,
            {"A Dr 211 2555.55", QString("Z Cr 311 %1 {}").arg(settled), QString("D Cr 663 %1").arg(gain)},
            sale);
        EXPECT_EQ(books.openRest(sale), 0_d);
    }
}

// By hand at 25.50 €/Kč: an advance of 500 € asked, nothing paid, is 12 750.00 Kč; after 200 € it is 300 € or
// 7 650.00 Kč, in the same row, still its creator's; after the other 300 € it is cancelled; asked up to 600 €
// later, the 100 € left are a new row.
TEST_F(PaymentLineEdges, TheAdvanceLineIsRewrittenInPlaceUntilPaidThenWrittenAnew) {
    books.addRate("EUR", Date(2026, 3, 1), 25.5_d);
    books.changeUnit("OP", {{syjedn::iucetno, "315"}});
    const DocumentNumber order =
        books.write("OP", {{"W", 1, 900}},
                    {.currency = "EUR",
                     .rate = 25.5_d,
                     .fields = {{sypohb::fdevcastka, 500}, {sypohb::stredisko, "HLAV"}}});
    KontujISaldo(firm.database(), order);
    const Record header = books.header(order);
    const std::optional<Record> first = line(order, "W", "315");
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)[uckohb::saldo], order);
    EXPECT_EQ((*first)[uckohb::datum], header[sypohb::vystdat]);
    EXPECT_EQ((*first)[uckohb::ucstr], header[sypohb::ucstr]);
    EXPECT_EQ((*first)[uckohb::dmena], "EUR");
    EXPECT_EQ((*first)[uckohb::smena], "EUR");
    EXPECT_EQ((*first)[uckohb::dcastka], 500_d);
    EXPECT_EQ((*first)[uckohb::scastka], 500_d);
    EXPECT_EQ((*first)[uckohb::castka], 12750_d);
    EXPECT_EQ((*first)[uckohb::prkod], "ALFA");
    EXPECT_EQ((*first)[uckohb::stredisko], "HLAV");
    EXPECT_EQ((*first)[uckohb::zadaval], session().gaktjmeno);

    books.pay(order, {.amount = 200});
    const std::optional<Record> second = line(order, "W", "315");
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)[uckohb::ident], (*first)[uckohb::ident]);
    EXPECT_EQ((*second)[uckohb::dcastka], 300_d);
    EXPECT_EQ((*second)[uckohb::castka], 7650_d);
    EXPECT_EQ((*second)[uckohb::zadaval], (*first)[uckohb::zadaval]);
    EXPECT_EQ((*second)[uckohb::datzada], (*first)[uckohb::datzada]);
    EXPECT_EQ((*second)[uckohb::opravil], session().gaktjmeno);
    EXPECT_EQ(rowsWithIdent(cash, (*first)[uckohb::ident]).size(), 1u);

    books.pay(order, {.amount = 300});
    EXPECT_FALSE(line(order, "W", "315"));
    const std::vector<Record> cancelled = rowsWithIdent(cash, (*first)[uckohb::ident]);
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_TRUE(cancelled[0][uckohb::zruseno]);

    books.changeHeader(order, {{sypohb::fdevcastka, 600}});
    KontujISaldo(firm.database(), order);
    const std::optional<Record> anew = line(order, "W", "315");
    ASSERT_TRUE(anew);
    EXPECT_NE((*anew)[uckohb::ident], (*first)[uckohb::ident]);
    EXPECT_EQ((*anew)[uckohb::dcastka], 100_d);
    EXPECT_EQ((*anew)[uckohb::castka], 2550_d);
}

// By hand: 1 234 forints asked at 7.55 Kč per 100 are 93.167 Kč, kept to the currency's 0 places: 93 Kč.
// A document that is not there, or a unit without an account for it, writes nothing.
TEST_F(PaymentLineEdges, TheAdvanceInCrownsFollowsTheCurrencysUnitAndRounding) {
    cash.open(ucmeny::table).insert({{ucmeny::mena, "HUF"}, {ucmeny::jednotka, 100}, {ucmeny::zaokr, 0}});
    books.addRate("HUF", Date(2026, 3, 1), 7.55_d);
    books.changeUnit("OP", {{syjedn::iucetno, "315"}});
    const DocumentNumber order = books.write(
        "OP", {{"W", 1, 5000}}, {.currency = "HUF", .rate = 7.55_d, .fields = {{sypohb::fdevcastka, 1234}}});
    KontujISaldo(firm.database(), order);
    const std::optional<Record> advance = line(order, "W", "315");
    ASSERT_TRUE(advance);
    EXPECT_EQ((*advance)[uckohb::dcastka], 1234_d);
    EXPECT_EQ((*advance)[uckohb::castka], 93_d);

    KontujISaldo(firm.database(), DocumentNumber("OP", "01", 99));
    KontujISaldo(firm.database(), DocumentNumber());
    books.changeUnit("OP", {{syjedn::iucetno, ""}});
    books.changeHeader(order, {{sypohb::fdevcastka, 2000}});
    KontujISaldo(firm.database(), order);
    EXPECT_EQ(line(order, "W", "315").value_or(Record{})[uckohb::dcastka], 1234_d)
        << "a unit without the account leaves the line as it was";
}

} // namespace
} // namespace tavelorn
