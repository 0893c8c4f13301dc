/*
 * Checks how a total is spread over dated instalments and how the calendar window guards their
 * sum. The fixture sets the number and dates on a header in memory and takes `copy`, the working
 * rows of that document's calendar. The first test calls the generating functions on the copy
 * directly; the other two give the window a twin of it, so that `calendar()` sees what the user's
 * clicks changed. Closing compares the sum of the rows with `totals.doklcena`, and asks on an
 * issued invoice but not on a received one.
 */
#include "documents/details/instalment_window.h"
#include "documents/details/instalments.h"
#include "handles/sypohb.h"
#include "handles/syskal.h"
#include "windows_test_set.h"

namespace tavelorn {
namespace {

struct Instalments : WindowsTest {
    Instalments() {
        document_ = std::make_unique<EditedDocument>(books.unit("FV"));
        document().header().set(sypohb::doklad, DocumentNumber("FV0100000007"));
        // The 14 days between these two dates are what the instalments are spread over; the last
        // one falls on the later date.
        document().header().set(sypohb::phdat, Date(2026, 3, 2)).set(sypohb::spldat, Date(2026, 3, 16));
        copy = instalmentCopy(books.unit("FV"), DocumentNumber("FV0100000007"));
    }

    /// Date and amount of each instalment.
    QStringList calendar() {
        QStringList shown;
        for (const Record& row : copy->clone().all())
            shown << QString("%1.%2. %3")
                         .arg(row[syskal::spldat].day())
                         .arg(row[syskal::spldat].month())
                         .arg(row[syskal::splatka].toString());
        return shown;
    }

    std::optional<Cursor> copy;
};

TEST_F(Instalments, TheTotalIsSpreadInWholeUnitsAndTheLastTakesTheRest) {
    const Record& header = document().header();
    ASSERT_TRUE(generateInstalments(*copy, header, 1000, 3));
    // A third of 14 days is 4.67, so the first date is 2 + 4 = 6 March, the second 2 + 9 = 11
    // March. The amounts are 333 twice, and the last is 1000 − 666 = 334.
    EXPECT_EQ(calendar(), QStringList({"6.3. 333", "11.3. 333", "16.3. 334"}));
    EXPECT_FALSE(generateInstalments(*copy, header, 1000, 2)) << "a calendar is never replaced";

    // Each cancellation is followed by a return to the first row; the loop ends when there is
    // nothing left to cancel. Only an empty calendar can be generated again.
    while (cancelInstalment(*copy)) {
        copy->top();
    }
    ASSERT_TRUE(generateInstalments(*copy, header, 1000, 6));
    // 1000 / 6 rounds up to 167, so here the last instalment is the smaller one: 1000 − 5 × 167 =
    // 165.
    EXPECT_EQ(calendar().mid(4), QStringList({"13.3. 167", "16.3. 165"}));
    for (const Record& row : copy->clone().all()) {
        EXPECT_LT(row[syskal::nrrec], 0) << "a new row is appended by the save";
        EXPECT_TRUE(row[syskal::zmena]);
    }

    std::optional<Cursor> single = instalmentCopy(books.unit("FV"), DocumentNumber("FV0100000008"));
    ASSERT_TRUE(generateInstalments(*single, header, 1000, 1));
    EXPECT_EQ(instalmentSum(*single), 1000_d);
    EXPECT_FALSE(generateInstalments(*single, header, 1000, 0));
}

TEST_F(Instalments, AnIssuedInvoiceAsksWhenItsInstalmentsMissTheTotal) {
    document().editace = true;
    document().totals.doklcena = 1000;
    openDetail([this](DetailsTestDocument& window) {
        window.skal = copy->twin();
        window.createDetail<detskal>("detaildokladu")->show();
    });
    // Cancelling the first of the three instalments leaves 333 + 334 = 667 against the total of
    // 1000, which is what makes the closing ask.
    user.type("pspl", "3").click("Zpočítat").click("Zrušit splátku");
    EXPECT_EQ(calendar(), QStringList({"11.3. 333", "16.3. 334"}));

    // Cancel keeps the window open, and OK further down closes it although the sum still differs.
    user.click("Zavřít").sees("Výše splátek neodpovídá celkové částce na dokladu.").click("Zrušit");
    EXPECT_EQ(user.title(), "Splátkový kalendář");
    user.click("Nová splátka");
    EXPECT_EQ(calendar().front(), "2.3. 0") << "a new instalment falls due on the working date";
    user.click("Zavřít").sees("neodpovídá").click("OK");
    EXPECT_EQ(user.title(), "Zkušební doklad");
}

TEST_F(Instalments, AReceivedInvoiceClosesItsCalendarWithoutAsking) {
    document_ = std::make_unique<EditedDocument>(books.unit("FP"));
    document().header().set(sypohb::doklad, DocumentNumber("FP0100000007"));
    document().editace = true;
    document().totals.doklcena = 1000;
    // The copy is taken again for the received invoice, since the one from the fixture belongs to
    // the FV document.
    copy = instalmentCopy(books.unit("FP"), DocumentNumber("FP0100000007"));
    openDetail([this](DetailsTestDocument& window) {
        window.skal = copy->twin();
        window.createDetail<detskal>("detaildokladu")->show();
    });
    user.click("Nová splátka").click("Zavřít");
    EXPECT_EQ(user.title(), "Zkušební doklad") << "0 against 1 000, and no question";
}

} // namespace
} // namespace tavelorn
