#include "accounting/revaluation/exchange_differences.h"
#include "consistency/consistency.h"
#include "core/context/session.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckurz.h"
#include "handles/ucmeny.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// A new firm with a sale in euro and a purchase in forints, whose rate is quoted per 100, both booked on
/// 2 March and revalued at the end of the year through the menu.
class ExchangeDifferences : public testing::Test {
protected:
    ExchangeDifferences() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->unit("UC")
            .open(ucmeny::table)
            .insert({{ucmeny::mena, "HUF"},
                     {ucmeny::popis, "Maďarský forint"},
                     {ucmeny::jednotka, Decimal(100)},
                     {ucmeny::zaokr, Decimal(2)},
                     {ucmeny::ucetkzt, "563"},
                     {ucmeny::ucetkzi, "663"}});
        books->addRate("EUR", Date(2026, 3, 1), 25);
        books->addRate("EUR", Date(2026, 12, 31), 26);
        rateOfForint(Date(2026, 3, 1), Decimal::fromScaled(650, 2));
        rateOfForint(Date(2026, 12, 31), Decimal::fromScaled(710, 2));
        books->on(Date(2026, 3, 2));
        sale = books->write("FV", {{"A1", 10, 100}}, {.currency = "EUR"});
        // As the header's rate hook gives it: quoted per 100 forints.
        purchase =
            books->write("FP", {{"A1", 10, 10000}}, {.currency = "HUF", .rate = Decimal::fromScaled(650, 2)});
        books->on(Date(2026, 12, 31));
    }

    void rateOfForint(Date date, Decimal per100) {
        books->unit("UC")
            .open(uckurz::table)
            .insert({{uckurz::mena, "HUF"},
                     {uckurz::datum, date},
                     {uckurz::jednotka, Decimal(100)},
                     {uckurz::stred, per100}});
    }

    /// One run from the menu for a module at the end of the year; the answer is the document it wrote.
    DocumentNumber run(const QString& module) {
        user.choose("Účetnictví", "Výpočet kurzových rozdílů…");
        EXPECT_EQ(user.text("datum"), "31.12.2026") << "the working date";
        user.pick("udjednno", "01").pick("modul", module).click("Provést").sees("dokončena").click("OK");
        Cursor headers = openHeaders(books->unit("UD"));
        headers.seekLast(Prefix{"UD01"});
        return headers[sypohb::doklad];
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
    DocumentNumber sale, purchase;
};

// Worked by hand: the sale is 1,000 EUR + 21 % VAT = 1,210 EUR, booked at 25.00 as 30,250 Kč; at 26.00 it is
// worth 31,460 Kč, so the receivable on 311 grows by 1,210 against the gain on 663. The purchase is
// 100,000 HUF + 21 % = 121,000 HUF, booked at 6.50 per 100 as 7,865 Kč; at 7.10 per 100 it is 8,591 Kč, so
// the payable on 321 grows by 726 against the loss on 563.
TEST_F(ExchangeDifferences, AtTheYearsEndEachOpenItemIsRevaluedOnceAtTheRateOfTheDay) {
    const DocumentNumber first = run("FV");
    EXPECT_THAT(books->postings(first),
                UnorderedElementsAre(QString("Z Dr 311 1210.00 {%1}").arg(sale.text()), "Z Cr 663 1210.00"));
    const DocumentNumber second = run("FP");
    EXPECT_THAT(
        books->postings(second),
        UnorderedElementsAre(QString("Z Cr 321 726.00 {%1}").arg(purchase.text()), "Z Dr 563 726.00"));
    EXPECT_EQ(books->header(second)[sypohb::prkod], "DOKURO");
    EXPECT_EQ(books->header(second)[sypohb::popis], "Výpočet kurzových rozdílů pro FP");
    EXPECT_TRUE(books->header(second)[sypohb::ajmeno].isEmpty()) << "the run's lock is released";

    // Again at the same rates: the pairs already count in the balances.
    for (const char* module : {"FV", "FP"})
        EXPECT_THAT(books->postings(run(module)), IsEmpty()) << module;
    EXPECT_EQ(books->balance("663"), -1210_d);
    EXPECT_EQ(books->balance("563"), 726_d);
    EXPECT_THAT(checkBooks(session().firm()), IsEmpty());
}

// The rate of the year's end corrected to 24.50 and the first run's document chosen again: the sale is worth
// 1,210 × 24.50 = 29,645 Kč against 31,460 on the books, so the pair of +1,210 falls by 1,815 to -605 and
// turns: the receivable is credited and the loss account debited.
TEST_F(ExchangeDifferences, AChosenDocumentsPairFollowsACorrectedRate) {
    const DocumentNumber first = run("FV");
    Cursor rates = books->unit("UC").open(uckurz::table, "kurz");
    ASSERT_TRUE(rates.seek("EUR", Date(2026, 12, 31)));
    rates.update({{uckurz::stred, Decimal::fromScaled(2450, 2)}});
    const Unit target = books->unit("UD");
    EXPECT_EQ(
        runExchangeDifferences(
            {.target = target, .date = Date(2026, 12, 31), .module = "FV", .unit = "01", .document = first}),
        first);
    EXPECT_THAT(books->postings(first),
                UnorderedElementsAre(QString("Z Cr 311 605.00 {%1}").arg(sale.text()), "Z Dr 563 605.00"));
    EXPECT_EQ(books->balance("663"), 0_d);
}

TEST_F(ExchangeDifferences, TheRunRefusesWhatIsMissing) {
    user.choose("Účetnictví", "Výpočet kurzových rozdílů…");
    user.click("Provést").sees("Vyberte jednotku účetních dokladů").click("OK");
    user.pick("udjednno", "01").click("Provést").sees("Vyberte modul").click("OK");
    EXPECT_FALSE(user.isEnabled("jednno")) << "a unit is chosen only after its module";
    EXPECT_FALSE(user.isEnabled("uddoklad")) << "without UCNADOKL every run makes a new document";
    user.press("ESC");
}

TEST_F(ExchangeDifferences, UnderUcnadoklTheRunMayAddToADocumentOfAnEarlierOne) {
    grantOffered(shell, "UCNADOKL", true, {.module = "UC"});
    user.choose("Účetnictví", "Výpočet kurzových rozdílů…");
    EXPECT_TRUE(user.isEnabled("uddoklad"));
    user.press("ESC");
}

} // namespace
} // namespace tavelorn
