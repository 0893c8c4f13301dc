// The open item of a line in the posting window: what its captions say of an invoice, an order and an
// advance, its paid amount, a number that names nothing, and a number cleared again.

#include "accounting/module.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "documents/posting/posting_window.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// An accountant posting an accounting document, with an issued invoice of 1,000 of which 400 are paid.
struct OpenItemChoice : testing::Test {
    OpenItemChoice() {
        books.on(Date(2026, 3, 2));
        books.addWork("W", {{skcisl::dphprod, "N0"}});
        sale = books.write("FV", {{"W", 1, 1000}});
        books.pay(sale, {.amount = 400});
    }
    DocumentNumber accountingDocument() {
        const Unit journal = books.unit("UD");
        return openHeaders(journal).insert({{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 3, 2)}},
                                           WriteContext(journal))[sypohb::doklad];
    }
    QString number(const DocumentNumber& document) {
        return books.header(document)[sypohb::cislodokl].toString(0);
    }
    /// The window of a new accounting document, its line on the open item of the module's unit 01.
    void choose(const DocumentNumber& openItem) {
        const DocumentNumber posted = accountingDocument();
        user.start([=] { KontDokl(posted, ""); });
        user.type("ucetno", "311").press("TAB").type("smodul", openItem.module()).press("TAB");
        user.type("sjedn", "01").press("TAB").type("scislodokl", number(openItem)).press("TAB");
        ASSERT_EQ(user.text("saldo"), openItem.text());
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber sale;
};

/// A caption: its text padded to the width, and the amount as wide as the largest, 999 999 999,99, with its
/// currency.
QString caption(const QString& text, int width, const QString& amount) {
    return text.leftJustified(width) + QString("%1").arg(amount, 14) + " Kč";
}

// Worked by hand: the invoice asks 1,000, has 400 and lacks 600; the order asks the advance of 300 that it
// names, not its 1,000, and lacks all of it; the advance had 1,000 paid in and gave 300 away, so 700 are
// left.
TEST_F(OpenItemChoice, TheCaptionsSayWhatTheOpenItemAsksAndHas) {
    const DocumentNumber order = books.write("OP", {{"W", 1, 1000}});
    books.changeHeader(order, {{sypohb::fdevcastka, 300_d}});
    const Unit advances = books.unit("ZP");
    const DocumentNumber advance = openHeaders(advances).insert({{sypohb::mena, "Kč"},
                                                                 {sypohb::prkod, "ALFA"},
                                                                 {sypohb::prno, advances.partnerUnit()},
                                                                 {sypohb::cislodokl, 77_d},
                                                                 {sypohb::vystdat, Date(2026, 3, 2)},
                                                                 {sypohb::phdat, Date(2026, 3, 2)},
                                                                 {sypohb::fdevcastka, 1000_d},
                                                                 {sypohb::devcastka, 1000_d}},
                                                                WriteContext(advances))[sypohb::doklad];
    books.changeHeader(advance, {{sypohb::devuhraz, 1000_d}, {sypohb::devpouzit, 300_d}});

    struct Case {
        DocumentNumber openItem;
        QString asked, had, left;
    };
    const Case cases[] = {
        {sale, caption("Požadovaná úhrada", 18, "1 000,00"), caption("Již uhrazeno", 18, "400,00"),
         caption("Zbývá uhradit", 18, "600,00")},
        {order, caption("Požadovaná úhrada", 18, "300,00"), caption("Již uhrazeno", 18, "0,00"),
         caption("Zbývá uhradit", 18, "300,00")},
        {advance, caption("K dispozici", 12, "1 000,00"), caption("Použito", 12, "300,00"),
         caption("Zbývá", 12, "700,00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openItem.text().toStdString());
        choose(c.openItem);
        EXPECT_EQ(user.text("ldmena"), "Kč");
        EXPECT_EQ(user.text("ldcastka"), c.asked);
        EXPECT_EQ(user.text("lduhraz"), c.had);
        EXPECT_EQ(user.text("ldneuhraz"), c.left);
        EXPECT_TRUE(user.isVisible("scastka"));
        EXPECT_FALSE(user.isEnabled("scastka")) << "the line and the open item are both in crowns";
        user.press("ESC");
        if (user.isAsked(""))
            user.click("OK");
    }
}

// An invoice in crowns is paid at one crown a crown, its rate written with three decimals as the window
// writes its other figures.
TEST_F(OpenItemChoice, TheRateOfAnOpenItemInCrownsIsOneInCzechFigures) {
    choose(sale);
    EXPECT_EQ(user.text("lkurz"), "Kurz vůči účetní měně 1 Kč/1,000 Kč");
}

// Fifty crowns credited to an invoice of 100 € with nothing paid in euros are its exchange difference: the
// caption says so, the line is posted as it stands, with no difference of its own and no over-payment, and
// the invoice still lacks its 100 €.
TEST_F(OpenItemChoice, CrownsWithNoEurosPaidAreAnExchangeDifference) {
    books.addRate("EUR", Date(2026, 1, 1), 25);
    const DocumentNumber euros = books.write("FV", {{"W", 1, 100}}, {.currency = "EUR", .rate = 25});
    const DocumentNumber posted = accountingDocument();
    user.start([=] { KontDokl(posted, ""); });
    user.type("ucetno", "311").press("TAB").type("scislodokl", number(euros)).press("TAB");
    ASSERT_EQ(user.text("saldo"), euros.text());
    EXPECT_TRUE(user.isEnabled("scastka")) << "the line is in crowns, the invoice in euros";
    user.type("dalcastka", "50").press("TAB").type("scastka", "0").press("TAB");
    EXPECT_EQ(user.text("lkurz"), "Kurzový rozdíl");
    user.click("Kontovat");
    EXPECT_EQ(books.postings(posted), QStringList{"Z Cr 311 50.00 {" + euros.text() + "}"});
    EXPECT_EQ(books.openRest(euros), 100_d);
}

// The paid amount shown with an open item chosen stands under its caption "Hrazená částka". Its letter H takes
// the user into the box where the box can be typed in, as for an invoice in euros; over the shut box of an
// invoice in crowns the caption leaves its letter to what can be entered, as every caption does.
TEST_F(OpenItemChoice, ThePaidAmountShownIsCaptioned) {
    books.addRate("EUR", Date(2026, 1, 1), 25);
    const DocumentNumber euros = books.write("FV", {{"W", 1, 100}}, {.currency = "EUR", .rate = 25});
    choose(sale);
    ASSERT_TRUE(user.isVisible("scastka"));
    user.sees("Hrazená částka");
    user.press("ESC");
    if (user.isAsked(""))
        user.click("OK");

    choose(euros);
    ASSERT_TRUE(user.isEnabled("scastka"));
    bool captioned = false;
    for (const auto& [letter, shown] : user.accessKeysInView())
        captioned = captioned || (shown == "Hrazená částka" && letter == u'h');
    EXPECT_TRUE(captioned) << "the paid amount's caption and its letter";
    user.pressAccessKey("Hrazená částka");
    EXPECT_EQ(user.focus(), "scastka");
}

// With BETA in the partner field only BETA's invoice is offered; with the field empty ALFA's is too.
TEST_F(OpenItemChoice, ThePartnerTypedNarrowsTheOpenItemsToHis) {
    books.addPartner("BETA");
    const DocumentNumber beta = books.write("FV", {{"W", 1, 500}}, {.partner = "BETA"});
    const auto offered = [&] {
        QStringList numbers;
        for (const QStringList& row : user.rows("scislodokl"))
            for (const DocumentNumber& document : {sale, beta})
                if (row.contains(document.text()))
                    numbers << document.text();
        return numbers;
    };
    const DocumentNumber posted = accountingDocument();
    user.start([=] { KontDokl(posted, ""); });
    user.type("ucetno", "311").press("TAB").type("prkod", "BETA").press("TAB");
    user.click("scislodokl");
    EXPECT_EQ(offered(), QStringList{beta.text()});
    user.type("prkod", "").press("TAB").click("scislodokl");
    EXPECT_EQ(offered(), (QStringList{sale.text(), beta.text()}));
}

// A number that names no invoice of the unit drops down the whole list of the unit's open items and keeps the
// user in the box; a number cleared again takes the open item and its captions away.
TEST_F(OpenItemChoice, ANumberOfNothingDropsTheListAndAClearedOneForgetsTheOpenItem) {
    const DocumentNumber posted = accountingDocument();
    user.start([=] { KontDokl(posted, ""); });
    user.type("ucetno", "311").press("TAB");
    user.type("scislodokl", "99999").press("TAB");
    EXPECT_EQ(user.focus(), "scislodokl");
    EXPECT_TRUE(user.isDroppedDown("scislodokl"));
    bool listed = false;
    for (const QStringList& row : user.rows("scislodokl"))
        listed = listed || row.contains(sale.text());
    EXPECT_TRUE(listed) << "the invoice is in the list that the number did not narrow";
    user.press("ESC");
    user.type("scislodokl", number(sale)).press("TAB");
    ASSERT_EQ(user.text("saldo"), sale.text());
    EXPECT_FALSE(user.text("lnazev").isEmpty());
    user.type("scislodokl", "").press("TAB");
    EXPECT_EQ(user.text("saldo"), "");
    for (const char* shown : {"lnazev", "lulice", "lmesto", "ldcastka", "lduhraz", "ldneuhraz"})
        EXPECT_TRUE(!user.isVisible(shown) || user.text(shown).isEmpty()) << shown;
    EXPECT_FALSE(user.isVisible("scastka"));
}

} // namespace
} // namespace tavelorn
