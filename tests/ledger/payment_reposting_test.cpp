#include "documents/posting/document_postings.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "payment_reposting_fixture.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// An invoice of 100 euros at 25 Kč, paid in full through the bank at 24 Kč: the payment line carries the
/// invoice's 2,500 Kč and its exchange difference the 100 Kč that the bank paid less.
struct PaymentReposting : PaymentRepostingFixture {
    PaymentReposting() {
        invoice = books.write("FV", {{"W", 1, 100}}, {.currency = "EUR", .rate = 25});
        payment = books.pay(invoice, {.rate = 24});
        openMenu();
    }

    QStringList journal() const {
        QStringList lines = books.postings(invoice) + books.postings(payment);
        lines.sort();
        return lines;
    }
    /// A received document of the day in the unit, without items, for its amount in its currency and at home.
    static DocumentNumber received(const Unit& unit, const QString& account, const QString& currency,
                                   Decimal rate, Decimal amount, Decimal home) {
        return openHeaders(unit).insert({{sypohb::mena, currency},
                                         {sypohb::kurzmn, rate},
                                         {sypohb::ucetno, account},
                                         {sypohb::ucstr, true},
                                         {sypohb::devcastka, amount},
                                         {sypohb::castka, home},
                                         {sypohb::vystdat, Date(2026, 3, 2)},
                                         {sypohb::phdat, Date(2026, 3, 2)}},
                                        WriteContext(unit))[sypohb::doklad];
    }
    static QString figures(const Record& header) {
        return header[sypohb::uhraz].toString(2) + " " + header[sypohb::pouzit].toString(2);
    }
    Cursor lineOf(const DocumentNumber& document, const QString& cause) const {
        Cursor lines = books.unit("BA").open(uckohb::table, "doklad");
        lines.seek(document, cause);
        return lines;
    }

    DocumentNumber invoice, payment;
};

TEST_F(PaymentReposting, ASoundJournalIsLeftAsItIs) {
    const QStringList sound = journal();
    EXPECT_THAT(sound, ElementsAre("A Dr 221 2400.00", "A Dr 311 2500.00 {" + invoice.text() + "}",
                                   "B Cr 602 2500.00", "D Dr 563 100.00",
                                   "Z Cr 311 2500.00 {" + invoice.text() + "}"));
    repost();
    EXPECT_EQ(journal(), sound);
    // Only the heading of each pass: its name, the data folder, the date and the time.
    const QString folder = " " + firm.database().folder() + " " + czech::date(Clock::today()) + " ";
    QStringList headings = log();
    for (QString& heading : headings)
        heading = heading.section(folder, 0, 0);
    EXPECT_THAT(headings, ElementsAre("Kontrola úhrad", "Kontrola použití záloh", "Kontrola proúčtování I.",
                                      "Kontrola proúčtování II."));
}

TEST_F(PaymentReposting, APaymentWhoseHomeAmountsFallShortIsRepairedAndLogged) {
    const QStringList sound = journal();
    // As an older version left it: the payment 10 Kč short of the invoice, and its difference with it.
    lineOf(payment, "Z").update({{uckohb::castka, 2490}}, WriteContext(books.unit("BA")));
    lineOf(payment, "D").update({{uckohb::castka, 90}}, WriteContext(books.unit("BA")));
    ASSERT_NE(journal(), sound);

    repost();
    EXPECT_EQ(journal(), sound);
    const QString openItem = "311       " + invoice.text();
    EXPECT_THAT(
        log(), testing::IsSupersetOf({openItem + " 10.00", "Oprava " + openItem + " 2490.00 2500.00 10.00"}));

    // What it has balanced, a second run leaves alone.
    repost();
    EXPECT_EQ(journal(), sound);
    EXPECT_EQ(log().filter("Oprava").size(), 1);
}

TEST_F(PaymentReposting, AnAccountingDocumentTakesItsHomeAmountsFromItsOwnCurrency) {
    const Unit journalUnit = books.unit("UD");
    const DocumentNumber voucher = newVoucher(journalUnit);
    post(journalUnit, voucher, "221", true, 1000, 1000);
    const QString wrong =
        post(journalUnit, voucher, "379", false, 990, 1000); // balances in its own amounts, not at home
    EXPECT_EQ(books.header(voucher)[sypohb::nevyrov], 10);

    repost();
    Cursor written = journalUnit.open(uckohb::table, "ident");
    written.seek(wrong);
    EXPECT_EQ(written[uckohb::castka], 1000);
    EXPECT_EQ(books.header(voucher)[sypohb::nevyrov], 0);
    EXPECT_THAT(log(), testing::Contains(voucher.text() + " " + wrong + " 990.00 1000.00"));
    EXPECT_EQ(journal().size(), 5); // the invoice and its payment, sound, are left alone
}

TEST_F(PaymentReposting, TheLastPaymentOfAStatementInAForeignCurrencyMakesItBalanceAtHome) {
    // A statement of 300 euros at 24 Kč received for three others' debts of 100 euros each, the last of
    // them posted 5 Kč too high.
    const Unit bank = books.unit("BA");
    const DocumentNumber statement = received(bank, "221", "EUR", 24, 300, 7200);
    KontujHlav(bank, statement);
    Cursor lines = bank.open(uckohb::table);
    QStringList payments;
    for (const Decimal home : {2400_d, 2400_d, 2405_d})
        payments << lines.insert({{uckohb::doklad, statement},
                                  {uckohb::pricina, "Z"},
                                  {uckohb::ucetno, "379"},
                                  {uckohb::ucstr, false},
                                  {uckohb::datum, Date(2026, 3, 2)},
                                  {uckohb::dmena, "EUR"},
                                  {uckohb::castka, home},
                                  {uckohb::dcastka, 100}},
                                 WriteContext(bank))[uckohb::ident];
    EXPECT_EQ(books.header(statement)[sypohb::nevyrov], -5);

    repost();
    EXPECT_EQ(books.header(statement)[sypohb::nevyrov], 0);
    EXPECT_THAT(books.postings(statement),
                testing::UnorderedElementsAre("A Dr 221 7200.00", "Z Cr 379 2400.00", "Z Cr 379 2400.00",
                                              "Z Cr 379 2400.00"));
    EXPECT_THAT(log(), testing::Contains(payments.last() + " 2400.00 2405.00"));
}

TEST_F(PaymentReposting, EachUseOfAnAdvanceTakesItsShareOfWhatItsPaymentsWereWorthAtHome) {
    const Unit advances = books.unit("ZP"), bank = books.unit("BA");
    const DocumentNumber advance = received(advances, "324100", "EUR", 25, 10, 250);
    // Each movement of the advance in a bank document of its own, in crowns: the payment of 10 euros, worth
    // 250 Kč, and two uses of 6 and 4 euros, together posted at 240 Kč.
    const auto move = [&](bool pays, Decimal home, Decimal own) {
        const DocumentNumber document = received(bank, "221", "Kč", 1, 0, 0);
        KontujHlav(bank, document);
        Cursor lines = bank.open(uckohb::table);
        const auto line = [&](const QString& account, bool debit, const DocumentNumber& openItem) {
            return lines.insert({{uckohb::doklad, document},
                                 {uckohb::pricina, "Z"},
                                 {uckohb::ucetno, account},
                                 {uckohb::ucstr, debit},
                                 {uckohb::datum, Date(2026, 3, 2)},
                                 {uckohb::dmena, "Kč"},
                                 {uckohb::castka, home},
                                 {uckohb::dcastka, home},
                                 {uckohb::saldo, openItem},
                                 {uckohb::smena, openItem.isEmpty() ? "" : "EUR"},
                                 {uckohb::scastka, openItem.isEmpty() ? Decimal(0) : own}},
                                WriteContext(bank))[uckohb::ident];
        };
        line("221", pays, {});
        return line("324100", !pays, advance);
    };
    move(true, 250, 10);
    const QString first = move(false, 140, 6), second = move(false, 100, 4);

    repost();
    Cursor lines = bank.open(uckohb::table, "ident");
    lines.seek(first);
    EXPECT_EQ(lines[uckohb::castka], 150);
    lines.seek(second);
    EXPECT_EQ(lines[uckohb::castka], 100);
    EXPECT_EQ(figures(books.header(advance)), "250.00 250.00");
    EXPECT_THAT(log(), testing::Contains("NOVE II 140.00 150.00"));
}

} // namespace
} // namespace tavelorn
