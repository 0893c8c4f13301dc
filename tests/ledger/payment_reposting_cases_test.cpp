#include "core/writes/write_context.h"
#include "documents/posting/document_postings.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "payment_reposting_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::IsEmpty;

/// The accountant at the menu, who starts the repair of payments in a foreign currency.
struct PaymentRepostingCases : PaymentRepostingFixture {
    PaymentRepostingCases() { openMenu(); }

    Record line(const QString& ident) const {
        Cursor lines = books.unit("BA").open(uckohb::table, "ident");
        if (!lines.seek(ident))
            throw Error("No journal line " + ident);
        return lines.record();
    }
    void change(const QString& ident, const Changes& changes) {
        Cursor lines = books.unit("BA").open(uckohb::table, "ident");
        ASSERT_TRUE(lines.seek(ident));
        lines.update(changes, WriteContext(books.unit("BA")));
    }
    QString identOf(const DocumentNumber& document, const QString& cause) const {
        Cursor lines = books.unit("BA").open(uckohb::table, "doklad");
        if (!lines.seek(document, cause))
            throw Error("No line " + cause + " of " + document.text());
        return lines[uckohb::ident];
    }
};

// An invoice of 100 Kč paid in crowns, whose payment an older version posted at 90 Kč while it settles the
// whole 100 of the open item: settled in its own currency, not at home. Its currency is the home one, so the
// repair leaves it as it is.
TEST_F(PaymentRepostingCases, AnOpenItemInTheHomeCurrencyIsNeverChanged) {
    const DocumentNumber invoice = books.write("FV", {{"W", 1, 100}});
    const DocumentNumber payment = books.pay(invoice);
    const QString paid = identOf(payment, "Z");
    ASSERT_EQ(line(paid)[uckohb::scastka], 100_d);
    change(paid, {{uckohb::castka, 90_d}});

    repost();
    EXPECT_EQ(line(paid)[uckohb::castka], 90_d);
    EXPECT_TRUE(log().filter("Oprava").isEmpty());
    change(paid, {{uckohb::castka, 100_d}});
}

// Worked by hand: a statement of 100 euros at 24 Kč (2 400 Kč on the bank's side) carries a transfer of 10
// euros, 240 Kč, on its own side, whose exchange-difference line of 5 Kč names it back as it names that line,
// the other half of the transfer of 240 Kč on the other side, and the payment of 2 400 Kč. The difference
// line is cancelled (its numbers in lower case), the transfer line loses its link, and each is logged; the
// statement then balances at home and nothing else changes.
TEST_F(PaymentRepostingCases, AnExchangeDifferenceNamingBackATransferOnTheHeadersSideIsCancelled) {
    const Unit bank = books.unit("BA");
    const DocumentNumber statement = openHeaders(bank).insert({{sypohb::mena, "EUR"},
                                                               {sypohb::kurzmn, 24_d},
                                                               {sypohb::ucetno, "221"},
                                                               {sypohb::ucstr, true},
                                                               {sypohb::devcastka, 100_d},
                                                               {sypohb::castka, 2400_d},
                                                               {sypohb::vystdat, Date(2026, 3, 2)},
                                                               {sypohb::phdat, Date(2026, 3, 2)}},
                                                              WriteContext(bank))[sypohb::doklad];
    KontujHlav(bank, statement);
    Cursor lines = bank.open(uckohb::table);
    const auto post = [&](const QString& cause, const QString& account, bool debit, Decimal home,
                          Decimal own) {
        return lines.insert({{uckohb::doklad, statement},
                             {uckohb::pricina, cause},
                             {uckohb::ucetno, account},
                             {uckohb::ucstr, debit},
                             {uckohb::datum, Date(2026, 3, 2)},
                             {uckohb::dmena, "EUR"},
                             {uckohb::castka, home},
                             {uckohb::dcastka, own}},
                            WriteContext(bank))[uckohb::ident];
    };
    const QString transfer = post("E", "379", true, 240, 10);
    const QString difference = post("D", "663", false, 5, 0);
    change(transfer, {{uckohb::odkazc, difference}});
    change(difference, {{uckohb::odkazc, transfer}});
    const QString otherHalf = post("E", "378", false, 240, 10);
    const QString payment = post("Z", "311", false, 2400, 100);

    repost();
    const Record cancelled = line(difference);
    EXPECT_TRUE(cancelled[uckohb::zruseno]);
    EXPECT_EQ(cancelled[uckohb::doklad].text(), statement.text().toLower());
    EXPECT_EQ(line(transfer)[uckohb::odkazc], "");
    EXPECT_EQ(line(transfer)[uckohb::castka], 240_d);
    EXPECT_EQ(line(otherHalf)[uckohb::castka], 240_d);
    EXPECT_EQ(line(payment)[uckohb::castka], 2400_d);
    EXPECT_EQ(books.header(statement)[sypohb::nevyrov], 0_d);
    EXPECT_THAT(log(), Contains(difference + " RUŠÍ SE"));
    EXPECT_THAT(log(), Contains(transfer + " NULUJI ODKAZC"));
}

// Worked by hand: a statement of 300 euros at 24 Kč for three debts of 100 euros, the last posted at 2 405
// Kč, 5 Kč too high. While its unit is missing from the unit table the statement is skipped with its unit;
// once the unit is back, the last payment is set to make it balance, 2 400 Kč.
TEST_F(PaymentRepostingCases, ADocumentOfAMissingUnitIsSkipped) {
    const Unit bank = books.unit("BA");
    const DocumentNumber statement = openHeaders(bank).insert({{sypohb::mena, "EUR"},
                                                               {sypohb::kurzmn, 24_d},
                                                               {sypohb::ucetno, "221"},
                                                               {sypohb::ucstr, true},
                                                               {sypohb::devcastka, 300_d},
                                                               {sypohb::castka, 7200_d},
                                                               {sypohb::vystdat, Date(2026, 3, 2)},
                                                               {sypohb::phdat, Date(2026, 3, 2)}},
                                                              WriteContext(bank))[sypohb::doklad];
    KontujHlav(bank, statement);
    Cursor lines = bank.open(uckohb::table);
    QString last;
    for (const Decimal home : {2400_d, 2400_d, 2405_d})
        last = lines.insert({{uckohb::doklad, statement},
                             {uckohb::pricina, "Z"},
                             {uckohb::ucetno, "379"},
                             {uckohb::ucstr, false},
                             {uckohb::datum, Date(2026, 3, 2)},
                             {uckohb::dmena, "EUR"},
                             {uckohb::castka, home},
                             {uckohb::dcastka, 100}},
                            WriteContext(bank))[uckohb::ident];
    Cursor units = firm.database().open(syjedn::table.inSet("00"), "jednno");
    ASSERT_TRUE(units.seek("BA", "01"));
    const Record unit = units.record();
    units.remove(asSupplied());

    repost();
    units.insert(unit, asSupplied());
    EXPECT_EQ(line(last)[uckohb::castka], 2405_d);
    EXPECT_TRUE(log().filter(last).isEmpty());

    repost();
    EXPECT_EQ(line(last)[uckohb::castka], 2400_d);
}

// Worked by hand: an invoice of 100 euros at 25 Kč (2 500 Kč) paid through the bank at 24 Kč, as an older
// version posted it: the payment at the 2 400 Kč that the bank paid, without a link and without its exchange
// difference. Settled in euros and 100 Kč short at home, the payment is given to the exchange difference,
// which puts it at the invoice's 2 500 Kč and posts the 100 Kč lost beside it.
TEST_F(PaymentRepostingCases, AnOldPaymentWithoutItsExchangeDifferenceGetsOne) {
    const DocumentNumber invoice = books.write("FV", {{"W", 1, 100}}, {.currency = "EUR", .rate = 25});
    const DocumentNumber payment = books.pay(invoice, {.rate = 24});
    const QStringList sound = books.postings(payment);
    const QString paid = identOf(payment, "Z"), difference = identOf(payment, "D");
    change(difference, {{uckohb::zruseno, true},
                        {uckohb::doklad, DocumentNumber(payment.text().toLower())},
                        {uckohb::saldo, DocumentNumber(line(difference)[uckohb::saldo].text().toLower())}});
    change(paid, {{uckohb::castka, 2400_d}, {uckohb::odkazc, QString()}});
    ASSERT_NE(books.postings(payment), sound);

    repost();
    QStringList repaired = books.postings(payment), expected = sound;
    repaired.sort();
    expected.sort();
    EXPECT_EQ(repaired, expected);
}

// Worked by hand: an invoice of 100 euros at 25 Kč (2 500 Kč) paid at 26 Kč: the bank's 2 600 Kč are the
// payment's 2 500 and a gain of 100 on the payment's side. An older version posted the payment at 2 495 and
// the gain at 105. Short by 5 at home, the payment gets 5 more and its gain, on the payment's side, 5 less.
TEST_F(PaymentRepostingCases, AGainOnThePaymentsSideGivesThePaymentWhatItLacks) {
    const DocumentNumber invoice = books.write("FV", {{"W", 1, 100}}, {.currency = "EUR", .rate = 25});
    const DocumentNumber payment = books.pay(invoice, {.rate = 26});
    QStringList sound = books.postings(payment);
    sound.sort();
    const QString paid = identOf(payment, "Z"), gain = identOf(payment, "D");
    ASSERT_EQ(line(gain)[uckohb::ucstr], false) << "the gain is on the payment's side";
    change(paid, {{uckohb::castka, 2495_d}});
    change(gain, {{uckohb::castka, 105_d}});

    repost();
    QStringList repaired = books.postings(payment);
    repaired.sort();
    EXPECT_EQ(repaired, sound);
    EXPECT_THAT(log(), Contains("Oprava 311       " + invoice.text() + " 2495.00 2500.00 5.00"));
}

// An accounting document in crowns that balances neither in its own amounts nor at home (1 000 against 990 in
// both) is no case of a rate: the repair leaves it as it is.
TEST_F(PaymentRepostingCases, AnAccountingDocumentThatBalancesInNeitherAmountIsLeftAlone) {
    const Unit journal = books.unit("UD");
    const DocumentNumber voucher = newVoucher(journal);
    post(journal, voucher, "221", true, 1000, 1000);
    const QString shortLine = post(journal, voucher, "379", false, 990, 990);

    repost();
    Cursor written = journal.open(uckohb::table, "ident");
    ASSERT_TRUE(written.seek(shortLine));
    EXPECT_EQ(written[uckohb::castka], 990_d);
    EXPECT_EQ(books.header(voucher)[sypohb::nevyrov], 10_d);
    EXPECT_TRUE(log().filter(voucher.text()).isEmpty());
}

// Worked by hand: an invoice of 100 euros at 25 Kč (2 500 Kč) paid at 24 Kč: the bank's 2 400 Kč are the
// payment's 2 500 less a loss of 100 on the invoice's side. An older version posted the payment at 2 390 and
// a gain of 10 on the payment's side. Short by r = 2 500 − 2 390 = 110 at home, the payment gets its 110 and
// its linked line, 10 on the payment's side and so not above r, becomes 110 − 10 = 100 on the invoice's side.
TEST_F(PaymentRepostingCases, ALinkedLineNotAboveTheShortfallMovesToTheInvoicesSide) {
    const DocumentNumber invoice = books.write("FV", {{"W", 1, 100}}, {.currency = "EUR", .rate = 25});
    const DocumentNumber payment = books.pay(invoice, {.rate = 24});
    QStringList sound = books.postings(payment);
    sound.sort();
    const QString paid = identOf(payment, "Z"), loss = identOf(payment, "D");
    ASSERT_EQ(line(loss)[uckohb::ucstr], true) << "the loss is on the invoice's side";
    change(paid, {{uckohb::castka, 2390_d}});
    change(loss, {{uckohb::castka, 10_d}, {uckohb::ucstr, false}});

    repost();
    QStringList repaired = books.postings(payment);
    repaired.sort();
    EXPECT_EQ(repaired, sound);
    EXPECT_EQ(line(loss)[uckohb::ucstr], true);
    EXPECT_EQ(line(loss)[uckohb::castka], 100_d);
    EXPECT_THAT(log(), Contains("Oprava 311       " + invoice.text() + " 2390.00 2500.00 110.00"));
}

} // namespace
} // namespace tavelorn
