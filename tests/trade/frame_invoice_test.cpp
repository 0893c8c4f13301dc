/*
 * Plays a user's work at the issued invoice window, from typing the partner and items to the
 * stored header and lines. The fixture puts goods in stock; openNew() opens an invoice, "Vlož"
 * opens the item window and addItem() fills it. Results are read either from the controls on the
 * screen or, after a save, from the database through the bookkeeper. Settings are made for a
 * module before the window that should follow them is opened. A test that gives up an edited
 * invoice has to answer the question about unsaved changes before it goes on.
 */
#include "documents/framework/class_choice.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/framework/document_windows.h"
#include "documents/framework/field_controls.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/syfpol.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/paths.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/terms.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/invoices/issued_invoice.h"
#include "trade/invoices/issued_invoice_items.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A user at a new issued invoice of unit FV01, with goods A1 in stock.
struct IssuedInvoiceWindow : testing::Test {
    // The received invoice brings 100 pieces of A1 into stock for the tests to sell. The day set
    // here is the day of issue from which the test of later editing counts.
    IssuedInvoiceWindow() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 100, 100}});
    }

    User& openNew() {
        return user.start([] { openNewDocument("FV", "01"); });
    }
    // Expects the item window to be open, so "Vlož" comes before the first call. "Ulož" leaves the
    // window ready for another item, so calls may follow one another until "Skončit" closes it.
    // The price is given without VAT and the rate is always set to T21: one piece at 200 makes 242
    // on the invoice.
    User& addItem(const QString& kod, const QString& mnoz, const QString& price) {
        return user.type("kod", kod)
            .page("Cena")
            .type("dphkod", "T21")
            .type("mnoz", mnoz)
            .type("djcena", price)
            .click("Ulož");
    }

    // The order of these fields counts: the firm is built first because the bookkeeper takes its
    // database, and it is destroyed last, after the user and the bookkeeper.
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(IssuedInvoiceWindow, AnInvoiceIsWrittenReopenedAndHasAnItemCancelled) {
    openNew().page("Plátce").type("prkod", "ALFA").page("Ostatní");
    user.click("Vlož");
    ASSERT_EQ(user.title(), "Detail položky faktury vydané");
    addItem("A1", "3", "133.3");
    addItem("A1", "1", "200");
    user.click("Skončit");
    // 3 × 133.30 = 399.90, with 21 % VAT 483.88; the second item makes 242. The sum of 725.88 is
    // rounded to 726, which is what the third line is for.
    EXPECT_EQ(user.rows("polozky").size(), 3u); // with the rounding line
    EXPECT_EQ(user.text("doklcena"), "726,00");

    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor headers = openHeaders(books.unit("FV"));
    // The fixture stores no issued invoice, so the first header found under FV01 is the one just
    // saved.
    ASSERT_TRUE(headers.seek(Prefix{"FV01"}));
    const DocumentNumber saved = headers[sypohb::doklad];
    EXPECT_EQ(headers[sypohb::devcastka], 726_d);
    EXPECT_EQ(books.lines(saved).size(), 3u);

    user.start([=] { openDocument(saved); });
    // A saved invoice opens for reading only; the buttons that change its items wait for
    // "Opravit".
    EXPECT_FALSE(user.isVisible("zrus"));
    EXPECT_EQ(user.rows("polozky").size(), 3u);
    user.click("Opravit");
    EXPECT_EQ(user.rows("polozky").size(), 3u);
    // Rows count from 0, so row 1 is the item at 200. Without its 242 the items make 483.88, and
    // the rounding is worked out again to give 484.
    user.pickRow("polozky", 1).click("Zruš").sees("Opravdu chcete položku zrušit").click("OK");
    user.click("Uložit");
    EXPECT_EQ(books.header(saved)[sypohb::devcastka], 484_d);
    EXPECT_TRUE(books.header(saved)[sypohb::ajmeno].isEmpty());
}

TEST_F(IssuedInvoiceWindow, LeavingWithoutSavingWritesNothing) {
    openNew().page("Plátce").type("prkod", "ALFA");
    user.click("Vlož");
    addItem("A1", "1", "200");
    // The first "Skončit" closes the item window and the second one the invoice, which then asks.
    // "Zrušit" goes back to the invoice with its item still there; only "OK" gives the changes up.
    user.click("Skončit").click("Skončit").sees("Změny nejsou uloženy").click("Zrušit");
    // One item of 242 is a whole amount, so no rounding line stands beside it.
    EXPECT_EQ(user.rows("polozky").size(), 1u);
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    EXPECT_FALSE(openHeaders(books.unit("FV")).seek(Prefix{"FV01"}));
}

TEST_F(IssuedInvoiceWindow, ARefusedSaveKeepsTheWindowAsItWas) {
    openNew().click("Uložit").sees("Vyplňte partnera dokladu").click("OK");
    ASSERT_EQ(user.windows().size(), 1);
    // The document still counts as new and its partner can still be typed, so the user can fill in
    // what was missing and save again.
    EXPECT_TRUE(user.title().contains("Nový doklad"));
    EXPECT_TRUE(user.isEnabled("prkod"));
    EXPECT_FALSE(openHeaders(books.unit("FV")).seek(Prefix{"FV01"}));
}

TEST_F(IssuedInvoiceWindow, AReadOnlyDocumentMayBeEditedForSomeDaysAfterItsIssue) {
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 200}});
    firm.set("EDIT", false, {.module = "FV"});
    user.start([=] { openDocument(sold); });
    EXPECT_FALSE(user.isVisible("uloz"));
    user.closeWindow();
    // The day of issue counts as the first of the five: an invoice of 2 March may be edited up to
    // 6 March and no longer on 7 March.
    firm.set("EDITUJDO", 5, {.module = "FV"});
    books.on(Date(2026, 3, 6));
    user.start([=] { openDocument(sold); });
    user.click("Opravit");
    EXPECT_TRUE(user.isVisible("zrus"));
    // "Opravit" alone is enough for the question about unsaved changes, though nothing was typed.
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    books.on(Date(2026, 3, 7));
    user.start([=] { openDocument(sold); });
    EXPECT_FALSE(user.isVisible("uloz"));
}

TEST_F(IssuedInvoiceWindow, TheItemWindowFollowsTheLayoutSetting) {
    // The layout is chosen from a document that has no window, so the choice can be tested without
    // opening one.
    EditedDocument invoice(books.unit("FV"));
    const auto chosen = [&](const QString& setting) {
        firm.set("POLWDNO", setting, {.module = "FV"});
        return itemWindowClass(invoice, "FVPOL");
    };
    // The setting is the ending of the class name in capitals: T1 gives fvpolt1 and S1 gives
    // fvpols1. An empty setting and T3 both end at fvpol01.
    EXPECT_EQ(chosen(""), "fvpol01");
    EXPECT_EQ(chosen("T1"), "fvpolt1");
    EXPECT_EQ(chosen("S1"), "fvpols1");
    EXPECT_EQ(chosen("T3"), "fvpol01");
}

TEST_F(IssuedInvoiceWindow, TheQuantityWindowLeavesThePricesOut) {
    // The page keeps the name "Cena" in this layout too, although the unit price is not among its
    // fields.
    const ItemLayout quantities = fvpols1();
    EXPECT_FALSE(quantities.has("djcena"));
    EXPECT_EQ(quantities.pages, QStringList({"Cena", "Sklad"}));
    EXPECT_EQ(fvpolt2()["distmnoz"].page, "Ostatní");
    EXPECT_EQ(fvpolt1()["sleva"].page, "Ostatní");
}

TEST_F(IssuedInvoiceWindow, EveryControlThatTheItemLayoutsNameIsBuilt) {
    // Layouts name their controls by text, so a misspelt name compiles; this loop is what notices
    // it. A field may leave the name empty.
    for (const ItemLayout& layout : {fvpol01(), fvpols1(), fvpolt1(), fvpolt2()})
        for (const ItemField& field : layout.fields)
            EXPECT_TRUE(field.control.isEmpty() || hasFieldControl(field.control))
                << field.control.toStdString() << " of " << layout.caption.toStdString();
}

TEST_F(IssuedInvoiceWindow, AnItemNeedsAPartnerFirst) {
    openNew().click("Vlož").sees("Nejdříve vyplňte partnera").click("OK");
    // The single window is the invoice: the item window must not open behind the message.
    EXPECT_EQ(user.windows().size(), 1);
}

TEST_F(IssuedInvoiceWindow, AnItemWithoutACodeIsAskedForItsCode) {
    openNew().page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").click("Ulož").sees("Vyplňte kód položky.").click("OK");
    // The two windows are the invoice and the item window, which stays open so that the code can
    // still be typed.
    EXPECT_EQ(user.windows().size(), 2);
}

TEST_F(IssuedInvoiceWindow, TheFirstInvoiceOfANewFirmTakesTheFirstNumberOfItsSeries) {
    openNew().page("Plátce").type("prkod", "ALFA");
    user.click("Vlož");
    addItem("A1", "1", "200");
    user.click("Skončit").click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor headers = openHeaders(books.unit("FV"));
    ASSERT_TRUE(headers.seek(Prefix{"FV01"}));
    // Its number, its key and its variable symbol tell the same serial.
    EXPECT_EQ(headers[sypohb::cislodokl], 20260001);
    // The key is made of the module, the unit and the serial: FV, 01 and 20260001. The variable
    // symbol is the same without the module.
    EXPECT_EQ(headers[sypohb::doklad], DocumentNumber("FV0120260001"));
    EXPECT_EQ(headers[sypohb::vsymbol], "0120260001");

    const DocumentNumber second = books.write("FV", {{"A1", 1, 200}});
    EXPECT_EQ(books.header(second)[sypohb::cislodokl], 20260002);
    // The check before a save expects the number that the insert will give.
    EditedDocument third(books.unit("FV"));
    // Two invoices are stored by now, so this one stands for the third in the series. No window
    // fills it in, so the partner is set by hand; a result of 0 means that the check has no
    // objection.
    nactinova(third);
    third.header().set(sypohb::prkod, "ALFA");
    EXPECT_EQ(kontrdoklad(third), 0);
}

TEST_F(IssuedInvoiceWindow, AUnitNumberedByHandStartsItsSeriesAtItsFirstNumberToo) {
    books.changeUnit("FV", {{syjedn::autocislod, true}});
    // Each call builds a document of its own, reads the number proposed for it and drops it
    // without saving.
    const auto proposed = [&] {
        EditedDocument document(books.unit("FV"));
        nactinova(document);
        return document.header()[sypohb::cislodokl];
    };
    EXPECT_EQ(proposed(), 20260001);
    EXPECT_EQ(proposed(), 20260001) << "a document left unsaved keeps no number";
    // This invoice is stored, so it uses up 20260001 and the next proposal moves on by one.
    books.write("FV", {{"A1", 1, 200}});
    EXPECT_EQ(proposed(), 20260002);
}

TEST_F(IssuedInvoiceWindow, TheItemGridShowsUnitPricesWithTheDecimalsOfTheUser) {
    // Opens a new invoice for each reading, so that a setting changed between two calls holds for
    // the whole window. The item is in row 0; the invoice is given up afterwards and leaves
    // nothing for the next call.
    const auto unitPrices = [&] {
        openNew().page("Plátce").type("prkod", "ALFA");
        user.click("Vlož");
        addItem("A1", "3", "133.3");
        user.click("Skončit");
        const QString shown = user.column("polozky", "Jedn. cena").value(0);
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
        return shown;
    };
    EXPECT_EQ(unitPrices(), "133,30");
    firm.set("DJCENA4", true, {.module = "FV"});
    EXPECT_EQ(unitPrices(), "133,3000");
}

TEST_F(IssuedInvoiceWindow, TheBankUnitGivesItsAccountAndUnderMenadlebaItsCurrency) {
    books.addRate("EUR", Date(2026, 3, 1), 25_d);
    // The unit BA 01 is expected to be in the test firm already: its record is changed here, not
    // added.
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("BA", "01"));
    units.update(Record(units.record())
                     .set(syjedn::ucet1, 19)
                     .set(syjedn::ucet2, 123456789)
                     .set(syjedn::ucet3, 800)
                     .set(syjedn::banazev, "Česká banka")
                     .set(syjedn::mena, "EUR"));
    const auto accountShown = [&] {
        return QStringList{user.text("cucet1"), user.text("cucet2"), user.text("cucet3"),
                           user.text("popsest")};
    };
    // Leaving the unit's field with TAB is what brings the account in.
    openNew().page("Platba").type("bamodul", "BA").type("bano", "01").press("TAB");
    // The parts of the account are filled with zeros from the left to six, ten and four digits, so
    // 19 shows as 000019 and 800 as 0800.
    EXPECT_EQ(accountShown(), QStringList({"000019", "0123456789", "0800", "Česká banka"}));
    EXPECT_EQ(user.text("mena"), "Kč") << "the currency stays without MENADLEBA";
    // A unit's number means nothing without its module, so emptying the module empties the unit as
    // well and closes its field.
    user.click("bamodul").press("DELETE");
    EXPECT_EQ(user.text("bano"), "");
    EXPECT_FALSE(user.isEnabled("bano"));
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    // With the setting on, the currency of the bank unit replaces the invoice's own and its rate
    // comes along. The rate is dated 1 March, a day before the invoice, so a rate holds on for the
    // days after its date.
    firm.set("MENADLEBA", true, {.module = "FV"});
    openNew().page("Platba").type("bamodul", "BA").type("bano", "01").press("TAB");
    EXPECT_EQ(user.text("mena"), "EUR");
    EXPECT_EQ(user.text("kurzmn"), "25,000");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(IssuedInvoiceWindow, TotalsAreHiddenUnderBezcenAndThePayingDocumentIsChosenWhileTheInvoiceIsNew) {
    firm.set("BEZCEN", true, {.module = "FV"});
    openNew().page("Ostatní");
    // The asterisks stand in the field even while the invoice has no items and no total to hide.
    EXPECT_EQ(user.text("doklcena"), QString(14, u'*'));
    EXPECT_TRUE(user.isVisible("omodul"));
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    const DocumentNumber sold = books.write("FV", {{"A1", 1, 200}});
    user.start([=] { openDocument(sold); }).click("Opravit").page("Ostatní");
    EXPECT_FALSE(user.isVisible("omodul")) << "a saved invoice only under PLNYPREVOD";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(IssuedInvoiceWindow, ThePayingDocumentsAreListedByTheModulesOwnColumns) {
    // The module's select list names its first column "CISLODOKL AS CISLO".
    const DocumentNumber paying = books.write("FV", {{"A1", 1, 200}});
    // Choosing the module decides whose documents the number's list offers. The invoice being
    // written is not stored yet, so the list holds just the one above.
    openNew().page("Ostatní").pick("omodul", "FV");
    const std::vector<QStringList> listed = user.rows("ocislodokl");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].value(0), books.header(paying)[sypohb::cislodokl].toString());
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(IssuedInvoiceWindow, TheUserChoosesWhichItemsOfAnOrderTheInvoiceTakes) {
    books.addItem("A2");
    books.write("FP", {{"A2", 10, 50}});
    const DocumentNumber order = books.write("OP", {{"A1", 4, 200}, {"A2", 2, 100}});
    books.permit(order);
    // Each pair is a line of the order, counted from 0, and the quantity delivered: here all four
    // of A1 and both of A2.
    books.deliver(order, {{0, 4}, {1, 2}});
    books.changeUnit("FV", {{syjedn::bezdod, false}});
    openNew().page("Plátce").type("prkod", "ALFA");
    // Until it is saved, the window of a new invoice goes by a key whose serial is all zeros.
    const auto invoice = Window::named<fvdoklad01>("FV0100000000");
    ASSERT_TRUE(invoice);

    // naplndoklad() opens a window in which the user chooses the items, so it is run through the
    // user, who then answers that window in the lines below.
    user.start([&] { invoice->naplndoklad(order); });
    EXPECT_EQ(user.rows("polozky").size(), 2u);
    // The items come marked, so clicking "vyber" on row 1 takes A2 out. A1 remains: 4 × 200 = 800,
    // with 21 % VAT 968.
    user.pickRow("polozky", 1).click("vyber").click("Pokračovat");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList({"A1"}));
    EXPECT_EQ(user.text("doklcena"), "968,00");
    EXPECT_EQ(invoice->record()[sypohb::odoklad], order);

    // An order with nothing to take over only brings a message; the item taken before stays on the
    // invoice.
    user.start([&] { invoice->naplndoklad(DocumentNumber("OP0199999999")); })
        .sees("nemá žádné položky k převzetí")
        .click("OK");
    EXPECT_EQ(user.rows("polozky").size(), 1u);
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(IssuedInvoiceWindow, TheChangeCalculatorFollowsTheSaveOfANewDocumentUnderPocitadlo) {
    firm.set("POCITADLO", true, {.module = "FV"});
    openNew().page("Plátce").type("prkod", "ALFA");
    user.click("Vlož");
    addItem("A1", "1", "200");
    user.click("Skončit").click("Uložit").sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(user.title(), "Počítačka");
    // 200 with 21 % VAT is 242, so 250 in cash leaves 8 to give back.
    EXPECT_EQ(user.text("zaplatit"), "242,00");
    user.type("prijato", "250").press("ENTER");
    EXPECT_EQ(user.text("vratit"), "8,00");
    user.click("Skončit");
    // The invoice's window closed with the save, before the calculator came, so nothing is left
    // open after it.
    EXPECT_TRUE(user.windows().isEmpty());
    EXPECT_TRUE(openHeaders(books.unit("FV")).seek(Prefix{"FV01"}));
}

// The calculator after an invoice takes its layout from the invoice's unit: its width and its focus after
// Enter by that unit's layout, its zoom and its opening command by that unit's settings. The direct sale's
// unit, on the keypad screen with a zoom and a command of its own, has no say.
TEST_F(IssuedInvoiceWindow, TheChangeCalculatorIsLaidOutByTheUnitOfTheInvoice) {
    firm.set("POCITADLO", true, {.module = "FV"});
    books.changeUnit("PP", {{syjedn::wdno, 3}});
    firm.set("POCZOOM", Decimal(3), {.module = "PP"});
    // Each command, as short as a setting holds, leaves a file named for its module in the start folder.
    firm.set("POCAKCE", QString("touch pp"), {.module = "PP"});
    firm.set("POCAKCE", QString("touch fv"), {.module = "FV"});
    // Sells one piece with the given zoom set for the invoice's unit and returns the size of the
    // calculator that follows. Each call stores another invoice and leaves no window open, so the
    // calls can be repeated.
    const auto calculatorAt = [&](int zoom) {
        firm.set("POCZOOM", Decimal(zoom), {.module = "FV"});
        openNew().page("Plátce").type("prkod", "ALFA");
        user.click("Vlož");
        addItem("A1", "1", "200");
        user.click("Skončit").click("Uložit").sees("Doklad byl uložen").click("OK");
        EXPECT_EQ(user.title(), "Počítačka");
        // Stays empty if no window bears the caption, which the check on the plain size below
        // would catch before the sizes are compared.
        QSize size;
        for (const auto& window : Window::all())
            if (window->caption() == u"Počítačka")
                size = window->designedSize();
        user.type("prijato", "250").press("ENTER");
        EXPECT_EQ(user.text("vratit"), "8,00");
        EXPECT_EQ(user.focus(), "prijato") << "the cash field keeps the focus for a further entry";
        user.click("Skončit");
        return size;
    };
    const QSize plain = calculatorAt(1), twice = calculatorAt(2);
    ASSERT_FALSE(plain.isEmpty());
    // A pixel either way is allowed for rounding in the zoomed size.
    EXPECT_NEAR(twice.width(), plain.width() * 2, 1);
    EXPECT_NEAR(twice.height(), plain.height() * 2, 1);
    // The files tell whose command was run: "fv" must be there, and "pp" would mean that the
    // settings of the direct sale's unit were used.
    EXPECT_TRUE(QFile::exists(startFolder() + "/fv"));
    EXPECT_FALSE(QFile::exists(startFolder() + "/pp"));
}

TEST_F(IssuedInvoiceWindow, TheItemGridShowsWhatTheAdministratorAddsToItsView) {
    // The code is written on the card of A1 and not on the invoice, so the grid can show it only
    // by looking the card up.
    Cursor cards = books.unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("A1"));
    cards.update({{skcisl::eankod, "8594000123456"}});
    // The added column is a row of this table, put in before the invoice is opened. Its order of
    // 20 places it behind the eight columns that the view already has.
    Cursor columns = openTable(syfpol::table);
    columns.insert(columns.newRecord().set({{syfpol::zobrazeni, "XXUCHB01"},
                                            {syfpol::poradi, 20},
                                            {syfpol::systpole, "EAN"},
                                            {syfpol::popis, "Čárový kód"},
                                            {syfpol::definice, "@.EANKOD"},
                                            {syfpol::zobraz, true}}));

    openNew().page("Plátce").type("prkod", "ALFA");
    user.click("Vlož");
    addItem("A1", "3", "133.3");
    user.click("Skončit");
    EXPECT_EQ(user.headers("polozky"), QStringList({"Kód", "Popis", "Množství", "MJ", "Jedn. cena", "Sleva %",
                                                    "DPH", "Celkem vč. DPH", "Čárový kód"}));
    EXPECT_EQ(user.column("polozky", "Čárový kód").value(0), "8594000123456") << "from the item's card";
    EXPECT_EQ(user.column("polozky", "Celkem vč. DPH").value(0), "483,88");
}

TEST_F(IssuedInvoiceWindow, UnderSortxaliAClickOnAHeaderOrdersTheItemsWhileTheyAreEdited) {
    // The order is for two pieces so that its item, once taken over, belongs between the
    // quantities 1 and 3 and cannot simply stand at the end.
    const DocumentNumber order = books.write("OP", {{"A1", 2, 100}});
    books.permit(order);
    books.deliver(order, {{0, 2}});
    const auto quantities = [&] { return user.column("polozky", "Množství"); };
    const auto enterTwo = [&] {
        openNew().page("Plátce").type("prkod", "ALFA");
        user.click("Vlož");
        // At a price of 100 the items make 363 and 121 with VAT. The total is whole, so no
        // rounding line gets into the column of quantities.
        addItem("A1", "3", "100");
        addItem("A1", "1", "100");
        user.click("Skončit");
    };
    enterTwo();
    user.clickHeader("polozky", "Množství");
    EXPECT_EQ(quantities(), QStringList({"3,000", "1,000"})) << "not without the right";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    firm.set("SORTXALI", true, {.module = "FV"});
    enterTwo();
    // The first click puts the smallest quantity first. The order then stays in force, and items
    // added later are placed by it.
    user.clickHeader("polozky", "Množství");
    EXPECT_EQ(quantities(), QStringList({"1,000", "3,000"}));
    user.click("Vlož");
    addItem("A1", "4", "100");
    user.click("Skončit");
    EXPECT_EQ(quantities(), QStringList({"1,000", "3,000", "4,000"}));
    const auto invoice = Window::named<fvdoklad01>("FV0100000000");
    ASSERT_TRUE(invoice);
    // "Pokračovat" without touching the marks takes over everything offered, here the order's
    // single item.
    user.start([&] { invoice->naplndoklad(order); }).click("Pokračovat");
    EXPECT_EQ(quantities(), QStringList({"1,000", "2,000", "3,000", "4,000"}))
        << "the order holds for the items taken over";
}

TEST_F(IssuedInvoiceWindow, UnderJinyucetTheAccountIsOneOfTheUnitsOwn) {
    EXPECT_FALSE(openNew().isVisible("ucetno"));
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    firm.set("JINYUCET", true, {.module = "FV"});
    // The account is checked when the field is left: a refused one keeps the focus there, and a
    // focus that has moved on is the sign that the account was taken.
    openNew().type("ucetno", "604").press("TAB");
    EXPECT_EQ(user.focus(), "ucetno") << "revenues are no account of the invoices' open items";
    // ESCAPE deals with the refused entry first, so that the next account can be typed into the
    // same field.
    user.press("ESCAPE").type("ucetno", "311").press("TAB");
    EXPECT_NE(user.focus(), "ucetno");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(IssuedInvoiceWindow, ThePaymentPageSetsWhatWasPaidAgainstTheTotal) {
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 1000}});
    // Pays only a part, so that all three amounts differ: 1210 asked for, 500 paid and 710 left.
    books.pay(sold, {.amount = 500});
    user.start([sold] { openDocument(sold, {}, true); }).page("Platba");
    EXPECT_EQ(user.text("pozadovano"), "1 210,00") << "1 000 and 21 % VAT";
    EXPECT_EQ(user.text("uhrazeno"), "500,00");
    EXPECT_EQ(user.text("zbyva"), "710,00");
}

} // namespace
} // namespace tavelorn
