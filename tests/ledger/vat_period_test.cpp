#include "codelists/module.h"
#include "core/messages.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "ledger/module.h"
#include "platform/values/czech.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

// The VAT return window proposes the period that the firm has to settle next, by its kind of VAT payer, and
// the account of the return, so that a new settlement is one click.

namespace tavelorn {
namespace {

constexpr int monthly = 1;
constexpr int quarterly = 2;

/// A firm whose books begin on 1 January 2026, with a sale in August, October, November and December. The
/// accountant works on 30 December, the day before the year's last return is due to be made.
struct VatPeriods : testing::Test {
    VatPeriods() {
        books.addItem("A1");
        for (const Date day : {Date(2026, 8, 10), Date(2026, 10, 15), Date(2026, 11, 10), Date(2026, 12, 5)}) {
            books.on(day);
            books.write("FV", {{"A1", 1, 1000}});
        }
        books.on(Date(2026, 12, 30));
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    void payerKind(int kind) {
        Cursor firms = openTable(symain::table, "fino");
        firms.seek(session().gfino);
        firms.update({{symain::typplatce, kind},
                      {symain::startdat, Date(2026, 1, 1)},
                      {symain::minucdat, Date(2026, 1, 1)}});
    }
    void open() { user.choose("Účetnictví", "Hlášení DPH…"); }
    /// A settlement of the period as typed, into UD01; the window is left with its document.
    DocumentNumber settle(Date from, Date to) {
        open();
        user.pick("udjednno", "01").type("datumod", czech::date(from)).type("dphdat", czech::date(to));
        user.click("Provést").sees("Hlášení DPH za období " + czech::date(from) + " až " + czech::date(to));
        user.click("OK");
        return DocumentNumber(user.text("uddoklad"));
    }
    /// The days and the account that the window proposes.
    QStringList proposed() {
        open();
        QStringList shown{user.text("datumod"), user.text("datumdo"), user.text("dphdat"), user.text("ucetno")};
        user.click("Skončit");
        return shown;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerLedger}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(VatPeriods, TheNextPeriodFollowsTheLastOneSettledByThePayersKind) {
    struct Settled {
        Date from, to;
    };
    const struct {
        const char* what;
        int kind;
        std::vector<Settled> settled;
        QStringList expected;
    } cases[]{
        {"a monthly payer's first return", monthly, {}, {"01.01.2026", "31.01.2026", "31.01.2026", "343900"}},
        {"a quarterly payer's first return", quarterly, {}, {"01.01.2026", "31.03.2026", "31.03.2026", "343900"}},
        {"December after November",
         monthly,
         {{Date(2026, 1, 1), Date(2026, 11, 30)}},
         {"01.12.2026", "31.12.2026", "31.12.2026", "343900"}},
        {"the fourth quarter after the third",
         quarterly,
         {{Date(2026, 1, 1), Date(2026, 9, 30)}},
         {"01.10.2026", "31.12.2026", "31.12.2026", "343900"}},
        {"the month after the latest of two",
         monthly,
         {{Date(2026, 1, 1), Date(2026, 10, 31)}, {Date(2026, 11, 1), Date(2026, 11, 30)}},
         {"01.12.2026", "31.12.2026", "31.12.2026", "343900"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        payerKind(each.kind);
        std::vector<DocumentNumber> made;
        for (const Settled& period : each.settled) {
            made.push_back(settle(period.from, period.to));
            user.click("Skončit");
        }
        EXPECT_EQ(proposed(), each.expected);
        // Undone, the settlements leave the books as they were for the next case.
        for (const DocumentNumber& document : made) {
            open();
            user.pick("udjednno", "01").click("Staré hlášení").type("uddoklad", document.text()).click("Zrušit");
            user.click("Skončit");
        }
    }
}

/// The first quarter has no sale: its settlement says that it found nothing, and keeps its empty document,
/// which holds the quarter, so that the next return is that of the second quarter.
TEST_F(VatPeriods, AQuarterWithoutVatKeepsItsEmptySettlementAndTheNextQuarterFollows) {
    payerKind(quarterly);
    open();
    user.pick("udjednno", "01").type("datumod", "1.1.2026").type("dphdat", "31.3.2026");
    user.click("Provést").sees(messageText("SYSEST", 9)).click("OK");
    const DocumentNumber empty(user.text("uddoklad"));
    ASSERT_FALSE(empty.isEmpty()) << "the window shows the settlement's document";
    EXPECT_TRUE(user.isEnabled("zruseni")) << "it is an old return now";
    user.click("Skončit");
    const Record header = books.header(empty);
    EXPECT_EQ(header[sypohb::doklad], empty);
    EXPECT_EQ(header[sypohb::phdat], Date(2026, 3, 31));
    EXPECT_TRUE(header[sypohb::ajmeno].isEmpty()) << "not left locked";
    EXPECT_EQ(proposed(), QStringList({"01.04.2026", "30.06.2026", "30.06.2026", "343900"}));
}

TEST_F(VatPeriods, DecembersReturnEndsOnTheLastDayOfTheYearAndAnUndoneOneIsProposedAgain) {
    payerKind(monthly);
    settle(Date(2026, 1, 1), Date(2026, 11, 30));
    user.click("Skončit");

    open();
    user.pick("udjednno", "01").click("Provést").sees("za období 01.12.2026 až 31.12.2026").click("OK");
    const DocumentNumber december(user.text("uddoklad"));
    const Record header = books.header(december);
    // The print of the return says that its period ends on the settlement day.
    EXPECT_EQ(header[sypohb::phdat], Date(2026, 12, 31));
    EXPECT_EQ(header[sypohb::ucetno], "343900");
    EXPECT_EQ(books.balance("343900"), -840) << "the VAT of four sales of 1,000 at 21 %";
    user.click("Zrušit").click("Skončit");
    EXPECT_EQ(proposed(), QStringList({"01.12.2026", "31.12.2026", "31.12.2026", "343900"}));

    // An account that the setting names but the chart does not take by hand is not proposed.
    firm.set("UCETHLDPH", QString("211"), {.module = "UD"});
    EXPECT_EQ(proposed().last(), "");
}

} // namespace
} // namespace tavelorn
