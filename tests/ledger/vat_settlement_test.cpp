#include "codelists/module.h"
#include "consistency/consistency.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "ledger/module.h"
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

/// Worked out by hand: 2,100 and 120 of VAT on the sales, 840 on the purchase, each beside its base,
/// reversed on 343 and moved onto 343900.
const QStringList quarter{"F Cr 343 T21 840.00 4000.00",      "F Cr 343900 T12 120.00 1000.00",
                          "F Cr 343900 T21 2100.00 10000.00", "F Dr 343 T12 120.00 1000.00",
                          "F Dr 343 T21 2100.00 10000.00",    "F Dr 343900 T21 840.00 4000.00"};

/// The first quarter of 2026: goods sold for 10,000 at 21 % and work for 1,000 at 12 %, goods bought for
/// 4,000 at 21 %, and a sale of April, which belongs to the next quarter. The accountant settles the quarter
/// onto 343900 from the menu.
struct VatSettlement : testing::Test {
    VatSettlement() {
        books.addItem("A1");
        books.addWork("W12", {{skcisl::dphprod, "T12"}, {skcisl::dphnak, "T12"}});
        books.on(Date(2026, 2, 10));
        books.write("FV", {{"A1", 10, 1000}});
        books.write("FV", {{"W12", 1, 1000}});
        books.on(Date(2026, 3, 5));
        books.write("FP", {{"A1", 4, 1000}});
        books.on(Date(2026, 4, 2));
        books.write("FV", {{"A1", 1, 500}});
        books.on(Date(2026, 3, 31));
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }
    ~VatSettlement() override { EXPECT_THAT(checkBooks(firm.database()), IsEmpty()); }

    void open() { user.choose("Účetnictví", "Hlášení DPH…"); }
    /// A new settlement of the quarter in UD01 onto 343900; answers the number of its document.
    DocumentNumber settle() {
        user.pick("udjednno", "01").type("datumod", "1.1.2026").type("dphdat", "31.3.2026");
        user.type("ucetno", "343900").click("Provést").sees("Daň k úhradě 1 380,00 Kč").click("OK");
        return DocumentNumber(user.text("uddoklad"));
    }
    /// Each line of the document: its side, account, VAT code, amount and tax base.
    QStringList linesOf(const DocumentNumber& document) const {
        QStringList lines;
        for (const Record& line : books.unit("UD").open(uckohb::table, "doklad").startingWith(document)) {
            lines << QString("%1 %2 %3 %4 %5 %6")
                         .arg(line[uckohb::pricina], line[uckohb::ucstr] ? "Dr" : "Cr", line[uckohb::ucetno],
                              line[uckohb::odkazc], line[uckohb::castka].toString(2),
                              line[uckohb::odkazn].toString(2));
        }
        lines.sort();
        return lines;
    }
    /// The VAT lines of the invoices that no settlement holds.
    int unsettled() const {
        int count = 0;
        for (const Record& line :
             books.unit("UD").open(uckohb::table, "saldono").startingWith("343", DocumentNumber()))
            count += line[uckohb::pricina] != "F" && !line[uckohb::zruseno];
        return count;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerLedger}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(VatSettlement, TheQuartersVatGoesOntoTheReturnsAccountPerCodeAndSide) {
    open();
    EXPECT_EQ(user.title(), "Hlášení DPH");
    EXPECT_FALSE(user.isEnabled("Tisk"));
    EXPECT_FALSE(user.isEnabled("Zrušit"));
    const DocumentNumber document = settle();
    ASSERT_EQ(document.module(), "UD");

    EXPECT_EQ(linesOf(document), quarter);
    EXPECT_EQ(books.balance("343900"), -1380);
    EXPECT_EQ(books.balance("343") - books.balance("343900"), -105); // April's VAT is still there
    EXPECT_EQ(unsettled(), 1);
    const Record header = books.header(document);
    EXPECT_EQ(header[sypohb::prkod], "HLDPH");
    EXPECT_EQ(header[sypohb::popis], "Hlášení DPH");
    EXPECT_EQ(header[sypohb::ucetno], "343900");
    EXPECT_EQ(header[sypohb::phdat], Date(2026, 3, 31));
    EXPECT_EQ(header[sypohb::ajmeno], ""); // unlocked at the end of the run

    // The window now holds the old settlement, which it can undo or print.
    EXPECT_TRUE(user.isChecked("Staré hlášení"));
    EXPECT_TRUE(user.isEnabled("Zrušit"));
    EXPECT_FALSE(user.isEnabled("Provést"));
    EXPECT_FALSE(user.isEnabled("datumod"));
    user.click("Skončit");
}

TEST_F(VatSettlement, TheRunTellsWhatItSettledAndWhatIsToPayOrToClaim) {
    open();
    user.pick("udjednno", "01").type("datumod", "1.3.2026").type("dphdat", "31.3.2026");
    user.type("ucetno", "343900").click("Provést");
    const QString march = "Hlášení DPH za období 01.03.2026 až 31.03.2026 je zaúčtováno dokladem ";
    user.sees(march).sees(", vypořádáno zápisů DPH: 1. Nadměrný odpočet 840,00 Kč je na účtu 343900.");
    user.click("OK");
    const DocumentNumber claim(user.text("uddoklad"));
    EXPECT_EQ(books.balance("343900"), 840) << "the purchase of March alone";

    user.click("Nové hlášení").type("datumod", "1.1.2026").type("dphdat", "31.3.2026").click("Provést");
    user.sees(", vypořádáno zápisů DPH: 2. Daň k úhradě 2 220,00 Kč je na účtu 343900.").click("OK");
    EXPECT_NE(DocumentNumber(user.text("uddoklad")), claim);
    EXPECT_EQ(books.balance("343900"), -1380);
    user.click("Skončit");
}

TEST_F(VatSettlement, ASecondSettlementFindsNothingAndAnUndoOpensTheQuarterAgain) {
    open();
    const DocumentNumber first = settle();
    user.click("Nové hlášení");
    EXPECT_EQ(user.text("uddoklad"), "");
    user.click("Provést").sees("Zadaným podmínkám neodpovídá žádný záznam").click("OK");
    const DocumentNumber empty(user.text("uddoklad"));
    EXPECT_NE(empty, first);
    EXPECT_THAT(linesOf(empty), IsEmpty());

    user.type("uddoklad", first.text()).click("Zrušit");
    EXPECT_EQ(user.text("ucetno"), "343900");
    EXPECT_THAT(linesOf(first), ElementsAre("F Cr 343 T21 0.00 0.00", "F Cr 343900 T12 0.00 0.00",
                                            "F Cr 343900 T21 0.00 0.00", "F Dr 343 T12 0.00 0.00",
                                            "F Dr 343 T21 0.00 0.00", "F Dr 343900 T21 0.00 0.00"));
    EXPECT_EQ(books.balance("343900"), 0);
    EXPECT_EQ(unsettled(), 4);
    user.click("Zrušit").sees("Zadaným podmínkám neodpovídá žádný záznam").click("OK");

    user.click("Nové hlášení");
    const DocumentNumber again = settle();
    EXPECT_EQ(books.balance("343900"), -1380);
    EXPECT_EQ(unsettled(), 1);
    // The first document's lines, at zero now and open again, are settled too, and add nothing.
    QStringList figures = linesOf(again);
    figures.removeIf([](const QString& line) { return line.endsWith(" 0.00 0.00"); });
    EXPECT_EQ(figures, quarter);
    user.click("Skončit");
}

TEST_F(VatSettlement, TheSettlementDayMovesThePeriodsEndAndTheEndAsksBeforeMovingIt) {
    open();
    user.type("dphdat", "30.6.2026").press("TAB");
    EXPECT_EQ(user.text("datumdo"), "30.06.2026");
    user.type("datumdo", "31.3.2026").press("TAB").sees("Má se datum zúčtování změnit").click("Zrušit");
    EXPECT_EQ(user.text("dphdat"), "30.06.2026");
    user.type("datumdo", "31.5.2026").press("TAB").sees("Má se datum zúčtování změnit").click("OK");
    EXPECT_EQ(user.text("dphdat"), "31.05.2026");
    user.click("Skončit");
}

TEST_F(VatSettlement, WhatCannotBeSettledIsRefusedWithNothingWritten) {
    open();
    user.click("Provést").sees("Vyberte jednotku účetních dokladů").click("OK");
    user.pick("udjednno", "01").type("ucetno", "").click("Provést").sees("Vyberte účet").click("OK");
    user.click("Staré hlášení").click("Zrušit").sees("s tímto číslem v jednotce není").click("OK");
    user.click("Tisk").sees("s tímto číslem v jednotce není").click("OK");
    // The cash account takes no posting by hand, so it is not offered.
    user.click("Nové hlášení").type("ucetno", "211").press("ENTER");
    EXPECT_EQ(user.focus(), "ucetno");
    user.press("ESC").type("ucetno", "343900").click("Skončit");
    EXPECT_EQ(openHeaders(books.unit("UD")).startingWith(Prefix{"UD01"}).count(), 0);

    // Without a VAT account in the chart there is nothing to settle.
    Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
    accounts.seek("343");
    accounts.update({{uctype::evid, ""}}, WriteContext(books.unit("UD")));
    open();
    user.pick("udjednno", "01").type("ucetno", "343900").click("Provést").sees("Potřebný účet").click("OK");
    user.click("Skončit");
    EXPECT_EQ(openHeaders(books.unit("UD")).startingWith(Prefix{"UD01"}).count(), 0);
}

} // namespace
} // namespace tavelorn
