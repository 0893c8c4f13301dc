#include "codelists/module.h"
#include "consistency/consistency.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/uckohb.h"
#include "ledger/module.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// An invoice of 100 euros at 25 Kč, paid in full through the bank at 24 Kč: the payment line carries the
/// invoice's 2,500 Kč and its exchange difference the 100 Kč that the bank paid less.
struct PaymentReposting : testing::Test {
    PaymentReposting() {
        books.on(Date(2026, 3, 2));
        books.addWork("W", {{skcisl::dphnak, "N0"}, {skcisl::dphprod, "N0"}});
        invoice = books.write("FV", {{"W", 1, 100}}, {.currency = "EUR", .rate = 25});
        payment = books.pay(invoice, {.rate = 24});
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }
    ~PaymentReposting() override { EXPECT_THAT(checkBooks(firm.database()), IsEmpty()); }

    /// The accountant starts the run from the menu and is told when it is done.
    void repost() { user.choose("Účetnictví", "Přeúčtování úhrad v cizí měně").sees("Hotovo.").click("OK"); }
    QStringList journal() const {
        QStringList lines = books.postings(invoice) + books.postings(payment);
        lines.sort();
        return lines;
    }
    QStringList log() const {
        return readText(asFolder(firm.database().folder()) + "DOUCUHRA.TXT")
            .split("\r\n", Qt::SkipEmptyParts);
    }
    Cursor lineOf(const DocumentNumber& document, const QString& cause) const {
        Cursor lines = books.unit("BA").open(uckohb::table, "doklad");
        lines.seek(document, cause);
        return lines;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerLedger}};
    Bookkeeper books{firm.database()};
    DocumentNumber invoice, payment;
    User user;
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

} // namespace
} // namespace tavelorn
