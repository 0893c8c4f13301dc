// The rights, settings and unit fields of the issued invoice and of invoicing from the order register, each
// granted in the firm's data and seen as the user sees it.

#include "codelists/module.h"
#include "documents/filling/follow_up.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Goods A1 in stock on 2 March 2026, and a customer BETA.
struct InvoicingSwitches : testing::Test {
    // The working date is set before anything is written, since books.write is given no date here
    // and 2 March is what the tests take for the issue date. The FP document receives 100 pieces
    // of A1 at 100, the stock that the sales below draw on.
    InvoicingSwitches() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 100, 100}});
        books.addPartner("BETA");
    }

    User& openNew() {
        return user.start([] { openNewDocument("FV", "01"); });
    }
    /// A new invoice to BETA with one item, dated as given, and its save asked for.
    User& saveNew(const QString& issued, const QString& taxDate) {
        // Both dates are typed before the customer and the item, and TAB leaves the field so that
        // its entry is taken. "Ulož" stores the item, "Skončit" leaves the item entry and "Uložit"
        // asks for the save of the invoice. The answer to that save is left open: the caller must
        // deal with the message, be it saved, refused or asked.
        openNew().type("vystdat", issued).press("TAB").type("phdat", taxDate).press("TAB");
        user.page("Plátce").type("prkod", "BETA");
        user.click("Vlož").type("kod", "A1").page("Cena").type("dphkod", "T21").type("mnoz", "1");
        return user.type("djcena", "200").click("Ulož").click("Skončit").click("Uložit");
    }
    Record lastInvoice() {
        // The loop keeps overwriting the record, so the header read last remains, and with no
        // invoice in FV01 the record stays empty. After a refused save it is still the previous
        // invoice, which is how the tests see that nothing was stored.
        Record last;
        for (const Record& header : openHeaders(books.unit("FV")).startingWith(Prefix{"FV01"}))
            last = header;
        return last;
    }

    // The order of these members matters: books is built on the database of firm, so firm must be
    // declared above it.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(InvoicingSwitches, TheRightsShowAndUnlockTheFieldsOfANewInvoice) {
    enum What { Visible, Enabled, Writable };
    // withRight is the state expected once the right is granted; without the right the opposite is
    // expected. BLOKMENU, for example, has false: granted, the currency is not writable, and
    // withheld, it is.
    const struct {
        QString right, page, control;
        What what;
        bool withRight;
    } cases[] = {
        {"ZMENPRNO", "Plátce", "prno", Visible, true},
        {"ZOBRSTAT", "Plátce", "stat", Visible, true},
        {"ZOBREMAIL", "Plátce", "donazev", Visible, true},
        {"SPLKAL", "Platba", "skal", Visible, true},
        {"NEZOBRSL", "Ostatní", "slevproc", Visible, false},
        {"PREPCENU", "Ostatní", "prepcastku", Visible, true},
        {"UPRODOKLAD", "Ostatní", "odoklad", Enabled, true},
        {"UPRZADAVAL", "Ostatní", "zadaval", Enabled, true},
        {"BLOKMENU", "Ostatní", "mena", Writable, false},
    };
    for (const auto& c : cases) {
        // Withheld comes first and granted second, so a right stays granted while the later rows
        // run. A new row must therefore not depend on an earlier right being off.
        for (const bool granted : {false, true}) {
            firm.set(c.right, granted, {.module = "FV"});
            openNew().page(c.page);
            const bool seen = c.what == Visible   ? user.isVisible(c.control)
                              : c.what == Enabled ? user.isEnabled(c.control)
                                                  : !user.isReadOnly(c.control);
            EXPECT_EQ(seen, granted == c.withRight) << c.right.toStdString() << (granted ? " granted" : "");
            // A new invoice asks about unsaved changes even when nothing was typed. The question
            // has to be answered here, or the window would still be open when the next round
            // starts.
            user.closeWindow().sees("Změny nejsou uloženy").click("OK");
        }
    }
}

TEST_F(InvoicingSwitches, UnderPlnyprevodASavedInvoiceOffersThePayingDocumentAgain) {
    // The invoice is stored before the setting is switched on, so the field is looked for on a
    // saved document under edit and not on a new one.
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 200}});
    firm.set("PLNYPREVOD", true, {.module = "FV"});
    user.start([=] { openDocument(sold); }).click("Opravit").page("Ostatní");
    EXPECT_TRUE(user.isVisible("omodul"));
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(InvoicingSwitches, UnderPlnyprevodEverySaveTakesOverWhatThePayingDocumentHasFree) {
    const DocumentNumber order = books.write("OP", {{"A1", 10, 100}});
    books.pay(order, {.amount = 500});
    const DocumentNumber invoice = books.invoice(order);
    // Nothing is changed between "Opravit" and "Uložit", so whatever appears in UP01 comes from
    // the save itself. The result is the number of headers in that series after the save.
    const auto editAndSave = [&] {
        user.start([=] { openDocument(invoice); }).click("Opravit").click("Uložit");
        return openHeaders(books.unit("UP")).startingWith(Prefix{"UP01"}).records().size();
    };
    EXPECT_EQ(editAndSave(), 0u) << "a saved invoice takes the payment over no more";
    // The save without the setting has to come first: it shows that the 500 are still free, and
    // the second save then makes the one document that is counted.
    firm.set("PLNYPREVOD", true, {.module = "FV"});
    EXPECT_EQ(editAndSave(), 1u);
    // The order comes to 10 × 100 × 1,21 = 1210 with VAT; less the 500 paid, 710 remain open.
    EXPECT_EQ(books.openRest(invoice), 710_d);
}

TEST_F(InvoicingSwitches, TheGapOfTheTaxableSupplyDateBeforeTheIssueDate) {
    saveNew("16.02.2026", "02.02.2026").sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(lastInvoice()[sypohb::phdat], Date(2026, 2, 2)) << "14 days are allowed";

    // From 2 to 17 February there are 15 days, one over the limit. The refusal leaves the invoice
    // window open, so it is closed by hand before the next attempt.
    saveNew("17.02.2026", "02.02.2026")
        .sees("Datum vystavení musí být max. 14 dní po datu plnění.")
        .click("OK");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    EXPECT_EQ(lastInvoice()[sypohb::vystdat], Date(2026, 2, 16)) << "15 days are not";

    // With the limit at 20, the 18 days from 2 to 20 February pass, though they were too many
    // before.
    firm.set("PHVYSTDAT", 20, {.module = "FV"});
    saveNew("20.02.2026", "02.02.2026").sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(lastInvoice()[sypohb::vystdat], Date(2026, 2, 20)) << "PHVYSTDAT allows more";

    // From 1 to 23 February there are 22 days, more than the 20 now allowed. The setting turns the
    // refusal into a question: "Zrušit" goes back to the unsaved invoice, "OK" goes on to store
    // it.
    firm.set("PHVYSTBLOK", true, {.module = "FV"});
    saveNew("23.02.2026", "01.02.2026").sees("Přesto doklad uložit?").click("Zrušit");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    EXPECT_EQ(lastInvoice()[sypohb::vystdat], Date(2026, 2, 20));
    saveNew("23.02.2026", "01.02.2026").sees("Přesto doklad uložit?").click("OK");
    user.sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(lastInvoice()[sypohb::vystdat], Date(2026, 2, 23)) << "PHVYSTBLOK lets the user save it";
}

TEST_F(InvoicingSwitches, TheCustomersOrderNumberIsTestedForDuplicatesOnlyUnderDuplicita) {
    // The stored invoice has the same customer and the same order number as those typed below, so
    // the two runs differ in nothing but the setting.
    books.write("FV", {{"A1", 1, 200}}, {.partner = "BETA", .fields = {{sypohb::doklno, "OBJ-7"}}});
    openNew().page("Plátce").type("prkod", "BETA").type("doklno", "OBJ-7").press("TAB");
    EXPECT_NE(user.focus(), "doklno");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    firm.set("DUPLICITA", true, {.module = "FV"});
    openNew().page("Plátce").type("prkod", "BETA").type("doklno", "OBJ-7").press("TAB");
    user.sees("Stejné číslo už má doklad").click("OK");
    // After the message the cursor is back in the field, so that the user can correct the number
    // at once.
    EXPECT_EQ(user.focus(), "doklno");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(InvoicingSwitches, WithoutEditAnInvoiceOfTodayMayBeEditedUnderLeditUnlessItsPeriodIsClosed) {
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 200}});
    // With EDIT withheld, LEDIT alone decides, and it depends on the working date being the issue
    // date, 2 March.
    firm.set("EDIT", false, {.module = "FV"});
    firm.set("LEDIT", true, {.module = "FV"});
    user.start([=] { openDocument(sold); }).click("Opravit");
    EXPECT_TRUE(user.isVisible("zrus")) << "issued on the working date";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    books.on(Date(2026, 3, 3));
    user.start([=] { openDocument(sold); });
    EXPECT_FALSE(user.isVisible("uloz")) << "issued another day";
    user.closeWindow();

    // The date goes back to 2 March and EDIT is granted again, so neither of them can hide the
    // button now. What remains is the period closed up to 31 March, which covers the invoice.
    books.on(Date(2026, 3, 2));
    firm.set("EDIT", true, {.module = "FV"});
    books.changeUnit("FV", {{syjedn::uzdat, Date(2026, 3, 31)}});
    user.start([=] { openDocument(sold); });
    EXPECT_FALSE(user.isVisible("uloz")) << "its taxable supply lies in a closed period";
}

TEST_F(InvoicingSwitches, TheUnitsFunctionGivesTheVariableSymbol) {
    saveNew("02.03.2026", "02.03.2026").sees("Doklad byl uložen").click("OK");
    const Record plain = lastInvoice();
    // Without a function the symbol is the document number less its first two characters, at most
    // ten characters long: a number beginning with FV01 gives a symbol beginning with 01.
    EXPECT_EQ(plain[sypohb::vsymbol], plain[sypohb::doklad].text().mid(2, 10));

    // The unit stores just the name of the routine, so the name registered here and the one in
    // vyrnofce must agree. The text returned becomes the symbol as it stands.
    registry().routine("VSOBJ", [] { return QString("7700123"); });
    books.changeUnit("FV", {{syjedn::vyrnofce, "VSOBJ"}});
    saveNew("02.03.2026", "02.03.2026").sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(lastInvoice()[sypohb::vsymbol], "7700123");
}

TEST_F(InvoicingSwitches, UnderBlokplucetABankUnitIsNotOffered) {
    const auto offered = [&] {
        // TAB leaves the module field before the list of its units is read. The first column of a
        // row is the unit; value(0) gives an empty text for a row without columns instead of
        // failing.
        openNew().page("Platba").type("bamodul", "BA").press("TAB");
        QStringList units;
        for (const QStringList& row : user.rows("bano"))
            units << row.value(0);
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
        return units;
    };
    EXPECT_THAT(offered(), testing::Contains("01"));
    // The setting belongs to the bank's unit BA 01, not to the invoice's module FV.
    firm.set("BLOKPLUCET", true, {.module = "BA", .unit = "01"});
    EXPECT_THAT(offered(), testing::Not(testing::Contains("01")));
}

TEST_F(InvoicingSwitches, UnderNemenkurzACreditNoteKeepsTheRateOfItsInvoice) {
    // The sale of 2 February falls under the rate 24,8 of 1 February. By 2 March the rate 25,1 of
    // 1 March is the latest, so the two possible answers differ.
    books.addRate("EUR", Date(2026, 2, 1), 24.8_d);
    const DocumentNumber sale = books.on(Date(2026, 2, 2)).write("FV", {{"A1", 1, 10}}, {.currency = "EUR"});
    books.addRate("EUR", Date(2026, 3, 1), 25.1_d);
    books.on(Date(2026, 3, 2));
    const auto rateOfCreditNote = [&] {
        user.start([=] { GENDOKLAD({.source = sale, .kind = "DO"}); }).page("Ostatní");
        const QString rate = user.text("kurzmn");
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
        return rate;
    };
    firm.set("KURZVDAT", true, {.module = "FV"});
    EXPECT_EQ(rateOfCreditNote(), "25,100") << "the rate of its own issue date";
    // KURZVDAT stays on, so this also shows that NEMENKURZ goes before it.
    firm.set("NEMENKURZ", true, {.module = "FV"});
    EXPECT_EQ(rateOfCreditNote(), "24,800");
}

TEST_F(InvoicingSwitches, UnderNemenkurzACreditNoteKeepsTheCurrencyThatItsBankWouldGive) {
    books.addRate("EUR", Date(2026, 3, 1), 25_d);
    books.changeUnit("BA", {{syjedn::mena, "EUR"}});
    firm.set("MENADLEBA", true, {.module = "FV"});
    // The sale names the bank unit BA 01, whose currency is now EUR, but is itself written in Kč.
    // The credit note thus has two currencies to choose from.
    const DocumentNumber sale =
        books.write("FV", {{"A1", 1, 200}}, {.fields = {{sypohb::bamodul, "BA"}, {sypohb::bano, "01"}}});
    const auto currencyOfCreditNote = [&] {
        user.start([=] { GENDOKLAD({.source = sale, .kind = "DO"}); });
        const QString currency = user.text("mena");
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
        return currency;
    };
    EXPECT_EQ(currencyOfCreditNote(), "EUR") << "the bank's currency, under MENADLEBA";
    firm.set("NEMENKURZ", true, {.module = "FV"});
    EXPECT_EQ(currencyOfCreditNote(), "Kč") << "that of the invoice";
}

TEST_F(InvoicingSwitches, TheOrderRegisterSortsByTriddleAndInvoicesOnlyWithInsOnTheSeries) {
    // BETA is written first and so has the lower number, while by partner code ALFA comes first.
    // Written the other way round, both sortings would look alike.
    books.write("OP", {{"A1", 1, 200}}, {.partner = "BETA"});
    books.write("OP", {{"A1", 1, 200}}, {.partner = "ALFA"});
    const auto partners = [&] {
        QStringList shown;
        // contains compares whole cells, so a longer text with ALFA in it does not count. A row of
        // neither partner gives "?", which makes the comparison fail instead of being passed over.
        for (const QStringList& row : user.rows("doklady"))
            shown << (row.contains("ALFA") ? "ALFA" : row.contains("BETA") ? "BETA" : "?");
        return shown;
    };
    user.start([] { GENMODUL("OP"); });
    EXPECT_EQ(partners(), QStringList({"BETA", "ALFA"})) << "by document number";
    EXPECT_TRUE(user.isEnabled("fakturace"));
    user.closeWindow();

    firm.set("TRIDDLE", "PRKOD", {.module = "OP"});
    // The right is withdrawn on FV, where the invoice would arise, and not on OP, whose register
    // is open.
    firm.set("INS", false, {.module = "FV"});
    user.start([] { GENMODUL("OP"); });
    EXPECT_EQ(partners(), QStringList({"ALFA", "BETA"}));
    EXPECT_FALSE(user.isEnabled("fakturace")) << "no new invoice in FV01";
}

} // namespace
} // namespace tavelorn
